/*
 * Decodes one script command from little-endian bytes and measures it in 2-byte units, for both
 * the run loop and the map set-up run. DecodeEventCommand checks the opcode and reads word 0 where
 * the table gives words. It then applies the battle, shop and choice limits, copies the argument
 * words and, for a message or choice, scans for the zero terminator. Every read is weighed against
 * the bytes left. EventCommandUnits turns an opcode, its word 0 and a text length into the step to
 * the next command, and the decoder uses it for its own length, so the two always agree.
 */
#include "field/event/EventScript.h"

#include <cstring>

#include "field/event/EventRecord.h"
#include "platform/LittleEndian.h"

namespace {

// The opcode fills two units, as does each 32-bit argument word.
constexpr std::size_t kUnit = 2;
constexpr int kOpcodeUnits = 2;

bool HasText(int opcode)
{
    return opcode == OP_MESSAGE || opcode == OP_MESSAGE_ARG || opcode == OP_CHOICE;
}

// Only these three opcodes have limits; a choice needs at least one row.
bool CountInRange(int opcode, std::int32_t word0)
{
    switch (opcode) {
    case OP_BATTLE:
        return word0 >= 0 && word0 <= BATTLE_MAX_ENEMIES;
    case OP_SHOP:
        return word0 >= 0 && word0 <= SHOP_MAX_ROWS;
    case OP_CHOICE:
        return word0 >= 1 && word0 <= CHOICE_MAX_ROWS;
    default:
        return true;
    }
}

} // namespace

DecodeFault DecodeEventCommand(const unsigned char* command, std::size_t bytesLeft, DecodedCommand& out)
{
    std::memset(&out, 0, sizeof(out));
    // Set before any read, so a command cut off before its opcode reads as the end command.
    out.opcode = OP_END;
    if (bytesLeft < kOpcodeUnits * kUnit)
        return DecodeFault::Overrun;
    const std::int32_t stored = plat::LoadLeI32(command);
    // Map data holds nothing else; anything outside the table ends the event.
    if (stored < 0 || stored >= EVENT_OPCODE_COUNT) {
        // Only the opcode word is counted and no words are read; out.opcode stays OP_END.
        out.length = kOpcodeUnits;
        return DecodeFault::None;
    }
    out.opcode = stored;
    const unsigned char* words = command + kOpcodeUnits * kUnit;
    const std::size_t wordBytesLeft = bytesLeft - kOpcodeUnits * kUnit;
    std::int32_t word0 = 0;
    // Word 0 is read alone first because EventCommandWordCount takes it to work out the full
    // count.
    if (EventCommandTable[stored].wordCount > 0) {
        if (wordBytesLeft < 4)
            return DecodeFault::Overrun;
        word0 = plat::LoadLeI32(words);
    }
    if (!CountInRange(stored, word0))
        return DecodeFault::BadCount;
    const int count = EventCommandWordCount(stored, word0);
    if (static_cast<std::size_t>(count) * 4 > wordBytesLeft)
        return DecodeFault::Overrun;
    out.wordCount = count;
    for (int k = 0; k < count; ++k)
        out.args[k] = plat::LoadLeI32(words + 4 * k);

    const int unitsBeforeText = kOpcodeUnits + 2 * count;
    if (!HasText(stored)) {
        out.length = EventCommandUnits(command, stored, 0);
        return DecodeFault::None;
    }
    out.textOffset = unitsBeforeText;
    // Whole units only; a lone odd byte at the record's end is never read.
    const std::size_t unitsLeft = bytesLeft / kUnit;
    std::size_t at = static_cast<std::size_t>(unitsBeforeText);
    // The terminator is a unit with both bytes zero. For example, text starting at unit 6 with a
    // zero unit at 9 gives textLength 3.
    while (at < unitsLeft && (command[at * kUnit] | command[at * kUnit + 1]) != 0)
        ++at;
    if (at >= unitsLeft)
        return DecodeFault::Overrun; // no terminator before the record's end
    out.textLength = static_cast<int>(at) - unitsBeforeText;
    out.length = EventCommandUnits(command, stored, out.textLength);
    if (static_cast<std::size_t>(out.length) > unitsLeft)
        return DecodeFault::Overrun; // the padding unit lies past the end
    return DecodeFault::None;
}

int EventCommandUnits(const unsigned char* command, int opcode, int textLength)
{
    if (opcode < 0 || opcode >= EVENT_OPCODE_COUNT)
        return -1;
    const std::int32_t word0 =
        EventCommandTable[opcode].wordCount > 0 ? plat::LoadLeI32(command + kOpcodeUnits * kUnit) : 0;
    const int units = kOpcodeUnits + 2 * EventCommandWordCount(opcode, word0);
    if (!HasText(opcode))
        return units;
    // One unit is for the terminator, and the extra +1 followed by /2*2 rounds up to even. At 6
    // units, 3 characters give (6+3+2)/2*2 = 10; 4 characters give 12, whose last unit is padding.
    // That padding is why the decoder checks the length against unitsLeft.
    return (units + textLength + 1 + 1) / 2 * 2;
}

/*
 * Converts save data between three forms: the live game-data record and party, the flat SaveState,
 * and the 237 payload words. Saving runs CaptureSaveState and then PackSavePayload. Loading runs
 * UnpackSavePayload and then ApplySaveState, so a payload that fails a range check never reaches
 * the record or the party. Each field has a fixed bit position and width in the words, and packing
 * and unpacking must mirror each other exactly. CaptureSaveState trims each value to that width
 * first, and bytes 588 to 947 hold the held counts, one byte each.
 */
#include "record/SavePayload.h"

#include "core/GameDataTables.h"
#include "core/PackCatalogue.h"

namespace {

// Reads `width` bits starting at bit `shift`. Width 32 is split off because shifting 1u by 32 is
// undefined. Example: WordBits(w[23], 12, 10) gives the player's x.
std::uint32_t WordBits(std::uint32_t word, int shift, int width)
{
    return (word >> shift) & ((width >= 32) ? 0xFFFFFFFFu : ((1u << width) - 1u));
}

// The inverse of WordBits: it masks the value to `width` bits before shifting, so a negative id
// cast to unsigned cannot spill into the next field. For example, -1 with width 9 becomes 0x1FF.
std::uint32_t Field(std::uint32_t value, int shift, int width)
{
    return (value & ((width >= 32) ? 0xFFFFFFFFu : ((1u << width) - 1u))) << shift;
}

// Equipment is a 9-bit signed field: all ones is -1, nothing worn.
std::int16_t SignExtend9(std::uint32_t value)
{
    // Example: 0x1FF has bit 8 set and becomes 511 - 512 = -1, while 0xFF stays 255.
    value &= 0x1FF;
    return static_cast<std::int16_t>((value & 0x100) != 0 ? static_cast<int>(value) - 0x200 : static_cast<int>(value));
}

// Saved quick slot s is slot s + 2 of the first page for s < 4, else slot s - 4 of the second.
QuickSlot& SavedSlot(CCharacter& party, int s)
{
    // s runs from 0 to 9. Saved slots 0 to 3 are first-page slots 2 to 5, and saved slots 4 to 9
    // are second-page slots 0 to 5, so first-page slots 0 and 1 never pass through here.
    return s < 4 ? party.quickSlots[0][s + 2] : party.quickSlots[1][s - 4];
}

// The same mapping for reading; both overloads must keep the same mapping.
const QuickSlot& SavedSlot(const CCharacter& party, int s)
{
    return s < 4 ? party.quickSlots[0][s + 2] : party.quickSlots[1][s - 4];
}

// The bits of partyWordC that a save carries: 10 to 13, 14 to 17, 18 and 19, 25, 27 and 30.
// PackSavePayload places each group elsewhere, and UnpackSavePayload rebuilds them at these same
// positions.
constexpr std::uint32_t kSavedWordCBits = 0xFu << 10 | 0xFu << 14 | 3u << 18 | 1u << 25 | 1u << 27 | 1u << 30;
// The saved bits of partyWordD: 0 to 6, 14 to 17 and 26. ApplySaveState keeps every other bit of
// both words as the party had it.
constexpr std::uint32_t kSavedWordDBits = 0x7Fu | 0xFu << 14 | 1u << 26;

// Bytes 588 to 947: the held counts, one byte each.
template <typename State, typename Visit> void ForEachHeldCount(State& s, Visit visit)
{
    // The four arrays hold 70 + 3*35 + 3*34 + 83 = 360 counts, so bytes 588 through 947 end the
    // 948-byte payload exactly. Packing, unpacking and the count check all take their order from
    // this one walk. The template accepts both the const state used when packing and the mutable
    // one used when unpacking.
    int at = 588;
    for (auto& c : s.heldItems)
        visit(at++, c);
    for (auto& member : s.heldWeapons)
        for (auto& c : member)
            visit(at++, c);
    for (auto& member : s.heldArmor)
        for (auto& c : member)
            visit(at++, c);
    for (auto& c : s.heldAccessories)
        visit(at++, c);
}

std::uint8_t ByteOf(const SavePayloadWords& w, int at)
{
    // Byte `at` sits in word at / 4 at bit 8 * (at % 4), low byte first. For example, byte 589 is
    // bits 8 to 15 of word 147.
    return static_cast<std::uint8_t>(w[static_cast<std::size_t>(at / 4)] >> (8 * (at % 4)));
}

void SetByte(SavePayloadWords& w, int at, std::uint8_t value)
{
    // Replaces only that byte and keeps the other three bytes of the word.
    auto& word = w[static_cast<std::size_t>(at / 4)];
    const int shift = 8 * (at % 4);
    word = (word & ~(0xFFu << shift)) | static_cast<std::uint32_t>(value) << shift;
}

bool EquipmentValid(std::int16_t id, int rows)
{
    // -1 means nothing is worn; any other id must index a row of the table.
    return id == -1 || (id >= 0 && id < rows);
}

bool QuickSlotValid(std::uint8_t kind, std::uint8_t id)
{
    // The kind is a 3-bit field, so kinds 5 to 7 can be decoded from a file and are refused. Kinds
    // 0 and 3 accept any 6-bit id.
    switch (kind) {
    case 0:
    case 3:
        return true;
    case 4:
        return id <= HIGHEST_ATTACK_LEVEL; // the third member's skill levels
    case 1:
        return id < MAGIC_COUNT;
    case 2:
        return id < SHORTCUT_ITEM_LIMIT;
    default:
        return false;
    }
}

} // namespace

// Capturing first trims every value to its packed width, so packing never has to cut anything.
SavePayloadWords PackSaveData(const GameData& data, const CCharacter& party)
{
    return PackSavePayload(CaptureSaveState(data, party));
}

bool UnpackSaveData(const SavePayloadWords& words, GameData& data, CCharacter& party, const MapCellCheck& cellCheck)
{
    // Unpacking into a local state means a refused payload leaves data and party as they were.
    SaveState state;
    if (!UnpackSavePayload(words, state, cellCheck))
        return false;
    ApplySaveState(state, data, party);
    return true;
}

SaveState CaptureSaveState(const GameData& data, const CCharacter& party)
{
    // Flags are folded to 0 or 1, and each number is masked to the width PackSavePayload gives it:
    // hp to 17 bits (at most 131071), exp and level to 10 bits.
    SaveState s{};
    for (int i = 0; i < OWNED_KEY_COUNT; ++i)
        s.ownedKeyFlags[i] = data.ownedKeyFlags[i] != 0 ? 1 : 0;
    for (int i = 0; i < MAGIC_COUNT; ++i) {
        s.learned[i] = party.learned[i] != 0 ? 1 : 0;
        s.magicSwitch[i] = party.autoMagicAllowed[i] != 0 ? 1 : 0;
    }
    s.optionWord = party.curableMask;
    s.money = party.money;
    for (int m = 0; m < 3; ++m) {
        for (int k = 0; k < 4; ++k)
            s.baseStats[m][k] = static_cast<std::uint16_t>(party.statsA[m][k]);
        s.hp[m] = party.hp[m] & 0x1FFFF;
        s.baseMaxHp[m] = party.baseMaxHp[m] & 0x1FFFF;
        // Equipment goes through the 9-bit sign extension. -1 stays -1, and any other id keeps
        // only what a 9-bit field holds, so the captured value equals what unpacking later
        // returns.
        s.weapon[m] = SignExtend9(static_cast<std::uint16_t>(party.equipment[EQUIP_WEAPON][m]));
        s.armor[m] = SignExtend9(static_cast<std::uint16_t>(party.equipment[EQUIP_ARMOR][m]));
        s.accessory[m] = SignExtend9(static_cast<std::uint16_t>(party.equipment[EQUIP_ACCESSORY][m]));
        s.exp[m] = static_cast<std::int16_t>(party.exp[m] & 0x3FF);
        s.level[m] = static_cast<std::int16_t>(party.level[m] & 0x3FF);
        s.sp[m] = static_cast<std::int16_t>(party.sp[m] & 0xFF);
        s.memberFlag1[m] = party.memberOptions[m][1] & 1;
        s.memberFlag2[m] = party.memberOptions[m][2] & 1;
    }
    for (int k = 0; k < STOCK_COUNT; ++k)
        s.stock[k] = static_cast<std::int16_t>(party.stock[k] & 0xFF);
    // Only the kind's 3 bits and the id's 6 bits are saved, so an id above 63 loses its high bits.
    for (int q = 0; q < SAVED_QUICK_SLOTS; ++q) {
        s.quickKind[q] = SavedSlot(party, q).kind & 7;
        s.quickId[q] = static_cast<std::uint8_t>(SavedSlot(party, q).id & 0x3F);
    }
    // Only the bits the payload holds are kept. On load, the remaining bits come from the live
    // party words.
    s.stateWordC = party.partyWordC & kSavedWordCBits;
    s.stateWordD = party.partyWordD & kSavedWordDBits;
    s.textSpeed = data.textSpeed & 3;
    s.hudMode = data.hudMode & 3;
    s.effectOption = data.effectOption & 1;
    s.autoRun = data.autoRun & 1;
    s.facing = data.playerFacing & 3;
    // The map takes 12 bits (0 to 4095), and x and y take 10 bits each (0 to 1023), matching word
    // 23.
    s.map = data.playerMap & 0xFFF;
    s.x = data.playerX & 0x3FF;
    s.y = data.playerY & 0x3FF;
    // Play time uses 29 bits: hours in bits 0 to 14, minutes in 15 to 21 and seconds in 22 to 28,
    // as UnpackSavePayload checks them.
    s.playTime = data.playTime & 0x1FFFFFFF;
    for (int i = 0; i < EVENT_FLAG_WORDS; ++i)
        s.eventFlags[i] = data.eventFlags[i];
    s.battlesWon = data.battlesWon;
    s.enemiesDefeated = data.enemiesDefeated;
    for (int m = 0; m < 3; ++m)
        s.defeatedByMember[m] = data.defeatedByMember[m];
    for (int k = 0; k < ENEMY_RECORD_COUNT; ++k)
        s.enemyRecords[k] = data.enemyRecords[k];
    for (int i = 0; i < 70; ++i)
        s.heldItems[i] = data.heldItems[i];
    for (int m = 0; m < 3; ++m) {
        for (int i = 0; i < 35; ++i)
            s.heldWeapons[m][i] = data.heldWeapons[m][i];
        for (int i = 0; i < 34; ++i)
            s.heldArmor[m][i] = data.heldArmor[m][i];
    }
    for (int i = 0; i < 83; ++i)
        s.heldAccessories[i] = data.heldAccessories[i];
    return s;
}

void ApplySaveState(const SaveState& s, GameData& data, CCharacter& party)
{
    // Checks nothing itself, so every range rests on the caller. UnpackSaveData calls it only
    // after UnpackSavePayload has accepted the state.
    for (int i = 0; i < OWNED_KEY_COUNT; ++i)
        data.ownedKeyFlags[i] = s.ownedKeyFlags[i];
    for (int i = 0; i < MAGIC_COUNT; ++i) {
        party.learned[i] = s.learned[i];
        party.autoMagicAllowed[i] = s.magicSwitch[i];
    }
    party.curableMask = s.optionWord;
    party.money = s.money;
    for (int m = 0; m < 3; ++m) {
        for (int k = 0; k < 4; ++k)
            party.statsA[m][k] = static_cast<std::int16_t>(s.baseStats[m][k]);
        party.hp[m] = s.hp[m];
        party.baseMaxHp[m] = s.baseMaxHp[m];
        party.equipment[EQUIP_WEAPON][m] = s.weapon[m];
        party.equipment[EQUIP_ARMOR][m] = s.armor[m];
        party.equipment[EQUIP_ACCESSORY][m] = s.accessory[m];
        party.exp[m] = s.exp[m];
        party.level[m] = s.level[m];
        party.sp[m] = s.sp[m];
        // Only bit 0 of each option byte comes from the save; the other seven bits stay as they
        // were.
        party.memberOptions[m][1] = static_cast<std::uint8_t>((party.memberOptions[m][1] & ~1u) | s.memberFlag1[m]);
        party.memberOptions[m][2] = static_cast<std::uint8_t>((party.memberOptions[m][2] & ~1u) | s.memberFlag2[m]);
    }
    for (int k = 0; k < STOCK_COUNT; ++k)
        party.stock[k] = s.stock[k];
    for (int q = 0; q < SAVED_QUICK_SLOTS; ++q)
        SavedSlot(party, q) = {s.quickKind[q], static_cast<std::int16_t>(s.quickId[q])};
    // Clears the saved bit positions and ORs in the saved values, leaving the unsaved bits of the
    // live words.
    party.partyWordC = (party.partyWordC & ~kSavedWordCBits) | s.stateWordC;
    party.partyWordD = (party.partyWordD & ~kSavedWordDBits) | s.stateWordD;
    data.textSpeed = s.textSpeed;
    data.hudMode = s.hudMode;
    data.effectOption = s.effectOption;
    data.autoRun = s.autoRun;
    data.playerFacing = s.facing;
    data.playerMap = s.map;
    data.playerX = s.x;
    data.playerY = s.y;
    data.playTime = s.playTime;
    for (int i = 0; i < EVENT_FLAG_WORDS; ++i)
        data.eventFlags[i] = s.eventFlags[i];
    data.battlesWon = s.battlesWon;
    data.enemiesDefeated = s.enemiesDefeated;
    for (int m = 0; m < 3; ++m)
        data.defeatedByMember[m] = s.defeatedByMember[m];
    for (int k = 0; k < ENEMY_RECORD_COUNT; ++k)
        data.enemyRecords[k] = s.enemyRecords[k];
    for (int i = 0; i < 70; ++i)
        data.heldItems[i] = s.heldItems[i];
    for (int m = 0; m < 3; ++m) {
        for (int i = 0; i < 35; ++i)
            data.heldWeapons[m][i] = s.heldWeapons[m][i];
        for (int i = 0; i < 34; ++i)
            data.heldArmor[m][i] = s.heldArmor[m][i];
    }
    for (int i = 0; i < 83; ++i)
        data.heldAccessories[i] = s.heldAccessories[i];
}

SavePayloadWords PackSavePayload(const SaveState& s)
{
    // w starts zeroed, so fields that share a word can be ORed in one at a time.
    SavePayloadWords w{};
    for (int i = 0; i < OWNED_KEY_COUNT; ++i)
        w[0] |= Field(s.ownedKeyFlags[i], i, 1);
    for (int i = 0; i < MAGIC_COUNT; ++i) {
        w[1] |= Field(s.learned[i], i, 1);
        w[2] |= Field(s.magicSwitch[i], i, 1);
    }
    w[3] = s.optionWord;
    w[4] = s.money;
    for (int m = 0; m < 3; ++m)
        for (int k = 0; k < 4; ++k) {
            const int index = m * 4 + k;
            // Twelve stats are stored two per word. Stat index 5 (member 1, stat 1) goes into word
            // 7, in the high half.
            w[static_cast<std::size_t>(5 + index / 2)] |= Field(s.baseStats[m][k], 16 * (index % 2), 16);
        }
    for (int m = 0; m < 3; ++m) {
        // 17 + 9 + 6 bits fill the word: hp at bit 0, weapon at 17 and a saved quick id at 26.
        // Words 14 to 16 do the same for max hp, armor and quick ids 3 to 5.
        w[static_cast<std::size_t>(11 + m)] = Field(static_cast<std::uint32_t>(s.hp[m]), 0, 17) |
                                              Field(static_cast<std::uint32_t>(s.weapon[m]), 17, 9) |
                                              Field(s.quickId[m], 26, 6);
        w[static_cast<std::size_t>(14 + m)] = Field(static_cast<std::uint32_t>(s.baseMaxHp[m]), 0, 17) |
                                              Field(static_cast<std::uint32_t>(s.armor[m]), 17, 9) |
                                              Field(s.quickId[3 + m], 26, 6);
        // Exp and level each get three 10-bit fields per word, word 19 gets three 9-bit accessory
        // fields, and word 25 gets three 8-bit sp fields. The spare high bits of these words carry
        // the small options set below.
        w[17] |= Field(static_cast<std::uint32_t>(s.exp[m]), 10 * m, 10);
        w[18] |= Field(static_cast<std::uint32_t>(s.level[m]), 10 * m, 10);
        w[19] |= Field(static_cast<std::uint32_t>(s.accessory[m]), 9 * m, 9);
        w[25] |= Field(static_cast<std::uint32_t>(s.sp[m]), 8 * m, 8);
    }
    w[17] |= Field(s.textSpeed, 30, 2);
    w[18] |= Field(s.hudMode, 30, 2);
    // stateWordC bits 10 to 13 sit at bits 27 to 30 of word 19, above the three accessories in
    // bits 0 to 26.
    w[19] |= Field(WordBits(s.stateWordC, 10, 4), 27, 4) | Field(s.effectOption, 31, 1);
    for (int q = 6; q < SAVED_QUICK_SLOTS; ++q)
        w[20] |= Field(s.quickId[q], 6 * (q - 6), 6);
    w[20] |= Field(WordBits(s.stateWordC, 14, 4), 24, 4) | Field(WordBits(s.stateWordD, 14, 4), 28, 4);
    for (int q = 0; q < SAVED_QUICK_SLOTS; ++q)
        w[21] |= Field(s.quickKind[q], 3 * q, 3);
    w[21] |= Field(WordBits(s.stateWordC, 18, 2), 30, 2);
    for (int k = 0; k < 4; ++k)
        w[22] |= Field(static_cast<std::uint32_t>(s.stock[k]), 8 * k, 8);
    // Example: map 5 at (3, 7) gives 5 | 3 << 12 | 7 << 22 = 29372421.
    w[23] = Field(static_cast<std::uint32_t>(s.map), 0, 12) | Field(static_cast<std::uint32_t>(s.x), 12, 10) |
            Field(static_cast<std::uint32_t>(s.y), 22, 10);
    // Word 24 gathers the last two stock bytes, stateWordD bits 0 to 6, facing, autoRun, single
    // bits of both state words and the first member's two flags. The other members' flags go into
    // word 25, above the sp bytes.
    w[24] = Field(static_cast<std::uint32_t>(s.stock[4]), 0, 8) | Field(static_cast<std::uint32_t>(s.stock[5]), 8, 8) |
            Field(WordBits(s.stateWordD, 0, 7), 16, 7) | Field(s.facing, 23, 2) | Field(s.autoRun, 25, 1) |
            Field(WordBits(s.stateWordC, 25, 1), 26, 1) | Field(WordBits(s.stateWordC, 27, 1), 27, 1) |
            Field(WordBits(s.stateWordC, 30, 1), 28, 1) | Field(WordBits(s.stateWordD, 26, 1), 29, 1) |
            Field(s.memberFlag1[0], 30, 1) | Field(s.memberFlag2[0], 31, 1);
    w[25] |= Field(s.memberFlag1[1], 24, 1) | Field(s.memberFlag2[1], 25, 1) | Field(s.memberFlag1[2], 26, 1) |
             Field(s.memberFlag2[2], 27, 1);
    w[26] = s.playTime & 0x1FFFFFFF;
    for (int i = 0; i < EVENT_FLAG_WORDS; ++i)
        w[static_cast<std::size_t>(27 + i)] = s.eventFlags[i];
    w[43] = s.battlesWon;
    w[44] = s.enemiesDefeated;
    for (int m = 0; m < 3; ++m)
        w[static_cast<std::size_t>(45 + m)] = s.defeatedByMember[m];
    for (int k = 0; k < ENEMY_RECORD_COUNT; ++k)
        w[static_cast<std::size_t>(50 + k / 2)] |= Field(s.enemyRecords[k], 16 * (k % 2), 16);
    // Each count is stored as its raw byte, so -1 becomes 0xFF. Unpacking reads it back as -1 and
    // refuses it.
    ForEachHeldCount(s, [&](int at, std::int8_t count) { SetByte(w, at, static_cast<std::uint8_t>(count)); });
    return w;
}

bool UnpackSavePayload(const SavePayloadWords& w, SaveState& s, const MapCellCheck& cellCheck)
{
    // Starts from a zeroed state; every field is then read from the same position PackSavePayload
    // wrote it to.
    s = SaveState{};
    for (int i = 0; i < OWNED_KEY_COUNT; ++i)
        s.ownedKeyFlags[i] = static_cast<std::uint8_t>(WordBits(w[0], i, 1));
    for (int i = 0; i < MAGIC_COUNT; ++i) {
        s.learned[i] = static_cast<std::uint8_t>(WordBits(w[1], i, 1));
        s.magicSwitch[i] = static_cast<std::uint8_t>(WordBits(w[2], i, 1));
    }
    s.optionWord = w[3];
    s.money = w[4];
    for (int m = 0; m < 3; ++m)
        for (int k = 0; k < 4; ++k) {
            const int index = m * 4 + k;
            s.baseStats[m][k] =
                static_cast<std::uint16_t>(WordBits(w[static_cast<std::size_t>(5 + index / 2)], 16 * (index % 2), 16));
        }
    for (int m = 0; m < 3; ++m) {
        const std::uint32_t a = w[static_cast<std::size_t>(11 + m)];
        const std::uint32_t b = w[static_cast<std::size_t>(14 + m)];
        s.hp[m] = static_cast<std::int32_t>(WordBits(a, 0, 17));
        // The 9-bit equipment fields are sign-extended so that 0x1FF comes back as -1.
        s.weapon[m] = SignExtend9(WordBits(a, 17, 9));
        s.quickId[m] = static_cast<std::uint8_t>(WordBits(a, 26, 6));
        s.baseMaxHp[m] = static_cast<std::int32_t>(WordBits(b, 0, 17));
        s.armor[m] = SignExtend9(WordBits(b, 17, 9));
        s.quickId[3 + m] = static_cast<std::uint8_t>(WordBits(b, 26, 6));
        s.exp[m] = static_cast<std::int16_t>(WordBits(w[17], 10 * m, 10));
        s.level[m] = static_cast<std::int16_t>(WordBits(w[18], 10 * m, 10));
        s.accessory[m] = SignExtend9(WordBits(w[19], 9 * m, 9));
        s.sp[m] = static_cast<std::int16_t>(WordBits(w[25], 8 * m, 8));
    }
    s.textSpeed = static_cast<std::uint8_t>(WordBits(w[17], 30, 2));
    s.hudMode = static_cast<std::uint8_t>(WordBits(w[18], 30, 2));
    s.effectOption = static_cast<std::uint8_t>(WordBits(w[19], 31, 1));
    for (int q = 6; q < SAVED_QUICK_SLOTS; ++q)
        s.quickId[q] = static_cast<std::uint8_t>(WordBits(w[20], 6 * (q - 6), 6));
    for (int q = 0; q < SAVED_QUICK_SLOTS; ++q)
        s.quickKind[q] = static_cast<std::uint8_t>(WordBits(w[21], 3 * q, 3));
    // Rebuilds the saved bits of both state words at their live positions, the exact inverse of
    // the packing into words 19, 20, 21 and 24.
    s.stateWordC = WordBits(w[19], 27, 4) << 10 | WordBits(w[20], 24, 4) << 14 | WordBits(w[21], 30, 2) << 18 |
                   WordBits(w[24], 26, 1) << 25 | WordBits(w[24], 27, 1) << 27 | WordBits(w[24], 28, 1) << 30;
    s.stateWordD = WordBits(w[24], 16, 7) | WordBits(w[20], 28, 4) << 14 | WordBits(w[24], 29, 1) << 26;
    for (int k = 0; k < 4; ++k)
        s.stock[k] = static_cast<std::int16_t>(WordBits(w[22], 8 * k, 8));
    s.stock[4] = static_cast<std::int16_t>(WordBits(w[24], 0, 8));
    s.stock[5] = static_cast<std::int16_t>(WordBits(w[24], 8, 8));
    s.map = static_cast<std::int32_t>(WordBits(w[23], 0, 12));
    s.x = static_cast<std::int32_t>(WordBits(w[23], 12, 10));
    s.y = static_cast<std::int32_t>(WordBits(w[23], 22, 10));
    s.facing = static_cast<std::uint8_t>(WordBits(w[24], 23, 2));
    s.autoRun = static_cast<std::uint8_t>(WordBits(w[24], 25, 1));
    s.memberFlag1[0] = static_cast<std::uint8_t>(WordBits(w[24], 30, 1));
    s.memberFlag2[0] = static_cast<std::uint8_t>(WordBits(w[24], 31, 1));
    s.memberFlag1[1] = static_cast<std::uint8_t>(WordBits(w[25], 24, 1));
    s.memberFlag2[1] = static_cast<std::uint8_t>(WordBits(w[25], 25, 1));
    s.memberFlag1[2] = static_cast<std::uint8_t>(WordBits(w[25], 26, 1));
    s.memberFlag2[2] = static_cast<std::uint8_t>(WordBits(w[25], 27, 1));
    s.playTime = w[26] & 0x1FFFFFFF;
    for (int i = 0; i < EVENT_FLAG_WORDS; ++i)
        s.eventFlags[i] = w[static_cast<std::size_t>(27 + i)];
    s.battlesWon = w[43];
    s.enemiesDefeated = w[44];
    for (int m = 0; m < 3; ++m)
        s.defeatedByMember[m] = w[static_cast<std::size_t>(45 + m)];
    for (int k = 0; k < ENEMY_RECORD_COUNT; ++k)
        s.enemyRecords[k] =
            static_cast<std::uint16_t>(WordBits(w[static_cast<std::size_t>(50 + k / 2)], 16 * (k % 2), 16));
    ForEachHeldCount(s, [&](int at, std::int8_t& count) { count = static_cast<std::int8_t>(ByteOf(w, at)); });

    // Every field must lie in its range before any of it is used.
    if (s.map >= MAP_COUNT || (cellCheck && !cellCheck(s.map, s.x, s.y)))
        return false;
    // stateWordC bits 18 and 19 and the text speed are 2-bit fields whose value 3 is refused.
    if (WordBits(s.stateWordC, 18, 2) > 2 || s.textSpeed > 2)
        return false;
    if (s.money > PARTY_MAX_MONEY)
        return false;
    for (int m = 0; m < 3; ++m) {
        if (!EquipmentValid(s.weapon[m], WEAPON_ROW_COUNT) || !EquipmentValid(s.armor[m], ARMOR_ROW_COUNT) ||
            !EquipmentValid(s.accessory[m], ACCESSORY_ROW_COUNT))
            return false;
        if (s.hp[m] > PARTY_MAX_HP || s.baseMaxHp[m] > PARTY_MAX_HP)
            return false;
        // Level is 10 bits, so 0 and 256 to 1023 can be decoded and are refused; exp values of
        // 1000 to 1023 are refused the same way.
        if (s.level[m] < 1 || s.level[m] > 255 || s.exp[m] >= 1000)
            return false;
        for (int k = 0; k < 4; ++k)
            if (s.baseStats[m][k] > PARTY_MAX_STAT)
                return false;
        if (s.defeatedByMember[m] > BATTLE_COUNTER_CAP)
            return false;
    }
    for (int q = 0; q < SAVED_QUICK_SLOTS; ++q)
        if (!QuickSlotValid(s.quickKind[q], s.quickId[q]))
            return false;
    // Hours take 15 bits, and minutes and seconds 7 bits each, so minutes or seconds of 60 to 127
    // can be decoded and are refused.
    const std::uint32_t hours = WordBits(s.playTime, 0, 15);
    const std::uint32_t minutes = WordBits(s.playTime, 15, 7);
    const std::uint32_t seconds = WordBits(s.playTime, 22, 7);
    if (hours > PLAY_HOURS_CAP || minutes >= 60 || seconds >= 60)
        return false;
    if (s.battlesWon > BATTLE_COUNTER_CAP || s.enemiesDefeated > BATTLE_COUNTER_CAP)
        return false;
    // Only the low 14 bits of a record are capped; its top two bits may hold any value.
    for (std::uint16_t record : s.enemyRecords)
        if ((record & 0x3FFF) > ENEMY_DEFEAT_CAP)
            return false;
    // Bytes 128 to 255 read back as negative counts and fail the count >= 0 test.
    bool countsValid = true;
    ForEachHeldCount(
        s, [&](int, std::int8_t& count) { countsValid = countsValid && count >= 0 && count <= HELD_COUNT_CAP; });
    return countsValid;
}

// A map's set-up commands, run at once when the map is entered: flags,
// symbol spawns, spawner slots, the game word and conditional stops; and
// the spawn command that picks one of two rectangles by chance.
#include "core/Parts.h"
#include "field/MapCharacter.h"
#include "field/Object.h"
#include "field/event/Event.h"
#include "field/event/EventRecord.h"
#include "field/event/EventScript.h"
#include "record/Pipkorn.h"

namespace er = eventrecord;

namespace {

// Each returns true: the run goes on.
bool SetFlagInSetup(CEvent& event, const std::int32_t* words)
{
    // words[1] is the flag. The toggle value stores 1 if the flag was 0 and 0 otherwise; any other
    // nonzero words[0] stores 1.
    const std::uint8_t value = words[0] == EVENT_FLAG_TOGGLE ? TheGameData->GetGameFlag(words[1]) == 0
                                                             : static_cast<std::uint8_t>(words[0] != 0);
    TheGameData->SetGameFlag(words[1], value);
    // The refresh follows each write, before the next set-up command decodes.
    event.RefreshEventActivity(true);
    return true;
}

bool SpawnOneSymbol(const std::int32_t* words)
{
    // words[3] is held in tenths, so 25 passes 2.5f. Note that words[3] is passed ahead of
    // words[2].
    TheObject->SpawnEnemySymbol(words[0], words[1], static_cast<float>(words[3]) / 10.0f, words[2], words[4], true);
    return true;
}

bool SpawnInArea(const std::int32_t* words)
{
    TheObject->SpawnSymbolsInArea(words);
    return true;
}

bool SpawnAtPoints(const CEvent& event, const std::int32_t* words)
{
    TheObject->SpawnSymbolsAtPoints(words, event.PointList, static_cast<int>(event.PointCount), true, true);
    return true;
}

bool SpawnAtPointRange(const CEvent& event, const std::int32_t* words)
{
    TheObject->SpawnSymbolsAtPointRange(words, event.PointList, static_cast<int>(event.PointCount));
    return true;
}

bool SpawnAtPointsInArea(const CEvent& event, const std::int32_t* words)
{
    TheObject->SpawnSymbolsAtPointsInArea(words, event.PointList, static_cast<int>(event.PointCount));
    return true;
}

bool SpawnInEitherArea(CEvent& event, std::int32_t* words)
{
    // Rewrites words in place into the plain in-area layout, so the ordinary in-area spawner takes
    // it.
    event.BuildSpawnEitherCommand(words);
    TheObject->SpawnSymbolsInArea(words);
    return true;
}

bool SetGameWord(const std::int32_t* words)
{
    TheGameData->eventWord = words[0];
    return true;
}

bool SetFlagIf(CEvent& event, const std::int32_t* words)
{
    event.SetFlagIfCondition(words);
    return true;
}

bool AddSlot(CEvent& event, const std::int32_t* words)
{
    event.AddSpawnerSlot(words);
    return true;
}

} // namespace

void CEvent::RunMapSetupCommands()
{
    if (SetupRecord == nullptr)
        return;
    // The set-up record is the current record while it runs, so its end-if
    // can test its own picture.
    unsigned char* const running = CurrentRecord;
    CurrentRecord = SetupRecord;
    const unsigned char* const end = SetupRecord + er::Size(SetupRecord);
    const unsigned char* at = er::Script(SetupRecord);
    // Commands run in script order until the record's end, the first command that fails to decode,
    // or the first command that returns false.
    while (at < end) {
        DecodedCommand command;
        if (DecodeEventCommand(at, static_cast<std::size_t>(end - at), command) != DecodeFault::None)
            break;
        // command.args is this decode's own copy, so in-place rewrites such as the either-area
        // build never touch the map data.
        if (!RunSetupCommand(command.opcode, command.args))
            break;
        // length counts units, hence the doubling to bytes.
        at += 2 * command.length;
    }
    CurrentRecord = running;
}

// One set-up command; false stops the run.
bool CEvent::RunSetupCommand(int opcode, std::int32_t* words)
{
    // Only opcodes listed here may run at set-up. Any other opcode, including OP_END from an
    // out-of-table value, stops the run.
    switch (opcode) {
    case OP_SET_FLAG:
        return SetFlagInSetup(*this, words);
    case OP_SPAWN_SYMBOL:
        return SpawnOneSymbol(words);
    case OP_SPAWN_IN_AREA:
        return SpawnInArea(words);
    case OP_SPAWN_AT_POINTS:
        return SpawnAtPoints(*this, words);
    case OP_SPAWN_CR:
        return SpawnAtPointRange(*this, words);
    case OP_SPAWN_WW:
        return SpawnAtPointsInArea(*this, words);
    case OP_END_IF:
        // The run stops when the end condition holds, and the commands after it are skipped.
        return !TestEventEndCondition(words);
    case OP_SET_GAME_WORD:
        return SetGameWord(words);
    case OP_SET_FLAG_IF:
        return SetFlagIf(*this, words);
    case OP_ADD_EVENT_SLOT:
        return AddSlot(*this, words);
    case OP_SPAWN_EITHER:
        return SpawnInEitherArea(*this, words);
    default:
        return false;
    }
}

void CEvent::BuildSpawnEitherCommand(std::int32_t* block)
{
    // The block is kept whole in spawnEither before the first ten words are overwritten.
    for (int k = 0; k < kSpawnEitherWords; ++k)
        spawnEither[k] = block[k];
    const std::int64_t r = TheObject->ObjectRandom();
    // Word 10 is a percent chance scaled to 32767, with the product done in 64 bits so large words
    // cannot overflow. For example, 40 gives 40*32767/100 = 13106, and r below that picks the
    // rectangle in words 2-5; otherwise words 6-9 are used.
    const bool areaA = r < static_cast<std::int64_t>(spawnEither[10]) * 32767 / 100;
    const std::int32_t* area = spawnEither + (areaA ? 2 : 6);
    // The built layout is words 0 and 1, the four words of the chosen rectangle, then words 11 to
    // 14.
    const std::int32_t built[10] = {spawnEither[0], spawnEither[1],  area[0],         area[1],         area[2],
                                    area[3],        spawnEither[11], spawnEither[12], spawnEither[13], spawnEither[14]};
    for (int k = 0; k < 10; ++k)
        block[k] = built[k];
}

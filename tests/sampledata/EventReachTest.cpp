// What a player of the sample game can meet by play, read from the maps'
// scripts with the interpreter's own decoder: the maps a new game can walk
// to, the records on them that something starts, and every command those
// records' scripts hold.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "PlayerReach.h"
#include "SampleData.h"
#include "core/GameConstants.h"
#include "core/PackCatalogue.h"
#include "field/MapHeader.h"
#include "field/event/EventCommandTable.h"

namespace {

using sampledata::Bytes;

constexpr int kItems = 0;
// A new party's level, and how far a map's level must lie above the party's
// for the symbols to take the party for far weaker.
constexpr int kNewPartyLevel = 1;
constexpr int kFarWeakerGap = 10;
// The map kinds: 1 strengthens the foes until a flag is set and sends the
// symbols after a far weaker party, 3 takes a weak party for at most two
// levels below the map, 4 pays a won battle's experience whole.
constexpr int kBlessedFoesKind = 1;
constexpr int kLevelFloorKind = 3;
constexpr int kWholeExperienceKind = 4;

class EventReachTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        entries = new std::vector<Bytes>(sampledata::BuildPackEntries());
        reach = new playerreach::PlayerReach(playerreach::WalkFromNewGame(*entries));
    }
    static void TearDownTestSuite()
    {
        delete entries;
        delete reach;
    }

    static std::vector<Bytes>* entries;
    static playerreach::PlayerReach* reach;
};

std::vector<Bytes>* EventReachTest::entries = nullptr;
playerreach::PlayerReach* EventReachTest::reach = nullptr;

// Every command with an effect a player sees, and every condition of the
// conditional jump, stands in a script a player can start, and some jump
// is taken on a condition that does not hold: a player meets what each does.
TEST_F(EventReachTest, EveryCommandAPlayerSeesIsInAScriptAPlayerCanStart)
{
    std::set<int> opcodes;
    std::set<int> conditionKinds;
    bool jumpOnFalse = false;
    for (const playerreach::ReachedCommand& c : reach->commands) {
        opcodes.insert(c.opcode);
        if (c.opcode == OP_IF_JUMP) {
            conditionKinds.insert(c.words[1]);
            jumpOnFalse |= (c.words[0] & 1) == 0;
        }
    }
    const std::map<int, const char*> seen = {
        {OP_DISABLE_EVENT, "CmdDisableEvent"},
        {OP_SET_PICTURE, "CmdSetPicture"},
        {OP_CHANGE_BGM, "CmdChangeBGM"},
        {OP_PLAY_SE, "CmdPlaySE"},
        {OP_WAIT, "CmdWait"},
        {OP_FADE_PLAYER, "CmdFadePlayer"},
        {OP_SET_TRANSFER, "CmdSetTransfer"},
        {OP_SWITCH_ON, "CmdSwitchOn"},
        {OP_SPAWN_CR, "CmdSpawnSymbolsCr"},
        {OP_SPAWN_WW, "CmdSpawnSymbolsWw"},
        {OP_WARP_FLAG, "CmdWarpFlag"},
        {OP_TOGGLE_SWITCH, "CmdToggleSwitch"},
        {OP_ADD_ITEMS, "CmdAddItems"},
        {OP_SET_FLAG_IF, "CmdSetFlagIf"},
        {OP_FIX_VIEW, "CmdFixView"},
        {OP_SPAWN_EITHER, "CmdSpawnSymbolsEither"},
        {OP_REMOVE_ITEM, "CmdRemoveItem"},
    };
    for (const auto& [opcode, name] : seen)
        EXPECT_EQ(opcodes.count(opcode), 1u) << name << " (" << opcode << ")";
    for (int kind = 0; kind <= 8; ++kind)
        EXPECT_EQ(conditionKinds.count(kind), 1u) << "condition kind " << kind;
    EXPECT_TRUE(jumpOnFalse) << "a jump taken when its condition does not hold";
}

// The direction overlay shows on map 20 or 21 while the party holds its
// item: a new game can walk to one of them, and some script it can start
// gives the item, by a gift or a shop.
TEST_F(EventReachTest, TheDirectionOverlayIsWithinAPlayersReach)
{
    EXPECT_TRUE(reach->maps.count(OVERLAY_MAP_A) != 0 || reach->maps.count(OVERLAY_MAP_B) != 0)
        << "map " << OVERLAY_MAP_A << " or " << OVERLAY_MAP_B;
    bool given = false;
    for (const playerreach::ReachedCommand& c : reach->commands) {
        if (c.opcode == OP_GET_ITEM || c.opcode == OP_ADD_ITEMS)
            given |= c.words[0] == kItems && c.words[1] == OVERLAY_ITEM;
        if (c.opcode == OP_SHOP)
            for (std::size_t row = 1; row + 2 < c.words.size(); row += 3)
                given |= c.words[row] == kItems && c.words[row + 1] == OVERLAY_ITEM;
    }
    EXPECT_TRUE(given) << "item " << OVERLAY_ITEM;
}

// Each map kind rules a map a new game walks to, where its rule acts: the
// maps of kinds 1 and 3 lie far above a new party; on the map of kind 1 a
// script sets the flag that lifts its strength, and no script elsewhere does,
// so no other win lifts it; the map of kind 4 offers a battle.
TEST_F(EventReachTest, EachMapKindRulesAMapANewGameReachesWhereItsRuleActs)
{
    std::map<int, int> kindMaps;
    for (int map : reach->maps) {
        const Bytes& blob = (*entries)[static_cast<std::size_t>(MapPackEntry(map))];
        MapHeader header{};
        ASSERT_EQ(ReadMapHeader(blob.data(), blob.size(), header), mapblob::BlobFault::None) << "map " << map;
        const int kind = header.SymbolMode();
        if (kind == 0)
            continue;
        EXPECT_EQ(kindMaps.count(kind), 0u) << "a second map of kind " << kind << ": map " << map;
        kindMaps[kind] = map;
        if (kind == kBlessedFoesKind || kind == kLevelFloorKind) {
            EXPECT_GE(static_cast<int>(header.flagsA & 0x3FFu) - kNewPartyLevel, kFarWeakerGap) << "map " << map;
        }
    }
    for (int kind : {kBlessedFoesKind, kLevelFloorKind, kWholeExperienceKind})
        ASSERT_EQ(kindMaps.count(kind), 1u) << "no map of kind " << kind << " within a player's reach";

    std::set<int> mapsLiftingTheStrength;
    bool battleOnTheWholeExperienceMap = false;
    for (const playerreach::ReachedCommand& c : reach->commands) {
        if (c.opcode == OP_SET_FLAG && c.words[0] == 1 && c.words[1] == MAP_STAT_BONUS_OFF_FLAG)
            mapsLiftingTheStrength.insert(c.map);
        battleOnTheWholeExperienceMap |= c.opcode == OP_BATTLE && c.map == kindMaps[kWholeExperienceKind];
    }
    EXPECT_EQ(mapsLiftingTheStrength, std::set<int>{kindMaps[kBlessedFoesKind]});
    EXPECT_TRUE(battleOnTheWholeExperienceMap);
}

} // namespace

// The result window of a won battle in the game itself: in the cave (map 1),
// whose encounter table may bring two of the wolves that always carry an
// item, the symbols are met one after another until a battle has two of
// them; once it is won the window lists the item once with "×2", in a box
// wide enough for the count. The picture is left to look at.
#include <gtest/gtest.h>

#include <algorithm>

#include "FieldSteps.h"
#include "InProcessGame.h"
#include "Keys.h"
#include "NewGameRoutes.h"
#include "ScriptedRun.h"
#include "battle/BattleMenu.h"
#include "core/Parts.h"
#include "core/SceneState.h"
#include "enemies/Enemy.h"
#include "field/MapCharacter.h"
#include "field/Object.h"
#include "media/FixedWindowSet.h"
#include "party/Character.h"

namespace {

using e2e::FieldWalkScene;
using e2e::GameFolder;
using e2e::InProcessGame;
using e2e::kCaveMap;

constexpr int kTries = 8;

// Enemies of the battle that carry their item, by kind.
int CarriersOfKind(int kind)
{
    int n = 0;
    for (int slot = 0; slot < TheEnemyGroup->EnemyCount(); ++slot)
        if (TheEnemyGroup->KindOf(slot) == kind &&
            (TheEnemyGroup->Records[slot].KindWord & KIND_WORD_CARRIES_DROP) != 0)
            ++n;
    return n;
}

int MostCarriersOfOneKind()
{
    int most = 0;
    for (int slot = 0; slot < TheEnemyGroup->EnemyCount(); ++slot)
        most = std::max(most, CarriersOfKind(TheEnemyGroup->KindOf(slot)));
    return most;
}

TEST(BattleDropsInProcess, TwoOfOneItemShowTheirCountInsideTheWideItemBox)
{
    GameFolder folder;
    e2e::WriteSave(folder, 0, kCaveMap, 9, 7, 3, [](GameData&, CCharacter& party) {
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
            SetMemberMaxHP(m, PARTY_MAX_HP, party.abilityBits[m]);
            party.hp[m] = party.maxHp[m];
        }
    });
    InProcessGame game;
    ASSERT_TRUE(game.Start(folder));
    ASSERT_TRUE(game.LoadFirstSlot());
    bool found = false;
    for (int attempt = 0; attempt < kTries && !found; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_GT(game.FramesUntil([] { return FieldWalkScene() && TheObject->symbolList != nullptr; }, 600), 0);
        // The first symbol steps onto the player.
        MapSymbolRecord* met = TheObject->symbolList;
        met->counter = 0;
        met->x = TheMapCharacter->mapX + 8.0f;
        met->y = TheMapCharacter->mapY;
        met->vx = met->vy = 0.0f;
        ASSERT_GT(game.FramesUntil([] { return SceneState == SCENE_ENCOUNT; }, 3), 0);
        ASSERT_GT(game.FramesUntil([] { return TheCharacter->GetBattlePhase() == BATTLE_PHASE_ACTION; }, 300), 0);
        found = MostCarriersOfOneKind() >= 2;
        ASSERT_TRUE(game.FightUntilTheBattleEnds());
        ASSERT_GT(game.FramesUntil([] { return SceneState == SCENE_BATTLE_END; }, 600), 0);
        if (found)
            break;
        ASSERT_GT(e2e::ConfirmTheResultUntil(game, [] { return FieldWalkScene(); }), 0);
    }
    ASSERT_TRUE(found) << "no battle of the cave brought two carriers of one kind";

    // The result window once it stands.
    game.Frames(60);
    ASSERT_TRUE(game.Dump("battle_result_two_of_one_item"));
    int most = 0;
    for (int i = 0; i < ENEMY_SLOTS; ++i)
        if (TheEnemyGroup->DropItemCategory(i) != ENEMY_DROP_EMPTY)
            most = std::max(most, TheEnemyGroup->DropItemCount(i));
    EXPECT_EQ(most, 2) << "one item listed once, twice obtained";
    const auto& box = TheFixedWindowSet->cursorRects[BATTLE_FRAME_RESULT_ITEMS];
    EXPECT_EQ(box.right - box.left, 19.0f + 168.0f) << "the wide box, with room for the count";
}

} // namespace

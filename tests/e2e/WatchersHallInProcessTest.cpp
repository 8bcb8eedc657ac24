// The watchers' hall (map 44) played from a new game: the first floor's door
// above its arrival leads in, and each of the six trainers' battles is fought
// to its end. Their kinds' moves and attacks wait on conditions; a battle is
// won only when the kinds come to the attacks their conditions hold back,
// and the flock beats a leader who does not fight.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ConditionRoom.h"
#include "FieldSteps.h"
#include "InProcessGame.h"
#include "Keys.h"
#include "MenuSteps.h"
#include "SampleData.h"
#include "NewGameRoutes.h"
#include "battle/BattleEnd.h"
#include "battle/BattleServices.h"
#include "core/SceneState.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyRecord.h"
#include "field/Map.h"
#include "field/MapCharacter.h"
#include "main/GameMain.h"
#include "party/Character.h"

namespace {

namespace watchers = sampledata::watchers;
using e2e::GameFolder;
using e2e::InBattleAction;
using e2e::InProcessGame;

// From the start to the first floor and up through its third door into the
// watchers' hall, at its arrival.
void WalkIntoTheWatchersHall(InProcessGame& game)
{
    ASSERT_NO_FATAL_FAILURE(e2e::WalkToTheFirstFloor(game));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyUp, 1)); // up from the arrival (9, 7)
    ASSERT_NO_FATAL_FAILURE(e2e::StepThroughTheDoor(game, e2e::kKeyUp, watchers::kMap));
    ASSERT_EQ(TheMapCharacter->cellX, watchers::kArrivalX);
    ASSERT_EQ(TheMapCharacter->cellY, watchers::kArrivalY);
}

// From the hall's arrival to the cell above the trainer in column `trainerX`.
void WalkUpToTheTrainer(InProcessGame& game, int trainerX)
{
    const int across = trainerX - watchers::kArrivalX;
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyDown, 1)); // off the arrival, below the door
    if (across != 0) {
        ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, across > 0 ? e2e::kKeyRight : e2e::kKeyLeft, std::abs(across)));
    }
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyDown, watchers::kTrainerY - 2 - watchers::kArrivalY));
}

// Which attacks that wait on a condition each enemy has started so far.
class ConditionedStarts {
public:
    void Note()
    {
        const CEnemyGroup& group = *TheEnemyGroup;
        for (int slot = 0; slot < group.EnemyCount(); ++slot) {
            const EnemyRecord& r = group.Records[slot];
            const int kind = group.KindOf(slot);
            for (int a = 0; a < ENEMY_MAX_ACTIONS; ++a)
                if (r.ActionStarts[a] != 0 && IsConditioned(kind, a))
                    started_.insert(kind * 100 + a);
        }
    }
    // How many of kind `kind`'s conditioned attacks were started.
    int OfKind(int kind) const
    {
        int n = 0;
        for (int key : started_)
            n += key / 100 == kind ? 1 : 0;
        return n;
    }

private:
    bool IsConditioned(int kind, int action) const
    {
        const std::vector<EnemyActionDef>& defs = kinds_[static_cast<std::size_t>(kind)].actions;
        return action < static_cast<int>(defs.size()) && (defs[action].CondA != 0 || defs[action].CondB != 0);
    }
    const std::vector<EnemyKind> kinds_ = sampledata::SampleEnemyKinds();
    std::set<int> started_;
};

struct TrainerCase {
    const char* name;
    int trainerX;
    const std::vector<int>* kinds;
    bool armed = false; // the leader first takes the rack's strongest weapon
};
void PrintTo(const TrainerCase& c, std::ostream* os)
{
    *os << c.name;
}

class WatchersHallTrainer : public ::testing::TestWithParam<TrainerCase> {};

// Each trainer's battle, fought from a new game to its end: the party wins,
// every kind has come to attacks its conditions held back, and the trainer,
// beaten, offers no second battle.
TEST_P(WatchersHallTrainer, FromANewGameTheBattleIsWonWithTheConditionedAttacks)
{
    // The leader turns to each enemy it strikes; the formation takes a while to fall.
    const e2e::FightPlan fight{12000, e2e::Blows::TurnedToTheEnemy};
    const TrainerCase& c = GetParam();
    GameFolder folder;
    InProcessGame game;
    ASSERT_NO_FATAL_FAILURE(e2e::StartANewGame(game, folder));
    if (c.armed) {
        constexpr int kWeaponSlot = 0;
        ASSERT_NO_FATAL_FAILURE(e2e::TakeThePiecesInTheWest(game));
        ASSERT_NO_FATAL_FAILURE(e2e::MemberWears(game, 0, kWeaponSlot, sampledata::kLastRackWeapon));
    }
    ASSERT_NO_FATAL_FAILURE(WalkIntoTheWatchersHall(game));
    ASSERT_NO_FATAL_FAILURE(WalkUpToTheTrainer(game, c.trainerX));
    ASSERT_NO_FATAL_FAILURE(e2e::EnterTheBattleOf(game, e2e::kKeyDown));
    ASSERT_GT(game.FramesUntil(InBattleAction, 600), 0) << "the battle's action";
    ASSERT_EQ(TheEnemyGroup->EnemyCount(), static_cast<int>(c.kinds->size()));
    ConditionedStarts starts;
    int frame = 0;
    const std::string picture = std::string("watchers_") + c.name;
    ASSERT_TRUE(game.FightUntilTheBattleEnds(
        fight.frames,
        [&] {
            if (SceneState != SCENE_BATTLE)
                return;
            starts.Note();
            if (++frame == 240)
                game.Dump(picture);
        },
        fight.blows))
        << "the party fell, or the battle went on";
    ASSERT_GT(game.FramesUntil([] { return SceneState == SCENE_BATTLE_END; }, 600), 0);
    EXPECT_EQ(TheBattleEnd->EndKind, BATTLE_END_WON);
    for (int kind : std::set<int>(c.kinds->begin(), c.kinds->end()))
        EXPECT_GT(starts.OfKind(kind), 0) << "kind " << kind << " came to an attack its condition held back";
    ASSERT_TRUE(game.ConfirmMessages()) << "the words after the won battle";
    ASSERT_NO_FATAL_FAILURE(e2e::ConfirmAtTheBeatenFiguresCell(game));
}

INSTANTIATE_TEST_SUITE_P(Trainers, WatchersHallTrainer,
                         ::testing::Values(TrainerCase{"sentries", watchers::kSentryTrainerX, &watchers::kSentryKinds},
                                           TrainerCase{"reach", watchers::kReachTrainerX, &watchers::kReachKinds},
                                           TrainerCase{"lines", watchers::kLineTrainerX, &watchers::kLineKinds},
                                           TrainerCase{"group", watchers::kGroupTrainerX, &watchers::kGroupKinds, true},
                                           TrainerCase{"party", watchers::kPartyTrainerX, &watchers::kPartyKinds},
                                           TrainerCase{"field", watchers::kFieldTrainerX, &watchers::kFieldKinds}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Played from a new game: a leader who walks into the flock's battle and
// never strikes is worn down by the flock, which its carer heals and
// strengthens; the trainer's words for a lost battle follow and he offers his
// battle again.
TEST(WatchersHallInProcess, FromANewGameALeaderWhoDoesNotFightLosesTheFlocksBattle)
{
    constexpr int kFramesToFall = 12000;
    GameFolder folder;
    InProcessGame game;
    ASSERT_NO_FATAL_FAILURE(e2e::StartANewGame(game, folder));
    ASSERT_NO_FATAL_FAILURE(WalkIntoTheWatchersHall(game));
    ASSERT_NO_FATAL_FAILURE(WalkUpToTheTrainer(game, watchers::kGroupTrainerX));
    ASSERT_NO_FATAL_FAILURE(e2e::EnterTheBattleOf(game, e2e::kKeyDown));
    ASSERT_GT(game.FramesUntil(InBattleAction, 600), 0) << "the battle's action";
    ASSERT_GT(game.FramesUntil([] { return TheCharacter->GetBattlePhase() == BATTLE_PHASE_DEFEAT; }, kFramesToFall), 0)
        << "the party fell";
    ASSERT_GT(game.FramesUntil([] { return SceneState == SCENE_BATTLE_END; }, 400), 0);
    EXPECT_EQ(TheBattleEnd->EndKind, BATTLE_END_LOST);
    ASSERT_GT(game.FramesUntil([] { return SceneState == SCENE_FIELD; }, 600), 0);
    EXPECT_EQ(MapSceneState, MAP_SCENE_EVENT) << "the trainer's words for a lost battle";
    ASSERT_TRUE(game.ConfirmMessages());
    ASSERT_TRUE(game.Dump("watchers_group_lost"));
    ASSERT_NO_FATAL_FAILURE(e2e::EnterTheBattleOf(game, e2e::kKeyDown)) << "the trainer fights again";
}

} // namespace

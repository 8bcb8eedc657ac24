// The high wing behind the arena's bottom door, in the game itself: its
// keepers' late kinds each fire their own attack at the action numbers that
// choose it, with the shots that attack makes; its halls' wanderers bring
// the late special groups, among them the stalkers, who walk each of their
// walks and fire at a fellow. Played from a new game: the way into the wing,
// every keeper's battle won, and one lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ArenaEvents.h"
#include "FieldSteps.h"
#include "HighWingEvents.h"
#include "InProcessGame.h"
#include "Keys.h"
#include "MenuSteps.h"
#include "NewGameRoutes.h"
#include "SampleData.h"
#include "ScriptedRun.h"
#include "core/BattleAngles.h"
#include "core/SceneState.h"
#include "battle/BattleTouch.h"
#include "core/Parts.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyShot.h"
#include "enemies/kinds/KindHooks.h"
#include "field/Map.h"
#include "field/event/Event.h"
#include "field/MapCharacter.h"
#include "field/Object.h"
#include "main/GameMain.h"
#include "party/Character.h"

namespace {

namespace highwing = sampledata::highwing;
using e2e::FieldWalksOn;
using e2e::GameFolder;
using e2e::InBattleAction;
using e2e::InProcessGame;

constexpr int kWingFightFrames = 20000;
constexpr std::int16_t kWingStock = 30;

// Where an enemy stood: its centre, its bottom edge, how far off the
// nearest standing enemy of another kind was (centre to centre), its HP,
// and whether the group's mark named it with the group's deadline passed.
struct WingStand {
    float x, y, bottom, otherKindDistance;
    int hp, hpPercent;
    bool markedPastDeadline;
};

// A shot as it was made: where it starts and where it heads, and where its
// owner stood then.
struct WingShot {
    float x, y, angle;
    WingStand owner;
};

// A shot born of a burst of its owner's shot, where that shot was spent:
// the enemy it watched for, and whether its box touched that enemy there.
struct BurstChild {
    float x, y;
    int watched;
    bool touching;
};

// What one enemy did in a keeper's battle: where it stood at each start of
// an action, the shots it made while each ran (not the children its shots
// burst into, which are no action's), those children, and the stocks the
// party lost while each ran.
struct WingSlotLog {
    std::map<int, std::vector<WingStand>> startsOf;
    std::map<int, std::vector<WingShot>> shotsOf;
    std::vector<BurstChild> children;
    std::map<int, int> stocksTakenBy;
};

// Whether the shot box of a shot at (x, y) touches the enemy in `slot`, as
// the battle's contact test sees it; `slack` pixels wider for the enemy's
// step in the frame since.
bool ShotBoxTouches(float x, float y, int slot)
{
    constexpr float kSlack = 3.0f;
    return TheBattleTouch != nullptr && slot < TheEnemyGroup->EnemyCount() &&
           TheBattleTouch->IsRectTouchingEnemy(x + 2.0f - kSlack, y + 2.0f - kSlack, x + 13.0f + kSlack,
                                               y + 13.0f + kSlack, slot);
}

WingStand StandOf(const CEnemyGroup& group, int slot)
{
    const EnemyRecord& r = group.Records[slot];
    float nearest = 1e9f;
    for (int other = 0; other < group.EnemyCount(); ++other) {
        const EnemyRecord& o = group.Records[other];
        if (group.KindOf(other) == group.KindOf(slot) || o.State == ENEMY_DEFEATED)
            continue;
        nearest = std::min(nearest, std::hypot(o.CenterX - r.CenterX, o.CenterY - r.CenterY));
    }
    const bool marked = static_cast<int>(GetBits(group.GroupBits2, GROUP2_KIND_SLOT, 2)) == slot &&
                        static_cast<std::int64_t>(group.FrameCounter) > group.GroupDeadline;
    return {r.CenterX, r.CenterY, r.PosY + r.Height, nearest, r.Hp, r.Hp * 100 / r.MaxHp, marked};
}

int PartyStockSum()
{
    int sum = 0;
    for (int s = 0; s < STOCK_COUNT; ++s)
        sum += TheCharacter->stock[s];
    return sum;
}

// Every enemy's actions and shots in a battle, logged frame by frame from
// its first frame of action: Watch() runs before each frame.
class WingBattleLog {
public:
    // The battle's action has begun: its kinds, slot by slot.
    void Begin()
    {
        for (int slot = 0; slot < TheEnemyGroup->EnemyCount(); ++slot)
            kinds.push_back(TheEnemyGroup->KindOf(slot));
        slots.resize(kinds.size());
    }

    // What the frame before did is logged against the action each enemy
    // ran in it.
    void Watch()
    {
        CEnemyGroup& group = *TheEnemyGroup;
        const int count = std::min(static_cast<int>(slots.size()), group.EnemyCount());
        const int stocks = PartyStockSum();
        // The action each ran in that frame: one that began in it, else the one before.
        int ran[ENEMY_SLOTS] = {-1, -1, -1, -1, -1, -1, -1, -1};
        // Shots of a periodic special that fired in that frame are not the action's.
        bool special[ENEMY_SLOTS] = {};
        for (int slot = 0; slot < count; ++slot) {
            const EnemyRecord& r = group.Records[slot];
            WingSlotLog& log = slots[static_cast<std::size_t>(slot)];
            const bool running = (r.FlagsA & FLAGS_A_ACTION_RUNNING) != 0 && r.State != ENEMY_DEFEATED;
            const int action = running ? static_cast<int>(GetBits(r.FlagsA, FLAGS_A_ACTION_INDEX, 5)) : -1;
            const bool began = running && (action != running_[slot] || r.ActionFrame < frameOf_[slot]);
            if (began)
                log.startsOf[action].push_back(before_[slot]);
            ran[slot] = began ? action : running_[slot];
            // Stocks lost in the frame: an action that began in it may have taken them.
            if (action >= 0 && stocks < stocks_)
                log.stocksTakenBy[action] += stocks_ - stocks;
            special[slot] = r.SpecialCounter < specialCounter_[slot];
            specialCounter_[slot] = r.SpecialCounter;
            running_[slot] = action;
            frameOf_[slot] = r.ActionFrame;
            before_[slot] = StandOf(group, slot);
        }
        stocks_ = stocks;
        const std::vector<Known> spent = SpentShots();
        for (const EnemyShotNode* s = TheEnemyShotList->ShotHead; s != nullptr; s = s->Next) {
            const auto known = known_.find(s);
            const int owner = static_cast<int>(eshot::OwnerSlot::Get(s->BitsB));
            const bool isNew = known == known_.end() || known->second.age > s->Age;
            if (!isNew || s->Removed || owner >= count)
                continue;
            if (BornOfABurst(*s, owner, spent)) {
                const int watched = static_cast<int>(eshot::TargetMode::Get(s->BitsB));
                slots[static_cast<std::size_t>(owner)].children.push_back(
                    {s->X, s->Y, watched, ShotBoxTouches(s->X, s->Y, watched)});
                continue;
            }
            if (ran[owner] < 0 || special[owner])
                continue;
            slots[static_cast<std::size_t>(owner)].shotsOf[ran[owner]].push_back(
                {s->X, s->Y, s->Angle, before_[owner]});
        }
        known_.clear();
        for (const EnemyShotNode* s = TheEnemyShotList->ShotHead; s != nullptr; s = s->Next)
            if (!s->Removed)
                known_[s] = {s->Age, s->X, s->Y, std::abs(s->Speed) + kStepSlack,
                             static_cast<int>(eshot::OwnerSlot::Get(s->BitsB))};
    }

    std::vector<int> kinds;
    std::vector<WingSlotLog> slots;

private:
    // A shot seen after a frame: its age, where it was, how far it may go in
    // a frame, and its owner's slot.
    struct Known {
        int age;
        float x, y, reach;
        int owner;
    };
    static constexpr float kStepSlack = 4.0f;

    // The shots seen after the frame before that are gone now (spent, or
    // their place taken by a newer shot).
    std::vector<Known> SpentShots() const
    {
        std::map<const EnemyShotNode*, int> live;
        for (const EnemyShotNode* s = TheEnemyShotList->ShotHead; s != nullptr; s = s->Next)
            if (!s->Removed)
                live[s] = s->Age;
        std::vector<Known> spent;
        for (const auto& [node, k] : known_) {
            const auto now = live.find(node);
            if (now == live.end() || now->second < k.age)
                spent.push_back(k);
        }
        return spent;
    }
    // A burst's children start where their parent was spent, within a frame's flight of where it was seen.
    static bool BornOfABurst(const EnemyShotNode& s, int owner, const std::vector<Known>& spent)
    {
        return std::any_of(spent.begin(), spent.end(), [&](const Known& k) {
            return k.owner == owner && std::abs(s.X - k.x) <= k.reach && std::abs(s.Y - k.y) <= k.reach;
        });
    }

    std::map<const EnemyShotNode*, Known> known_;
    int running_[ENEMY_SLOTS] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int frameOf_[ENEMY_SLOTS] = {};
    int specialCounter_[ENEMY_SLOTS] = {};
    // Where each stood before the frame, as the conditions of an action that begins in it saw it.
    WingStand before_[ENEMY_SLOTS] = {};
    int stocks_ = 0;
};

// A keeper's battle from the save above him, fought to its end, every
// enemy's actions and shots logged.
class HighWingBattle {
public:
    // The battle's picture at action frame `dumpAt` is kept as `picture`.
    ::testing::AssertionResult Fight(int keeperX, int dumpAt, const std::string& picture)
    {
        // Its stocks filled, so that a raid has something to take.
        e2e::WriteSaveAboveTrainer(folder_, highwing::kMap, keeperX, highwing::kKeeperY,
                                   [](GameData&, CCharacter& party) {
                                       for (int s = 0; s < STOCK_COUNT; ++s)
                                           party.stock[s] = kWingStock;
                                   });
        if (!game.Start(folder_) || !game.LoadFirstSlot())
            return ::testing::AssertionFailure() << "the save did not load";
        game.Frames(20);
        game.Press(e2e::kKeyDown); // face the keeper below
        game.Frames(10);
        game.Press(e2e::kKeyConfirm); // the keeper speaks
        game.Frames(80);
        game.Press(e2e::kKeyConfirm); // and fights
        // Longer words are read on to their end.
        const auto readOn = [this] {
            if (SceneState == SCENE_FIELD && MapSceneState == MAP_SCENE_EVENT && TheEvent->phase == 1 &&
                game.FrameNumber() % 10 == 0)
                game.Press(e2e::kKeyConfirm);
            return InBattleAction();
        };
        if (game.FramesUntil(readOn, 400) < 0)
            return ::testing::AssertionFailure() << "no battle";
        log.Begin();
        int frame = 0;
        bool dumped = false;
        const auto watch = [&] {
            log.Watch();
            if (++frame == dumpAt)
                dumped = game.Dump(picture);
        };
        if (!game.FightUntilTheBattleEnds(kWingFightFrames, watch, e2e::Blows::TurnedToTheEnemy))
            return ::testing::AssertionFailure() << "the party fell, or the battle went on";
        if (!dumped)
            return ::testing::AssertionFailure() << "no picture";
        return ::testing::AssertionSuccess();
    }

    InProcessGame game;
    WingBattleLog log;

private:
    GameFolder folder_;
};

float WrappedAngle(float a)
{
    return WrapHeading(a);
}

// Where the shots of a kind's own attack start or head, and where the kind
// stands when it may start it.
bool HeadsUpInTheFan(const WingShot& s)
{
    // 2.1206 to 4.1546 rad, wrapped into [-pi, pi).
    const float a = WrappedAngle(s.angle);
    return a >= 2.12f || a <= 4.1547f - 2.0f * BATTLE_PI;
}
bool StartsAtTheFieldsCentre(const WingShot& s)
{
    return std::abs(s.x - 312.0f) < 8.0f && std::abs(s.y - 272.0f) < 8.0f;
}
bool StartsOnTheTopEdge(const WingShot& s)
{
    return std::abs(s.y - 64.0f) < 8.0f;
}
bool StartsBeyondASideEdge(const WingShot& s)
{
    return s.x <= -16.0f + 8.0f || s.x >= 640.0f - 8.0f;
}
bool StartsOutsideTheBattleArea(const WingShot& s)
{
    return s.x < 0.0f || s.x > 624.0f || s.y < 72.0f || s.y > 464.0f;
}
// One of -pi/3, -pi/6, pi/6, pi/3, for a shot from its own body (its
// volleys from the edges fire in the same frames) that has not yet met a
// side edge of the field in its first step.
bool HeadsAtASlant(const WingShot& s)
{
    const bool fromItsBody = std::abs(s.x - (s.owner.x - 8.0f)) < 4.0f && std::abs(s.y - (s.owner.y - 8.0f)) < 4.0f;
    const bool atASideEdge = s.x < 16.0f || s.x > 640.0f - 32.0f;
    if (!fromItsBody || atASideEdge)
        return true;
    for (float slant : {-BATTLE_PI / 3.0f, -BATTLE_PI / 6.0f, BATTLE_PI / 6.0f, BATTLE_PI / 3.0f})
        if (std::abs(WrappedAngle(s.angle) - slant) < 0.01f)
            return true;
    return false;
}
// Within 104 px of an enemy of another kind (a frame's walk more for the frame since).
bool FiredBesideAnotherKind(const WingShot& s)
{
    return s.owner.otherKindDistance <= 104.0f + 4.0f;
}
bool AnyShot(const WingShot&)
{
    return true;
}
bool AtTheBottomsMiddle(const WingStand& s)
{
    return s.x >= 288.0f && s.x < 352.0f && s.bottom >= 452.0f;
}
// The last digit of its HP: 2 for 1 or 2, 1 for 3 to 5, 0 for the others.
int HpDigitClass(const WingStand& s)
{
    const int d = s.hp % 10;
    return d == 1 || d == 2 ? 2 : d >= 3 && d <= 5 ? 1 : 0;
}
bool HpDigitClass0(const WingStand& s)
{
    return HpDigitClass(s) == 0;
}
bool HpDigitClass1(const WingStand& s)
{
    return HpDigitClass(s) == 1;
}
bool HpDigitClass2(const WingStand& s)
{
    return HpDigitClass(s) == 2;
}
// Left of the middle exactly while at half its HP or more (and the other way round).
bool LeftWhileHale(const WingStand& s)
{
    return (s.x < 320.0f) == (s.hpPercent >= 50);
}
bool RightWhileHale(const WingStand& s)
{
    return (s.x >= 320.0f) == (s.hpPercent >= 50);
}
bool MarkedPastTheDeadline(const WingStand& s)
{
    return s.markedPastDeadline;
}
bool HeadsAtTheFixedSlant(const WingShot& s)
{
    return std::abs(WrappedAngle(s.angle) - 0.6707964f) < 0.001f;
}
bool Anywhere(const WingStand&)
{
    return true;
}

// One kind's own attack: the action number its row names, whether it makes
// shots, where they go, and where the kind stands when it starts it.
struct OwnAttackCase {
    int slot, kind, action;
    bool fires;
    bool (*where)(const WingShot&);
    bool (*stood)(const WingStand&) = Anywhere;
    bool takesStocks = false;
};
struct KeeperCase {
    int keeperX;
    std::vector<int> kinds;
    std::vector<OwnAttackCase> attacks;
    const char* name;
    // The slot of a kind whose shot bursts on touching the fellow it watches for, if any.
    int burstsOnItsFellow = -1;
};
void PrintTo(const KeeperCase& c, std::ostream* os)
{
    *os << c.name;
}
class HighWingKeeper : public ::testing::TestWithParam<KeeperCase> {};

// Each of `attacks` came in the logged battle, begun where it may begin,
// taking stocks and making its shots as its case says.
void EachAttackCame(const WingBattleLog& battle, const std::vector<OwnAttackCase>& attacks)
{
    for (const OwnAttackCase& a : attacks) {
        SCOPED_TRACE(testing::Message() << "kind " << a.kind << ", action " << a.action);
        ASSERT_EQ(battle.kinds[static_cast<std::size_t>(a.slot)], a.kind);
        const WingSlotLog& log = battle.slots[static_cast<std::size_t>(a.slot)];
        const auto starts = log.startsOf.find(a.action);
        ASSERT_TRUE(starts != log.startsOf.end()) << "the action came in the battle";
        for (const WingStand& s : starts->second)
            EXPECT_TRUE(a.stood(s)) << "started at " << s.x << ", " << s.y;
        if (a.takesStocks) {
            const auto taken = log.stocksTakenBy.find(a.action);
            EXPECT_TRUE(taken != log.stocksTakenBy.end() && taken->second > 0) << "the party's stocks are taken";
        }
        if (!a.fires)
            continue;
        const auto shots = log.shotsOf.find(a.action);
        ASSERT_TRUE(shots != log.shotsOf.end()) << "its shots";
        for (const WingShot& s : shots->second)
            EXPECT_TRUE(a.where(s)) << "a shot at " << s.x << ", " << s.y << " heading " << s.angle;
    }
}

// The raider's announced attacks: it takes the party's colours, shoots back
// from beyond the field's edge and runs its counted volleys.
const std::vector<OwnAttackCase> kRaidersAttacks = {{0, 183, 1, false, AnyShot, Anywhere, true},
                                                    {0, 183, 8, true, StartsOutsideTheBattleArea},
                                                    {0, 183, 7, false, AnyShot},
                                                    {0, 183, 9, false, AnyShot},
                                                    {0, 183, 10, false, AnyShot}};
// A blow may break a counted volley off before it fires: the volleys that
// fire, whichever of the three they are, fire at a slant.
constexpr int kRaidersVolleys[] = {7, 9, 10};

void TheRaidersVolleysFireAtASlant(const WingBattleLog& battle)
{
    int shots = 0;
    for (int action : kRaidersVolleys) {
        const auto fired = battle.slots[0].shotsOf.find(action);
        if (fired == battle.slots[0].shotsOf.end())
            continue;
        for (const WingShot& s : fired->second) {
            ++shots;
            EXPECT_TRUE(HeadsAtASlant(s))
                << "action " << action << ": a shot at " << s.x << ", " << s.y << " heading " << s.angle;
        }
    }
    EXPECT_GT(shots, 0) << "its slanted volleys";
}

// The shots of the kind in `slot` burst where they touch the enemy they
// watch for, one of its fellows: each child starts there.
void TheShotsBurstOnTouchingAFellow(const WingBattleLog& battle, int slot)
{
    const std::vector<BurstChild>& children = battle.slots[static_cast<std::size_t>(slot)].children;
    EXPECT_FALSE(children.empty()) << "a burst of its shot";
    for (const BurstChild& c : children) {
        EXPECT_NE(c.watched, slot) << "it watches for a fellow";
        EXPECT_TRUE(c.touching) << "a child at " << c.x << ", " << c.y << " away from the enemy in slot " << c.watched;
    }
}

TEST_P(HighWingKeeper, EachKindsOwnAttackComesWithItsShots)
{
    const KeeperCase& c = GetParam();
    HighWingBattle battle;
    constexpr int kPictureFrame = 400;
    ASSERT_TRUE(battle.Fight(c.keeperX, kPictureFrame, std::string("high_wing_") + c.name));
    ASSERT_EQ(battle.log.kinds, c.kinds);
    EachAttackCame(battle.log, c.attacks);
    if (c.burstsOnItsFellow >= 0) {
        TheShotsBurstOnTouchingAFellow(battle.log, c.burstsOnItsFellow);
    }
}

INSTANTIATE_TEST_SUITE_P(HighWingInProcess, HighWingKeeper,
                         ::testing::Values(KeeperCase{highwing::kAimKeeperX,
                                                      highwing::kAimKinds,
                                                      {{0, 150, 0, true, AnyShot},
                                                       {1, 163, 0, true, AnyShot},
                                                       {2, 147, 0, true, AnyShot},
                                                       {3, 174, 0, false, AnyShot},
                                                       {3, 174, 1, true, AnyShot}},
                                                      "Aims"},
                                           KeeperCase{highwing::kFanKeeperX,
                                                      highwing::kFanKinds,
                                                      {{0, 142, 0, true, HeadsUpInTheFan, AtTheBottomsMiddle},
                                                       {1, 157, 0, true, AnyShot},
                                                       {1, 157, 6, true, AnyShot},
                                                       {2, 159, 0, true, StartsAtTheFieldsCentre},
                                                       {3, 167, 0, true, StartsOnTheTopEdge},
                                                       {3, 167, 4, true, AnyShot}},
                                                      "Fans",
                                                      3},
                                           KeeperCase{highwing::kEdgeKeeperX,
                                                      highwing::kEdgeKinds,
                                                      {{0, 179, 7, true, AnyShot},
                                                       {0, 179, 8, true, AnyShot},
                                                       {1, 180, 0, true, AnyShot},
                                                       {2, 181, 1, true, AnyShot},
                                                       {2, 181, 2, true, StartsBeyondASideEdge},
                                                       {3, 185, 0, true, AnyShot},
                                                       {3, 185, 4, true, AnyShot},
                                                       {4, 186, 0, true, FiredBesideAnotherKind}},
                                                      "Edges"},
                                           KeeperCase{highwing::kWalkerKeeperX,
                                                      highwing::kWalkerKinds,
                                                      {{0, 170, 0, true, AnyShot, HpDigitClass0},
                                                       {0, 170, 1, true, AnyShot, HpDigitClass1},
                                                       {0, 170, 2, true, AnyShot, HpDigitClass2},
                                                       {1, 165, 0, true, AnyShot, LeftWhileHale},
                                                       {1, 165, 1, true, AnyShot, RightWhileHale},
                                                       {2, 168, 0, true, HeadsAtTheFixedSlant},
                                                       {3, 169, 0, true, AnyShot},
                                                       {3, 169, 1, false, AnyShot},
                                                       {4, 160, 0, true, AnyShot}},
                                                      "Walkers"},
                                           KeeperCase{highwing::kMarkKeeperX,
                                                      highwing::kMarkKinds,
                                                      {{0, 177, 1, false, AnyShot, MarkedPastTheDeadline},
                                                       {2, 177, 1, false, AnyShot, MarkedPastTheDeadline},
                                                       {1, 176, 1, true, AnyShot},
                                                       {3, 176, 1, true, AnyShot}},
                                                      "Marks"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The special groups a hall's wanderers bring, by their code, each as its
// sorted kinds.
const std::map<int, std::vector<int>> kSpecialGroupKinds = {{-12, {143, 143, 143, 143, 144, 144, 144, 144}},
                                                            {-13, {148, 148, 148, 148, 149, 149, 149, 149}},
                                                            {-14, {152, 152, 153, 153, 154, 154, 154, 154}},
                                                            {-15, {155, 155, 155, 155, 156, 156, 156, 156}},
                                                            {-16, {173, 173, 174, 174, 175, 175, 176, 176}},
                                                            {-18, {114, 115}},
                                                            {-19, {138, 139, 140}}};
// Code -17 draws its formation from the late kinds, kind 166 and the last kinds.
constexpr int kLateFormationCode = -17;
const std::set<int> kLateFormationKinds = {158, 159, 160, 161, 163, 164, 165, 166, 168, 169, 170,
                                           171, 173, 174, 175, 176, 178, 179, 180, 181, 182};

bool IsLateFormation(const std::vector<int>& kinds)
{
    return !kinds.empty() &&
           std::all_of(kinds.begin(), kinds.end(), [](int k) { return kLateFormationKinds.count(k) != 0; });
}

// The code among `codes` whose group the encounter's kinds make, or 0 for none.
int SpecialGroupMet(const std::vector<int>& codes)
{
    std::vector<int> kinds;
    for (int slot = 0; slot < TheEnemyGroup->EnemyCount(); ++slot)
        kinds.push_back(TheEnemyGroup->KindOf(slot));
    std::sort(kinds.begin(), kinds.end());
    for (int code : codes) {
        const bool made = code == kLateFormationCode ? IsLateFormation(kinds) : kSpecialGroupKinds.at(code) == kinds;
        if (made)
            return code;
    }
    return 0;
}

struct HallCase {
    int map;
    std::vector<int> codes;
    const char* picture;
};
void PrintTo(const HallCase& c, std::ostream* os)
{
    *os << "map " << c.map;
}
class HighHall : public ::testing::TestWithParam<HallCase> {};

// From a save in the hall, a wanderer of the hall steps onto the player and
// its battle begins; the hall's field is dumped as `picture`_field.
void MeetAHallWanderer(GameFolder& folder, InProcessGame& game, int map, const std::string& picture)
{
    e2e::WriteSaveAboveTrainer(folder, map, highwing::kArrivalX, highwing::kArrivalY + 1);
    ASSERT_TRUE(game.Start(folder));
    ASSERT_TRUE(game.LoadFirstSlot());
    MapSymbolRecord* met = nullptr;
    ASSERT_GT(game.FramesUntil(
                  [&] {
                      for (MapSymbolRecord* r = TheObject->symbolList; r != nullptr; r = r->next)
                          if (r->counter == 0)
                              met = r;
                      return met != nullptr;
                  },
                  400),
              0)
        << "a wanderer has come";
    EXPECT_EQ(TheObject->SymbolCount(), 4);
    ASSERT_TRUE(game.Dump(picture + "_field"));
    met->x = TheMapCharacter->mapX + 8.0f;
    met->y = TheMapCharacter->mapY;
    ASSERT_GT(game.FramesUntil([] { return SceneState == SCENE_ENCOUNT; }, 3), 0);
    ASSERT_GT(game.FramesUntil(InBattleAction, 300), 0);
}

// A wanderer of the hall steps onto the player: its encounter is one of the
// hall's special groups, fought to its end.
TEST_P(HighHall, AWandererBringsOneOfTheHallsSpecialGroups)
{
    const HallCase& c = GetParam();
    GameFolder folder;
    InProcessGame game;
    ASSERT_NO_FATAL_FAILURE(MeetAHallWanderer(folder, game, c.map, c.picture));
    EXPECT_NE(SpecialGroupMet(c.codes), 0);
    game.Frames(120);
    ASSERT_TRUE(game.Dump(std::string(c.picture) + "_battle"));
    ASSERT_TRUE(game.FightUntilTheBattleEnds(kWingFightFrames, {}, e2e::Blows::TurnedToTheEnemy));
}

// In the wild hall each enemy of a meeting is drawn by its candidate: one of
// the fifteen late kinds (158 to 176 but for 162, 166, 167 and 172) or of the
// five last ones (178 to 182). Two or three come, and the battle is fought
// to its end.
TEST(HighWingInProcess, AWildHallWandererBringsLateKindsDrawnOneByOne)
{
    const std::set<int> drawable = {158, 159, 160, 161, 163, 164, 165, 168, 169, 170,
                                    171, 173, 174, 175, 176, 178, 179, 180, 181, 182};
    GameFolder folder;
    InProcessGame game;
    ASSERT_NO_FATAL_FAILURE(MeetAHallWanderer(folder, game, highwing::kWildHallMap, "high_hall_65"));
    const int count = TheEnemyGroup->EnemyCount();
    EXPECT_GE(count, 2);
    EXPECT_LE(count, 3);
    for (int slot = 0; slot < count; ++slot)
        EXPECT_EQ(drawable.count(TheEnemyGroup->KindOf(slot)), 1u) << "slot " << slot;
    game.Frames(120);
    ASSERT_TRUE(game.Dump("high_hall_65_battle"));
    ASSERT_TRUE(game.FightUntilTheBattleEnds(kWingFightFrames, {}, e2e::Blows::TurnedToTheEnemy));
}

INSTANTIATE_TEST_SUITE_P(HighWingInProcess, HighHall,
                         ::testing::Values(HallCase{highwing::kEastHallMap, highwing::kEastHallGroups, "high_hall_63"},
                                           HallCase{highwing::kFarHallMap, highwing::kFarHallGroups, "high_hall_64"}),
                         [](const auto& tested) { return "Map" + std::to_string(tested.param.map); });

// The stalkers of code -13 in the east hall: each kind's walks and the
// fan it fires at a fellow.
constexpr int kStalkersCode = -13;
constexpr int kFieldStalker = 148;
constexpr int kMemberStalker = 149;
constexpr int kAtAFellowType = 33;

// What each kind of a battle was seen running: its movement and action types.
struct RunsSeen {
    std::map<int, std::set<int>> moves, actions;

    void Watch()
    {
        const CEnemyGroup& group = *TheEnemyGroup;
        for (int slot = 0; slot < group.EnemyCount(); ++slot) {
            const EnemyRecord& r = group.Records[slot];
            if (r.State == ENEMY_DEFEATED)
                continue;
            if (r.FlagsA & FLAGS_A_MOVE_RUNNING)
                moves[group.KindOf(slot)].insert(r.MoveType);
            if (r.FlagsA & FLAGS_A_ACTION_RUNNING)
                actions[group.KindOf(slot)].insert(r.ActionType);
        }
    }
};

// The party stands in the east hall, its wanderers drawn onto the leader
// one after another, each battle won, until the stalkers come: in their
// battle, fought to its end, each stalker walks every one of its walks and
// turns on a fellow.
TEST(HighWingInProcess, TheHallsStalkersWalkEachOfTheirWalksAndFireAtAFellow)
{
    constexpr int kMostBattles = 8;
    const std::map<int, std::set<int>> kWalks = {{kFieldStalker, {36, 39, 40, 42, 47}},
                                                 {kMemberStalker, {49, 50, 51, 52}}};
    GameFolder folder;
    e2e::WriteSaveAboveTrainer(folder, highwing::kEastHallMap, highwing::kArrivalX, highwing::kArrivalY + 1);
    InProcessGame game;
    ASSERT_TRUE(game.Start(folder));
    ASSERT_TRUE(game.LoadFirstSlot());
    RunsSeen seen;
    bool stalkersMet = false;
    for (int battle = 0; battle < kMostBattles && !stalkersMet; ++battle) {
        SCOPED_TRACE(testing::Message() << "battle " << battle);
        MapSymbolRecord* met = nullptr;
        ASSERT_GT(game.FramesUntil(
                      [&] {
                          met = FieldWalksOn(highwing::kEastHallMap) ? TheObject->symbolList : nullptr;
                          while (met != nullptr && met->counter != 0)
                              met = met->next;
                          return met != nullptr;
                      },
                      1200),
                  0)
            << "a wanderer";
        met->x = TheMapCharacter->mapX + 8.0f;
        met->y = TheMapCharacter->mapY;
        ASSERT_GT(game.FramesUntil(InBattleAction, 400), 0);
        stalkersMet = SpecialGroupMet({kStalkersCode}) == kStalkersCode;
        if (stalkersMet) {
            game.Frames(240);
            ASSERT_TRUE(game.Dump("high_hall_stalkers"));
        } else {
            // Another group falls at the first blows: only the stalkers are fought in full.
            for (int slot = 0; slot < TheEnemyGroup->EnemyCount(); ++slot)
                TheEnemyGroup->Records[slot].Hp = 1;
        }
        const auto watch = [&] {
            if (stalkersMet)
                seen.Watch();
        };
        ASSERT_TRUE(game.FightUntilTheBattleEnds(kWingFightFrames, watch, e2e::Blows::TurnedToTheEnemy));
        ASSERT_GT(e2e::ConfirmTheResultUntil(game, [] { return FieldWalksOn(highwing::kEastHallMap); }), 0);
        // Its four wanderers beaten, out through the hall's door and in
        // again: the hall puts four more on its spawn points.
        if (!stalkersMet && TheObject->SymbolCount() == 0) {
            ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyUp, TheMapCharacter->cellY - highwing::kDoorY - 1));
            ASSERT_NO_FATAL_FAILURE(e2e::StepThroughTheDoor(game, e2e::kKeyUp, highwing::kMap));
            ASSERT_NO_FATAL_FAILURE(e2e::StepThroughTheDoor(game, e2e::kKeyUp, highwing::kEastHallMap));
        }
    }
    ASSERT_TRUE(stalkersMet) << "the stalkers came";
    for (const auto& [kind, walks] : kWalks) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        for (int walk : walks)
            EXPECT_EQ(seen.moves[kind].count(walk), 1u) << "movement type " << walk;
        EXPECT_EQ(seen.actions[kind].count(kAtAFellowType), 1u) << "the fan at a fellow";
    }
}

// From a new game into the arena, then along its fourth row and down
// column 24 to its bottom door, and through it into the wing.
void WalkIntoTheHighWing(InProcessGame& game)
{
    namespace arena = sampledata::arena;
    ASSERT_NO_FATAL_FAILURE(e2e::WalkIntoTheArena(game));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyRight, highwing::kArenaDoorX - arena::kArrivalX));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyDown, highwing::kArenaArrivalY - arena::kArrivalY));
    ASSERT_NO_FATAL_FAILURE(e2e::StepThroughTheDoor(game, e2e::kKeyDown, highwing::kMap));
    ASSERT_EQ(TheMapCharacter->cellX, highwing::kArrivalX);
    ASSERT_EQ(TheMapCharacter->cellY, highwing::kArrivalY);
}

// From the wing's arrival along the row above the keepers to the cell above
// the one in column `keeperX`.
void WalkAboveTheWingsKeeper(InProcessGame& game, int keeperX)
{
    const int row = highwing::kKeeperY - 1;
    if (TheMapCharacter->cellY != row) {
        ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyDown, row - TheMapCharacter->cellY));
    }
    const int dx = keeperX - TheMapCharacter->cellX;
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, dx > 0 ? e2e::kKeyRight : e2e::kKeyLeft, std::abs(dx)));
}

// Speaks to the keeper below and fights his battle as a player who fights
// does, `watch` run before each frame of action: the frames of action it
// took once it is won (back on the field, the keeper's words confirmed), or
// -1 when the party fell or it went on past `limit`.
int WinTheWingKeepersBattle(InProcessGame& game, int limit, const std::function<void()>& watch)
{
    e2e::EnterTheBattleOf(game, e2e::kKeyDown);
    if (::testing::Test::HasFatalFailure() || game.FramesUntil(InBattleAction, 600) < 0)
        return -1;
    int frames = 0;
    const auto counted = [&] {
        ++frames;
        if (watch)
            watch();
    };
    if (!game.FightUntilTheBattleEnds(limit, counted, e2e::Blows::TurnedToTheEnemy))
        return -1;
    const int back = e2e::ConfirmTheResultUntilTheField(game);
    if (back < 0 || !game.ConfirmMessages())
        return -1;
    return frames;
}

// Played from a new game as the README tells it: ピプコ takes the first map's
// weapon rack and wields its strongest weapon, which the wing's keepers ask
// for; through the arena's bottom door the party walks into the wing, wins
// every keeper's battle there within a minute of action, finds each keeper
// gone, and walks on into the far hall. The raider, before it falls, takes
// the party's colours, shoots back from the edge and fires its slanted volleys.
TEST(HighWingFromANewGame, EveryKeepersBattleIsWon)
{
    constexpr int kKeeperBattleFrames = 3600;
    GameFolder folder;
    InProcessGame game;
    ASSERT_NO_FATAL_FAILURE(e2e::StartANewGame(game, folder));
    ASSERT_NO_FATAL_FAILURE(e2e::TakeThePiecesInTheWest(game));
    ASSERT_NO_FATAL_FAILURE(e2e::MemberWears(game, 0, EQUIP_WEAPON, sampledata::kLastRackWeapon));
    ASSERT_NO_FATAL_FAILURE(WalkIntoTheHighWing(game));
    game.Frames(20);
    ASSERT_TRUE(game.Dump("high_wing_arrival"));
    WingBattleLog raid;
    for (int keeperX : {highwing::kFanKeeperX, highwing::kAimKeeperX, highwing::kEdgeKeeperX, highwing::kRaiderKeeperX,
                        highwing::kWalkerKeeperX, highwing::kMarkKeeperX}) {
        SCOPED_TRACE(testing::Message() << "the keeper in column " << keeperX);
        ASSERT_NO_FATAL_FAILURE(WalkAboveTheWingsKeeper(game, keeperX));
        std::function<void()> watch;
        if (keeperX == highwing::kRaiderKeeperX)
            watch = [&raid] {
                if (raid.kinds.empty())
                    raid.Begin();
                raid.Watch();
            };
        ASSERT_GT(WinTheWingKeepersBattle(game, kKeeperBattleFrames, watch), 0)
            << "won within " << kKeeperBattleFrames << " frames";
        ASSERT_NO_FATAL_FAILURE(e2e::ConfirmAtTheBeatenFiguresCell(game));
    }
    ASSERT_EQ(raid.kinds, highwing::kRaiderKinds);
    {
        SCOPED_TRACE("the raider, before it fell");
        EachAttackCame(raid, kRaidersAttacks);
        TheRaidersVolleysFireAtASlant(raid);
    }
    ASSERT_TRUE(game.Dump("high_wing_keepers_beaten"));
    // On up to the far hall's door in the top row, and into the hall, whose wanderers fade in.
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyRight, highwing::kFarHallDoorX - TheMapCharacter->cellX));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyUp, TheMapCharacter->cellY - highwing::kHallArrivalY));
    ASSERT_NO_FATAL_FAILURE(e2e::StepThroughTheDoor(game, e2e::kKeyUp, highwing::kFarHallMap));
    EXPECT_EQ(TheMapCharacter->cellX, highwing::kArrivalX);
    EXPECT_EQ(TheMapCharacter->cellY, highwing::kArrivalY);
    game.Frames(60);
    EXPECT_EQ(TheObject->SymbolCount(), 4);
    ASSERT_TRUE(game.Dump("high_wing_far_hall"));
}

// Played from a new game: a leader who walks into the fan keeper's battle
// and never strikes falls to its fans, lanes and rings; the keeper's words for a lost battle follow,
// and he offers his battle again to a party made whole.
TEST(HighWingFromANewGame, ALeaderWhoDoesNotFightLosesTheFanKeepersBattle)
{
    constexpr int kFramesToFall = 12000;
    GameFolder folder;
    InProcessGame game;
    ASSERT_NO_FATAL_FAILURE(e2e::StartANewGame(game, folder));
    ASSERT_NO_FATAL_FAILURE(WalkIntoTheHighWing(game));
    ASSERT_NO_FATAL_FAILURE(WalkAboveTheWingsKeeper(game, highwing::kFanKeeperX));
    ASSERT_NO_FATAL_FAILURE(e2e::LoseTheBattleOf(game, e2e::kKeyDown, kFramesToFall));
    ASSERT_NO_FATAL_FAILURE(e2e::EnterTheBattleOf(game, e2e::kKeyDown)) << "the keeper fights again";
    e2e::ThePartyIsWhole();
}

} // namespace

// The shot hall behind the high wing's top row, played from a new game: the
// way into the hall, each keeper's battle won at the party's own HP while
// the shots of its kinds are watched frame by frame (how each kind sets its
// shots up as they start, steers them at their action frames and turns them
// at the field's edge, the bursts into shots that their kind steers again,
// kind 173's pairs, kind 169's watched shot, the ring a kind fires round
// itself and the whirl watcher beside a whirl maker), and a battle lost.
// Each keeper's battle leaves a picture (shot_hall_<keeper>).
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
#include "ShotHallEvents.h"
#include "core/BattleAngles.h"
#include "core/SceneState.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyShot.h"
#include "enemies/kinds/KindHooks.h"
#include "field/Map.h"
#include "field/MapCharacter.h"
#include "party/Character.h"

namespace {
namespace shothallrun {

namespace shothall = sampledata::shothall;
using e2e::GameFolder;
using e2e::InProcessGame;

constexpr int kSetUpMotion = 17;
constexpr int kPairUpType = 44;
constexpr int kAttackEnemyType = 33;
constexpr int kSubShotCondition = 31;
constexpr float kPi = BATTLE_PI;

// A shot as one frame left it.
struct ShotState {
    float x, y, speed, angle, turn, accel;
    int age, life, period, index, motion, action, edge, variant, ownerSlot, ownerKind;
    float ownerX, ownerY;
    bool once;
    int element;
    bool magic;
};

ShotState StateOf(const EnemyShotNode& s)
{
    const CEnemyGroup& group = *TheEnemyGroup;
    const int owner = static_cast<int>(eshot::OwnerSlot::Get(s.BitsB));
    const EnemyRecord& o = group.Records[owner];
    return {s.X,
            s.Y,
            s.Speed,
            s.Angle,
            s.Turn,
            s.Accel,
            s.Age,
            s.Life,
            s.Period,
            s.Index,
            static_cast<int>(eshot::Motion::Get(s.BitsA)),
            static_cast<int>(eshot::Action::Get(s.BitsA)),
            static_cast<int>(eshot::EdgeMode::Get(s.BitsA)),
            static_cast<int>(eshot::ChildRow::Get(s.BitsB)),
            owner,
            owner < group.EnemyCount() ? group.KindOf(owner) : -1,
            o.CenterX,
            o.CenterY,
            eshot::Once::IsSet(s.BitsB),
            static_cast<int>(eshot::Element::Get(s.BitsA)),
            eshot::Magic::IsSet(s.BitsD)};
}

// One change a frame made to a shot: its state before and after, or that it was spent.
struct ShotChange {
    ShotState before, after;
    bool spent;
};

// A shot's record taken over by a new shot within one frame: younger, and
// of another life or number (kind 169's shot begins its age anew as it flies).
bool AnotherShot(const ShotState& before, const ShotState& after)
{
    return after.age < before.age && (after.life != before.life || after.index != before.index);
}

// The frame's step of the shot runs its action: its age, before the step, a
// multiple of its period (only the period itself for a shot that acts once).
bool IsActionFrame(const ShotState& s)
{
    return s.period != 0 && s.age > 0 && s.age % s.period == 0 && (!s.once || s.age == s.period);
}

bool Near(float a, float b, float within = 0.01f)
{
    return std::abs(a - b) <= within;
}
bool SameHeading(float a, float b)
{
    return std::abs(WrapHeading(a - b)) < 0.01f;
}

// What a keeper's battle showed, kind by kind.
struct HallLog {
    std::map<int, std::vector<ShotChange>> setUps, actions, edges;
    // Shots first seen by their owner's kind.
    std::map<int, std::vector<ShotState>> born;
    std::map<int, std::set<int>> typesRun;
    std::set<int> pairings; // the pairing states seen among kind 173
    // Shots an enemy fired while it ran an attack on an enemy: whether each
    // started on the body of the enemy it chose, and whether it chose itself.
    int selfAimedShots = 0, otherAimedShots = 0;
    // The parameters of the actions started that wait on a whirl.
    std::set<int> subShotActionsStarted;
};

// A keeper's battle watched frame by frame: the kinds sent in, and what their shots did.
class HallWatch {
public:
    // Called before each frame of the battle's action.
    void operator()()
    {
        if (kinds.empty())
            for (int slot = 0; slot < TheEnemyGroup->EnemyCount(); ++slot)
                kinds.push_back(TheEnemyGroup->KindOf(slot));
        Watch();
    }

    std::vector<int> kinds;
    HallLog log;

private:
    void Watch()
    {
        const CEnemyGroup& group = *TheEnemyGroup;
        std::map<const EnemyShotNode*, ShotState> now;
        for (const EnemyShotNode* s = TheEnemyShotList->ShotHead; s != nullptr; s = s->Next)
            if (!s->Removed && static_cast<int>(eshot::OwnerSlot::Get(s->BitsB)) < group.EnemyCount())
                now[s] = StateOf(*s);
        for (const auto& [node, before] : last_) {
            const auto still = now.find(node);
            const bool gone = still == now.end() || AnotherShot(before, still->second);
            if (IsActionFrame(before) && (before.action == 46 || before.action == 51))
                log.actions[before.ownerKind].push_back({before, gone ? before : still->second, gone});
            if (gone)
                continue;
            const ShotState& after = still->second;
            if (before.motion == kSetUpMotion && after.motion != kSetUpMotion)
                log.setUps[after.ownerKind].push_back({before, after, false});
            if (before.edge == 12 && before.motion != kSetUpMotion && !IsActionFrame(before) &&
                !SameHeading(before.angle, after.angle))
                log.edges[after.ownerKind].push_back({before, after, false});
        }
        for (const auto& [node, after] : now) {
            const auto known = last_.find(node);
            if (known == last_.end() || AnotherShot(known->second, after))
                log.born[after.ownerKind].push_back(after);
        }
        last_ = now;
        for (int slot = 0; slot < group.EnemyCount(); ++slot) {
            const EnemyRecord& r = group.Records[slot];
            if (r.State == ENEMY_DEFEATED)
                continue;
            const int kind = group.KindOf(slot);
            if (kind == 173)
                log.pairings.insert(static_cast<int>(GetBits(r.FlagsG, FLAGS_G_PAIRING, 2)));
            if (!(r.FlagsA & FLAGS_A_ACTION_RUNNING))
                continue;
            log.typesRun[kind].insert(r.ActionType);
            const int index = static_cast<int>(GetBits(r.FlagsA, FLAGS_A_ACTION_INDEX, 5));
            if (group.ActionDefs[slot] != nullptr && group.ActionDefs[slot][index].CondB == kSubShotCondition)
                log.subShotActionsStarted.insert(group.ActionDefs[slot][index].CondBParam);
        }
        CountAimedShots();
    }

    // The shots an attack on an enemy fired this frame: it fires on a ring
    // round the enemy it chose (the first ring's radius, 32, beyond its body).
    void CountAimedShots()
    {
        const CEnemyGroup& group = *TheEnemyGroup;
        for (const auto& [node, s] : last_) {
            if (!seen_.insert(node).second)
                continue;
            const EnemyRecord& owner = group.Records[s.ownerSlot];
            if (!(owner.FlagsA & FLAGS_A_ACTION_RUNNING) || owner.ActionType != kAttackEnemyType)
                continue;
            const float reach = owner.Width / 2.0f + 32.0f + 12.0f;
            const bool roundItself = std::hypot(s.x + 8.0f - owner.CenterX, s.y + 8.0f - owner.CenterY) <= reach;
            ++(roundItself ? log.selfAimedShots : log.otherAimedShots);
        }
    }

    std::map<const EnemyShotNode*, ShotState> last_;
    std::set<const EnemyShotNode*> seen_;
};

// The upward spray's headings: 1.8221238 plus up to 1023 steps of 0.0025770878.
bool SpraysUpward(const ShotChange& c)
{
    return c.after.angle >= 1.8221238f - 0.001f && c.after.angle <= 1.8221238f + 1023 * 0.0025770878f + 0.001f;
}

// A shot at rest sent off by its kind's steering: kind 179's lurking shots
// dart at speed 6, kind 190's mines at 4.5 (each then takes its motion's step).
bool Woke(int kind, const ShotChange& c)
{
    const float dart = kind == 179 ? 6.0f : 4.5f;
    return !c.spent && c.before.speed == 0.0f && c.before.variant == 1 &&
           Near(c.after.speed, kind == 179 ? std::max(0.0f, dart + c.before.accel) : dart);
}

// What a kind's steering does that its shot's flight alone does not, for the
// kinds whose steering may leave a shot as it was: kind 131's aim (speed 6)
// or bounce (edge mode 1, speed 5); kinds 179 and 190 waking a shot at rest.
bool SteeringActed(int kind, const ShotChange& c)
{
    if (kind == 131)
        return !c.spent && (Near(c.after.speed, 6.0f) || (c.after.edge == 1 && Near(c.after.speed, 5.0f)));
    return Woke(kind, c);
}

// What a kind's steering does at an action frame, for the kinds whose every
// action leaves a mark (a kind whose action may burst or do nothing is
// checked by its shots' count of actions alone).
bool SteeredAsItsKind(int kind, const ShotChange& c)
{
    const ShotState& b = c.before;
    const ShotState& a = c.after;
    switch (kind) {
    case 102:
        return Near(a.speed, b.speed + 2.0f);
    case 108:
        return Near(a.speed, 4.0f) || Near(a.speed, 5.0f) || a.motion == 8;
    case 131:
        return Near(a.speed, 6.0f) || (Near(a.speed, 5.0f) && a.edge == 1) || Near(a.speed, b.speed);
    case 162:
        if (b.variant == 1)
            return (a.motion == 6 && Near(a.speed, 2.0f)) || (a.motion == 0 && Near(a.speed, 4.0f));
        if (b.variant == 2)
            return SameHeading(a.angle, static_cast<float>(b.index / 2) * kPi / 8 - (b.index % 2 != 0 ? kPi : 0.0f));
        return Near(a.speed, 4.5f);
    case 112:
        return SpraysUpward(c) && std::abs(a.y - 463.0f) <= a.speed + 0.01f;
    case 133:
        return Near(a.speed, 6.5f) && a.motion == 0;
    case 139:
        return a.variant != 0 || (std::abs(a.x - 312.0f) <= 1.01f && std::abs(a.y - 272.0f) <= 1.01f &&
                                  SameHeading(a.angle, static_cast<float>(b.index % 4) * kPi / 2.0f - kPi));
    case 144:
        return Near(a.angle, b.index % 2 != 0 ? b.angle - b.turn : b.angle + b.turn, 0.001f);
    case 151:
        return Near(a.accel, -b.accel, 0.0001f);
    case 153:
        return Near(a.speed, 6.0f);
    case 155:
        for (float diagonal : {-3 * kPi / 4, -kPi / 4, kPi / 4, 3 * kPi / 4})
            if (SameHeading(a.angle, diagonal))
                return true;
        return false;
    case 159:
        return b.index % 2 != 0
                   ? Near(a.speed, 3.125f) && (SameHeading(a.angle, 0.0f) || SameHeading(a.angle, kPi))
                   : Near(a.speed, 5.0f) && (SameHeading(a.angle, kPi / 2) || SameHeading(a.angle, -kPi / 2));
    case 163: {
        const float speeds[4] = {6.0f, 4.0f, 3.25f, 6.0f};
        return SameHeading(a.angle, b.turn) && Near(a.speed, speeds[b.variant % 4]);
    }
    case 169:
        // Its owner's watch may begin or end in the frame: one of the two speeds.
        return Near(a.speed, b.turn) || Near(a.speed, b.accel);
    case 175:
        return b.variant == 1 ? SameHeading(a.angle, static_cast<float>(b.index) * 2 * kPi / 5 - kPi) && a.motion == 0
                              : Near(a.speed, 6.0f) && a.motion == 0;
    case 178:
        return b.variant != 1 ||
               (Near(a.speed, 5.5f) && (SameHeading(a.angle, kPi / 2) || SameHeading(a.angle, -kPi / 2)));
    case 180: {
        // Its fifth way bursts at one of its periods and does nothing at the others.
        if (b.variant == 5)
            return true;
        const bool turned = b.variant == 0   ? SameHeading(a.angle, kPi - b.angle)
                            : b.variant == 1 ? SameHeading(a.angle, -b.angle)
                                             : true;
        return turned && Near(a.speed, 6.0f);
    }
    case 181:
        return b.variant == 0   ? Near(a.speed, 6.25f) && SameHeading(a.angle, b.angle + 2.0071287f)
               : b.variant == 1 ? Near(a.speed, 6.25f) && SameHeading(a.angle, b.turn)
                                : true;
    case 179:
        // Its lurking shots slow by their acceleration until they rest; only
        // a resting shot darts off at speed 6 (then slows again this frame).
        if (b.variant == 1)
            return Woke(kind, c) || Near(a.speed, std::max(0.0f, b.speed + b.accel));
        return Near(a.speed, 5.0f) || Near(a.speed, -2.5f);
    case 190:
        return Woke(kind, c) || Near(a.speed, b.speed);
    case 187:
        return Near(a.speed, 6.0f) && a.motion == 0;
    default:
        return true;
    }
}

// What a kind's set-up makes of a shot as it starts.
bool SetUpAsItsKind(int kind, const ShotChange& c)
{
    const ShotState& b = c.before;
    const ShotState& a = c.after;
    switch (kind) {
    case 126:
        return a.motion == 8;
    case 128:
        return a.motion == 1 && SameHeading(a.angle, b.angle + kPi);
    case 153:
        return a.motion == 2 && (Near(a.accel, b.accel, 0.0001f) || Near(a.accel, 2.0f * b.accel, 0.0001f));
    case 176:
        return a.motion == 5 && a.period != 0 && a.life % a.period == 0;
    case 181:
        // At element 1 both ways along its stored heading, paced by its number.
        if (b.element == 1)
            return a.motion == 0 && SameHeading(a.angle, b.index % 2 != 0 ? a.turn : a.turn - kPi) &&
                   Near(a.speed, static_cast<float>((b.index / 2) % 4 + 1) * a.accel, 0.001f);
        return a.motion == 0;
    case 184:
        return a.motion == 1 && a.accel < 0.0f && a.period == static_cast<int>(b.speed / -a.accel) + 1;
    case 190:
        // Its mines are put on its centre.
        return a.motion == 0 &&
               (b.variant != 1 || (Near(a.x, b.ownerX - 8.0f, 0.5f) && Near(a.y, b.ownerY - 8.0f, 0.5f)));
    default:
        return false;
    }
}

// A shot turned at the field's edge heads back into the field: away from
// the edge it met (in a corner, from one of the two).
bool HeadsBackIntoTheField(const ShotChange& c)
{
    constexpr float kNear = 16.0f;
    const ShotState& a = c.after;
    const float dx = std::sin(a.angle), dy = std::cos(a.angle);
    const float cx = a.x + 8.0f, cy = a.y + 8.0f;
    const bool left = cx <= kNear, right = cx >= 640.0f - kNear, top = cy <= 80.0f + kNear,
               bottom = cy >= 480.0f - kNear;
    return (left && dx > 0.0f) || (right && dx < 0.0f) || (top && dy > 0.0f) || (bottom && dy < 0.0f);
}

struct KeeperCase {
    std::vector<int> setUp, steered, edge;
    // Child rows burst into: shots first seen with the row's period and the kind's steering.
    std::map<int, int> childPeriods;
    const char* name;
    // A kind's element, its place in the battle's phase order, whose hook shows.
    std::map<int, int> elements = {};
};

// What each keeper's battle shows, by keeper.
const std::vector<KeeperCase> kKeeperCases = {
    {{128}, {187, 151}, {}, {}, "Seekers"},
    {{184, 176}, {108, 112}, {176}, {}, "Sprays"},
    {{}, {102, 133}, {}, {}, "Aimers"},
    {{126}, {131}, {}, {}, "Spirals"},
    {{}, {139, 180}, {}, {}, "Cross"},
    {{}, {144, 159}, {}, {}, "Axes"},
    {{153}, {153, 163}, {}, {}, "Chasers"},
    {{}, {162, 165}, {}, {{162, 60}, {165, 64}}, "Bursts"},
    {{}, {}, {177}, {}, "Bouncers"},
    {{}, {178, 179}, {}, {}, "Returners"},
    {{181, 190}, {181, 190}, {}, {}, "Mines"},
    {{}, {175, 169}, {}, {}, "Watcher"},
    {{}, {}, {}, {}, "Pairs"},
    {{}, {}, {}, {}, "Whirls"},
    {{184}, {155}, {}, {}, "Diagonals"},
    {{181}, {181}, {177}, {}, "Elements", {{181, 1}, {177, 3}}},
};

// Kind `kind`'s shots as its set-up left them. Kind 176's shots start at
// once: their set-up shows on the state they are first seen in.
std::vector<ShotChange> SetUpsOf(int kind, const HallLog& log)
{
    std::vector<ShotChange> setUps = log.setUps.count(kind) ? log.setUps.at(kind) : std::vector<ShotChange>{};
    if (kind == 176 && log.born.count(kind))
        for (const ShotState& s : log.born.at(kind))
            if (s.edge == 12 && s.age <= 1)
                setUps.push_back({s, s, false});
    return setUps;
}

// Kind 177's magic shots of `element` turned at the edge: how far each
// heads off the field's centre.
std::vector<float> MagicEdgeTurnsOffTheCentre(const HallLog& log, int element)
{
    std::vector<float> offs;
    if (log.edges.count(177))
        for (const ShotChange& s : log.edges.at(177))
            if (s.before.element == element && s.before.magic) {
                const float toCentre = std::atan2(320.0f - (s.after.x + 8.0f), 280.0f - (s.after.y + 8.0f));
                offs.push_back(std::abs(WrapHeading(s.after.angle - toCentre)));
            }
    return offs;
}

bool AnyOf(const std::vector<ShotChange>& changes, const std::function<bool(const ShotChange&)>& holds)
{
    return std::any_of(changes.begin(), changes.end(), holds);
}

// What the keeper announced that his battle has not shown yet: each kind's
// set-up, steering and turn at the edge; what a kind's steering does that
// a shot's flight alone does not (kind 131's aim or bounce, 179's and
// 190's shots woken from rest, 169's shot steered while watched); 181's
// shots of element 1 set up, 177's magic shots of element 3 turned at the
// edge straight to the field's centre; bursts into children their kind
// steers; and the battles' own ways: kind 190 watching its mines (a
// pair-up), kind 151's ring round itself, the enemy its attack chose; three
// of kind 173 of which one grabs another, which is held; kind 87 firing on
// the whirls of 35 and 151 (its actions that wait on a whirl, and on a
// whirl at the field's centre).
struct Unshown {
    int kind;
    std::string what;
};
std::ostream& operator<<(std::ostream& os, const Unshown& u)
{
    return os << u.kind << "'s " << u.what;
}
std::vector<Unshown> NotYetShown(int keeper, const KeeperCase& c, const HallLog& log)
{
    std::vector<Unshown> unseen;
    const auto note = [&unseen](bool shown, int kind, const char* what) {
        if (!shown)
            unseen.push_back({kind, what});
    };
    const auto steered = [&log](int kind) {
        return log.actions.count(kind) ? log.actions.at(kind) : std::vector<ShotChange>{};
    };
    for (int kind : c.setUp)
        note(!SetUpsOf(kind, log).empty(), kind, "set-up");
    for (int kind : c.steered) {
        note(!steered(kind).empty(), kind, "steering");
        if (kind == 131 || kind == 179 || kind == 190)
            note(AnyOf(steered(kind), [kind](const ShotChange& s) { return SteeringActed(kind, s); }), kind,
                 "steering changing a shot");
    }
    if (std::count(c.steered.begin(), c.steered.end(), 169) != 0)
        note(AnyOf(steered(169),
                   [](const ShotChange& s) {
                       return !s.spent && s.after.age <= s.before.age && Near(s.after.speed, s.before.turn);
                   }),
             169, "shot steered while watched");
    for (int kind : c.edge)
        note(log.edges.count(kind) != 0, kind, "edge");
    for (const auto& [kind, element] : c.elements) {
        if (kind == 181)
            note(AnyOf(SetUpsOf(181, log),
                       [wanted = element](const ShotChange& s) { return s.before.element == wanted; }),
                 kind, "set-up of its element");
        if (kind == 177) {
            const std::vector<float> offs = MagicEdgeTurnsOffTheCentre(log, element);
            note(std::any_of(offs.begin(), offs.end(), [](float off) { return off < 0.01f; }), kind,
                 "magic shot of its element turned straight to the centre");
        }
    }
    for (const auto& [kind, period] : c.childPeriods) {
        bool burst = false;
        if (log.born.count(kind))
            for (const ShotState& s : log.born.at(kind))
                burst = burst || (s.period == period && s.action == 46);
        note(burst, kind, "burst into children it steers");
    }
    const auto ran = [&log](int kind, int type) {
        return log.typesRun.count(kind) && log.typesRun.at(kind).count(type);
    };
    switch (keeper) {
    case shothall::kMinesKeeper:
        note(ran(190, kPairUpType), 190, "pair-up");
        break;
    case shothall::kSeekersKeeper:
        note(log.selfAimedShots > 0, 151, "ring round itself");
        break;
    case shothall::kPairsKeeper:
        note(ran(173, kPairUpType), 173, "pair-up");
        note(log.pairings.count(PAIR_HOLDING) != 0, 173, "holding another");
        note(log.pairings.count(2) != 0, 173, "being held");
        break;
    case shothall::kWhirlKeeper:
        note(log.subShotActionsStarted.count(0) != 0, 87, "action waiting on a whirl");
        note(log.subShotActionsStarted.count(1) != 0, 87, "action waiting on a whirl at the centre");
        break;
    default:
        break;
    }
    return unseen;
}

// Every shot the battle showed set up, steered and turned at the edge as
// its kind does it; 177's magic shots of element 3 held off the edge they
// met; no attack on an enemy fired round another enemy than its attacker.
void EachShotActedByItsKind(const KeeperCase& c, const HallLog& log)
{
    for (int kind : c.setUp) {
        SCOPED_TRACE(testing::Message() << "kind " << kind << "'s set-up");
        for (const ShotChange& s : SetUpsOf(kind, log))
            EXPECT_TRUE(SetUpAsItsKind(kind, s)) << "motion " << s.after.motion << " heading " << s.before.angle
                                                 << " to " << s.after.angle << " at " << s.after.x << ", " << s.after.y;
    }
    for (int kind : c.steered) {
        SCOPED_TRACE(testing::Message() << "kind " << kind << "'s steering");
        if (log.actions.count(kind)) {
            for (const ShotChange& s : log.actions.at(kind))
                EXPECT_TRUE(s.spent || SteeredAsItsKind(kind, s))
                    << "variant " << s.before.variant << " index " << s.before.index << ": speed " << s.before.speed
                    << " to " << s.after.speed << ", heading " << s.before.angle << " to " << s.after.angle << " at "
                    << s.after.x << ", " << s.after.y;
        }
    }
    for (int kind : c.edge) {
        SCOPED_TRACE(testing::Message() << "kind " << kind << "'s edge");
        if (log.edges.count(kind)) {
            for (const ShotChange& s : log.edges.at(kind))
                EXPECT_TRUE(HeadsBackIntoTheField(s))
                    << "at " << s.after.x << ", " << s.after.y << " heading " << s.after.angle;
        }
    }
    if (c.elements.count(177)) {
        for (float off : MagicEdgeTurnsOffTheCentre(log, c.elements.at(177)))
            EXPECT_LT(off, kPi / 2) << "177's magic shot turned toward the centre";
    }
    EXPECT_EQ(log.otherAimedShots, 0) << "shots of an attack round another enemy";
}

// Outside the hall no herald spurs kind 180: the arena's lone 180 (the
// keeper whose foe answers a blow once) starts only its own attack, as it
// did before the hall; its hall shots come in the hall alone (the cross
// keeper's battle above steers them).
TEST(ShotHallInProcess, TheArenasLoneKindOneEightyStartsOnlyItsOwnAttack)
{
    namespace arena = sampledata::arena;
    constexpr int kOwnAttackType = 37;
    constexpr int kWatchedFrames = 2400;
    GameFolder folder;
    InProcessGame game;
    ASSERT_TRUE(e2e::BeginTheBattleBelow(game, folder, arena::kMap, arena::kOnceKeeperX, arena::kKeeperY));
    ASSERT_EQ(TheEnemyGroup->EnemyCount(), 1);
    ASSERT_EQ(TheEnemyGroup->KindOf(0), 180);
    std::vector<int> typesStarted;
    bool running = false;
    for (int frame = 0; frame < kWatchedFrames && e2e::InBattleAction(); ++frame) {
        const EnemyRecord& r = TheEnemyGroup->Records[0];
        const bool now = (r.FlagsA & FLAGS_A_ACTION_RUNNING) != 0;
        if (now && !running)
            typesStarted.push_back(r.ActionType);
        running = now;
        ASSERT_TRUE(game.Frame());
    }
    ASSERT_FALSE(typesStarted.empty()) << "it acted";
    for (int type : typesStarted)
        EXPECT_EQ(type, kOwnAttackType);
}

// From a new game through the arena and the high wing, through the wing's
// door into the shot hall, at its arrival.
void WalkIntoTheShotHall(InProcessGame& game)
{
    namespace highwing = sampledata::highwing;
    namespace arena = sampledata::arena;
    ASSERT_NO_FATAL_FAILURE(e2e::WalkIntoTheArena(game));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyRight, highwing::kArenaDoorX - arena::kArrivalX));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyDown, highwing::kArenaArrivalY - arena::kArrivalY));
    ASSERT_NO_FATAL_FAILURE(e2e::StepThroughTheDoor(game, e2e::kKeyDown, highwing::kMap));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyUp, highwing::kArrivalY - shothall::kWingArrivalY));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyLeft, highwing::kArrivalX - shothall::kWingDoorX));
    ASSERT_NO_FATAL_FAILURE(e2e::StepThroughTheDoor(game, e2e::kKeyUp, shothall::kMap));
    ASSERT_EQ(TheMapCharacter->cellX, shothall::kArrivalX);
    ASSERT_EQ(TheMapCharacter->cellY, shothall::kArrivalY);
}

// From wherever the leader stands in the hall to the cell above `keeper`:
// along the row above its row, reached down a column between keepers.
void WalkAboveTheHallsKeeper(InProcessGame& game, int keeper)
{
    const int row = shothall::KeeperY(keeper) - 1;
    const int x = shothall::KeeperX(keeper);
    if (TheMapCharacter->cellY != row) {
        const int between = TheMapCharacter->cellX + 1 == x ? x - 2 : x + 1;
        const int dx = between - TheMapCharacter->cellX;
        if (dx != 0) {
            ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, dx > 0 ? e2e::kKeyRight : e2e::kKeyLeft, std::abs(dx)));
        }
        const int dy = row - TheMapCharacter->cellY;
        ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, dy > 0 ? e2e::kKeyDown : e2e::kKeyUp, std::abs(dy)));
    }
    const int dx = x - TheMapCharacter->cellX;
    if (dx != 0) {
        ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, dx > 0 ? e2e::kKeyRight : e2e::kKeyLeft, std::abs(dx)));
    }
}

// Speaks to the keeper below and fights his battle as a player who fights
// does, `watch` run before each frame of its action: the frames of action
// it took once won (back on the field, his words confirmed), or -1 when the
// party fell or it went on past `limit`.
// Kinds fought elsewhere too, of little HP, that the party's fellows (who
// act by themselves) fell in the hall before their first hall action from a
// new game: their ways are checked from a strong save instead.
const std::set<int> kFelledBeforeTheyShow = {126, 190, 87};

// A kind still standing has yet to show one of these.
bool NothingMoreToSee(const std::vector<Unshown>& unshown)
{
    const CEnemyGroup& group = *TheEnemyGroup;
    for (int slot = 0; slot < group.EnemyCount(); ++slot)
        if (group.Records[slot].State != ENEMY_DEFEATED)
            for (const Unshown& u : unshown)
                if (u.kind == group.KindOf(slot))
                    return false;
    return true;
}

constexpr int kWatchedFrames = 3600;

int WinTheHallKeepersBattle(InProcessGame& game, int limit, const std::function<void()>& watch,
                            const std::function<bool()>& seenEnough)
{
    e2e::EnterTheBattleOf(game, e2e::kKeyDown);
    if (::testing::Test::HasFatalFailure() || game.FramesUntil(e2e::InBattleAction, 600) < 0)
        return -1;
    int frames = 0;
    while (frames < kWatchedFrames && e2e::InBattleAction() && !seenEnough()) {
        ++frames;
        watch();
        if (!game.Frame())
            return -1;
    }
    const bool won = game.FightUntilTheBattleEnds(
        limit,
        [&frames, &watch] {
            ++frames;
            watch();
        },
        e2e::Blows::TurnedToTheEnemy);
    if (!won)
        return -1;
    const int back = e2e::ConfirmTheResultUntilTheField(game);
    if (back < 0 || !game.ConfirmMessages())
        return -1;
    return frames;
}

// Played from a new game as the README tells it: ピプコ takes the weapon
// rack's strongest weapon, and the party walks into the hall and wins every
// keeper's battle at the HP it has, nothing changed behind the game's back;
// in each battle its kinds' shots and ways are watched as they come.
TEST(ShotHallFromANewGame, EveryKeepersBattleIsWonAndItsKindsActByTheirKind)
{
    constexpr int kKeeperBattleFrames = 7200;
    constexpr int kPictureFrame = 300;
    GameFolder folder;
    InProcessGame game;
    ASSERT_NO_FATAL_FAILURE(e2e::StartANewGame(game, folder));
    ASSERT_NO_FATAL_FAILURE(e2e::TakeThePiecesInTheWest(game));
    ASSERT_NO_FATAL_FAILURE(e2e::MemberWears(game, 0, EQUIP_WEAPON, sampledata::kLastRackWeapon));
    ASSERT_NO_FATAL_FAILURE(WalkIntoTheShotHall(game));
    for (int keeper = 0; keeper < shothall::kKeeperCount; ++keeper) {
        const KeeperCase& c = kKeeperCases[static_cast<std::size_t>(keeper)];
        SCOPED_TRACE(testing::Message() << "keeper " << keeper << ", the " << c.name);
        ASSERT_NO_FATAL_FAILURE(WalkAboveTheHallsKeeper(game, keeper));
        HallWatch watch;
        int frame = 0;
        bool pictured = false;
        const int frames = WinTheHallKeepersBattle(
            game, kKeeperBattleFrames,
            [&] {
                watch();
                if (++frame == kPictureFrame)
                    pictured = game.Dump(std::string("shot_hall_") + c.name);
            },
            [&] { return NothingMoreToSee(NotYetShown(keeper, c, watch.log)); });
        ASSERT_GT(frames, 0) << "won within " << kKeeperBattleFrames << " frames";
        EXPECT_TRUE(pictured || frames < kPictureFrame);
        EXPECT_EQ(watch.kinds, shothall::kKeeperKinds[static_cast<std::size_t>(keeper)]);
        std::vector<Unshown> unshown = NotYetShown(keeper, c, watch.log);
        std::erase_if(unshown, [](const Unshown& u) { return kFelledBeforeTheyShow.count(u.kind) != 0; });
        EXPECT_TRUE(unshown.empty()) << "not shown by the battle's end: " << ::testing::PrintToString(unshown);
        EachShotActedByItsKind(c, watch.log);
        ASSERT_NO_FATAL_FAILURE(e2e::ConfirmAtTheBeatenFiguresCell(game));
    }
}

// The keepers of the kinds felled first from a new game, fought from a
// strong save: the leader stands while the enemies show their shots, then
// each enemy keeps at most 20 HP and the party fights to the end.
class ShotHallFromAStrongSave : public ::testing::TestWithParam<int> {};

TEST_P(ShotHallFromAStrongSave, TheKindsFelledFirstShowTheirWays)
{
    constexpr int kShownFrames = 1500;
    constexpr int kThenHp = 20;
    constexpr int kFightFrames = 20000;
    const int keeper = GetParam();
    const KeeperCase& c = kKeeperCases[static_cast<std::size_t>(keeper)];
    GameFolder folder;
    InProcessGame game;
    ASSERT_TRUE(
        e2e::BeginTheBattleBelow(game, folder, shothall::kMap, shothall::KeeperX(keeper), shothall::KeeperY(keeper)));
    HallWatch watch;
    for (int frame = 0; frame < kShownFrames && e2e::InBattleAction(); ++frame) {
        watch();
        ASSERT_TRUE(game.Frame());
    }
    for (int slot = 0; slot < TheEnemyGroup->EnemyCount(); ++slot)
        TheEnemyGroup->Records[slot].Hp = std::min(TheEnemyGroup->Records[slot].Hp, kThenHp);
    ASSERT_TRUE(game.FightUntilTheBattleEnds(kFightFrames, std::ref(watch), e2e::Blows::TurnedToTheEnemy));
    const std::vector<Unshown> unshown = NotYetShown(keeper, c, watch.log);
    EXPECT_TRUE(unshown.empty()) << "not shown by the battle's end: " << ::testing::PrintToString(unshown);
    EachShotActedByItsKind(c, watch.log);
}

INSTANTIATE_TEST_SUITE_P(ShotHall, ShotHallFromAStrongSave,
                         ::testing::Values(shothall::kSpiralsKeeper, shothall::kMinesKeeper, shothall::kWhirlKeeper),
                         [](const auto& tested) {
                             return std::string(kKeeperCases[static_cast<std::size_t>(tested.param)].name);
                         });

// Played from a new game: through the arena and the high wing into the hall,
// where a leader who never strikes falls to the seekers; their keeper's
// words for a lost battle follow, and he fights again a party made whole.
TEST(ShotHallFromANewGame, ALeaderWhoDoesNotFightLosesTheSeekersBattle)
{
    constexpr int kFramesToFall = 12000;
    GameFolder folder;
    InProcessGame game;
    ASSERT_NO_FATAL_FAILURE(e2e::StartANewGame(game, folder));
    ASSERT_NO_FATAL_FAILURE(WalkIntoTheShotHall(game));
    game.Frames(20);
    ASSERT_TRUE(game.Dump("shot_hall_arrival"));
    const int keeperX = shothall::KeeperX(shothall::kSeekersKeeper);
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyDown, shothall::kFrontRowY - 1 - shothall::kArrivalY));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyLeft, shothall::kArrivalX - keeperX));
    ASSERT_NO_FATAL_FAILURE(e2e::LoseTheBattleOf(game, e2e::kKeyDown, kFramesToFall));
    ASSERT_NO_FATAL_FAILURE(e2e::EnterTheBattleOf(game, e2e::kKeyDown)) << "the keeper fights again";
    e2e::ThePartyIsWhole();
}

} // namespace shothallrun
} // namespace

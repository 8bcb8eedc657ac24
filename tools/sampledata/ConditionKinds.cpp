// The kinds of the watchers' hall (ConditionRoom.cpp): each of their moves
// and attacks waits on a condition, a test of where the party stands about
// the enemy (code A) and a test of the enemy's group, the party or the field
// (code B). A sentry fires at whoever stands in front of it; a reach kind
// comes closer while the party keeps away and fires once a member is near; a
// line kind fires along the row or column a member stands in; the carer
// tends its flock; the reader answers what the party does; the corner kind
// leaves the corners and edges. Between them the hall's kinds also fire
// every shot type and pattern that is not a kind's own, and walk every walk
// that is not a kind's own: each attack and walk draws the next of them.
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "ConditionRoom.h"
#include "SampleData.h"

namespace sampledata {
namespace {

using namespace watchers;

// The action types that fire a sub-pattern volley, and the shot patterns and walks
// whose headings need no kind of their own.
constexpr int kVolleyTypes[] = {1,  3,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                16, 31, 32, 34, 35, 38, 40, 41, 42, 45, 46, 47};
constexpr int kKindOwnPatterns[] = {48, 52, 57, 58, 66};
constexpr int kPatternCount = 70;
constexpr int kWalkTypes[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                              20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 43, 44, 48};

// Action types besides the volleys.
constexpr int kWait = 0;
constexpr int kDash = 2;
constexpr int kVanishToRandomPlace = 17, kVanishToFarCorner = 18, kVanishBeforeMember = 19, kVanishBehindMember = 20;
constexpr int kSelfDestruct = 21, kEscape = 22, kHeal = 23, kCure = 24, kRevive = 25, kLayStatus = 26, kSummon = 27;
constexpr int kStockDrain = 28, kSupportEffect = 29, kTurnUpsideDown = 36;
// Walk types with a member to walk to, from and beside.
constexpr int kLinesUpColumns = 26, kLinesUpRows = 27;
constexpr int kTowardsMember = 23, kAlongMember = 24, kAwayFromMember = 43, kTurnToMember = 10, kRandomWalk = 7;
// Shot patterns that aim where the condition pointed: at a member the test
// left in the target set, and along the direction a line test found.
constexpr int kAtConditionsMember = 47;
constexpr int kAlongFoundLine = 50;
// A walk's member: one the condition left in the set, kept while it walks.
constexpr int kConditionsMember = 8;
// Status classes that a status action lays: attack up (bit 0), the shield
// that no blow gets through (bit 3) and bit 4.
constexpr int kAttackUpClass = 0, kShieldClass = 6, kBit4Class = 8;
constexpr int kWholeGroup = 3;
// The ailment the reader's poison shots carry (status bit 5), and their
// chance in tenths: ten in ten, so each hit poisons.
constexpr int kPoisonShot = 1;
constexpr int kSurePoisonRate = 10;

// Each volley and walk takes the next type and pattern in turn, so that the
// hall shows them all.
class Repertoire {
public:
    int NextVolleyType() { return kVolleyTypes[volley_++ % std::size(kVolleyTypes)]; }
    int NextPattern()
    {
        int pattern = pattern_++ % kPatternCount;
        while (IsKindOwn(pattern))
            pattern = pattern_++ % kPatternCount;
        return pattern;
    }
    int NextWalk() { return kWalkTypes[walk_++ % std::size(kWalkTypes)]; }
    bool ShowedEveryPattern() const { return pattern_ >= kPatternCount; }
    bool ShowedEveryWalk() const { return walk_ >= std::size(kWalkTypes); }

private:
    static bool IsKindOwn(int pattern)
    {
        for (int own : kKindOwnPatterns)
            if (own == pattern)
                return true;
        return false;
    }
    std::size_t volley_ = 0, walk_ = 0;
    int pattern_ = 0;
};

struct Condition {
    int codeA = 0, paramA = 0, codeB = 0, paramB = 0;
    bool aiMember = false; // the test starts from the member the kind's AI names
};

// An action or a walk may start only while `c` holds.
template <class Def> void WaitOn(Def& def, const Condition& c)
{
    def.CondA = c.codeA;
    def.CondAParam = c.paramA;
    def.CondB = c.codeB;
    def.CondBParam = c.paramB;
    def.CondJoin = c.aiMember ? 1 : 0;
}

// An action or a walk at any HP, waiting on `c`; its weight comes with its kind's others.
template <class Def> Def Entry(const Condition& c, int cooldown, int retryDelay)
{
    Def def{};
    def.Cooldown = cooldown;
    def.RetryDelay = retryDelay;
    def.HpMaxPercent = 100;
    WaitOn(def, c);
    return def;
}

EnemyActionDef Act(int type, const Condition& c)
{
    EnemyActionDef a = Entry<EnemyActionDef>(c, 100, 15);
    a.ActionType = type;
    a.Length = 40;
    a.IconId = -1;
    a.StartDelay = 10;
    a.Repeats = 1;
    a.ActionParam0 = 2.0f;
    a.ActionParam3 = 1.0f; // shots hit with the kind's whole attack
    a.ActionCount16 = 200;
    a.ActionLength18 = 240;
    return a;
}

// Rings take eight shots, so their shape reads; the rest three.
int ShotsFor(int pattern)
{
    const bool ring = pattern == 12 || pattern == 13 || pattern == 23 || pattern == 43 || pattern == 45;
    return ring ? 8 : 3;
}

EnemyActionDef Volley(int type, int pattern, const Condition& c)
{
    EnemyActionDef a = Act(type, c);
    a.AimMode = pattern;
    a.ShotSlots = a.ShotsPerVolley = ShotsFor(pattern);
    a.ShotHits = 1;
    a.ShotErasable = 1;
    // Shots from the edges come in at 60 degrees; pattern 35's fixed heading is down-right.
    if (pattern >= 35 && pattern <= 46)
        a.Param = 60;
    return a;
}

EnemyMoveDef Walk(int type, const Condition& c, int member = 0)
{
    EnemyMoveDef m = Entry<EnemyMoveDef>(c, 30, 10);
    m.MoveType = type;
    m.Speed = 1.2f;
    m.Speed2 = 2.0f;
    m.Duration = 60;
    m.Period = 30;
    m.Param = member;
    m.WithAction = 1; // they keep watching, and attacking, while they walk
    return m;
}

// The kind's own stats: a name, HP that a party from the first floor wears
// down in a minute or so, an attack that hurts a party standing still, and
// the AI type that names its member.
EnemyKind& Watcher(std::vector<EnemyKind>& kinds, int id, const std::u16string& name, int hp, int aiType)
{
    constexpr int kAttack = 34;
    EnemyKind& k = kinds[static_cast<std::size_t>(id)];
    EnemyKindDef& d = k.def;
    d.MaxHp = d.FixedHp = hp;
    d.Attack = d.AttackB = kAttack;
    d.NameLength = static_cast<std::int32_t>(name.size());
    for (std::size_t i = 0; i < name.size() && i < ENEMY_NAME_UNITS; ++i)
        d.Name[i] = name[i];
    d.FirstActionDelay = 30;
    d.FirstMoveDelay = 20;
    d.TurnChance = 3;
    d.AiType = aiType;
    d.Exp = 120;
    d.Money = 30;
    k.actions = {Act(kWait, {})};
    k.moves.clear();
    return k;
}

// A volley of the next type and pattern, or aimed by `pattern` when given.
void Fires(EnemyKind& k, Repertoire& r, const Condition& c, int pattern = -1)
{
    k.actions.push_back(Volley(r.NextVolleyType(), pattern < 0 ? r.NextPattern() : pattern, c));
}

void Walks(EnemyKind& k, Repertoire& r, const Condition& c)
{
    k.moves.push_back(Walk(r.NextWalk(), c));
}

// The sentry fires at whoever stands in front of it, behind it, in its
// front or back half; when nobody does, it fires its other volleys; some of
// its moves and attacks are left to chance. Its side-eyed fellow fires at
// members near it at its sides, or along the field's axes whatever it faces.
void SentryKinds(std::vector<EnemyKind>& kinds, Repertoire& r)
{
    EnemyKind& sentry = Watcher(kinds, kSentryKind, u"ミハリ", 400, 9);
    for (int code : {4, 6, 8, 10})
        Fires(sentry, r, {code, 0, 0, 0}, kAtConditionsMember);
    for (int code : {5, 7, 9, 11})
        Fires(sentry, r, {code, 0, 0, 0});
    Fires(sentry, r, {4, 0, 0, 0, true}, kAtConditionsMember); // its AI's member, when in front
    for (int chance = 1; chance <= 3; ++chance)
        Fires(sentry, r, {chance, 0, chance, 0});
    // Struck, it answers at once: within a few frames of the end of its knock-back.
    Fires(sentry, r, {0, 0, 37, 0}, kAtConditionsMember);
    sentry.moves = {Walk(kTurnToMember, {6, 0, 0, 0}, kConditionsMember),
                    Walk(kTowardsMember, {8, 0, 0, 0}, kConditionsMember), Walk(kRandomWalk, {})};
    for (int chance = 1; chance <= 3; ++chance) {
        Walks(sentry, r, {chance, 0, 0, 0});
        if (chance < 3)
            Walks(sentry, r, {0, 0, chance, 0});
    }

    EnemyKind& sideEye = Watcher(kinds, kSideEyeKind, u"ヨコメ", 400, 12);
    constexpr int kHorizontalAxis = 8;
    for (int reach = 0; reach <= 4; ++reach) {
        Fires(sideEye, r, {30, reach, 0, 0}, kAtConditionsMember);
        Fires(sideEye, r, {31, reach, 0, 0});
        Fires(sideEye, r, {31, reach | kHorizontalAxis, 0, 0}, kAtConditionsMember);
    }
    sideEye.moves = {Walk(kAlongMember, {30, 4, 0, 0}, kConditionsMember), Walk(kRandomWalk, {})};
    for (int chance = 1; chance <= 3; ++chance)
        Walks(sideEye, r, {0, 0, chance, 0});
    Walks(sideEye, r, {3, 0, 0, 0});
}

// Reach classes 0 (its own size) to 4 (192 pixels beyond it).
constexpr int kReachClasses = 5;

// Three kinds that watch how near the party comes: the first fires at a
// member within its reach and walks up to one who keeps away; the second
// turns on a member close behind it and backs away from one close in its
// back half; the third fires at members out of its reach in front of it.
void ReachKinds(std::vector<EnemyKind>& kinds, Repertoire& r)
{
    EnemyKind& near = Watcher(kinds, kNearReachKind, u"マアイ", 380, 5);
    EnemyKind& back = Watcher(kinds, kBackReachKind, u"セナカミ", 380, 2);
    EnemyKind& far = Watcher(kinds, kFarReachKind, u"トオメ", 380, 6);
    for (int reach = 0; reach < kReachClasses; ++reach) {
        Fires(near, r, {12, reach, 0, 0}, kAtConditionsMember);
        Fires(near, r, {14, reach, 0, 0}, kAtConditionsMember);
        Fires(near, r, {15, reach, 0, 0});
        near.moves.push_back(Walk(kTowardsMember, {13, reach, 0, 0}, kConditionsMember));

        Fires(back, r, {16, reach, 0, 0}, kAtConditionsMember);
        Fires(back, r, {17, reach, 0, 0});
        Fires(back, r, {18, reach, 0, 0}, kAtConditionsMember);
        back.moves.push_back(Walk(kAwayFromMember, {19, reach, 0, 0}, kConditionsMember));

        Fires(far, r, {20, reach, 0, 0}, kAtConditionsMember);
        Fires(far, r, {22, reach, 0, 0});
        Fires(far, r, {23, reach, 0, 0}, kAtConditionsMember);
        far.moves.push_back(Walk(reach % 2 == 0 ? kTurnToMember : kAlongMember, {21, reach, 0, 0}, kConditionsMember));
    }
    for (EnemyKind* k : {&near, &back, &far}) {
        Walks(*k, r, {});
        Walks(*k, r, {});
    }
}

// Line ranges 0 (64 pixels) to 5 (the whole field), each with the small
// test box and with the kind's whole body.
constexpr int kLineRanges = 6;
constexpr int kWithBody = 8;

// Kinds that fire along the row or column a member stands in, and along
// the diagonals; the diagonal kind also goes for members near the field's edge.
void LineKinds(std::vector<EnemyKind>& kinds, Repertoire& r)
{
    EnemyKind& rows = Watcher(kinds, kRowLineKind, u"ヨコセン", 420, 3);
    EnemyKind& columns = Watcher(kinds, kColumnLineKind, u"タテセン", 420, 4);
    EnemyKind& diagonal = Watcher(kinds, kDiagonalKind, u"ナナメミ", 420, 7);
    // With sixteen attacks each, the line kinds do without a plain wait.
    rows.actions.clear();
    columns.actions.clear();
    constexpr int kRangesFiredAlongSides = 4;
    for (int range = 0; range < kLineRanges; ++range) {
        for (int box : {0, kWithBody}) {
            const int param = range | box;
            // The facing's line, the columns, the diagonals: each fires along the line it found.
            Fires(rows, r, {24, param, 0, 0}, kAlongFoundLine);
            Fires(columns, r, {26, param, 0, 0}, kAlongFoundLine);
            Fires(diagonal, r, {28, param, 0, 0}, box == 0 ? kAlongFoundLine : -1);
            // Either side and all four ways: near lines fire, the others walk up to the member.
            if (box == 0 && range < kRangesFiredAlongSides) {
                Fires(rows, r, {25, param, 0, 0});
                Fires(columns, r, {27, param, 0, 0});
            } else if (range == kLineRanges - 1 && box == kWithBody) {
                Fires(diagonal, r, {25, param, 0, 0});
                Fires(diagonal, r, {27, param, 0, 0});
            } else {
                rows.moves.push_back(Walk(kTowardsMember, {25, param, 0, 0}, kConditionsMember));
                columns.moves.push_back(Walk(kAlongMember, {27, param, 0, 0}, kConditionsMember));
            }
        }
    }
    // Between their tests they step across until a member is lined up with them, then go for it.
    constexpr int kWholeFieldRange = 5;
    rows.moves.push_back(Walk(kLinesUpRows, {}, kWholeFieldRange));
    columns.moves.push_back(Walk(kLinesUpColumns, {}, kWholeFieldRange));
    for (int margin = 0; margin <= 3; ++margin)
        diagonal.moves.push_back(Walk(kTowardsMember, {29, margin, 0, 0}, kConditionsMember));
    Walks(diagonal, r, {});
    Walks(diagonal, r, {});
}

// Support actions: how much they heal or revive with, in percent of the
// maximum HP, the status class laid and on whom, and what is summoned.
EnemyActionDef Support(int type, const Condition& c)
{
    constexpr int kPrayerFrames = 90; // long enough for the party to break it off
    constexpr int kRestAfterSupport = 480;
    EnemyActionDef a = Act(type, c);
    a.IsSpell = 1;
    a.StartDelay = kPrayerFrames;
    a.Cooldown = kRestAfterSupport;
    a.ActionCount16 = 10;
    a.ActionLength18 = 20;
    return a;
}

EnemyActionDef LayStatus(int statusClass, const Condition& c)
{
    EnemyActionDef a = Support(kLayStatus, c);
    a.Param = statusClass;
    a.ActionLength18 = kWholeGroup;
    // Laid again and again it would keep the flock out of the party's reach.
    a.MaxUses = statusClass == kShieldClass ? 1 : 2;
    return a;
}

// The carer heals a hurt fellow, strengthens the flock, calls a slime when one
// is nearly down and revives the fallen; it cures their ailments. Its flock
// fires harder while strengthened, flees when badly hurt, bursts when left
// alone and cures its own ailments. Each support waits on what makes it worth casting.
void GroupKinds(std::vector<EnemyKind>& kinds, Repertoire& r)
{
    constexpr int kAlsoFallen = 1; // the HP tests count fallen fellows that can be revived
    constexpr int kSummonedKind = 0;
    EnemyKind& carer = Watcher(kinds, kCarerKind, u"ナカマオモイ", 240, 1);
    carer.actions = {Support(kHeal, {0, 0, 6, 0}), Support(kHeal, {0, 0, 6, kAlsoFallen}),
                     Support(kHeal, {0, 0, 32, 0}), LayStatus(kAttackUpClass, {0, 0, 7, 0}),
                     LayStatus(kAttackUpClass, {0, 0, 7, kAlsoFallen})};
    for (int fallen : {0, kAlsoFallen}) {
        EnemyActionDef call = Support(kSummon, {0, 0, 8, fallen});
        call.ActionCount16 = kSummonedKind;
        call.Param = 1;
        call.MaxUses = 1;
        carer.actions.push_back(call);
    }
    // Each names its own entry: the kind it revives, the class it lays, its own type.
    const auto own = [&] { return static_cast<int>(carer.actions.size()); };
    carer.actions.push_back(Support(kRevive, {0, 0, 9, 1}));
    carer.actions.push_back(Support(kRevive, {0, 0, 38, 1}));
    carer.actions.push_back(Support(kRevive, {0, 0, 20, own()}));
    carer.actions.back().TargetKindId = kFlockKind;
    carer.actions.push_back(LayStatus(kAttackUpClass, {0, 0, 25, own()}));
    carer.actions.push_back(LayStatus(kShieldClass, {0, 0, 43, own()}));
    carer.actions.push_back(LayStatus(kBit4Class, {0, 0, 40, own()}));
    for (const Condition& c : {Condition{0, 0, 21, 0}, Condition{0, 0, 33, 0}, Condition{0, 0, 21, 1}})
        carer.actions.push_back(Support(kCure, c));
    carer.moves = {Walk(kAwayFromMember, {0, 0, 15, 2}, 2), Walk(kRandomWalk, {0, 0, 16, 3}),
                   Walk(kAlongMember, {0, 0, 17, 4}, 2)};
    for (const Condition& c :
         {Condition{0, 0, 28, 0}, Condition{0, 0, 35, 0}, Condition{0, 0, 35, 1}, Condition{0, 0, 42, 0}, Condition{}})
        Walks(carer, r, c);

    // The flock is the hall's strongest: it beats a party that lets it be.
    constexpr int kFlockAttack = 42;
    EnemyKind& flock = Watcher(kinds, kFlockKind, u"ムレスズメ", 320, 10);
    flock.def.Attack = flock.def.AttackB = kFlockAttack;
    for (int boost = 0; boost <= 2; ++boost)
        Fires(flock, r, {0, 0, 27, boost});
    for (const Condition& c :
         {Condition{0, 0, 16, 3}, Condition{0, 0, 17, 4}, Condition{0, 0, 36, 1}, Condition{0, 0, 28, 0}})
        Fires(flock, r, c);
    EnemyActionDef flee = Act(kEscape, {0, 0, 39, 0});
    flee.ActionParam0 = 3.0f;
    flee.HpMaxPercent = 40;
    flock.actions.push_back(flee);
    EnemyActionDef burst = Volley(kSelfDestruct, r.NextPattern(), {0, 0, 15, 1});
    burst.HpMaxPercent = 60;
    flock.actions.push_back(burst);
    // An ailing bird cures itself, unless a fellow is curing already.
    flock.actions.push_back(Support(kCure, {0, 0, 33, 1}));
    flock.moves = {Walk(kTowardsMember, {0, 0, 16, 2}, 2)};
    for (int i = 0; i < 3; ++i)
        Walks(flock, r, {});
}

// The reader answers what the party does: it fires at a lone member before
// it, at members crowding it, at a member who casts, at ailing members; it
// drains a stock while the party holds plenty of it; its poison finds members
// it has not poisoned yet; with one member standing it dashes in.
void PartyKinds(std::vector<EnemyKind>& kinds, Repertoire& r)
{
    constexpr int kFirstStock = 0, kSecondStock = 1;
    EnemyKind& reader = Watcher(kinds, kReaderKind, u"ヨミテ", 450, 13);
    Fires(reader, r, {4, 0, 10, 1}, kAtConditionsMember);
    Fires(reader, r, {12, 3, 11, 2});
    Fires(reader, r, {0, 0, 12, 0}, kAtConditionsMember);
    Fires(reader, r, {0, 0, 13, 0});
    Fires(reader, r, {0, 0, 10, 1, true}, kAtConditionsMember);
    for (int ailment = 0; ailment <= 2; ++ailment)
        Fires(reader, r, {0, 0, 22, ailment}, kAtConditionsMember);
    const auto own = [&] { return static_cast<int>(reader.actions.size()); };
    EnemyActionDef drain = Act(kStockDrain, {0, 0, 23, own()});
    drain.GaugeMember = kFirstStock;
    drain.GaugeLimit = 10;
    drain.Param = kFirstStock;
    drain.ActionCount16 = 10;
    drain.ActionLength18 = 60;
    drain.Length = 70;
    reader.actions.push_back(drain);
    EnemyActionDef mend = Support(kSupportEffect, {0, 0, 24, own()});
    mend.GaugeMember = kSecondStock;
    mend.GaugeLimit = 40;
    reader.actions.push_back(mend);
    EnemyActionDef poison = Volley(r.NextVolleyType(), r.NextPattern(), {0, 0, 26, own()});
    poison.ShotAilment = kPoisonShot;
    poison.ShotAilmentRate = kSurePoisonRate;
    reader.actions.push_back(poison);
    EnemyActionDef dash = Act(kDash, {0, 0, 14, 0});
    dash.ActionParam0 = 4.0f;
    dash.ActionCount16 = 20;
    reader.actions.push_back(dash);
    EnemyActionDef flip = Act(kTurnUpsideDown, {0, 0, 45, 1});
    flip.MaxUses = 1;
    reader.actions.push_back(flip);
    reader.actions.push_back(Act(kVanishBehindMember, {0, 0, 45, 2}));
    reader.actions.push_back(Act(kVanishToRandomPlace, {5, 0, 0, 0}));
    reader.moves = {Walk(kTowardsMember, {0, 0, 12, 0}, kConditionsMember),
                    Walk(kAlongMember, {0, 0, 22, 0}, kConditionsMember)};
    for (int i = 0; i < 4; ++i)
        Walks(reader, r, {});
}

// The corner kind leaves a corner or an edge as soon as it finds itself in
// one, nearer or farther as the margin asks, and vanishes to the far corner
// from the side edges; the shot watcher fires when the field is clear of
// shots, or of its own.
void FieldKinds(std::vector<EnemyKind>& kinds, Repertoire& r)
{
    EnemyKind& corner = Watcher(kinds, kCornerKind, u"スミキライ", 380, 14);
    corner.actions.push_back(Act(kVanishToFarCorner, {0, 0, 18, 0}));
    corner.actions.push_back(Act(kVanishBeforeMember, {1, 0, 0, 0}));
    for (const Condition& c : {Condition{0, 0, 4, 0}, Condition{0, 0, 30, 0}, Condition{0, 0, 42, 1}})
        Fires(corner, r, c);
    // With the field's edge close ahead of it (margins 32 to 128), or close
    // behind it, it fires away from the edge.
    constexpr int kEdgeBehind = 4;
    for (int margin = 0; margin <= 3; ++margin)
        Fires(corner, r, {0, 0, 34, margin});
    Fires(corner, r, {0, 0, 34, kEdgeBehind});
    for (int margin = 0; margin <= 3; ++margin) {
        corner.moves.push_back(Walk(kTowardsMember, {0, 0, 44, margin}, 2));
        Walks(corner, r, {0, 0, 19, margin});
    }

    EnemyKind& watcher = Watcher(kinds, kShotWatcherKind, u"タマミ", 380, 15);
    // It fires when no shot flies, by the shots of the second list, and while
    // they and any whirl blow slower than 2 pixels a frame together.
    constexpr int kCalmSpeed = 2;
    for (const Condition& c :
         {Condition{0, 0, 4, 0}, Condition{0, 0, 31, 0}, Condition{0, 0, 31, 1}, Condition{0, 0, 41, kCalmSpeed}})
        Fires(watcher, r, c);
    // Its other volleys, each once its last volley has left the field, show
    // the patterns no other kind of the hall fired.
    constexpr int kFewestVolleys = 8;
    const Condition noShotOfItsOwn{0, 0, 5, 0};
    while ((!r.ShowedEveryPattern() || static_cast<int>(watcher.actions.size()) < kFewestVolleys) &&
           static_cast<int>(watcher.actions.size()) < ENEMY_MAX_ACTIONS)
        Fires(watcher, r, noShotOfItsOwn);
    while (!r.ShowedEveryWalk() && static_cast<int>(watcher.moves.size()) < ENEMY_MAX_MOVES)
        Walks(watcher, r, {});
}

// Every entry is as likely to be drawn, and one whose condition does not hold
// hands the choice to the next: the kind tries its entries in turn from a
// random one on, so each condition is asked in every battle, and the plain
// wait or walk comes only when none holds.
template <class Def> void DrawEachInTurn(std::vector<Def>& defs, int Def::*fallback)
{
    constexpr int kAllWeight = 100; // the weighted draw's roll runs from 0 to 99
    const int count = static_cast<int>(defs.size());
    for (int i = 0; i < count; ++i) {
        defs[static_cast<std::size_t>(i)].Weight = kAllWeight / count;
        defs[static_cast<std::size_t>(i)].*fallback = (i + 1) % count;
    }
}

} // namespace

void ConditionKinds(std::vector<EnemyKind>& kinds)
{
    Repertoire r;
    SentryKinds(kinds, r);
    ReachKinds(kinds, r);
    LineKinds(kinds, r);
    GroupKinds(kinds, r);
    PartyKinds(kinds, r);
    FieldKinds(kinds, r);
    for (const std::vector<int>* battle :
         {&kSentryKinds, &kReachKinds, &kLineKinds, &kGroupKinds, &kPartyKinds, &kFieldKinds})
        for (int id : *battle) {
            DrawEachInTurn(kinds[static_cast<std::size_t>(id)].actions, &EnemyActionDef::FallbackAction);
            DrawEachInTurn(kinds[static_cast<std::size_t>(id)].moves, &EnemyMoveDef::FallbackMove);
        }
}

} // namespace sampledata

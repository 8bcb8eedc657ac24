// The shot behaviours that the owner's kind decides: the set-up at a shot's
// start (motion 17), the behaviour run as its action (action 46 or 51) and
// the reaction at the field edge (edge mode 12), kind by kind and variant by
// variant; and the child rows whose children carry those hooks. A row is
// met by a shot that a fought enemy's volley fires (or that a burst of such
// a shot makes) in a battle where that enemy's action can start.
#include <utility>

#include "ReachRows.h"
#include "ShotReach.h"

namespace enemyreach {
namespace {

using shotreach::FoughtShot;
using ShotTest = bool (*)(const FoughtShot&);

// The shots the fought enemies fire, from the actions that can start.
shotreach::FoughtShots ShotsFought(const FoughtEnemies& f)
{
    // Only entries that start in at least one battle pass on to ShotsOf, so an action that never
    // starts adds no shot, and the phases let each volley take every element its owner can have in
    // those battles.
    std::vector<FoughtEntry> starting;
    for (const FoughtEntry& e : f.entries)
        if (!e.startsIn.empty())
            starting.push_back(e);
    return shotreach::ShotsOf(starting, &f.phases);
}

// Negative variants are row markers, not real child rows: kAnyVariant matches every variant, and
// kOtherVariants matches every variant but 0.
constexpr int kAnyVariant = -1;
constexpr int kOtherVariants = -2;

// One row: the owner kind, the variant it names (the shot's child row
// field), what more the shot must carry, and what the row does.
struct ShotKindRow {
    int kind;
    int variant;
    // Checked only after the owner kind, the hook and the variant have matched, so one kind can
    // split its shots across several rows by this test.
    ShotTest also;
    const char* what;
};

// Used by rows that need nothing beyond kind, hook and variant.
bool Anything(const FoughtShot&)
{
    return true;
}
bool Magic(const FoughtShot& s)
{
    return s.magic;
}
bool NotMagic(const FoughtShot& s)
{
    return !s.magic;
}
// A burst needs children to make.
bool HasChildren(const FoughtShot& s)
{
    return s.childCount > 0;
}
bool Accelerates(const FoughtShot& s)
{
    return s.accelerates;
}
// Kinds 179 and 190 act on a shot only while its speed is 0.
bool ComesToRest(const FoughtShot& s)
{
    return s.comesToRest;
}
constexpr int kSpreadAction = 28;
bool SpreadAction(const FoughtShot& s)
{
    return s.action == kSpreadAction;
}
constexpr int kPacedElement = 1;
// The three kind-181 set-up tests are not exclusive. A shot of action 28 and element 1 passes both
// SpreadAction and PacedElement, so it meets two rows.
bool OtherActionOtherElement(const FoughtShot& s)
{
    return s.action != kSpreadAction && s.element != kPacedElement;
}
bool PacedElement(const FoughtShot& s)
{
    return s.element == kPacedElement;
}
constexpr int kCentreSeekingElement = 3;
// Together with NotCentreSeekingSpell it splits every shot in two, so each kind-177 edge shot
// meets exactly one of that kind's two edge rows.
bool CentreSeekingSpell(const FoughtShot& s)
{
    return s.magic && s.element == kCentreSeekingElement;
}
bool NotCentreSeekingSpell(const FoughtShot& s)
{
    return !CentreSeekingSpell(s);
}

// Kind 163's variants 0 and 3 fly alike.
bool FastVariant(const FoughtShot& s)
{
    // Kind 163's row uses kAnyVariant with this test because one row must match two variants,
    // which a single variant number cannot express.
    return s.variant == 0 || s.variant == 3;
}

// Example: with kOtherVariants, a shot of variant 3 fits and one of variant 0 does not. With 2,
// only a shot of variant 2 fits.
bool VariantFits(int variant, const FoughtShot& s)
{
    if (variant == kAnyVariant)
        return true;
    if (variant == kOtherVariants)
        return s.variant != 0;
    return s.variant == variant;
}

// Only a fixed variant (0 and up) or kOtherVariants adds a variant phrase, so a kAnyVariant row is
// named by its hook, kind and description alone.
std::string RowName(const char* hook, const ShotKindRow& row)
{
    std::string name = Named(hook, row.kind);
    if (row.variant >= 0)
        name += Named(" variant", row.variant);
    if (row.variant == kOtherVariants)
        name += " variant other than 0";
    return name + " (" + row.what + ")";
}

using HookTest = bool (*)(const FoughtShot&);
// Each table row becomes one ReachRow. It is met when any fought shot has the row's owner kind,
// carries the hook, fits the variant and passes `also`, all four at once.
std::vector<ReachRow> HookRows(const char* hook, const std::vector<ShotKindRow>& table, HookTest carriesHook)
{
    std::vector<ReachRow> rows;
    for (const ShotKindRow& row : table)
        rows.push_back({RowName(hook, row), [row, carriesHook](const FoughtEnemies& f) {
                            // The shots are worked out again from `f` on every call of the check;
                            // nothing is cached between rows.
                            for (const FoughtShot& s : ShotsFought(f).shots)
                                if (s.ownerKind == row.kind && carriesHook(s) && VariantFits(row.variant, s) &&
                                    row.also(s))
                                    return true;
                            return false;
                        }});
    return rows;
}

// The set-up hook is keyed on the shot's motion alone, with no action or roll test.
constexpr int kSetUpMotion = 17;
bool SetsUp(const FoughtShot& s)
{
    return s.motion == kSetUpMotion;
}
bool RunsKindBehaviour(const FoughtShot& s)
{
    // Matching action 46 or 51 is not enough: RunsItsAction also needs a non-zero period shorter
    // than the shot's longest life, and a passed chance roll (action 51 passes it whatever its
    // chance).
    return (s.action == 46 || s.action == 51) && shotreach::RunsItsAction(s);
}
constexpr int kKindEdgeMode = 12;
bool ReactsAtEdge(const FoughtShot& s)
{
    // The edge hook needs only edge mode 12; the shot's action and roll play no part.
    return s.edgeMode == kKindEdgeMode;
}

// These lists name what the row tables leave out, paired with the reason each is left out.
const std::vector<LeftOutRow> kSetUpLeftOut = {
    {"other owner kinds", "their set-up is motion 0 and nothing more"},
};
const std::vector<LeftOutRow> kBehaviourLeftOut = {
    {"other owner kinds, and variants a kind does not name", "do nothing"},
};
const std::vector<LeftOutRow> kEdgeLeftOut = {
    {"other owner kinds", "do nothing"},
};
const std::vector<LeftOutRow> kChildLeftOut = {
    {"child rows 0-14", "carry no hook of their owner's kind"},
};

} // namespace

// Each accessor returns a reference to a namespace-level vector that lives for the whole run.
const std::vector<LeftOutRow>& ShotSetUpLeftOut()
{
    return kSetUpLeftOut;
}
const std::vector<LeftOutRow>& ShotBehaviourLeftOut()
{
    return kBehaviourLeftOut;
}
const std::vector<LeftOutRow>& ShotEdgeLeftOut()
{
    return kEdgeLeftOut;
}
const std::vector<LeftOutRow>& ChildShotLeftOut()
{
    return kChildLeftOut;
}

std::vector<ReachRow> ShotSetUpRows()
{
    // A kind that appears more than once here splits its shots by variant or by `also`, and each
    // entry gets its own row.
    return HookRows(
        "shot set-up (motion 17) of owner kind",
        {
            {126, kAnyVariant, Anything, "turning, started back by half its period"},
            {128, kAnyVariant, Anything, "turned round"},
            {153, kAnyVariant, Anything, "accelerating, now and then twice"},
            {176, kAnyVariant, Anything, "stopping, its life whole periods"},
            {178, kAnyVariant, Magic, "a magic shot flying straight"},
            {178, kAnyVariant, NotMagic, "a plain shot returning to its owner"},
            {181, kAnyVariant, SpreadAction, "action 28: a heading and a pace toward the border"},
            {181, kAnyVariant, OtherActionOtherElement, "another action, not of element 1: paced by the field's shape"},
            {181, kAnyVariant, PacedElement, "element 1: both ways along its heading, paced by its number"},
            {183, kAnyVariant, Anything, "turning, at a member's height"},
            {184, kAnyVariant, Accelerates, "slowing, its period when it stops"},
            {190, 0, Anything, "heading for the enemy in slot 0"},
            {190, 1, Anything, "placed on its owner"},
        },
        SetsUp);
}

std::vector<ReachRow> ShotBehaviourRows()
{
    // Kind 163 uses FastVariant for variants 0 and 3, while its other variants get rows of their
    // own.
    return HookRows("shot behaviour (action 46 or 51) of owner kind",
                    {
                        {99, kAnyVariant, HasChildren, "a burst at one of its periods"},
                        {102, kAnyVariant, Anything, "aimed at the target and faster"},
                        {108, kAnyVariant, Anything, "one of four turns, a burst among them"},
                        {112, kAnyVariant, Anything, "a spray upward from the bottom edge"},
                        {131, kAnyVariant, Anything, "aimed, reflecting or bursting at random"},
                        {133, kAnyVariant, Anything, "aimed at a member by its number"},
                        {139, 0, Anything, "on the field centre, heading by its number"},
                        {139, kOtherVariants, Anything, "turning by its action count"},
                        {144, kAnyVariant, Anything, "turning either way by its number"},
                        {151, kAnyVariant, Anything, "aimed at the nearer of a member and an enemy"},
                        {153, kAnyVariant, Anything, "aimed at the target"},
                        {155, kAnyVariant, Anything, "a diagonal at random"},
                        {159, kAnyVariant, Anything, "across or up and down by its number"},
                        {162, 0, Anything, "reversed, random or aimed by its number"},
                        {162, 1, Anything, "turning and slowing by turns"},
                        {162, 2, Anything, "a fan by its number"},
                        {163, kAnyVariant, FastVariant, "variant 0 or 3: its stored heading at speed 6"},
                        {163, 1, Anything, "its stored heading at speed 4"},
                        {163, 2, Anything, "its stored heading at speed 3.25"},
                        {165, kAnyVariant, HasChildren, "a burst near its target"},
                        {167, kAnyVariant, HasChildren, "a burst on touching an enemy"},
                        {169, kAnyVariant, Anything, "steered while its owner pairs up"},
                        {175, 0, Anything, "aimed upward at a member or an enemy"},
                        {175, 1, Anything, "a fan of five"},
                        {178, 0, Anything, "back to its owner in 60 frames"},
                        {178, 1, Anything, "up or down by the clock"},
                        {179, 0, Anything, "aimed, forward and back"},
                        {179, 1, ComesToRest, "at rest, aimed when a member comes near"},
                        {180, 0, Anything, "its vertical heading reversed"},
                        {180, 1, Anything, "its horizontal heading reversed"},
                        {180, 2, Anything, "a random heading"},
                        {180, 3, Anything, "aimed at a member by its number"},
                        {180, 4, Anything, "toward the party's centre"},
                        {180, 5, HasChildren, "a burst at one of its periods"},
                        {181, 0, Anything, "turned by 115 degrees"},
                        {181, 1, Anything, "its stored heading"},
                        {181, 2, HasChildren, "a burst at one of its periods"},
                        {187, kAnyVariant, Anything, "aimed from below its target"},
                        {190, kAnyVariant, ComesToRest, "at rest, aimed at a member in its owner's sight"},
                    },
                    RunsKindBehaviour);
}

std::vector<ReachRow> ShotEdgeRows()
{
    // Kind 177's two rows split its shots by CentreSeekingSpell and its negation.
    return HookRows("shot edge reaction (edge mode 12) of owner kind",
                    {
                        {162, kAnyVariant, HasChildren, "a burst at the edge"},
                        {176, kAnyVariant, Anything, "away from the edge"},
                        {177, kAnyVariant, NotCentreSeekingSpell, "reflected, the first time jittered"},
                        {177, kAnyVariant, CentreSeekingSpell, "a magic shot of element 3: back toward the centre"},
                    },
                    ReactsAtEdge);
}

// Rows 15 and 16 are the child-table rows whose children run motion 17 and action 46, so they
// carry their owner kind's hooks. That is why only these two rows are listed here.
std::vector<ReachRow> ChildShotRows()
{
    std::vector<ReachRow> rows;
    for (int row : {15, 16})
        rows.push_back({Named("a burst into child row", row) + " (children set up and steered by their owner's kind)",
                        [row](const FoughtEnemies& f) {
                            // A burst is recorded whatever its row, so a row is met as soon as any
                            // shot bursts into it, whether or not the child has a hook that runs.
                            for (const shotreach::FoughtBurst& burst : ShotsFought(f).bursts)
                                if (burst.row == row)
                                    return true;
                            return false;
                        }});
    return rows;
}

} // namespace enemyreach

// What a kind number selects: the kinds' own attacks, the drains' follow-ups,
// the kind hooks of the shot headings and volleys, and the per-kind
// behaviours with what each needs to run.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "ReachRows.h"

namespace enemyreach {

namespace {

// The kind's own attack (action type 37) at the action numbers its row
// tells apart; `anyAction` rows take it at any number.
constexpr int kAnyAction = -1;
constexpr int kOtherAction = -2;
constexpr int kNeighbourKind = 186;
struct KindAttackRow {
    int kind;
    int action;
};

const KindAttackRow kKindAttacks[] = {
    {78, kAnyAction},
    {90, kAnyAction},
    {102, kAnyAction},
    {110, kAnyAction},
    {113, 7},
    {113, 8},
    {113, kOtherAction},
    {124, kAnyAction},
    {135, kAnyAction},
    {142, kAnyAction},
    {147, kAnyAction},
    {150, kAnyAction},
    {153, kAnyAction},
    {157, 6},
    {157, kOtherAction},
    {159, kAnyAction},
    {163, kAnyAction},
    {167, 4},
    {167, kOtherAction},
    {174, kAnyAction},
    {176, kAnyAction},
    {179, 7},
    {179, 8},
    {180, kAnyAction},
    {181, 1},
    {181, 2},
    {183, 1},
    {183, 2},
    {183, 3},
    {183, 4},
    {183, 5},
    {183, 8},
    {185, 0},
    {185, 4},
    {186, kAnyAction},
    {190, 2},
    {190, 9},
};

} // namespace

std::vector<ReachRow> KindAttackRows()
{
    // The action numbers a kind's row names, which its "other" row leaves out.
    auto named = [](int kind, int action) {
        for (const KindAttackRow& row : kKindAttacks)
            if (row.kind == kind && row.action == action)
                return true;
        return false;
    };
    std::vector<ReachRow> rows;
    for (const KindAttackRow& row : kKindAttacks) {
        std::string name = Named("kind", row.kind) + " attack";
        if (row.action >= 0)
            name += Named(" at action", row.action);
        if (row.action == kOtherAction)
            name += " at another action";
        ReachRow attack = OnSomeEntry(name, [row, named](const FoughtEntry& e) {
            if (e.kind != row.kind || e.action == nullptr || e.action->ActionType != kKindAttackType)
                return false;
            if (row.action == kOtherAction)
                return !named(e.kind, e.index);
            return row.action == kAnyAction || row.action == e.index;
        });
        // Kind 186 fires only with an enemy of another kind near.
        rows.push_back(FoughtBeside(attack, row.kind, row.kind == kNeighbourKind ? kAnotherKind : kAlone));
    }
    return rows;
}

namespace {

// The stock drain (action type 39) and the follow-ups of kinds 88 and 164.
constexpr int kDrainType = 39;
constexpr int kBurstKind = 88;
constexpr int kBurstVariants = 6;
constexpr int kFullBurstCount = 30;
constexpr int kRingKind = 164;
constexpr int kLargeRingCount = 25;

// How many units the drain can take when the stock lasts: one each
// ActionCount16 frames until its length.
int MostDrained(const EnemyActionDef& a)
{
    return a.ActionCount16 > 0 ? a.ActionLength18 / a.ActionCount16 : 0;
}

bool IsDrainOf(const FoughtEntry& e, int kind)
{
    return e.kind == kind && e.action != nullptr && e.action->ActionType == kDrainType;
}

} // namespace

std::vector<ReachRow> DrainRows()
{
    std::vector<ReachRow> rows;
    for (int variant = 0; variant < kBurstVariants; ++variant)
        rows.push_back(OnSomeEntry(Named("kind 88 drain burst variant", variant), [variant](const FoughtEntry& e) {
            return IsDrainOf(e, kBurstKind) && e.action->Param == variant;
        }));
    rows.push_back(OnSomeEntry("kind 88 drain that can take 30 (the full burst)", [](const FoughtEntry& e) {
        return IsDrainOf(e, kBurstKind) && MostDrained(*e.action) >= kFullBurstCount;
    }));
    rows.push_back(OnSomeEntry("kind 164 drain that can take 25 (the large ring)", [](const FoughtEntry& e) {
        return IsDrainOf(e, kRingKind) && MostDrained(*e.action) >= kLargeRingCount;
    }));
    rows.push_back(OnSomeEntry("kind 164 drain that takes another count (the plain ring)", [](const FoughtEntry& e) {
        return IsDrainOf(e, kRingKind) && MostDrained(*e.action) > 0 && MostDrained(*e.action) != kLargeRingCount;
    }));
    return rows;
}

namespace {

// The kind hooks of the shot headings and volleys.
constexpr int kMovingShotPattern = 57;
constexpr int kKindPattern = 58;
constexpr int kKindPatternB = 66;
constexpr int kDamageSharingKind = 154;

// A volley whose shot count the kind decides.
bool CountsByKind(const FoughtEntry& e)
{
    return e.action != nullptr && FiresByHeadingRule(*e.action) && e.action->KindVolleyHook != 0;
}

} // namespace

std::vector<ReachRow> ShotHookRows()
{
    std::vector<ReachRow> rows;
    rows.push_back(OnSomeEntry("pattern 57 (the moving shot's heading)",
                               [](const FoughtEntry& e) { return FiresWithPattern(e, kMovingShotPattern); }));
    for (int kind : {105, 136, 168, 174, 183, 191})
        rows.push_back(OnSomeEntry(Named("pattern 58 on kind", kind), [kind](const FoughtEntry& e) {
            return e.kind == kind && FiresWithPattern(e, kKindPattern);
        }));
    for (int kind : {156, 160})
        rows.push_back(OnSomeEntry(Named("pattern 66 on kind", kind), [kind](const FoughtEntry& e) {
            return e.kind == kind && FiresWithPattern(e, kKindPatternB);
        }));
    const std::vector<int> countKinds = {131, 176, 183};
    for (int kind : countKinds)
        rows.push_back(OnSomeEntry(Named("count by kind on kind", kind),
                                   [kind](const FoughtEntry& e) { return e.kind == kind && CountsByKind(e); }));
    rows.push_back(OnSomeEntry("count by kind on another kind", [countKinds](const FoughtEntry& e) {
        return CountsByKind(e) && std::find(countKinds.begin(), countKinds.end(), e.kind) == countKinds.end();
    }));
    rows.push_back({"kind 154, with its set-up at creation, in a battle with an enemy of another kind",
                    [](const FoughtEnemies& f) {
                        return KindDef(f, kDamageSharingKind).CreationHook != 0 &&
                               InOneBattle(f, {kDamageSharingKind}, true);
                    }});
    return rows;
}

namespace {

// What a kind number selects in the hooks of the enemy code, with what the
// kind must carry for the hook to run: its kind flags, the action or
// movement number the hook reacts to, the partner it waits for.
ReachRow KindWithFlag(std::string name, int kind, std::int32_t EnemyKindDef::*flag)
{
    return {std::move(name),
            [kind, flag](const FoughtEnemies& f) { return KindFought(f, kind) && KindDef(f, kind).*flag != 0; }};
}

bool HasOwnAttack(const FoughtEnemies& f, int kind)
{
    return std::any_of(f.entries.begin(), f.entries.end(), [kind](const FoughtEntry& e) {
        return e.kind == kind && e.action != nullptr && e.action->ActionType == kKindAttackType;
    });
}

constexpr int kKindMoveType = 41;

std::vector<ReachRow> PeriodicSpecialRows()
{
    std::vector<ReachRow> rows;
    for (int kind : {20, 42, 50, 81, 99, 111, 162, 166, 171})
        rows.push_back(KindWithFlag(Named("kind", kind) + " periodic special (its kind flag 2)", kind,
                                    &EnemyKindDef::PeriodicSpecial));
    // These specials fire only at a stage or in a variant that the kind's own
    // attack sets.
    for (int kind : {78, 102, 110, 124, 183})
        rows.push_back(
            {Named("kind", kind) + " periodic special (its kind flag 2) with its own attack (action type 37)",
             [kind](const FoughtEnemies& f) {
                 return KindDef(f, kind).PeriodicSpecial != 0 && HasOwnAttack(f, kind);
             }});
    // Kinds 114 and 115 fire only at a stage, raised by the other's defeat.
    rows.push_back({"kinds 114 and 115 in one battle, each with its periodic special (kind flag 2) and its defeat "
                    "follow-up (kind flag 5)",
                    [](const FoughtEnemies& f) {
                        for (int kind : {114, 115})
                            if (KindDef(f, kind).PeriodicSpecial == 0 || KindDef(f, kind).CreationHook == 0)
                                return false;
                        return InOneBattle(f, {114, 115}, false);
                    }});
    return rows;
}

// A kind whose set-up at creation asks for a reaction when its action or
// movement number `index` starts.
struct StartRow {
    int kind;
    int index;
};
const StartRow kActionStartRows[] = {{135, 0}, {135, 1}, {174, 0}, {175, 2}, {176, 0},  {177, 3}, {178, 1},
                                     {178, 3}, {183, 2}, {183, 7}, {183, 9}, {183, 10}, {185, 0}, {185, 4}};
const StartRow kMoveStartRows[] = {{135, 1}, {174, 1}, {182, 0}};

} // namespace

std::vector<ReachRow> KindBehaviourRows()
{
    std::vector<ReachRow> rows = PeriodicSpecialRows();
    for (int kind : {53,  67,  68,  80,  82,  84,  90,  94,  104, 110, 119, 120, 125, 135, 142, 144, 147, 152,
                     153, 154, 157, 161, 168, 172, 173, 174, 175, 176, 177, 178, 182, 183, 185, 189, 190})
        rows.push_back(KindWithFlag(Named("kind", kind) + " set-up at creation (its kind flag 5)", kind,
                                    &EnemyKindDef::CreationHook));
    for (int kind : {30, 60, 74, 116, 158, 180})
        rows.push_back(KindWithFlag(Named("kind", kind) + " knock-back reaction (its kind flag 3)", kind,
                                    &EnemyKindDef::KnockbackCounter));
    for (StartRow start : kActionStartRows)
        rows.push_back({Named("kind", start.kind) + Named(" phase change at the start of action", start.index),
                        [start](const FoughtEnemies& f) {
                            const EnemyKind& kind = KindOf(f, start.kind);
                            return kind.def.CreationHook != 0 && start.index < static_cast<int>(kind.actions.size());
                        }});
    for (StartRow start : kMoveStartRows)
        rows.push_back({Named("kind", start.kind) + Named(" phase change at the start of movement", start.index),
                        [start](const FoughtEnemies& f) {
                            const EnemyKind& kind = KindOf(f, start.kind);
                            return kind.def.CreationHook != 0 && start.index < static_cast<int>(kind.moves.size());
                        }});
    for (int kind : {90, 142, 143, 147, 160, 162, 164, 165, 170, 173, 190})
        rows.push_back(
            OnSomeEntry(Named("kind", kind) + " own movement (movement type 41)", [kind](const FoughtEntry& e) {
                return e.kind == kind && e.move != nullptr && e.move->MoveType == kKindMoveType;
            }));
    return rows;
}

} // namespace enemyreach

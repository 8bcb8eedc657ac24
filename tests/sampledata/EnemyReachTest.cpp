// Every behaviour the enemy code gives a kind, a condition code, an action
// or movement type or a shot heading is met by a player of the sample game:
// some enemy fought from a new game carries it. Each table below is a list
// of the behaviours, one row each; a row names what an enemy record must
// carry to show it. A missing row is named in the failure, with the rows of
// its table that are missing beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "FoughtEnemies.h"
#include "core/PackCatalogue.h"
#include "field/MapBlob.h"
#include "field/MapHeader.h"
#include "field/event/EventCommandTable.h"
#include "PlayerReach.h"
#include "SampleData.h"

namespace {

using fought::FoughtEnemies;
using fought::FoughtEntry;

// One behaviour to meet; `meets` tells whether the fought enemies show it.
struct ReachRow {
    std::string name;
    std::function<bool(const FoughtEnemies&)> meets;
};

// A behaviour that no fought enemy needs to carry, and why.
struct LeftOutRow {
    const char* name;
    const char* why;
};

using EntryTest = std::function<bool(const FoughtEntry&)>;

ReachRow OnSomeEntry(std::string name, EntryTest test)
{
    return {std::move(name), [test](const FoughtEnemies& f) {
                for (const FoughtEntry& e : f.entries)
                    if (test(e))
                        return true;
                return false;
            }};
}

std::string Named(const char* what, int number)
{
    return std::string(what) + " " + std::to_string(number);
}

// The actions that fire their shots by the action's heading rule: the
// sub-pattern attacks, the aimed ones, the one that waits a period before
// its first volley, and the self-destruct that fires (parameter 0).
constexpr int kSelfDestructType = 21;

bool FiresByHeadingRule(const EnemyActionDef& action)
{
    if (action.ActionType == kSelfDestructType)
        return action.Param == 0;
    for (int firing : {1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 31, 32, 34, 35, 38, 40, 41, 42, 45, 46, 47})
        if (action.ActionType == firing)
            return true;
    return false;
}

// A parameter that names one of the kind's own actions or movements.
bool NamesAction(const FoughtEntry& e, int param)
{
    return param >= 0 && param < static_cast<int>(e.def->actions.size());
}
bool NamesMove(const FoughtEntry& e, int param)
{
    return param >= 0 && param < static_cast<int>(e.def->moves.size());
}

bool KindFought(const FoughtEnemies& f, int kind)
{
    return f.kinds.count(kind) != 0 && kind < static_cast<int>(f.definitions.size());
}
// The kind's definition; all zero for a kind that is not fought.
const EnemyKind& KindOf(const FoughtEnemies& f, int kind)
{
    static const EnemyKind kNotFought{};
    return KindFought(f, kind) ? f.definitions[static_cast<std::size_t>(kind)] : kNotFought;
}
const EnemyKindDef& KindDef(const FoughtEnemies& f, int kind)
{
    return KindOf(f, kind).def;
}

// Whether some battle brings all of `kinds` (and, with `withAnother`, an
// enemy of another kind beside them).
bool InOneBattle(const FoughtEnemies& f, std::initializer_list<int> kinds, bool withAnother)
{
    for (const std::set<int>& battle : f.battles) {
        bool all = true;
        for (int kind : kinds)
            all &= battle.count(kind) != 0;
        if (all && (!withAnother || battle.size() > kinds.size()))
            return true;
    }
    return false;
}

// The condition code A tables: codes with no parameter, reach classes on the
// reach codes, range classes and the box case on the line and diagonal
// codes, margins on the off-field code and the axes of code 31.
constexpr int kReachClasses = 5;
constexpr int kLineRangeClasses = 6;
constexpr int kEdgeMargins = 4;
constexpr int kBodyBox = 1 << 3;
constexpr int kLowThreeBits = 7;

bool IsReachCodeA(int code)
{
    return (code >= 12 && code <= 23) || code == 30 || code == 31;
}
bool IsLineCodeA(int code)
{
    return code >= 24 && code <= 27;
}
constexpr int kDiagonalCodeA = 28;
constexpr int kOffFieldCodeA = 29;
constexpr int kAxisPairCodeA = 31;

std::vector<ReachRow> ConditionARows()
{
    std::vector<ReachRow> rows;
    for (int code = 1; code <= 31; ++code)
        rows.push_back(OnSomeEntry(Named("A", code), [code](const FoughtEntry& e) { return e.CondA() == code; }));
    for (int reach = 0; reach < kReachClasses; ++reach)
        rows.push_back(OnSomeEntry(Named("A 12-23, 30 or 31 with reach class", reach), [reach](const FoughtEntry& e) {
            return IsReachCodeA(e.CondA()) && (e.CondAParam() & kLowThreeBits) == reach;
        }));
    for (int range = 0; range < kLineRangeClasses; ++range)
        rows.push_back(OnSomeEntry(Named("A 24-28 with line range class", range), [range](const FoughtEntry& e) {
            return (IsLineCodeA(e.CondA()) || e.CondA() == kDiagonalCodeA) && (e.CondAParam() & kLowThreeBits) == range;
        }));
    for (bool body : {false, true}) {
        const char* box = body ? "the body box (bit 3 set)" : "the small box (bit 3 clear)";
        rows.push_back(OnSomeEntry(std::string("A 24-27 with ") + box, [body](const FoughtEntry& e) {
            return IsLineCodeA(e.CondA()) && ((e.CondAParam() & kBodyBox) != 0) == body;
        }));
        rows.push_back(OnSomeEntry(std::string("A 28 with ") + box, [body](const FoughtEntry& e) {
            return e.CondA() == kDiagonalCodeA && ((e.CondAParam() & kBodyBox) != 0) == body;
        }));
    }
    for (int margin = 0; margin < kEdgeMargins; ++margin)
        rows.push_back(OnSomeEntry(Named("A 29 with margin", margin), [margin](const FoughtEntry& e) {
            return e.CondA() == kOffFieldCodeA && e.CondAParam() == margin;
        }));
    for (bool horizontal : {false, true})
        rows.push_back(OnSomeEntry(
            horizontal ? "A 31 along the horizontal axis (bit 3 set)" : "A 31 along the vertical axis (bit 3 clear)",
            [horizontal](const FoughtEntry& e) {
                return e.CondA() == kAxisPairCodeA && ((e.CondAParam() & kBodyBox) != 0) == horizontal;
            }));
    return rows;
}

const LeftOutRow kConditionALeftOut[] = {
    {"A 0 and A 32-63", "test nothing: every candidate passes them"},
    {"reach classes 5-7", "a radius of 0 that no member meets: the code is its sector test, or never passes"},
    {"line range classes 6-7", "a range of 0: the line and diagonal tests never pass"},
    {"A 29 with margins 4-15", "the margin table has four entries"},
};

// Condition code B: codes by themselves, and the parameter values that
// change what a code tests.
using ParamTest = std::function<bool(const FoughtEntry&, int)>;

ReachRow CodeB(std::string name, int code, ParamTest param)
{
    return OnSomeEntry(std::move(name),
                       [code, param](const FoughtEntry& e) { return e.CondB() == code && param(e, e.CondBParam()); });
}
ParamTest AnyParam()
{
    return [](const FoughtEntry&, int) { return true; };
}
ParamTest ParamIs(int value)
{
    return [value](const FoughtEntry&, int p) { return p == value; };
}
ParamTest ParamIsNot(int value)
{
    return [value](const FoughtEntry&, int p) { return p != value; };
}

std::vector<ReachRow> ConditionBRows()
{
    std::vector<ReachRow> rows;
    for (int code : {1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 28, 30, 32, 38, 39, 41, 45})
        rows.push_back(CodeB(Named("B", code), code, AnyParam()));
    for (int code : {6, 7, 8}) {
        rows.push_back(CodeB(Named("B", code) + " counting the revivable (bit 0 set)", code,
                             [](const FoughtEntry&, int p) { return (p & 1) != 0; }));
        rows.push_back(CodeB(Named("B", code) + " skipping the defeated (bit 0 clear)", code,
                             [](const FoughtEntry&, int p) { return (p & 1) == 0; }));
    }
    rows.push_back(CodeB("B 9 asking for at least one revivable enemy", 9, ParamIsNot(0)));
    for (int code : {19, 44})
        for (int margin = 0; margin < kEdgeMargins; ++margin)
            rows.push_back(CodeB(Named("B", code) + Named(" with margin", margin), code, ParamIs(margin)));
    for (int code : {20, 23, 24, 25, 26, 36, 40, 43})
        rows.push_back(CodeB(Named("B", code) + " naming an action of its kind", code, NamesAction));
    rows.push_back(CodeB("B 42 naming a movement of its kind", 42, NamesMove));
    for (int code : {21, 33}) {
        rows.push_back(CodeB(Named("B", code) + " asking the whole group (parameter 0)", code, ParamIs(0)));
        rows.push_back(CodeB(Named("B", code) + " asking the enemy itself (parameter not 0)", code, ParamIsNot(0)));
    }
    for (int code : {22, 27})
        for (int value = 0; value <= 2; ++value)
            rows.push_back(CodeB(Named("B", code) + Named(" with parameter", value), code, ParamIs(value)));
    rows.push_back(CodeB("B 31 asking for an active sub-shot (parameter 0)", 31, ParamIs(0)));
    rows.push_back(CodeB("B 31 asking for a sub-shot at the centre (parameter 1)", 31, ParamIs(1)));
    for (int margin = 0; margin < kEdgeMargins; ++margin)
        rows.push_back(CodeB(Named("B 34 with margin", margin), 34,
                             [margin](const FoughtEntry&, int p) { return (p & 3) == margin; }));
    rows.push_back(
        CodeB("B 34 looking ahead (bit 2 clear)", 34, [](const FoughtEntry&, int p) { return (p & 4) == 0; }));
    rows.push_back(
        CodeB("B 34 looking behind (bit 2 set)", 34, [](const FoughtEntry&, int p) { return (p & 4) != 0; }));
    rows.push_back(CodeB("B 35 with every standing enemy of its kind (parameter 0)", 35, ParamIs(0)));
    rows.push_back(CodeB("B 35 with an enemy of another kind (parameter not 0)", 35, ParamIsNot(0)));
    rows.push_back(CodeB("B 37 within 8 frames of a knock-back (parameter 0)", 37, ParamIs(0)));
    return rows;
}

const LeftOutRow kConditionBLeftOut[] = {
    {"B 0 and B 46-63", "test nothing: every candidate passes them"},
    {"B 29", "the kind's own condition: rows of the kind-condition table"},
    {"B 19, 34 and 44 with margins 4-15", "the margin tables have four entries"},
    {"B 22 and B 27 with parameters 3-15", "they select no status bit: B 22 never passes"},
    {"B 31 with parameters 2-15", "never passes"},
    {"B 37 with parameters 1-15", "only index 0 has a time limit"},
};

// The kind's own condition (B 29), kind by kind, with the parameter values
// that its row tells apart.
struct KindConditionRow {
    int kind;
    int lowParam, highParam;
    const char* what;
};
constexpr int kKindConditionCodeB = 29;
constexpr int kHighestParam = 15;

const KindConditionRow kKindConditions[] = {
    {17, 0, kHighestParam, "phase index and the seventh action's status"},
    {46, 0, 0, "not upside down"},
    {46, 1, kHighestParam, "upside down"},
    {47, 0, 0, "not upside down"},
    {47, 1, kHighestParam, "upside down"},
    {53, 0, kHighestParam, "knock-back tick"},
    {61, 0, kHighestParam, "no kind 60 finished"},
    {66, 0, 0, "first starts equal to actions 8 and 9"},
    {66, 2, kHighestParam, "starts below the two before"},
    {68, 0, kHighestParam, "phase"},
    {78, 0, kHighestParam, "uses against HP"},
    {81, 0, kHighestParam, "movement used up"},
    {82, 0, 0, "first starts equal to the last"},
    {82, 1, kHighestParam, "starts below the one before"},
    {84, 0, 0, "phase against HP, parameter 0"},
    {84, 1, kHighestParam, "phase against HP, parameter not 0"},
    {90, 0, 2, "battle clock equal to the parameter"},
    {90, 3, 3, "battle clock 3 or more"},
    {90, 8, 8, "a neighbour running effect 37"},
    {90, 9, 9, "late clock with four neighbours"},
    {90, 10, 10, "battle clock below 3"},
    {92, 0, kHighestParam, "stock 2 below 98 beside a kind 93"},
    {94, 0, 0, "phase 0, or the circle status"},
    {94, 1, kHighestParam, "phase without the circle status"},
    {96, 0, kHighestParam, "near an edge, alone of its kind"},
    {100, 0, 0, "fourth action not used up"},
    {100, 1, kHighestParam, "fourth action used up"},
    {101, 1, kHighestParam, "knock-backs a multiple of the parameter"},
    {102, 0, kHighestParam, "stage and HP"},
    {104, 0, 1, "knock-back bit by the HP chance (bit 1 clear)"},
    {104, 2, 3, "knock-back bit alone (bit 1 set)"},
    {109, 0, kHighestParam, "stock 0 by tens"},
    {110, 0, kHighestParam, "stage below 4"},
    {113, 0, kHighestParam, "facing bits"},
    {120, 0, kHighestParam, "phase"},
    {122, 0, kHighestParam, "its turn by the knock-backs"},
    {123, 0, kHighestParam, "without status 8"},
    {124, 0, kHighestParam, "stage below 2"},
    {125, 0, 0, "first movement starts equal to the last"},
    {125, 1, kHighestParam, "movement starts below the one before"},
    {126, 0, kHighestParam, "a kind 123 stands"},
    {127, 0, kHighestParam, "just after a knock-back"},
    {133, 0, kHighestParam, "last digit of HP"},
    {135, 0, 2, "phase"},
    {135, 3, 8, "phase 0 with a magic circle"},
    {137, 0, 0, "owns a shot of kind 14"},
    {137, 1, kHighestParam, "owns none"},
    {142, 0, kHighestParam, "at the middle of the bottom edge"},
    {143, 0, 0, "in the upper half"},
    {143, 1, kHighestParam, "in the lower half"},
    {147, 0, 0, "a party shot in the area"},
    {147, 1, kHighestParam, "a hit counter set"},
    {148, 0, 0, "long since a knock-back"},
    {148, 1, kHighestParam, "soon after a knock-back"},
    {149, 0, 0, "long since a knock-back"},
    {149, 1, kHighestParam, "soon after a knock-back"},
    {152, 0, 4, "HP band of the shuffled order"},
    {153, 0, kHighestParam, "eight hits recorded"},
    {155, 0, kHighestParam, "five knock-backs"},
    {162, 0, kHighestParam, "in the upper quarter"},
    {165, 0, 0, "side against HP, parameter 0"},
    {165, 1, kHighestParam, "side against HP, parameter not 0"},
    {167, 0, kHighestParam, "two standing"},
    {169, 0, kHighestParam, "no aimed shot of its own"},
    {170, 0, kHighestParam, "last digit of HP"},
    {171, 0, kHighestParam, "on the party centre"},
    {173, 0, 0, "free with a partner near"},
    {173, 1, 1, "free with a partner anywhere"},
    {173, 2, 2, "free beside a free kind 173"},
    {173, 3, 3, "held"},
    {173, 4, 4, "free"},
    {174, 0, 2, "phase"},
    {174, 3, 8, "phase 0 with a magic circle"},
    {177, 0, 0, "starts of action 2 against the others"},
    {177, 1, 1, "its slot chosen, past the deadline"},
    {179, 0, kHighestParam, "facing bits"},
    {182, 0, kHighestParam, "hit window filled"},
    {183, 0, 3, "variant"},
    {183, 4, 4, "late in movement 3 or 4"},
    {183, 5, 5, "a party shot or a member's ailment"},
    {185, 0, kHighestParam, "HP parity"},
    {186, 0, kHighestParam, "another kind near"},
    {190, 0, 0, "slot 0 defeated, starts unequal"},
    {190, 1, kHighestParam, "slot 0 defeated, starts equal"},
};

const LeftOutRow kKindConditionLeftOut[] = {
    {"kind 66 with parameter 1", "would read before the first action's start count"},
    {"kind 101 with parameter 0", "would divide by zero"},
    {"kind 90 with parameters 4-7 and 11-15", "never hold"},
};

std::vector<ReachRow> KindConditionRows()
{
    std::vector<ReachRow> rows;
    for (const KindConditionRow& row : kKindConditions) {
        std::ostringstream name;
        name << "kind " << row.kind << " B 29 with parameter " << row.lowParam;
        if (row.highParam != row.lowParam)
            name << "-" << row.highParam;
        name << " (" << row.what << ")";
        rows.push_back(OnSomeEntry(name.str(), [row](const FoughtEntry& e) {
            return e.kind == row.kind && e.CondB() == kKindConditionCodeB && e.CondBParam() >= row.lowParam &&
                   e.CondBParam() <= row.highParam;
        }));
    }
    return rows;
}

// The kind's own attack (action type 37) at the action numbers its row
// tells apart; `anyAction` rows take it at any number.
constexpr int kKindAttackType = 37;
constexpr int kAnyAction = -1;
constexpr int kOtherAction = -2;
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
        rows.push_back(OnSomeEntry(name, [row, named](const FoughtEntry& e) {
            if (e.kind != row.kind || e.action == nullptr || e.action->ActionType != kKindAttackType)
                return false;
            if (row.action == kOtherAction)
                return !named(e.kind, e.index);
            return row.action == kAnyAction || row.action == e.index;
        }));
    }
    return rows;
}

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

// The kind hooks of the shot headings and volleys.
constexpr int kMovingShotPattern = 57;
constexpr int kKindPattern = 58;
constexpr int kKindPatternB = 66;
constexpr int kDamageSharingKind = 154;

bool FiresWithPattern(const FoughtEntry& e, int pattern)
{
    return e.action != nullptr && FiresByHeadingRule(*e.action) && e.action->AimMode == pattern;
}

// A volley whose shot count the kind decides.
bool CountsByKind(const FoughtEntry& e)
{
    return e.action != nullptr && FiresByHeadingRule(*e.action) && e.action->KindVolleyHook != 0;
}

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

// Every action type, movement type and shot heading rule.
constexpr int kActionTypes = 48;
constexpr int kMoveTypes = 53;
constexpr int kShotPatterns = 70;

std::vector<ReachRow> ActionTypeRows()
{
    std::vector<ReachRow> rows;
    for (int type = 0; type < kActionTypes; ++type)
        rows.push_back(OnSomeEntry(Named("action type", type), [type](const FoughtEntry& e) {
            return e.action != nullptr && e.action->ActionType == type;
        }));
    return rows;
}

std::vector<ReachRow> MoveTypeRows()
{
    std::vector<ReachRow> rows;
    for (int type = 0; type < kMoveTypes; ++type)
        rows.push_back(OnSomeEntry(Named("movement type", type), [type](const FoughtEntry& e) {
            return e.move != nullptr && e.move->MoveType == type;
        }));
    return rows;
}

std::vector<ReachRow> ShotPatternRows()
{
    std::vector<ReachRow> rows;
    for (int pattern = 0; pattern < kShotPatterns; ++pattern)
        rows.push_back(OnSomeEntry(Named("pattern", pattern),
                                   [pattern](const FoughtEntry& e) { return FiresWithPattern(e, pattern); }));
    return rows;
}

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

// The special group codes of the map encounters' fixed groups.
constexpr int kSpecialCodes = 19;

std::vector<ReachRow> SpecialCodeRows()
{
    std::vector<ReachRow> rows;
    for (int code = -1; code >= -kSpecialCodes; --code)
        rows.push_back({Named("special group code", code),
                        [code](const FoughtEnemies& f) { return f.specialCodes.count(code) != 0; }});
    return rows;
}

class EnemyReachTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        packEntries = new std::vector<sampledata::Bytes>(sampledata::BuildPackEntries());
        const playerreach::PlayerReach reach = playerreach::WalkFromNewGame(*packEntries);
        foughtEnemies = new FoughtEnemies;
        fought::ReadFoughtEnemies(*packEntries, reach, *foughtEnemies);
    }
    static void TearDownTestSuite()
    {
        delete foughtEnemies;
        delete packEntries;
    }

    // Passes when every row is met; otherwise names the missing rows, and
    // the rows the table leaves out on purpose.
    template <std::size_t N>
    static ::testing::AssertionResult EveryRowMet(const std::vector<ReachRow>& rows, const LeftOutRow (&leftOut)[N])
    {
        ::testing::AssertionResult result = EveryRowMet(rows);
        if (!result)
            for (const LeftOutRow& row : leftOut)
                result << "\n  (left out: " << row.name << ": " << row.why << ")";
        return result;
    }
    static ::testing::AssertionResult EveryRowMet(const std::vector<ReachRow>& rows)
    {
        std::vector<std::string> missing;
        for (const ReachRow& row : rows)
            if (!row.meets(*foughtEnemies))
                missing.push_back(row.name);
        if (missing.empty())
            return ::testing::AssertionSuccess();
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << missing.size() << " of " << rows.size() << " rows are met by no enemy fought from a new game:";
        for (const std::string& name : missing)
            failure << "\n  " << name;
        return failure;
    }

    static std::vector<sampledata::Bytes>* packEntries;
    static FoughtEnemies* foughtEnemies;
};

std::vector<sampledata::Bytes>* EnemyReachTest::packEntries = nullptr;
FoughtEnemies* EnemyReachTest::foughtEnemies = nullptr;

// The maps of the pack whose header reads, in order.
std::vector<int> ReadableMaps(const std::vector<sampledata::Bytes>& entries)
{
    std::vector<int> maps;
    for (int map = 0; map < MAP_COUNT; ++map) {
        const sampledata::Bytes& blob = entries[static_cast<std::size_t>(MapPackEntry(map))];
        MapHeader header{};
        if (ReadMapHeader(blob.data(), blob.size(), header) == mapblob::BlobFault::None)
            maps.push_back(map);
    }
    return maps;
}

// Gives `map` one encounter candidate and one fixed group, each weighted.
void SetEncounterTable(std::vector<sampledata::Bytes>& entries, int map, int candidate, int group)
{
    sampledata::Bytes& blob = entries[static_cast<std::size_t>(MapPackEntry(map))];
    auto putI16 = [&](std::size_t at, int value) {
        blob[at] = static_cast<std::uint8_t>(value & 0xFF);
        blob[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    };
    for (int c = 0; c < mapblob::kEncounterSlots; ++c)
        blob[mapblob::kEncounterWeightsOffset + static_cast<std::size_t>(c)] = c == 0 ? 10 : 0;
    for (int g = 0; g < mapblob::kGroupSlots; ++g)
        blob[mapblob::kGroupWeightsOffset + static_cast<std::size_t>(g)] = g == 0 ? 50 : 0;
    putI16(mapblob::kEncounterKindsOffset, candidate);
    putI16(mapblob::kGroupKindsOffset, group);
}

// The fought enemies are the kinds of the battles that reachable scripts
// start and the encounters of the maps where a script puts symbols: an
// encounter table of a map without symbols brings nobody, a candidate -2
// draws the five end kinds and a group code its list of kinds.
TEST_F(EnemyReachTest, FoughtEnemiesComeFromScriptBattlesAndTheEncountersOfMapsWithSymbols)
{
    std::vector<sampledata::Bytes> entries = *packEntries;
    const std::vector<int> maps = ReadableMaps(entries);
    ASSERT_GE(maps.size(), 2u);
    const int withSymbols = maps[0];
    const int withoutSymbols = maps[1];
    SetEncounterTable(entries, withSymbols, -2, -14);
    SetEncounterTable(entries, withoutSymbols, 7, 8);
    playerreach::PlayerReach reach;
    reach.maps = {withSymbols, withoutSymbols};
    reach.commands = {
        {withoutSymbols, OP_BATTLE, {2, 0, 0, 0, 0, 0, 11, 12}},
        {withSymbols, OP_SPAWN_CR, {0, 0, 0, 0}},
    };

    FoughtEnemies found;
    fought::ReadFoughtEnemies(entries, reach, found);

    EXPECT_EQ(found.kinds, (std::set<int>{11, 12, 152, 153, 154, 178, 179, 180, 181, 182}));
    EXPECT_EQ(found.specialCodes, std::set<int>{-14});
    const std::set<int> groupWithCandidates = {152, 153, 154, 178, 179, 180, 181, 182};
    EXPECT_NE(std::find(found.battles.begin(), found.battles.end(), groupWithCandidates), found.battles.end());
    EXPECT_NE(std::find(found.battles.begin(), found.battles.end(), std::set<int>{11, 12}), found.battles.end());
}

TEST_F(EnemyReachTest, EveryConditionCodeAIsCarriedByAFoughtEnemy)
{
    EXPECT_TRUE(EveryRowMet(ConditionARows(), kConditionALeftOut));
}

TEST_F(EnemyReachTest, EveryConditionCodeBIsCarriedByAFoughtEnemy)
{
    EXPECT_TRUE(EveryRowMet(ConditionBRows(), kConditionBLeftOut));
}

TEST_F(EnemyReachTest, EveryKindConditionIsCarriedByItsKindWhenFought)
{
    EXPECT_TRUE(EveryRowMet(KindConditionRows(), kKindConditionLeftOut));
}

TEST_F(EnemyReachTest, EveryKindsOwnAttackIsFoughtAtEachActionItsRowNames)
{
    EXPECT_TRUE(EveryRowMet(KindAttackRows()));
}

TEST_F(EnemyReachTest, EveryDrainFollowUpIsFought)
{
    EXPECT_TRUE(EveryRowMet(DrainRows()));
}

TEST_F(EnemyReachTest, EveryKindHookOfTheShotHeadingsAndVolleysIsFought)
{
    EXPECT_TRUE(EveryRowMet(ShotHookRows()));
}

TEST_F(EnemyReachTest, EveryActionMovementAndShotPatternIsUsedByAFoughtEnemy)
{
    EXPECT_TRUE(EveryRowMet(ActionTypeRows()));
    EXPECT_TRUE(EveryRowMet(MoveTypeRows()));
    EXPECT_TRUE(EveryRowMet(ShotPatternRows()));
}

TEST_F(EnemyReachTest, EveryKindBehaviourIsFoughtWithWhatItNeedsToRun)
{
    EXPECT_TRUE(EveryRowMet(KindBehaviourRows()));
}

TEST_F(EnemyReachTest, EverySpecialGroupCodeIsOnAMapAPlayerReaches)
{
    EXPECT_TRUE(EveryRowMet(SpecialCodeRows()));
}

} // namespace

// The rows of the enemy reach tables: each names one behaviour of the enemy
// code and tells whether the enemies fought from a new game show it.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "FoughtEnemies.h"

namespace enemyreach {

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

// The tables, each with the rows it leaves out on purpose.
std::vector<ReachRow> ConditionARows();
const std::vector<LeftOutRow>& ConditionALeftOut();
std::vector<ReachRow> ConditionBRows();
const std::vector<LeftOutRow>& ConditionBLeftOut();
std::vector<ReachRow> KindConditionRows();
const std::vector<LeftOutRow>& KindConditionLeftOut();
std::vector<ReachRow> KindAttackRows();
std::vector<ReachRow> DrainRows();
std::vector<ReachRow> ShotHookRows();
std::vector<ReachRow> ActionTypeRows();
std::vector<ReachRow> MoveTypeRows();
std::vector<ReachRow> ShotPatternRows();
std::vector<ReachRow> KindBehaviourRows();
std::vector<ReachRow> SpecialCodeRows();
std::vector<ReachRow> ShotSetUpRows();
const std::vector<LeftOutRow>& ShotSetUpLeftOut();
std::vector<ReachRow> ShotBehaviourRows();
const std::vector<LeftOutRow>& ShotBehaviourLeftOut();
std::vector<ReachRow> ShotEdgeRows();
const std::vector<LeftOutRow>& ShotEdgeLeftOut();
std::vector<ReachRow> ChildShotRows();
const std::vector<LeftOutRow>& ChildShotLeftOut();
std::vector<ReachRow> PairUpRows();
std::vector<ReachRow> EnemyTargetModeRows();
const std::vector<LeftOutRow>& EnemyTargetModeLeftOut();

// Keeps in each entry's `startsIn` only the battles where both its
// conditions can hold: where an enemy (or the party's equipment) able to
// make them true stands; moves the entries that start nowhere out of
// `entries`.
void PlaceConditions(FoughtEnemies& f);

// What the tables share.
constexpr int kKindAttackType = 37;
constexpr int kPairUpType = 44;
constexpr int kHighestParam = 15; // parameters are four bits

using EntryTest = std::function<bool(const FoughtEntry&)>;
// A row met when some fought action or movement passes `test` in a battle
// where its conditions can hold.
ReachRow OnSomeEntry(std::string name, EntryTest test);
// `what` followed by the number.
std::string Named(const char* what, int number);
// The actions that fire their shots by the action's heading rule.
bool FiresByHeadingRule(const EnemyActionDef& action);
// An action that fires by the heading rule `pattern`.
bool FiresWithPattern(const FoughtEntry& e, int pattern);
// A parameter that names one of the kind's own actions or movements.
bool NamesAction(const FoughtEntry& e, int param);
bool NamesMove(const FoughtEntry& e, int param);
bool KindFought(const FoughtEnemies& f, int kind);
// The kind's definition; all zero for a kind that is not fought.
const EnemyKind& KindOf(const FoughtEnemies& f, int kind);
const EnemyKindDef& KindDef(const FoughtEnemies& f, int kind);
// Whether some battle brings all of `kinds` (and, with `withAnother`, an
// enemy of another kind beside them).
bool InOneBattle(const FoughtEnemies& f, std::initializer_list<int> kinds, bool withAnother);

// The enemies a kind's behaviour needs beside it in its battle: none, an
// enemy of another kind, or a kind of its own.
constexpr int kAlone = -1;
constexpr int kAnotherKind = -2;
// Adds to `row` that some battle brings its kind with `partner` beside it.
ReachRow FoughtBeside(ReachRow row, int kind, int partner);

} // namespace enemyreach

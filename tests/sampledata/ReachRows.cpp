/*
 * Shared helpers the enemy reach tables build their rows from. OnSomeEntry turns a test on one
 * fought action or movement into a whole-row test, and FoughtBeside wraps an existing row's test
 * with a condition on the battles its kind appears in. KindOf and KindDef give a zeroed definition
 * for kinds not fought, so row tests that read flags simply fail.
 */
#include "ReachRows.h"

#include <cstddef>
#include <set>
#include <utility>

namespace enemyreach {

ReachRow OnSomeEntry(std::string name, EntryTest test)
{
    return {std::move(name), [test](const FoughtEnemies& f) {
                for (const FoughtEntry& e : f.entries)
                    if (!e.startsIn.empty() && test(e))
                        return true;
                return false;
            }};
}

std::string Named(const char* what, int number)
{
    return std::string(what) + " " + std::to_string(number);
}

namespace {
constexpr int kSelfDestructType = 21;
} // namespace

// The sub-pattern attacks, the aimed ones, the one that waits a period
// before its first volley, and the self-destruct that fires (parameter 0).
bool FiresByHeadingRule(const EnemyActionDef& action)
{
    // A self-destruct fires only with parameter 0; any other parameter makes it not count.
    if (action.ActionType == kSelfDestructType)
        return action.Param == 0;
    for (int firing : {1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 31, 32, 34, 35, 38, 40, 41, 42, 45, 46, 47})
        if (action.ActionType == firing)
            return true;
    return false;
}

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
    // Both checks are needed: KindOf indexes `definitions` only when this passes.
    return f.kinds.count(kind) != 0 && kind < static_cast<int>(f.definitions.size());
}
const EnemyKind& KindOf(const FoughtEnemies& f, int kind)
{
    // A static zero kind gives callers a reference that outlives the call, and its flags and lists
    // read as zero or empty.
    static const EnemyKind kNotFought{};
    return KindFought(f, kind) ? f.definitions[static_cast<std::size_t>(kind)] : kNotFought;
}
const EnemyKindDef& KindDef(const FoughtEnemies& f, int kind)
{
    return KindOf(f, kind).def;
}

bool InOneBattle(const FoughtEnemies& f, std::initializer_list<int> kinds, bool withAnother)
{
    for (const std::set<int>& battle : f.battles) {
        bool all = true;
        for (int kind : kinds)
            all &= battle.count(kind) != 0;
        // Battles are sets of kinds, so two enemies of kind 154 make {154}, size 1, which fails
        // the withAnother check; {154, 30} has size 2 > 1 and passes.
        if (all && (!withAnother || battle.size() > kinds.size()))
            return true;
    }
    return false;
}

bool FiresWithPattern(const FoughtEntry& e, int pattern)
{
    return e.action != nullptr && FiresByHeadingRule(*e.action) && e.action->AimMode == pattern;
}

ReachRow FoughtBeside(ReachRow row, int kind, int partner)
{
    if (partner == kAlone)
        return row;
    row.name += partner == kAnotherKind ? ", beside an enemy of another kind" : Named(", beside kind", partner);
    // The old test is copied out first so the new lambda calls it rather than itself.
    auto meets = row.meets;
    row.meets = [meets, kind, partner](const FoughtEnemies& f) {
        return meets(f) &&
               (partner == kAnotherKind ? InOneBattle(f, {kind}, true) : InOneBattle(f, {kind, partner}, false));
    };
    return row;
}

} // namespace enemyreach

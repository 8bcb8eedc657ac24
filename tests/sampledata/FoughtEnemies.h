// The enemies a player of the sample game fights from a new game: the
// battles the reachable scripts start and the encounters of the reachable
// maps where a script puts enemy symbols, with the kinds read by the
// game's own loader.
#pragma once

#include <set>
#include <vector>

#include "PlayerReach.h"
#include "SampleData.h"
#include "core/EnemyDefs.h"

namespace fought {

// One action or one movement of a fought kind.
struct FoughtEntry {
    int kind;
    const EnemyKind* def;
    int index;                    // in its kind's action or movement list
    const EnemyActionDef* action; // null for a movement
    const EnemyMoveDef* move;     // null for an action

    int CondA() const { return action ? action->CondA : move->CondA; }
    int CondAParam() const { return action ? action->CondAParam : move->CondAParam; }
    int CondB() const { return action ? action->CondB : move->CondB; }
    int CondBParam() const { return action ? action->CondBParam : move->CondBParam; }
};

struct FoughtEnemies {
    // The kinds that may stand together in one battle, battle by battle.
    std::vector<std::set<int>> battles;
    std::set<int> kinds;
    // The special group codes (-19 to -1) of the fixed groups met, and the
    // codes of the encounter candidates (-2, -1) that draw from a kind list.
    std::set<int> specialCodes;
    std::set<int> candidateCodes;
    std::vector<EnemyKind> definitions;
    std::vector<FoughtEntry> entries;
};

// `entries` are the pack's entries; `reach` what a new game walks to in them.
// Fails the calling test when the enemy kinds do not load.
void ReadFoughtEnemies(const std::vector<sampledata::Bytes>& entries, const playerreach::PlayerReach& reach,
                       FoughtEnemies& fought);

} // namespace fought

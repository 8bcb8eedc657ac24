// The enemies a player of the sample game fights from a new game: the
// battles the reachable scripts start and the encounters of the reachable
// maps where a script puts enemy symbols, with the kinds read by the
// game's own loader.
#pragma once

#include <cstdint>
#include <map>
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

    // The battles (indices into `battles`) in which both its conditions can
    // hold; filled by the reach rows' condition makers.
    std::vector<int> startsIn;
};

// A piece of goods a reachable script sells or gives: its script category
// (0 items, 1-3 weapons, 4-6 armour, 7 accessories) and its id.
struct Goods {
    int category;
    int id;
    bool operator<(const Goods& other) const
    {
        return category != other.category ? category < other.category : id < other.id;
    }
    bool operator==(const Goods& other) const { return category == other.category && id == other.id; }
};

struct FoughtEnemies {
    // The kinds that may stand together in one battle, battle by battle.
    std::vector<std::set<int>> battles;
    // Beside each battle: the rotating-phase indices each of its kinds can
    // take there. A kind that rotates takes the group's next index as it is
    // made, so a script's battle, made in its order, gives each its own; an
    // encounter, drawn in any order, is counted at index 0 alone.
    std::vector<std::map<int, std::set<int>>> phases;
    std::set<int> kinds;
    // The special group codes (-19 to -1) of the fixed groups met, and the
    // codes of the encounter candidates (-2, -1) that draw from a kind list.
    std::set<int> specialCodes;
    std::set<int> candidateCodes;
    std::vector<EnemyKind> definitions;
    std::vector<FoughtEntry> entries;
    // The entries whose conditions hold in no battle, taken out of `entries`
    // once the conditions are placed: no table can count them.
    std::vector<FoughtEntry> neverStarting;
    // What the party can buy or be given on the way, and the ability word of
    // each piece of armour or accessory among them.
    std::set<Goods> goods;
    std::vector<std::uint32_t> guardAbilities;
};

// `entries` are the pack's entries; `reach` what a new game walks to in them.
// Fails the calling test when the enemy kinds do not load. Every entry
// starts in every battle of its kind until its conditions are placed.
void ReadFoughtEnemies(const std::vector<sampledata::Bytes>& entries, const playerreach::PlayerReach& reach,
                       FoughtEnemies& fought);

} // namespace fought

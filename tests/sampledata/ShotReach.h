// The enemy shots a player of the sample game meets: the shots the fought
// enemies' volleys create, with the fields each is created with, and the
// children the shots burst into, followed row by row through the child-shot
// table.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "FoughtEnemies.h"

namespace shotreach {

// One kind of shot, by the fields that decide which owner-kind hooks it runs.
struct FoughtShot {
    int ownerKind;
    int motion;
    int action;
    int edgeMode;
    int variant; // the child row field, which owner kinds read as a variant
    int childCount;
    int chance;
    int period;
    int longestLife;
    bool accelerates; // a non-zero acceleration
    bool magic;
    int ailment;
    int ailmentRate;
    bool child; // made by a burst
    // Its `Speed` is 0 at its start, or its motion brings `Speed` down to
    // 0: only then do the owner kinds' behaviours that wait on a shot at
    // rest (kinds 179 and 190) act.
    bool comesToRest;
    // Its element: its owner's rotating-phase index when it fired (a
    // child keeps its parent's).
    int element;

    bool operator<(const FoughtShot& other) const;
};

// One burst: the kind that owns the bursting shot and the child row it uses.
struct FoughtBurst {
    int ownerKind;
    int row;
    bool operator<(const FoughtBurst& other) const;
};

struct FoughtShots {
    std::vector<FoughtShot> shots;
    std::vector<FoughtBurst> bursts;
};

// Whether the shot's action runs: a period it lives to reach, and a chance
// to pass the roll (or an action that runs whatever the roll).
bool RunsItsAction(const FoughtShot& shot);
// The shots of `entries` (actions that fire volleys) and of their bursts;
// with `phases` (beside the battles the entries start in), a volley takes
// each element its owner can have there, else element 0.
FoughtShots ShotsOf(const std::vector<fought::FoughtEntry>& entries,
                    const std::vector<std::map<int, std::set<int>>>* phases = nullptr);
// The shots that one action's volleys create (none for other actions).
bool FiresVolleys(const EnemyActionDef& action);

} // namespace shotreach

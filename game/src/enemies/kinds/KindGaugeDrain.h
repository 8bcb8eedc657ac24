// A kind's drain of the members' gauges, one point a frame while its attack runs.
#pragma once

class CEnemyGroup;
struct EnemyActionDef;

// One frame of the drain: its sound on the action's first frame; every
// member up loses 1 ST while the attack is not done; the attack is done
// once `ActionFrame` reaches the action's `ActionLength18`.
void TickGaugeDrain(CEnemyGroup& group, int slot, const EnemyActionDef& action);

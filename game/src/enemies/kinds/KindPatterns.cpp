/*
 * Passes the kind movement hooks on to the kinds' own walking: whole-frame moves and walk headings
 * go there. A movement type with no whole-frame move leaves only a trace note and reports standing
 * still.
 */
#include "enemies/kinds/KindPatterns.h"

#include "core/SceneTrace.h"
#include "enemies/Enemy.h"
#include "enemies/kinds/KindMoves.h"

bool RunKindMovement(CEnemyGroup& group, int slot, int type)
{
    if (RunKindWholeFrameMove(group, slot, type))
        return true;
    SceneTrace::Note("RunKindMovement", slot * 100 + type);
    return false;
}

float KindMoveHeading(CEnemyGroup& group, int slot, int type)
{
    return KindWalkHeading(group, slot, type);
}

void RunKindAlignWalkPreStep(CEnemyGroup&, int slot)
{
    SceneTrace::Note("RunKindAlignWalkPreStep", slot);
}

// The frames on which a patterned walk decides afresh: its first frame, and
// every `Period` frames after it when the movement has a period.
#pragma once

#include "core/EnemyDefs.h"
#include "enemies/EnemyRecord.h"

inline bool IsDecisionFrame(const EnemyRecord& r, const EnemyMoveDef& def)
{
    return r.MoveFrame == 0 || (def.Period != 0 && r.MoveFrame % def.Period == 0);
}

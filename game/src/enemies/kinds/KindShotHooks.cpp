/*
 * Neutral answers for patterns 37 and 52: the given heading, and 0.
 */
#include "enemies/kinds/KindShotHooks.h"

#include "enemies/Enemy.h"
#include "enemies/ShotPatternAngles.h"

float GetKindEdgeShotHeading(CEnemyGroup&, int, float, float, float heading)
{
    return heading;
}

float GetKindAimAngle(CEnemyGroup&, int)
{
    return 0.0f;
}

// The small steps the kinds' walks share: a jittered heading and the
// heading to a point.
#include "core/BattleAngles.h"
#include "core/Random.h"
#include "enemies/Enemy.h"
#include "enemies/kinds/KindMoves.h"

namespace kindmove {

float Jitter7()
{
    return 0.1308997f - static_cast<float>(GameRandom() >> 5) * 0.00025566347f;
}

float DirectionTo(const EnemyRecord& r, float x, float y)
{
    const float dx = x - r.CenterX;
    const float dy = y - r.CenterY;
    if (dx == 0.0f && dy == 0.0f)
        return 0.0f;
    return AngleFromDelta(dx, dy);
}

} // namespace kindmove

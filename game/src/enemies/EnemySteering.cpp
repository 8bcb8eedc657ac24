/*
 * Keeps a heading off one field edge. ClampAngleAwayFromEdge moves a heading that points into the
 * edge onto the nearest bound along that edge. The reflected, random and reversed headings each
 * finish by going through that clamp, and the edge they clamp for may differ from the edge that
 * was hit.
 */
#include "enemies/EnemySteering.h"

#include "core/BattleAngles.h"
#include "core/Random.h"
#include "enemies/EnemyServices.h"

namespace {

constexpr float kHalfPi = BATTLE_PI / 2.0f;
constexpr float kRandomStep = BATTLE_PI / 1024.0f;
// Where the random half-turn away from each edge starts.
constexpr float kAwayStart[4] = {0.0f, -kHalfPi, -BATTLE_PI, kHalfPi};

} // namespace

float RandomHeading()
{
    return static_cast<float>(GameRandom() >> 5) * (BATTLE_FULL_TURN / 1024.0f) - BATTLE_PI;
}

void ClampAngleAwayFromEdge(float& heading, int edge)
{
    const float h = heading;
    switch (edge) {
    case 0:
        // Edge 0 example: a heading of -1.0 lies within a quarter turn of 0 and becomes 0, while
        // -2.0 becomes -BATTLE_PI.
        if (h > -BATTLE_PI && h < 0.0f)
            heading = h >= -kHalfPi ? 0.0f : -BATTLE_PI;
        break;
    case 1:
        if (h < -kHalfPi)
            heading = -kHalfPi;
        else if (h > kHalfPi)
            heading = kHalfPi;
        break;
    case 2:
        if (h > 0.0f || h == -BATTLE_PI)
            heading = (h >= kHalfPi || h < 0.0f) ? -BATTLE_PI : 0.0f;
        break;
    case 3:
        if (h > -kHalfPi && h < kHalfPi)
            heading = h < 0.0f ? -kHalfPi : kHalfPi;
        break;
    default:
        break;
    }
}

void ReflectAngleAtEdge(float& heading, int edge, int clampEdge)
{
    // Edges 1 and 3 flip the cos part of the heading and keep the sin part (BATTLE_PI - h); edges
    // 0 and 2 flip the sin part by negating.
    if (edge == 1 || edge == 3)
        heading = heading > 0.0f ? BATTLE_PI - heading : -BATTLE_PI - heading;
    else
        heading = -heading;
    heading = WrapHeading(heading);
    ClampAngleAwayFromEdge(heading, clampEdge);
}

void RandomAngleAwayFromEdge(float& heading, int edge)
{
    // For draws below 32768, GameRandom() / 32 steps of BATTLE_PI/1024 span just under half a turn
    // from the edge's start; edge & 3 keeps the table index in range.
    heading = WrapHeading(static_cast<float>(GameRandom() / 32) * kRandomStep + kAwayStart[edge & 3]);
    ClampAngleAwayFromEdge(heading, edge);
}

void ReverseAngleAwayFromEdge(float& heading, int clampEdge)
{
    heading = WrapHeading(heading + BATTLE_PI);
    ClampAngleAwayFromEdge(heading, clampEdge);
}

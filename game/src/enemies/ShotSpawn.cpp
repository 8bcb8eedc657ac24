/*
 * Chooses where shots entering from the field's border start: a random place along an edge, one of
 * the four corners, lined up with a point, or an edge's middle. The low two bits of k pick the
 * edge, in the order top, bottom, left, right. Positions are a shot's corner point, so half the
 * 16-unit shot size is taken off to centre the shot.
 */
#include "enemies/ShotSpawn.h"

#include "core/Random.h"

namespace {

constexpr float kShotSize = 16.0f;
// These are the whole-unit places where a 16-unit shot still fits across or down the field.
constexpr int kColumnPlaces = static_cast<int>(FIELD_RIGHT - FIELD_LEFT - kShotSize);
constexpr int kRowPlaces = static_cast<int>(FIELD_BOTTOM - FIELD_TOP - kShotSize);
constexpr float kMiddleX = FIELD_CENTER_X - kShotSize / 2.0f;
constexpr float kMiddleY = FIELD_CENTER_Y - kShotSize / 2.0f;

enum SpawnEdge { kSpawnTop, kSpawnBottom, kSpawnLeft, kSpawnRight };

// A place on an edge line: `along` is x on the top and bottom lines, y on the others.
ShotPoint OnEdge(int k, float alongX, float alongY)
{
    switch (k & 3) {
    case kSpawnTop:
        return {alongX, SHOT_EDGE_TOP_Y};
    case kSpawnBottom:
        return {alongX, SHOT_EDGE_BOTTOM_Y};
    case kSpawnLeft:
        return {SHOT_EDGE_LEFT_X, alongY};
    default:
        return {SHOT_EDGE_RIGHT_X, alongY};
    }
}

} // namespace

float RandomShotColumnX()
{
    // This scales the draw to 0..kColumnPlaces-1 and then shifts it by the field's left edge.
    return static_cast<float>(GameRandom() * kColumnPlaces / 32768) + FIELD_LEFT;
}

float RandomShotRowY()
{
    return static_cast<float>(GameRandom() * kRowPlaces / 32768) + FIELD_TOP;
}

ShotPoint RandomEdgeSpawn(int k)
{
    if ((k & 3) == kSpawnTop || (k & 3) == kSpawnBottom)
        return OnEdge(k, RandomShotColumnX(), 0.0f);
    return OnEdge(k, 0.0f, RandomShotRowY());
}

ShotPoint CornerSpawn(int k)
{
    constexpr ShotPoint kCorners[4] = {{SHOT_EDGE_LEFT_X, SHOT_EDGE_TOP_Y},
                                       {SHOT_EDGE_RIGHT_X, SHOT_EDGE_TOP_Y},
                                       {SHOT_EDGE_LEFT_X, SHOT_EDGE_BOTTOM_Y},
                                       {SHOT_EDGE_RIGHT_X, SHOT_EDGE_BOTTOM_Y}};
    // The corners are ordered top-left, top-right, bottom-left, bottom-right.
    return kCorners[k & 3];
}

ShotPoint EdgeSpawnLinedUp(int k, float px, float py)
{
    // Only the coordinate along the chosen edge is used; the other comes from the edge line.
    return OnEdge(k, px - kShotSize / 2.0f, py - kShotSize / 2.0f);
}

ShotPoint EdgeMidSpawn(int k)
{
    return OnEdge(k, kMiddleX, kMiddleY);
}

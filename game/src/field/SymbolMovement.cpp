// How a symbol moves: its decisions, moving by its velocity with the wall
// test and bounces, chasing the player, circling and a sentry's turns.
#include <cmath>

#include "core/BattleAngles.h" // WrapHeading: a symbol turns as the battle's headings do
#include "core/Parts.h"
#include "core/Random.h"
#include "field/Map.h"
#include "field/MapCharacter.h"
#include "field/Object.h"
#include "field/event/Event.h"

namespace {

// Velocity components below this snap to zero, so the heading follows the other axis.
constexpr float kTiny = 1.0f / 1024.0f;
constexpr float kHalfRoot2 = 0.70710677f;
constexpr float kHalf = 0.5f;
constexpr float kHalfRoot3 = 0.8660254f;
// Per-frame turns for pattern 6, picked by turnRate & 7. The first four turn one way and the last
// four the other, and CircleStep divides them by speed.
constexpr float kTurnRates[8] = {0.00125f, 0.002f, 0.003f, 0.005f, -0.00125f, -0.002f, -0.003f, -0.005f};

// The 16 unit directions of patterns 3 to 5.
constexpr float kDirectionX[16] = {0,          -1,         0,          1,           -kHalfRoot2, -kHalfRoot2,
                                   kHalfRoot2, kHalfRoot2, -kHalf,     -kHalfRoot3, -kHalfRoot3, -kHalf,
                                   kHalf,      kHalfRoot3, kHalfRoot3, kHalf};
// Headings 0-3 are up, left, down and right (y grows downward), 4-7 are the diagonals, and 8-15
// are the 30- and 60-degree directions.
constexpr float kDirectionY[16] = {-1,         0,           1,           0,          -kHalfRoot2, kHalfRoot2,
                                   kHalfRoot2, -kHalfRoot2, -kHalfRoot3, -kHalf,     kHalf,       kHalfRoot3,
                                   kHalfRoot3, kHalf,       -kHalf,      -kHalfRoot3};

float RandomAngle()
{
    // GameRandom()/32 gives 0 to 1023 steps of 2π/1024; subtracting π gives an angle in [-π, π).
    return static_cast<float>(GameRandom() / 32) * (1.0f / 1024.0f) * 2.0f * BATTLE_PI - BATTLE_PI;
}

bool Resting(const MapSymbolRecord& s)
{
    return s.resting != 0;
}

void DirectionFromVelocity(MapSymbolRecord& s)
{
    if (std::fabs(s.vx) < kTiny)
        s.vx = 0.0f;
    if (std::fabs(s.vy) < kTiny)
        s.vy = 0.0f;
    // Heading codes are 0 up, 1 left, 2 down and 3 right. Ties and a standstill go horizontal, so
    // zero velocity gives 3.
    if (std::fabs(s.vx) >= std::fabs(s.vy))
        s.direction = s.vx >= 0.0f ? 3 : 1;
    else
        s.direction = s.vy >= 0.0f ? 2 : 0;
}

// The cell column (row) of a position and the one its box reaches into.
void CellSpan(float position, int extentCells, bool looping, int& c0, int& c1)
{
    // A position left of or above the map counts as cell -1.
    c0 = position < 0.0f ? -1 : static_cast<int>(position) / CMap::kCellSize;
    const bool onBoundary = position >= 0.0f && static_cast<float>(c0 * CMap::kCellSize) == position;
    // c1 is the next cell unless the box starts exactly on a cell line. A position of exactly 2
    // cells gives 2 and 2; a little more gives 2 and 3.
    c1 = onBoundary ? c0 : c0 + 1;
    // On a looping map, a cell index one past the last wraps to 0.
    if (looping) {
        if (c0 == extentCells)
            c0 = 0;
        if (c1 == extentCells)
            c1 = 0;
    }
}

bool OpenForSymbol(int x, int y)
{
    // Both the map and the event layer must leave the cell open.
    return TheMap->IsMapCellPassable(x, y, true) && TheEvent->IsEventCellFree(x, y);
}

void WrapPosition(float& v, float extent)
{
    // Only one extent is added or removed, which covers any move shorter than the map.
    if (!TheMap->IsLoopingMap())
        return;
    if (v < 0.0f)
        v += extent;
    else if (v >= extent)
        v -= extent;
}

} // namespace

PlayerOffset CObject::OffsetToPlayer(const MapSymbolRecord& s)
{
    PlayerOffset o{};
    float dx = s.x - TheMapCharacter->mapX;
    float dy = s.y - TheMapCharacter->mapY;
    o.rightOfPlayer = dx > 0.0f;
    o.belowPlayer = dy > 0.0f;
    dx = std::fabs(dx);
    dy = std::fabs(dy);
    // On a looping map the shorter way round wins. For example, an extent of 1000 and dx of 800
    // give 200, with the side flipped.
    if (TheMap->IsLoopingMap()) {
        if (dx >= TheMap->mapExtentX / 2.0f) {
            dx = TheMap->mapExtentX - dx;
            o.rightOfPlayer = !o.rightOfPlayer;
        }
        if (dy >= TheMap->mapExtentY / 2.0f) {
            dy = TheMap->mapExtentY - dy;
            o.belowPlayer = !o.belowPlayer;
        }
    }
    o.dx = dx;
    o.dy = dy;
    return o;
}

void CObject::DecideSymbol(MapSymbolRecord& s, bool first)
{
    // A resting symbol wakes and clears restNext. A moving one with restNext set starts resting,
    // except on the first decision at spawn.
    if (Resting(s)) {
        s.resting = 0;
        s.restNext = 0;
    } else if (s.restNext && !first) {
        s.resting = 1;
    }
    if (!Resting(s)) {
        // restPattern 1 rests after every move, 2 after one in four (draws below 8192) and 3 after
        // one in eight; other values never rest.
        switch (s.restPattern) {
        case 1:
            s.restNext = 1;
            break;
        case 2:
            s.restNext = GameRandom() / 8192 == 0;
            break;
        case 3:
            s.restNext = GameRandom() / 4096 == 0;
            break;
        default:
            s.restNext = 0;
            break;
        }
    }
    // The draw gives 304 to 559 frames; a moving symbol with a bounce mode gets twice that, 608 to
    // 1118.
    int timer = GameRandom() / 128 + 304;
    if (s.bounceMode != 0 && !Resting(s))
        timer = timer * 2 % 2048;
    s.decisionTimer = static_cast<std::uint16_t>(timer);
    // A rest stands still for the whole timer.
    if (Resting(s)) {
        s.vx = s.vy = 0.0f;
        return;
    }
    // A random pattern picks 2 to 6 afresh at each decision. Velocity is kept only when the old
    // pattern was 6, so a circler that draws 6 again keeps its heading.
    if (s.randomPattern) {
        if (s.pattern != 6)
            s.vx = s.vy = 0.0f;
        s.pattern = static_cast<std::uint8_t>(2 + GameRandom() * 5 / 32768);
    }
    const float v = s.speed;
    switch (s.pattern) {
    case 2:
    case 8: {
        const float a = RandomAngle();
        s.vx = std::sin(a) * v;
        s.vy = std::cos(a) * v;
        break;
    }
    case 3:
    case 13: {
        // r/8192 gives 0 to 3, the four axis headings; patterns 4 and 5 widen the choice to 8 and
        // 16.
        const int d = GameRandom() / 8192;
        s.vx = kDirectionX[d] * v;
        s.vy = kDirectionY[d] * v;
        break;
    }
    case 4: {
        const int d = GameRandom() / 4096;
        s.vx = kDirectionX[d] * v;
        s.vy = kDirectionY[d] * v;
        break;
    }
    case 5: {
        const int d = GameRandom() / 2048;
        s.vx = kDirectionX[d] * v;
        s.vy = kDirectionY[d] * v;
        break;
    }
    case 6:
        // A circler takes a heading and a turn rate only when it is still; after that CircleStep
        // steers it.
        if (s.vx == 0.0f && s.vy == 0.0f) {
            s.angle = RandomAngle();
            s.vx = std::sin(s.angle) * v;
            s.vy = std::cos(s.angle) * v;
            s.turnRate = static_cast<std::uint8_t>(GameRandom() / 4096 % 8);
        }
        break;
    case 12:
        s.vx = GameRandom() < 16384 ? -v : v;
        s.vy = 0.0f;
        break;
    // Any other pattern, including sentries and chasers, gets no velocity here.
    default:
        s.vx = s.vy = 0.0f;
        break;
    }
    DirectionFromVelocity(s);
}

void CObject::MoveSymbolByVelocity(MapSymbolRecord& s, float factor, bool bounce)
{
    s.facing = s.direction;
    const float mx = s.vx * factor;
    s.x += mx;
    WrapPosition(s.x, TheMap->mapExtentX);
    // Each axis is moved and tested on its own, so a wall across one axis still lets the symbol
    // slide along the other.
    TestWall(s, MoveAxis::Horizontal, mx, bounce);
    const float my = s.vy * factor;
    s.y += my;
    WrapPosition(s.y, TheMap->mapExtentY);
    TestWall(s, MoveAxis::Vertical, my, bounce);
}

// A symbol that moved along one axis into a blocked cell: the two cells its
// leading side now overlaps must both be open, or it goes back to the cell
// it came from and may bounce off that side.
void CObject::TestWall(MapSymbolRecord& s, MoveAxis axis, float moved, bool bounce)
{
    // No movement on this axis means there is nothing to test.
    if (moved == 0.0f)
        return;
    const bool looping = TheMap->IsLoopingMap();
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    CellSpan(s.x, TheMap->Width(), looping, c0, c1);
    CellSpan(s.y, TheMap->Height(), looping, r0, r1);
    const bool horizontal = axis == MoveAxis::Horizontal;
    const bool forward = moved > 0.0f;
    // Cells along the move and across it.
    const int alongFirst = horizontal ? c0 : r0, alongLast = horizontal ? c1 : r1;
    const int acrossFirst = horizontal ? r0 : c0, acrossLast = horizontal ? r1 : c1;
    // The leading cell is the far one when moving forward and the near one when moving back.
    const int leading = forward ? alongLast : alongFirst;
    const auto open = [horizontal](int along, int across) {
        return horizontal ? OpenForSymbol(along, across) : OpenForSymbol(across, along);
    };
    if (open(leading, acrossFirst) && open(leading, acrossLast))
        return;
    // A forward move is put back to the start of the near cell and a backward one to the start of
    // the far cell, both on a cell line.
    const float backTo = static_cast<float>((forward ? alongFirst : alongLast) * CMap::kCellSize);
    (horizontal ? s.x : s.y) = backTo;
    // Wall sides for the bounce: moving left hits 0, up hits 1, right hits 2 and down hits 3.
    if (bounce)
        Bounce(s, (horizontal ? 0 : 1) + (forward ? 2 : 0));
}

// Side 0 is a wall on the left, 1 above, 2 on the right, 3 below.
void CObject::Bounce(MapSymbolRecord& s, int side)
{
    // Mode 1 mirrors the velocity component that points into the wall.
    if (s.bounceMode == 1) {
        if (side == 0 || side == 2)
            s.vx = -s.vx;
        else
            s.vy = -s.vy;
    } else if (s.bounceMode == 2) {
        static constexpr float kBase[4] = {0.0f, -BATTLE_PI / 2.0f, -BATTLE_PI, BATTLE_PI / 2.0f};
        // Mode 2 leaves at a random heading within a half turn from the side's base: r/64 gives 0
        // to 511 steps of π/512. Off a left wall sin stays non-negative, so the symbol moves
        // right.
        const float a = WrapHeading(kBase[side] + static_cast<float>(GameRandom() / 64) * (1.0f / 512.0f) * BATTLE_PI);
        s.vx = std::sin(a) * s.speed;
        s.vy = std::cos(a) * s.speed;
    } else {
        // Other modes keep their velocity; only the position was put back.
        return;
    }
    DirectionFromVelocity(s);
}

void CObject::ChaseStep(MapSymbolRecord& s, float factor, bool withBonus)
{
    const PlayerOffset o = OffsetToPlayer(s);
    if (o.dx == 0.0f && o.dy == 0.0f)
        return;
    // The bonus is looked up by the symbol's two bonus bits.
    const float v = (s.speed + (withBonus ? SYMBOL_SPEED_BONUS[s.bonusIndex & 3] : 0.0f)) * factor;
    // Both offsets are non-negative, so the angle lies in 0 to π/2 and both components are
    // non-negative. The sides from OffsetToPlayer set the direction of travel later.
    const float a = std::atan2(o.dx, o.dy);
    float vx = std::sin(a) * v;
    float vy = std::cos(a) * v;
    // Neither component creeps: each moving one gets at least a tenth.
    const float least = v / 10.0f;
    // Example: with v of 1 and vx of 0.05, vx becomes 0.1 and vy is reduced by 0.05.
    if (vx != 0.0f && vx < least) {
        vy -= least - vx;
        vx = least;
    }
    if (vy != 0.0f && vy < least) {
        vx -= least - vy;
        vy = least;
    }
    // The larger component picks the facing. A symbol right of the player faces 1, toward the
    // player.
    if (vx >= vy)
        s.facing = o.rightOfPlayer ? 1 : 3;
    else
        s.facing = o.belowPlayer ? 0 : 2;
    StepTowardPlayer(s, MoveAxis::Horizontal, vx, o.dx, o.rightOfPlayer);
    StepTowardPlayer(s, MoveAxis::Vertical, vy, o.dy, o.belowPlayer);
}

// One axis of a chase step: toward the player (back along the axis for a
// symbol beyond it, right of or below), never past, inside the map's symbol
// limits, wrapped and stopped by walls.
void CObject::StepTowardPlayer(MapSymbolRecord& s, MoveAxis axis, float speed, float distance, bool beyondPlayer)
{
    const bool horizontal = axis == MoveAxis::Horizontal;
    float& position = horizontal ? s.x : s.y;
    const float limit = horizontal ? TheMap->symbolLimitX : TheMap->symbolLimitY;
    // The step never exceeds the remaining distance, so the symbol stops on the player's line
    // instead of overshooting.
    const float step = speed < distance ? speed : distance;
    const float moved = beyondPlayer ? -step : step;
    position += moved;
    // The position is held between 0 and the map's symbol limit before wrapping.
    if (position < 0.0f)
        position = 0.0f;
    if (position > limit)
        position = limit;
    WrapPosition(position, horizontal ? TheMap->mapExtentX : TheMap->mapExtentY);
    // Walls stop a chaser without bouncing it.
    TestWall(s, axis, moved, false);
}

void CObject::CircleStep(MapSymbolRecord& s)
{
    // A symbol with zero speed does not move, and the turn below divides by speed.
    if (s.speed == 0.0f)
        return;
    // The angle changes by rate over speed each frame, so faster symbols turn more slowly and draw
    // wider circles.
    s.angle = WrapHeading(s.angle + kTurnRates[s.turnRate & 7] / s.speed);
    s.vx = std::sin(s.angle) * s.speed;
    s.vy = std::cos(s.angle) * s.speed;
    DirectionFromVelocity(s);
    // In the last 64 frames before a rest the symbol slows linearly; a timer of 32 moves it at
    // half speed.
    const float factor = s.restNext && s.decisionTimer < 64 ? static_cast<float>(s.decisionTimer) / 64.0f : 1.0f;
    MoveSymbolByVelocity(s, factor, false);
}

void CObject::SentryStep(MapSymbolRecord& s)
{
    // Counts down one frame per call; on reaching zero the sentry turns a quarter.
    if (s.decisionTimer > 0)
        --s.decisionTimer;
    if (s.decisionTimer != 0)
        return;
    // Pattern 9 steps the facing back by one (3 mod 4) and the other pattern forward by one.
    // Velocity stays zero, so the sentry turns on the spot.
    s.facing = static_cast<std::uint8_t>((s.facing + (s.pattern == 9 ? 3 : 1)) & 3);
    s.vx = s.vy = 0.0f;
    s.decisionTimer = CObject::kSentryPeriod;
}

// The moving map objects: launched from a cell, they roll on cell by cell
// until something stops them, and hurt the party when they run into the
// player.
#include <new>

#include "core/Parts.h"
#include "field/Map.h"
#include "field/MapCharacter.h"
#include "field/Object.h"
#include "field/event/Event.h"
#include "media/PlaySE.h"
#include "party/PartyServices.h"
#include "record/Pipkorn.h"

namespace {

// Positions are cell indices times this, so a cell is 32 map pixels square, and PastBoundary and
// ReachedTarget measure progress in the same unit.
constexpr int kCell = 32;
constexpr int kHitSound = 18;
constexpr int kMapDamage = -1;
// Kept below kCell so one frame never moves an object a whole cell; ReachedTarget's window [0, 32)
// then can't be jumped over.
constexpr int kFastestObject = 31;

// Launched objects are exempt from the test on their own cell in ObjectRemovedByTests; blocked
// ones neither advance nor hit the player.
enum ObjectState : std::uint8_t { kLaunched = 0, kRolling = 1, kBlocked = 2 };

struct Box {
    float left, top, right, bottom;
};

// Edges are inclusive, so boxes that only share an edge count as touching.
bool BoxesTouch(const Box& a, const Box& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

Box Offset(const Box& b, float x, float y)
{
    return {b.left + x, b.top + y, b.right + x, b.bottom + y};
}

// The object's body and its leading point, by direction, from its position.
constexpr Box kBodyBox[4] = {{13, 5, 20, 27}, {5, 12, 27, 19}, {12, 5, 19, 27}, {5, 13, 27, 20}};
// Indexed like kStepX and kStepY (0 up, 1 left, 2 down, 3 right); each box sits at the front edge
// of the body box for that direction.
constexpr Box kLeadBox[4] = {{15, 6, 18, 9}, {6, 14, 9, 17}, {14, 23, 17, 26}, {23, 15, 26, 18}};
// Used when StepMapPosition refuses a step, so the target still lies one cell on and the object is
// then marked blocked.
constexpr int kStepX[4] = {0, -1, 0, 1};
constexpr int kStepY[4] = {-1, 0, 1, 0};

// How far the object has come past the near boundary of cell (cx, cy)
// along its direction, in (-extent / 2, extent / 2] on a looping map.
float PastBoundary(const MapObjectRecord& o, int cx, int cy)
{
    // p is 0 when the object sits exactly on the cell. For example, moving right (3) toward cx = 5
    // gives a boundary at 160, and o.x = 170 gives p = 10.
    float p = 0.0f;
    float extent = 0.0f;
    switch (o.direction) {
    case 0:
        p = static_cast<float>(cy * kCell) - o.y;
        extent = TheMap->mapExtentY;
        break;
    case 1:
        p = static_cast<float>(cx * kCell) - o.x;
        extent = TheMap->mapExtentX;
        break;
    case 2:
        p = o.y - static_cast<float>(cy * kCell);
        extent = TheMap->mapExtentY;
        break;
    default:
        p = o.x - static_cast<float>(cx * kCell);
        extent = TheMap->mapExtentX;
        break;
    }
    // Positions wrap at the map's edge, so a raw difference near a whole extent is brought back.
    // With an extent of 640, p = 630 becomes -10.
    if (TheMap->IsLoopingMap()) {
        if (p > extent / 2.0f)
            p -= extent;
        else if (p <= -extent / 2.0f)
            p += extent;
    }
    return p;
}

bool ReachedTarget(const MapObjectRecord& o)
{
    // True from the moment the object lies exactly on its target until it has gone nearly a cell
    // further.
    const float p = PastBoundary(o, o.targetX, o.targetY);
    return p >= 0.0f && p < static_cast<float>(kCell);
}

bool CellFree(int x, int y)
{
    return TheEvent->IsEventCellFree(x, y);
}

} // namespace

void CObject::CreateMapObject(int x, int y, int speed, int direction)
{
    // An object too slow to move or fast enough to skip a cell is not launched.
    if (speed < 1 || speed > kFastestObject || direction < 0 || direction > 3)
        return;
    int ax = x;
    int ay = y;
    // StepMapPosition takes ax and ay by reference and moves them to the neighbouring cell; a
    // refused step launches nothing.
    if (!TheMap->Header().HasCell(x, y) || !TheGameData->StepMapPosition(ax, ay, direction))
        return;
    // The first cell on must be walkable and free of events, or the object never appears.
    if (!TheMap->IsMapCellWalkable(ax, ay) || !CellFree(ax, ay))
        return;
    // When allocation fails, the launch is dropped silently.
    auto* object = new (std::nothrow) MapObjectRecord{};
    if (object == nullptr)
        return;
    object->speed = static_cast<float>(speed);
    object->x = static_cast<float>(x * kCell);
    object->y = static_cast<float>(y * kCell);
    object->cellX = static_cast<std::int16_t>(x);
    object->cellY = static_cast<std::int16_t>(y);
    object->targetX = static_cast<std::int16_t>(ax);
    object->targetY = static_cast<std::int16_t>(ay);
    object->direction = static_cast<std::int8_t>(direction);
    object->phase = kLaunched;
    // Appending at the tail makes objects update in the order they were launched.
    object->prev = objectTail;
    (objectTail != nullptr ? objectTail->next : objectList) = object;
    objectTail = object;
}

// The record is deleted here, so callers iterating the list must take next before the call.
void CObject::RemoveObject(MapObjectRecord* object)
{
    (object->prev != nullptr ? object->prev->next : objectList) = object->next;
    (object->next != nullptr ? object->next->prev : objectTail) = object->prev;
    delete object;
}

// The object passes onto its target cell; false when it is taken off.
bool CObject::AdvanceObject(MapObjectRecord& o)
{
    // A blocked object keeps moving, and once it reaches the cell it could not enter, the false
    // result takes it off.
    if (o.phase == kBlocked)
        return false;
    o.cellX = o.targetX;
    o.cellY = o.targetY;
    int nx = o.targetX;
    int ny = o.targetY;
    const bool onMap = TheGameData->StepMapPosition(nx, ny, o.direction);
    // Off the map's edge the step is made by hand, so the target is set even though the object is
    // blocked.
    if (!onMap) {
        nx = o.targetX + kStepX[o.direction];
        ny = o.targetY + kStepY[o.direction];
    }
    o.targetX = static_cast<std::int16_t>(nx);
    o.targetY = static_cast<std::int16_t>(ny);
    if (!onMap || !TheMap->IsMapCellWalkable(nx, ny)) {
        o.phase = kBlocked;
        return true;
    }
    if (CellFree(nx, ny)) {
        o.phase = kRolling;
        return true;
    }
    // A block on its way into that cell takes the object's place.
    if (TheEvent->IsEventAtCell(nx, ny))
        return false;
    // The cell is taken, but not by an event already standing in it; the flag lets
    // ObjectRemovedByTests take the object off once that cell is free again.
    o.phase = kBlocked;
    o.stoppedByEvent = 1;
    return true;
}

bool CObject::ObjectRemovedByTests(const MapObjectRecord& o) const
{
    int blockX = 0;
    int blockY = 0;
    // The block's box is the player's map position moved by the push vector. The object goes only
    // if its current cell, or its target while it is not blocked, is the block's cell and its body
    // touches that box.
    if (TheEvent->GetPushedBlockCell(blockX, blockY)) {
        const bool onBlockCell = (o.cellX == blockX && o.cellY == blockY) ||
                                 (o.phase != kBlocked && o.targetX == blockX && o.targetY == blockY);
        float offsetX = 0.0f;
        float offsetY = 0.0f;
        TheEvent->GetPushVector(offsetX, offsetY);
        const float bx = TheMapCharacter->mapX + offsetX;
        const float by = TheMapCharacter->mapY + offsetY;
        const Box block{bx, by, bx + kCell, by + kCell};
        if (onBlockCell && BoxesTouch(Offset(kBodyBox[o.direction], o.x, o.y), block))
            return true;
    }
    // The cell it is rolling into has been taken since it advanced.
    if (o.phase != kBlocked && !CellFree(o.targetX, o.targetY))
        return true;
    if (o.phase == kBlocked && o.stoppedByEvent && CellFree(o.targetX, o.targetY))
        return true;
    // Something now occupies the cell the object is leaving.
    return o.phase != kLaunched && !CellFree(o.cellX, o.cellY);
}

// The pointer is passed by reference and set to nullptr on removal, so the caller can see the
// record is gone.
void CObject::UpdateObject(MapObjectRecord*& object)
{
    MapObjectRecord& o = *object;
    switch (o.direction) {
    case 0:
        o.y -= o.speed;
        break;
    case 1:
        o.x -= o.speed;
        break;
    case 2:
        o.y += o.speed;
        break;
    default:
        o.x += o.speed;
        break;
    }
    if (TheMap->IsLoopingMap()) {
        if (o.x < 0.0f)
            o.x += TheMap->mapExtentX;
        else if (o.x >= TheMap->mapExtentX)
            o.x -= TheMap->mapExtentX;
        if (o.y < 0.0f)
            o.y += TheMap->mapExtentY;
        else if (o.y >= TheMap->mapExtentY)
            o.y -= TheMap->mapExtentY;
    }
    // Advancing comes first, so the removal tests see the new target and phase.
    if (ReachedTarget(o) && !AdvanceObject(o)) {
        RemoveObject(object);
        object = nullptr;
        return;
    }
    if (ObjectRemovedByTests(o)) {
        RemoveObject(object);
        object = nullptr;
    }
}

// Only unblocked objects hit, using their leading box. Each object that hits is removed, but the
// sound and the damage come once per frame however many hit. The result is true only when the hit
// ends the game.
bool CObject::ObjectsHitPlayer()
{
    const float px = TheMapCharacter->mapX;
    const float py = TheMapCharacter->mapY;
    bool hit = false;
    for (MapObjectRecord* o = objectList; o != nullptr;) {
        MapObjectRecord* next = o->next;
        if (o->phase != kBlocked) {
            float ox = o->x;
            float oy = o->y;
            if (TheMap->IsLoopingMap()) {
                const float w = TheMap->mapExtentX;
                const float h = TheMap->mapExtentY;
                // The object is moved a whole extent toward the player. With w = 640, px = 10 and
                // ox = 630, the gap of 620 is over 320, so ox becomes -10.
                ox += ox - px > w / 2.0f ? -w : (px - ox > w / 2.0f ? w : 0.0f);
                oy += oy - py > h / 2.0f ? -h : (py - oy > h / 2.0f ? h : 0.0f);
            }
            const Box player{px + 9.0f, py + 8.0f, px + 24.0f, py + 23.0f};
            if (BoxesTouch(Offset(kLeadBox[o->direction], ox, oy), player)) {
                RemoveObject(o);
                hit = true;
            }
        }
        o = next;
    }
    if (!hit)
        return false;
    ThePlaySE->PlaySoundEffect(kHitSound);
    // Only a false result from DamagePartyNonLethal leads to the game over.
    if (DamagePartyNonLethal(kMapDamage))
        return false;
    TheMapCharacter->GameOverFromMap();
    return true;
}

// Pushing a block: the test before the player's step, the cell counts while
// it moves, its arrival with the plates it leaves and covers, and calling
// a push off.
#include "core/GameConstants.h"
#include "core/Parts.h"
#include "core/SceneState.h"
#include "field/Map.h"
#include "field/MapCharacter.h"
#include "field/event/Event.h"
#include "field/event/EventRecord.h"
#include "record/Pipkorn.h"
#include "platform/LittleEndian.h"

namespace er = eventrecord;

namespace {

constexpr int kFullStep = 15;

void MoveRecordTo(unsigned char* record, int x, int y)
{
    plat::StoreLe32(record + er::kXOffset, static_cast<std::uint32_t>(x));
    plat::StoreLe32(record + er::kYOffset, static_cast<std::uint32_t>(y));
}

} // namespace

// StepMapPosition steps x and y one cell in place. The push is refused when that step, the
// passability test or the free-cell test fails, and any earlier push state is cleared with it.
bool CEvent::TryPushBlock(unsigned char* record)
{
    int x = er::X(record);
    int y = er::Y(record);
    const int facing = TheMapCharacter->facing & 3;
    // A block goes wherever the player may walk; the strict test is the wanderers'.
    constexpr bool kPlayersTest = false;
    if (!TheGameData->StepMapPosition(x, y, facing) || !TheMap->IsMapCellPassable(x, y, kPlayersTest) ||
        !IsEventCellFree(x, y)) {
        ClearPushBlock();
        return false;
    }
    pushTargetX = x;
    pushTargetY = y;
    return true;
}

void CEvent::StartPushBlock(unsigned char* record)
{
    // Pixel step for each facing, in the order up, left, down, right.
    static constexpr float kVectorX[4] = {0.0f, -TILE_SIZE, 0.0f, TILE_SIZE};
    static constexpr float kVectorY[4] = {-TILE_SIZE, 0.0f, TILE_SIZE, 0.0f};
    const int facing = TheMapCharacter->facing & 3;
    pushedRecord = record;
    // pushStarted stays 0 until BeginPushMove takes the block off its old cell.
    pushStarted = 0;
    pushVectorX = kVectorX[facing];
    pushVectorY = kVectorY[facing];
}

void CEvent::BeginPushMove()
{
    // The guard makes each push lower the old cell's count once only, even though FinishPushBlock
    // calls this again.
    if (pushedRecord == nullptr || pushStarted)
        return;
    pushStarted = 1;
    const int x = er::X(pushedRecord);
    const int y = er::Y(pushedRecord);
    if (CellOnMap(x, y)) {
        // CellGrid is stored by column: cell (x, y) sits at x * mapHeight + y, so (2, 3) on a map
        // 10 cells high is entry 23.
        std::uint8_t& count =
            CellGrid[static_cast<std::size_t>(x) * static_cast<std::size_t>(mapHeight) + static_cast<std::size_t>(y)];
        if (count != 0)
            --count;
    }
}

void CEvent::FinishPushBlock()
{
    if (pushedRecord == nullptr)
        return;
    if (CellOnMap(pushTargetX, pushTargetY)) {
        // The target is counted before BeginPushMove runs. A push that never began therefore still
        // both leaves its old cell and fills the new one. Counts stop at 0xFF.
        std::uint8_t& count = CellGrid[static_cast<std::size_t>(pushTargetX) * static_cast<std::size_t>(mapHeight) +
                                       static_cast<std::size_t>(pushTargetY)];
        if (count != 0xFF)
            ++count;
    }
    BeginPushMove();
    unsigned char* block = pushedRecord;
    const int x = pushTargetX;
    const int y = pushTargetY;
    // Plates at the old cell lose a cover before the record's cell changes, and plates at the new
    // cell gain one after.
    UpdatePlateCounts(er::X(block), er::Y(block), false);
    MoveRecordTo(block, x, y);
    UpdatePlateCounts(x, y, true);
    // The push is cleared before the follow event starts, so that event finds no push in progress.
    ClearPushBlock();
    if (PushFollowRecord != nullptr && er::IsActive(PushFollowRecord))
        StartEvent(PushFollowRecord, true);
    // Arrival events at the new cell start only while the field scene is in walking state.
    if (SceneState == SCENE_FIELD && MapSceneState == MAP_SCENE_WALK)
        StartBlockArrivalEvents(x, y);
}

void CEvent::CancelPushBlock()
{
    // Only a push that has begun took the block's count off its cell, so only then is the count
    // restored. Counts stop at 0xFF.
    if (pushedRecord != nullptr && pushStarted) {
        const int x = er::X(pushedRecord);
        const int y = er::Y(pushedRecord);
        if (CellOnMap(x, y)) {
            std::uint8_t& count = CellGrid[static_cast<std::size_t>(x) * static_cast<std::size_t>(mapHeight) +
                                           static_cast<std::size_t>(y)];
            if (count != 0xFF)
                ++count;
        }
    }
    ClearPushBlock();
}

void CEvent::ClearPushBlock()
{
    pushedRecord = nullptr;
    pushTargetX = pushTargetY = 0;
    pushVectorX = pushVectorY = 0.0f;
    pushStarted = 0;
}

bool CEvent::GetPushedBlockCell(int& x, int& y) const
{
    if (pushedRecord == nullptr)
        return false;
    x = er::X(pushedRecord);
    y = er::Y(pushedRecord);
    return true;
}

void CEvent::GetPushVector(float& x, float& y) const
{
    x = pushVectorX;
    y = pushVectorY;
}

bool CEvent::IsEventAtCell(int x, int y) const
{
    // While a push runs, its target cell counts as taken until the player's move counter reaches
    // kFullStep.
    return pushedRecord != nullptr && x == pushTargetX && y == pushTargetY &&
           GetPlayerMoveCounter(*TheMapCharacter) < kFullStep;
}

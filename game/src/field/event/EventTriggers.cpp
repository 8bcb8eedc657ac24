// What starts a record: the player arriving, bumping or pressing confirm, a
// block coming to rest, a map being entered; and starting and ending it.
#include "core/Parts.h"
#include "core/SceneState.h"
#include "field/MapCharacter.h"
#include "field/event/Event.h"
#include "field/event/EventRecord.h"
#include "media/PlaySE.h"

namespace er = eventrecord;

namespace {

constexpr int kUpOnlyPicture = 20;
constexpr int kPushSound = 16;
// Pictures 1 to 16 form four groups of four frames, one frame per direction.
constexpr int kLastTurningPicture = 16;

// The picture of a person facing down, up, right and left, shown when the
// player faces up, down, left and right.
constexpr int kPersonFacingDown = 45;
constexpr int kPersonFacingUp = 50;
constexpr int kPersonFacingRight = 54;
constexpr int kPersonFacingLeft = 55;

int PlayerFacing()
{
    // With no player character, facing down is assumed; otherwise the low two bits index the
    // four-entry facing tables.
    return TheMapCharacter != nullptr ? TheMapCharacter->facing & 3 : DIRECTION_DOWN;
}

bool IsPersonPicture(int picture)
{
    return picture == kPersonFacingDown || picture == kPersonFacingUp || picture == kPersonFacingRight ||
           picture == kPersonFacingLeft;
}

} // namespace

void CEvent::StartEvent(unsigned char* record, bool enterMapState)
{
    BeginEvent(record, enterMapState);
    // UpdateEvent runs at once only in the field scene, or for the setup record in any scene.
    if (SceneState == SCENE_FIELD || record == SetupRecord)
        UpdateEvent();
}

void CEvent::BeginEvent(unsigned char* record, bool enterMapState)
{
    PrevOpcode = -1;
    PrevScriptPos = nullptr;
    CurrentRecord = record;
    ScriptPos = er::Script(record);
    // Remembered so EndEvent returns the map scene to walking only for events begun with
    // enterMapState.
    EnteredFromMap = enterMapState ? 1 : 0;
    if (enterMapState)
        MapSceneState = MAP_SCENE_EVENT;
    // Whoever is spoken to turns to the player.
    const int picture = er::Picture(record);
    if (IsPersonPicture(picture)) {
        TurnPersonToPlayer(record);
    } else if (picture >= 1 && picture <= kLastTurningPicture) {
        // Example: picture 7 with facing index 2 gives 4 × ((7 − 1) / 4) + 1 = 5, the first frame
        // of the second group.
        static constexpr int kFrameFacingPlayer[4] = {3, 4, 1, 2};
        er::Set(record, er::kPicture, 4 * ((picture - 1) / 4) + kFrameFacingPlayer[PlayerFacing()]);
    }
    ClearCommandState();
}

void CEvent::EndEvent(bool leaveMapState)
{
    // Checked before ClearEventState, so walking resumes only when an event was running.
    if (leaveMapState && EnteredFromMap && CurrentRecord != nullptr)
        MapSceneState = MAP_SCENE_WALK;
    ClearEventState();
}

void CEvent::TurnPersonToPlayer(unsigned char* record)
{
    static constexpr int kPictureByFacing[4] = {kPersonFacingDown, kPersonFacingRight, kPersonFacingUp,
                                                kPersonFacingLeft};
    er::Set(record, er::kPicture, kPictureByFacing[PlayerFacing()]);
}

void CEvent::StartTouchEvents(int x, int y)
{
    for (unsigned char* record : lists[LIST_TOUCH]) {
        // An event that handed the frame to another scene keeps it.
        if (SceneState != SCENE_FIELD)
            return;
        if (er::IsActive(record) && RecordAtCell(record, x, y))
            StartEvent(record, true);
    }
}

bool CEvent::CheckStepOnEvent(int x, int y)
{
    // Only the first matching record starts, and the caller learns whether one did.
    for (unsigned char* record : lists[LIST_CONFIRM]) {
        if (!er::IsActive(record) || !RecordAtCell(record, x, y))
            continue;
        // A notice read only from below.
        if (er::Picture(record) == kUpOnlyPicture && PlayerFacing() != DIRECTION_UP)
            continue;
        StartEvent(record, true);
        return true;
    }
    return false;
}

void CEvent::StartBlockArrivalEvents(int x, int y)
{
    for (unsigned char* record : lists[LIST_BLOCK_ARRIVAL]) {
        if (SceneState != SCENE_FIELD)
            return;
        if (er::IsActive(record) && RecordAtCell(record, x, y))
            StartEvent(record, true);
    }
}

void CEvent::StartPendingEvent()
{
    if (MapStartRecord != nullptr && er::IsActive(MapStartRecord))
        StartEvent(MapStartRecord, true);
}

void CEvent::RunSetupEventIfActive()
{
    if (SetupRecord != nullptr && er::IsActive(SetupRecord))
        RunMapSetupCommands();
}

bool CEvent::IsEventCellFree(int x, int y) const
{
    // CellGrid is column-major: with mapHeight 20, cell (3, 5) is entry 3 × 20 + 5 = 65. A nonzero
    // entry means the cell is taken.
    return CellOnMap(x, y) &&
           CellGrid[static_cast<std::size_t>(x) * static_cast<std::size_t>(mapHeight) + static_cast<std::size_t>(y)] ==
               0;
}

bool CEvent::TryEnterEventCell(int x, int y)
{
    if (!CellOnMap(x, y))
        return false;
    if (IsEventCellFree(x, y))
        return true;
    // A block is pushed only when no push is under way; after a push starts, the loop goes on to
    // the other records on the cell. Any other obstacle cancels the push, fires touch events and
    // blocks the move.
    for (unsigned char* record : lists[LIST_OBSTACLES]) {
        if (!er::IsActive(record) || !RecordAtCell(record, x, y))
            continue;
        if (er::Picture(record) == er::kBlockPicture && !IsPushingBlock()) {
            if (!TryPushBlock(record))
                return false;
            StartPushBlock(record);
            continue;
        }
        ClearPushBlock();
        StartTouchEvents(x, y);
        return false;
    }
    // The push sound plays only when the move succeeds with a push under way.
    if (IsPushingBlock())
        ThePlaySE->PlaySoundEffect(kPushSound);
    return true;
}

int CEvent::GetArrowFloorDirection(int x, int y) const
{
    for (const unsigned char* record : lists[LIST_ARROW_PICTURES])
        if (RecordAtCell(record, x, y))
            return er::Picture(record) - er::kFirstArrowPicture;
    return -1;
}

int CEvent::GetPlayerMoveCounter(const CMapCharacter& player)
{
    return player.stepCounter;
}

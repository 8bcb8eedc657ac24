// The current map's records: reading the event area, the lists, which
// records are live and the cell grid of the obstacles.
#include <algorithm>
#include <cstring>
#include <new>

#include "core/Parts.h"
#include "core/ReportLines.h"
#include "core/ReportSources.h"
#include "core/SceneState.h"
#include "core/ZephGlobals.h"
#include "field/Map.h"
#include "field/event/Event.h"
#include "field/event/EventArea.h"
#include "field/event/EventGroupState.h"
#include "field/event/EventRecord.h"
#include "record/Pipkorn.h"

namespace er = eventrecord;

namespace {

// The picture a switch shows when on; FillLists counts these per group.
constexpr int kSwitchOnPicture = 36;
// The spawner slots belong to the map whose set-up added them.
constexpr std::uint32_t kGroupStateLoadBits = groupstate::Mask(groupstate::kSpawnerSlots) |
                                              groupstate::Mask(groupstate::kLastSwitchGroup) |
                                              groupstate::Mask(groupstate::kLastPlateGroup);

// Trigger classes.
constexpr int kTouchClass = 1;
constexpr int kConfirmClass = 2;
constexpr int kMapStartClass = 3;
constexpr int kBlockArrivalClass = 4;
constexpr int kSwitchFollowClass = 5;
constexpr int kPushFollowClass = 6;
constexpr int kSetupClass = 11;

// Kinds.
constexpr int kFirstPlateKind = 8;
constexpr int kTrapKindA = 12;
constexpr int kTrapKindB = 13;
constexpr int kChestKind = 1;
constexpr int kSignKind = 2;
constexpr int kPotKind = 3;
constexpr int kLampKind = 14;
constexpr int kFirstArrowKind = 15;
constexpr int kLastArrowKind = 16;

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// Whether `list`, one of the lists after the table of all records, holds
// `record`.
bool InList(int list, const unsigned char* record)
{
    // Each list is a test on the record's own bits, and a record can sit in several lists. A
    // switch that is not pass-through, for example, is in both LIST_OBSTACLES and LIST_SWITCHES.
    const int kind = er::Kind(record);
    const int trigger = er::Trigger(record);
    switch (list) {
    case CEvent::LIST_OBSTACLES:
        return !er::IsPassThrough(record);
    case CEvent::LIST_TOUCH:
        return trigger == kTouchClass;
    case CEvent::LIST_CONFIRM:
        return trigger == kConfirmClass;
    case CEvent::LIST_BLOCK_ARRIVAL:
        return trigger == kBlockArrivalClass;
    case CEvent::LIST_SWITCHES:
        // Switch kinds run from kFirstSwitchKind for kGroupCount kinds, one kind per group. With 4
        // groups, kinds 4 to 7 are switches.
        return InRange(kind, er::kFirstSwitchKind, er::kFirstSwitchKind + CEvent::kGroupCount - 1);
    case CEvent::LIST_PLATES:
        // Plates follow the same pattern from kFirstPlateKind. The kind minus the first kind is
        // the group index used by the plate counters.
        return InRange(kind, kFirstPlateKind, kFirstPlateKind + CEvent::kGroupCount - 1);
    case CEvent::LIST_TRAPS_A:
        return kind == kTrapKindA;
    case CEvent::LIST_TRAPS_B:
        return kind == kTrapKindB;
    case CEvent::LIST_PERIODIC:
        return InRange(trigger, er::kFirstPeriodicClass, er::kLastPeriodicClass);
    case CEvent::LIST_ARROW_PICTURES:
        return InRange(er::Picture(record), er::kFirstArrowPicture, er::kLastArrowPicture);
    case CEvent::LIST_ARROWS:
        return InRange(kind, kFirstArrowKind, kLastArrowKind);
    default:
        return false;
    }
}

// A fresh `vector` with room for `count` entries, that many of them zeroed
// when `filled`; false with the report at `line` when it cannot be had.
template <typename Entry> bool MakeFresh(std::vector<Entry>& vector, std::size_t count, bool filled, int line)
{
    // The new vector is built aside and swapped in only on success, so a failed allocation leaves
    // the old vector as it was.
    try {
        std::vector<Entry> made;
        made.reserve(count);
        if (filled)
            made.resize(count);
        vector.swap(made);
        return true;
    } catch (const std::bad_alloc&) {
        REPORT_ERROR(SOURCE_EVENT, line, ERROR_NO_MEMORY);
        return false;
    }
}

void Saturating(std::uint32_t& counter)
{
    // Counters stop at 0xFFFFFFFF instead of wrapping to 0.
    if (counter != 0xFFFFFFFFu)
        ++counter;
}

// The after-state of a record whose done flag is set: its new picture, or
// -1 when the record goes out of play.
int AfterStatePicture(int kind, int picture)
{
    // Signs, pots and lamps take a fixed picture whatever they showed. A chest changes only from
    // 18 to 19 and keeps any other picture. Every other kind leaves play.
    switch (kind) {
    case kChestKind:
        return picture == 18 ? 19 : picture;
    case kSignKind:
        return 31;
    case kPotKind:
        return 34;
    case kLampKind:
        return 49;
    default:
        return -1;
    }
}

} // namespace

CEvent::CEvent()
{
    ResetEventState();
}

CEvent::~CEvent()
{
    ReleaseEvent();
}

void CEvent::InitEvent()
{
    ResetEventState();
    // Unlike the constructor, InitEvent also loads the textures.
    LoadEventTextures();
}

void CEvent::ResetEventState()
{
    ClearEventState();
    ClearLists();
    std::memset(MessageText, 0, sizeof(MessageText));
    std::memset(ItemMessage, 0, sizeof(ItemMessage));
    textColour = 0xFFFFFFFFu;
    phase = sourceLength = revealTotal = revealCounter = markerCounter = 0;
    handOver = typedOnce = expandedLength = 0;
    iconCategory = -1;
    textX = markerX = markerY = markerBob = 0.0f;
    // LoadEventData reads EnteredFromMap to decide whether dropping a running event returns the
    // field to walking.
    EnteredFromMap = 1;
}

void CEvent::ReleaseEvent()
{
    ClearEventState();
    ClearLists();
    // Only ReleaseEvent drops the sheets; a reset keeps them.
    pictureSheet.reset();
    spriteSheet.reset();
    iconSheet.reset();
}

void CEvent::ClearCommandState()
{
    Opcode = -1;
    std::memset(Args, 0, sizeof(Args));
}

void CEvent::ClearEventState()
{
    ClearCommandState();
    PrevOpcode = -1;
    ScriptPos = PrevScriptPos = nullptr;
    CurrentRecord = nullptr;
    MessageTextPos = nullptr;
    messageTextUnits = 0;
    chainNext = false;
}

void CEvent::ClearLists()
{
    for (auto& list : lists)
        list.clear();
    CellGrid.clear();
    mapWidth = mapHeight = 0;
    // The single-record triggers and PointList all point into the loaded blob, so they are cleared
    // with the lists.
    SwitchFollowRecord = PushFollowRecord = MapStartRecord = SetupRecord = nullptr;
    PointList = nullptr;
    PointCount = 0;
    FirstBlockIndex = 0;
    std::fill(std::begin(switchesOn), std::end(switchesOn), 0u);
    std::fill(std::begin(switchTotal), std::end(switchTotal), 0u);
    std::fill(std::begin(platesCovered), std::end(platesCovered), 0u);
    std::fill(std::begin(plateTotal), std::end(plateTotal), 0u);
    GroupState = 0;
    trapHitA.clear();
    trapHitB.clear();
}

bool CEvent::LoadEventData(unsigned char* first, std::size_t bytes, int recordCount)
{
    // A dropped event hands the field back when it had taken it.
    ClearPushBlock();
    if (CurrentRecord != nullptr && EnteredFromMap && MapSceneState == MAP_SCENE_EVENT)
        MapSceneState = MAP_SCENE_WALK;
    ClearEventState();
    // Every group-state bit outside kGroupStateLoadBits, puzzle progress among them, survives the
    // load; ClearLists zeroes the word in between.
    const std::uint32_t keptGroupBits = GroupState & ~kGroupStateLoadBits;
    ClearLists();
    GroupState = keptGroupBits;
    EventAreaLayout layout{};
    // A negative count, or an area that CheckEventArea rejects, fails the load with the lists
    // empty.
    if (recordCount < 0 || CheckEventArea(first, bytes, recordCount, &layout) != EventAreaFault::None)
        return false;
    // The table of all records first, then the cell grid, each reported at
    // its own line when it cannot be had.
    int failedAt = LINE_EVENT_RECORD_TABLE;
    try {
        lists[LIST_ALL_RECORDS].reserve(static_cast<std::size_t>(recordCount));
        failedAt = LINE_EVENT_CELL_GRID;
        mapWidth = TheMap != nullptr ? TheMap->Width() : 0;
        mapHeight = TheMap != nullptr ? TheMap->Height() : 0;
        // The grid has one byte per cell. Without a map it is empty, and CellOnMap then rejects
        // every cell.
        CellGrid.assign(static_cast<std::size_t>(mapWidth) * static_cast<std::size_t>(mapHeight), 0);
    } catch (const std::bad_alloc&) {
        REPORT_ERROR(SOURCE_EVENT, failedAt, ERROR_NO_MEMORY);
        ClearLists();
        return false;
    }
    std::size_t at = 0;
    bool blockSeen = false;
    // Records lie one after another in the blob, each Size bytes from its own start, and the walk
    // follows those sizes.
    for (int i = 0; i < recordCount; ++i) {
        unsigned char* record = first + at;
        lists[LIST_ALL_RECORDS].push_back(record);
        // FirstBlockIndex records where the first block lies, so the plate count after FillLists
        // can start there.
        if (!blockSeen && er::Picture(record) == er::kBlockPicture) {
            blockSeen = true;
            FirstBlockIndex = static_cast<std::uint32_t>(i);
        }
        at += er::Size(record);
    }
    PointCount = layout.pointCount;
    // The points follow their 4-byte count in the blob.
    PointList = PointCount != 0 ? first + layout.pointCountOffset + 4 : nullptr;
    if (!MakeRecordLists()) {
        ClearLists();
        return false;
    }
    // 5.-6.
    RefreshEventActivity(false);
    FillLists();
    // Each block at or after FirstBlockIndex covers the plates on its cell, whether or not it is
    // active.
    if (!lists[LIST_ALL_RECORDS].empty())
        for (std::size_t i = FirstBlockIndex; i < lists[LIST_ALL_RECORDS].size(); ++i)
            if (er::Picture(lists[LIST_ALL_RECORDS][i]) == er::kBlockPicture)
                UpdatePlateCounts(er::X(lists[LIST_ALL_RECORDS][i]), er::Y(lists[LIST_ALL_RECORDS][i]), true);
    RebuildEventGrid();
    return true;
}

// Every list is made to its full size, and the traps' state bytes beside
// theirs, before any is filled: filling and play allocate nothing.
bool CEvent::MakeRecordLists()
{
    // Counting first lets each list be made to its exact size.
    std::size_t counts[RECORD_LIST_COUNT] = {};
    for (const unsigned char* record : lists[LIST_ALL_RECORDS])
        for (int list = LIST_OBSTACLES; list < RECORD_LIST_COUNT; ++list)
            counts[list] += InList(list, record) ? 1 : 0;
    for (int list = LIST_OBSTACLES; list < RECORD_LIST_COUNT; ++list)
        if (!MakeFresh(lists[list], counts[list], false, LINE_EVENT_LISTS[list - LIST_OBSTACLES]))
            return false;
    // The trap state vectors are zeroed and sized to match their lists, one entry per trap record.
    return MakeFresh(trapHitA, counts[LIST_TRAPS_A], true, LINE_EVENT_TRAP_STATE_A) &&
           MakeFresh(trapHitB, counts[LIST_TRAPS_B], true, LINE_EVENT_TRAP_STATE_B);
}

void CEvent::FillLists()
{
    for (unsigned char* record : lists[LIST_ALL_RECORDS]) {
        const int kind = er::Kind(record);
        const int trigger = er::Trigger(record);
        const int picture = er::Picture(record);
        for (int list = LIST_OBSTACLES; list < RECORD_LIST_COUNT; ++list)
            if (InList(list, record))
                lists[list].push_back(record);
        // When several records share one of these single-record triggers, the last one in the
        // table is kept.
        if (trigger == kMapStartClass)
            MapStartRecord = record;
        if (trigger == kSwitchFollowClass)
            SwitchFollowRecord = record;
        if (trigger == kPushFollowClass)
            PushFollowRecord = record;
        if (trigger == kSetupClass)
            SetupRecord = record;
        if (InList(LIST_SWITCHES, record)) {
            // switchTotal counts every switch in a group, and switchesOn counts those showing
            // kSwitchOnPicture. Three switches with one on give 1 of 3.
            Saturating(switchTotal[kind - er::kFirstSwitchKind]);
            if (picture == kSwitchOnPicture)
                Saturating(switchesOn[kind - er::kFirstSwitchKind]);
        }
        if (InList(LIST_PLATES, record))
            Saturating(plateTotal[kind - kFirstPlateKind]);
    }
}

void CEvent::RefreshEventActivity(bool recount)
{
    for (unsigned char* record : lists[LIST_ALL_RECORDS]) {
        // The tests run in order: the done bit, then a condition flag still clear, then a done
        // flag already set. The first test that applies decides the outcome.
        bool active = true;
        const int kind = er::Kind(record);
        const int conditionFlag = er::ConditionFlag(record);
        const int doneFlag = er::DoneFlag(record);
        if (er::IsDone(record)) {
            active = false;
        } else if (conditionFlag != 0 && TheGameData->GetGameFlag(conditionFlag) == 0) {
            active = false;
        } else if (doneFlag != 0 && TheGameData->GetGameFlag(doneFlag) != 0) {
            // A set done flag keeps the record active only if its kind has an after-state picture,
            // which it then shows.
            const int after = AfterStatePicture(kind, er::Picture(record));
            active = after >= 0;
            if (active)
                er::Set(record, er::kPicture, after);
        } else if (kind == kLampKind) {
            // A lamp that passes all three tests is set back to picture 48 on each refresh.
            er::Set(record, er::kPicture, 48);
        }
        er::Set(record, er::kActive, active ? 1 : 0);
    }
    // Callers during play pass true so the grid follows the new activity. LoadEventData passes
    // false and rebuilds the grid itself.
    if (recount)
        RebuildEventGrid();
}

bool CEvent::CellOnMap(int x, int y) const
{
    return x >= 0 && y >= 0 && x < mapWidth && y < mapHeight;
}

bool CEvent::RecordAtCell(const unsigned char* record, int x, int y) const
{
    // A record placed off the map stands on no cell.
    return CellOnMap(x, y) && er::X(record) == x && er::Y(record) == y;
}

void CEvent::RebuildEventGrid()
{
    // Only active obstacles placed on the map are counted, and each cell's count stops at 0xFF.
    std::fill(CellGrid.begin(), CellGrid.end(), 0);
    for (const unsigned char* record : lists[LIST_OBSTACLES]) {
        const int x = er::X(record);
        const int y = er::Y(record);
        if (!er::IsActive(record) || !CellOnMap(x, y))
            continue;
        std::uint8_t& count =
            CellGrid[static_cast<std::size_t>(x) * static_cast<std::size_t>(mapHeight) + static_cast<std::size_t>(y)];
        if (count != 0xFF)
            ++count;
    }
}

// n counts from 0 among the records on cell (x, y) in table order, so an n of 1 returns the
// second.
unsigned char* CEvent::FindEventRecordAt(int x, int y, int n) const
{
    int seen = 0;
    for (unsigned char* record : lists[LIST_ALL_RECORDS]) {
        if (!RecordAtCell(record, x, y))
            continue;
        if (seen == n)
            return record;
        ++seen;
    }
    return nullptr;
}

void CEvent::UpdatePlateCounts(int x, int y, bool arriving)
{
    // Only the first plate found on the cell is updated, and its group becomes the last plate
    // group in GroupState.
    for (const unsigned char* record : lists[LIST_PLATES]) {
        if (!RecordAtCell(record, x, y))
            continue;
        const int group = er::Kind(record) - kFirstPlateKind;
        std::uint32_t& covered = platesCovered[group];
        // Leaving a plate never takes its group's count below 0.
        if (arriving)
            Saturating(covered);
        else if (covered != 0)
            --covered;
        GroupState = groupstate::With(GroupState, groupstate::kLastPlateGroup, group);
        return;
    }
}

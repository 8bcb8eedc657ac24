// The field's clock: spike traps rising and falling, arrow tiles turning,
// records that start on a period, the spawner slots; and the number
// puzzle.
#include "core/Parts.h"
#include "core/Random.h"
#include "field/MapCharacter.h"
#include "field/Object.h"
#include "field/event/Event.h"
#include "field/event/EventGroupState.h"
#include "field/event/EventRecord.h"
#include "record/Pipkorn.h"

namespace er = eventrecord;

namespace {

constexpr int kTrapPeriodA = 70;
constexpr int kTrapPeriodB = 40;
constexpr int kArrowPeriod = 60;
constexpr int kSpikesOut = 38;
constexpr int kSpikesIn = 39;
constexpr int kTrapDamage = -1;
constexpr int kArrowUpKind = 15;
constexpr int kPeriods[4] = {18, 32, 50, 85};
constexpr int kPuzzleSolvedFlag = 38;
constexpr int kLastPuzzleStep = 3;
constexpr int kSpawnHoldBit = 1 << 15;

bool PlayerOn(const unsigned char* record)
{
    return er::X(record) == TheMapCharacter->cellX && er::Y(record) == TheMapCharacter->cellY;
}

} // namespace

// Advances fieldFrame, which wraps at kFieldFramePeriod, and runs each gimmick on frames its
// period divides. Returns true as soon as trap damage does, skipping the rest of the tick.
bool CEvent::UpdateFieldGimmicks(bool hurtAllowed)
{
    if (++fieldFrame >= kFieldFramePeriod)
        fieldFrame = 0;
    // 2., 3.
    if (fieldFrame % kTrapPeriodA == 0 && RunTrapCycle(LIST_TRAPS_A, trapHitA, hurtAllowed))
        return true;
    if (fieldFrame % kTrapPeriodB == 0 && RunTrapCycle(LIST_TRAPS_B, trapHitB, hurtAllowed))
        return true;
    if (fieldFrame % kArrowPeriod == 0 && !lists[LIST_ARROWS].empty())
        TurnArrowRecords();
    // Periodic records start at most once per frame, when any of the four periods divides it. At
    // frame 36 only 18 divides, so records with other periods wait.
    if (!lists[LIST_PERIODIC].empty())
        for (int period : kPeriods)
            if (fieldFrame % period == 0) {
                StartPeriodicRecords();
                break;
            }
    if (SpawnerSlotCount() != 0)
        TickSpawnerSlots();
    return false;
}

// marks runs parallel to the list, one entry per record. An inactive record only alternates the
// spike pictures. An active record rises if retracted, hurting a standing player on it when
// hurting is allowed, and retracts if it is out.
bool CEvent::RunTrapCycle(RecordList list, std::vector<std::uint8_t>& marks, bool hurtAllowed)
{
    for (std::size_t i = 0; i < lists[list].size(); ++i) {
        unsigned char* record = lists[list][i];
        const int picture = er::Picture(record);
        if (!er::IsActive(record)) {
            er::Set(record, er::kPicture, picture != kSpikesOut ? kSpikesOut : kSpikesIn);
        } else if (picture != kSpikesOut) {
            marks[i] = 0;
            er::Set(record, er::kPicture, kSpikesOut);
            if (PlayerOn(record) && TheMapCharacter->IsPlayerStanding() && hurtAllowed && marks[i] == 0) {
                marks[i] = 1;
                if (EventDamageParty(kTrapDamage))
                    return true;
            }
        } else {
            er::Set(record, er::kPicture, kSpikesIn);
        }
    }
    return false;
}

bool CEvent::HurtOnTrap(std::vector<std::uint8_t>& marks, RecordList list)
{
    // A player who stays on an out trap is hurt once, while its mark stays set. Stepping off
    // clears the mark, so the next arrival hurts again.
    for (std::size_t i = 0; i < lists[list].size(); ++i) {
        const unsigned char* record = lists[list][i];
        if (!er::IsActive(record))
            continue;
        if (!PlayerOn(record)) {
            marks[i] = 0;
            continue;
        }
        if (er::Picture(record) == kSpikesOut && marks[i] == 0) {
            marks[i] = 1;
            if (EventDamageParty(kTrapDamage))
                return true;
        }
    }
    return false;
}

bool CEvent::CheckTrapOnArrival()
{
    return HurtOnTrap(trapHitA, LIST_TRAPS_A) || HurtOnTrap(trapHitB, LIST_TRAPS_B);
}

void CEvent::TurnArrowRecords()
{
    for (unsigned char* record : lists[LIST_ARROWS]) {
        const int picture = er::Picture(record);
        // Only a record showing an arrow turns: any other picture has no direction to give.
        if (picture < er::kFirstArrowPicture || picture > er::kLastArrowPicture)
            continue;
        // Kind 15 turns forward through the arrow pictures and other kinds turn backward, wrapping
        // at both ends. A standing player on the tile is pushed by the picture's offset from the
        // first arrow.
        int turned = picture + (er::Kind(record) == kArrowUpKind ? 1 : -1);
        if (turned > er::kLastArrowPicture)
            turned = er::kFirstArrowPicture;
        else if (turned < er::kFirstArrowPicture)
            turned = er::kLastArrowPicture;
        er::Set(record, er::kPicture, turned);
        if (PlayerOn(record) && TheMapCharacter->IsPlayerStanding())
            TheMapCharacter->ForcePlayerMove(turned - er::kFirstArrowPicture);
    }
}

void CEvent::StartPeriodicRecords()
{
    // By index: a started record may change what the lists hold.
    for (std::size_t i = 0; i < lists[LIST_PERIODIC].size(); ++i) {
        unsigned char* record = lists[LIST_PERIODIC][i];
        // The record's trigger class, offset from the first periodic class, picks its period.
        const int period = kPeriods[er::Trigger(record) - er::kFirstPeriodicClass];
        if (er::IsActive(record) && fieldFrame % period == 0)
            StartEvent(record, false);
    }
}

void CEvent::AddSpawnerSlot(const std::int32_t* words)
{
    // The slot count is kept in GroupState. When the slots are full, the new slot overwrites the
    // last one and the count stays at kSpawnerSlots.
    int count = SpawnerSlotCount();
    // A fifth slot takes the fourth's place.
    if (count >= kSpawnerSlots)
        count = kSpawnerSlots - 1;
    SpawnerSlot& slot = spawnerSlots[count];
    slot = SpawnerSlot{};
    slot.limit = words[0];
    slot.period = words[1];
    slot.mode = words[2];
    // Only mode 0 builds a point-spawn command, from words 7 to 10 with bit 15 set on the last.
    // TickSpawnerSlots spawns nothing for other modes.
    if (slot.mode == 0) {
        const std::int32_t command[6] = {1, 1, words[7], words[8], words[9], words[10] | kSpawnHoldBit};
        for (int k = 0; k < 6; ++k)
            slot.command[k] = command[k];
    }
    GroupState = groupstate::With(GroupState, groupstate::kSpawnerSlots, count + 1);
}

void CEvent::TickSpawnerSlots()
{
    for (int i = 0; i < SpawnerSlotCount() && i < kSpawnerSlots; ++i) {
        SpawnerSlot& slot = spawnerSlots[i];
        // Each slot counts frames up to its period, then spawns only while fewer symbols exist
        // than its limit. Its frame restarts either way.
        if (++slot.frame < slot.period)
            continue;
        // As the point spawn command runs it: on the objects' own generator, so a place's spawns repeat.
        if (TheObject->SymbolCount() < slot.limit && slot.mode == 0)
            TheObject->SpawnSymbolsAtPoints(slot.command, PointList, static_cast<int>(PointCount), false, true);
        slot.frame = 0;
    }
}

void CEvent::StepSequencePuzzle(int step)
{
    // Progress, kept in GroupState, indexes the sequence from 0 to 3. Step 0 deals three random
    // entries of 1 to 3 and a fixed last entry of 3. A wrong step returns progress to 0 and a
    // right one advances it; a right step at the end sets the solved flag and leaves progress at
    // 3.
    const int progress = PuzzleProgress() & kLastPuzzleStep;
    int next = progress;
    if (step == 0) {
        next = 0;
        for (int i = 0; i < kLastPuzzleStep; ++i)
            sequence[i] = static_cast<std::int8_t>(GameRandom() * 3 / 32768 + 1);
        sequence[kLastPuzzleStep] = kLastPuzzleStep;
    } else if (step != sequence[progress]) {
        next = 0;
    } else if (progress < kLastPuzzleStep) {
        next = progress + 1;
    } else {
        TheGameData->SetGameFlag(kPuzzleSolvedFlag, 1);
    }
    GroupState = groupstate::With(GroupState, groupstate::kPuzzleProgress, next);
}

int CEvent::GetSequenceHint() const
{
    // An expected value of 1 maps to 0, 2 maps to 2, and anything else maps to 3.
    switch (sequence[PuzzleProgress() & 3]) {
    case 1:
        return 0;
    case 2:
        return 2;
    default:
        return 3;
    }
}

void CEvent::CmdSequenceStep()
{
    // The puzzle steps, with word 1, only when word 0 is 0. The script moves on either way.
    if (Args[0] == 0)
        StepSequencePuzzle(Args[1]);
    NextEventCommand(true);
}

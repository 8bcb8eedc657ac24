// Floor switches: what stepping on one does to its picture, its group's
// count and, for a one-shot switch, its flag.
#include "core/Parts.h"
#include "field/event/Event.h"
#include "field/event/EventGroupState.h"
#include "field/event/EventRecord.h"
#include "media/PlaySE.h"
#include "record/Pipkorn.h"

namespace er = eventrecord;

namespace {
constexpr int kSwitchPressSound = 19;
constexpr int kOneShotReleaseSound = 20;

struct SwitchReaction {
    int picture, sound, newPicture, countChange;
    bool setsDoneFlag;
};

// Each picture matches one reaction: 35 and 36 toggle each other, as do 52 and 53; a press adds 1
// to the count, a release takes 1, and only releasing 53 sets the done flag.
constexpr SwitchReaction kReactions[] = {
    {35, kSwitchPressSound, 36, 1, false},
    {36, kSwitchPressSound, 35, -1, false},
    {52, kSwitchPressSound, 53, 1, false},
    {53, kOneShotReleaseSound, 52, -1, true},
};

} // namespace

void CEvent::StepOnSwitch(unsigned char* record)
{
    const int picture = er::Picture(record);
    for (const SwitchReaction& r : kReactions) {
        if (r.picture != picture)
            continue;
        ThePlaySE->PlaySoundEffect(r.sound);
        er::Set(record, er::kPicture, r.newPicture);
        // Kinds from kFirstSwitchKind map to groups 0 to kGroupCount − 1; any other kind changes
        // its picture but no count.
        const int group = er::Kind(record) - er::kFirstSwitchKind;
        if (group >= 0 && group < kGroupCount) {
            std::uint32_t& on = switchesOn[group];
            // The count saturates at both ends instead of wrapping.
            if (r.countChange > 0 && on != 0xFFFFFFFFu)
                ++on;
            else if (r.countChange < 0 && on != 0)
                --on;
            GroupState = groupstate::With(GroupState, groupstate::kLastSwitchGroup, group);
        }
        if (r.setsDoneFlag) {
            TheGameData->SetGameFlag(er::DoneFlag(record), 1);
            RefreshEventActivity(true);
        }
        return;
    }
}

void CEvent::OperateSwitchAt(int x, int y)
{
    // Only the first active switch on the cell is operated, and the follow record is started only
    // after one was.
    for (unsigned char* record : lists[LIST_SWITCHES]) {
        if (!er::IsActive(record) || !RecordAtCell(record, x, y))
            continue;
        StepOnSwitch(record);
        if (SwitchFollowRecord != nullptr && er::IsActive(SwitchFollowRecord))
            StartEvent(SwitchFollowRecord, true);
        return;
    }
}

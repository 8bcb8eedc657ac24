// Commands on flags, the running record and the flow of the script.
#include "core/Parts.h"
#include "field/DrawSortObject.h"
#include "field/Map.h"
#include "field/MapCharacter.h"
#include "field/event/Event.h"
#include "field/event/EventRecord.h"
#include "media/PlaySE.h"
#include "record/Pipkorn.h"

namespace er = eventrecord;

namespace {

constexpr int kSwitchSound = 11;

} // namespace

// Args[1] names the flag and Args[0] chooses the value to store in it.
void CEvent::CmdSetFlag()
{
    const int flag = Args[1];
    // With EVENT_FLAG_TOGGLE in Args[0], the stored value is 1 when the flag reads 0 and 0
    // otherwise. Any other Args[0] is reduced to 0 or 1, so an Args[0] of 5 stores 1.
    const std::uint8_t value =
        Args[0] == EVENT_FLAG_TOGGLE ? TheGameData->GetGameFlag(flag) == 0 : static_cast<std::uint8_t>(Args[0] != 0);
    TheGameData->SetGameFlag(flag, value);
    // Records whose condition or done flags name this flag may change state. Activity and the
    // obstacle grid are therefore refreshed before the script moves on.
    RefreshEventActivity(true);
    NextEventCommand(true);
}

void CEvent::CmdIfJump()
{
    const bool outcome = TestIfJumpCondition(Args[1], Args[2]);
    // The low bit of Args[0] chooses which outcome jumps. With bit 0 set, the jump to label
    // Args[3] happens when the condition holds; with it clear, it happens when the condition
    // fails.
    if (outcome == ((Args[0] & 1) != 0))
        JumpToEventLabel(Args[3]);
    else
        NextEventCommand(true);
}

void CEvent::CmdDisableEvent()
{
    // The done bit keeps RefreshEventActivity from making the record active again, whatever its
    // flags say.
    er::Set(CurrentRecord, er::kDone, 1);
    er::Set(CurrentRecord, er::kActive, 0);
    NextEventCommand(true);
}

void CEvent::CmdSetPicture()
{
    er::Set(CurrentRecord, er::kPicture, Args[0]);
    NextEventCommand(true);
}

void CEvent::CmdSwitchOn()
{
    const int flag = Args[0];
    // Flag 0 means none. A switch that is already on plays no sound and changes nothing, so the
    // command can be repeated without effect.
    if (flag != 0 && TheGameData->GetGameFlag(flag) == 0) {
        ThePlaySE->PlaySoundEffect(kSwitchSound);
        TheGameData->SetGameFlag(flag, 1);
        RefreshEventActivity(true);
    }
    NextEventCommand(true);
}

void CEvent::CmdToggleSwitch()
{
    ThePlaySE->PlaySoundEffect(kSwitchSound);
    // Unlike CmdSwitchOn, the sound plays every time and flag 0 is not skipped.
    TheGameData->SetGameFlag(Args[0], TheGameData->GetGameFlag(Args[0]) == 0);
    RefreshEventActivity(true);
    NextEventCommand(true);
}

void CEvent::CmdEndIf()
{
    if (TestEventEndCondition(Args))
        EndEvent(true);
    else
        NextEventCommand(true);
}

void CEvent::CmdSetFlagIf()
{
    SetFlagIfCondition(Args);
    NextEventCommand(true);
}

void CEvent::CmdSetListFlag()
{
    TheGameData->SetItemOwnedFlag(Args[0]);
    NextEventCommand(true);
}

void CEvent::CmdSetGameWord()
{
    TheGameData->eventWord = Args[0];
    NextEventCommand(true);
}

void CEvent::CmdSetTransfer()
{
    // An Args[0] of 0 cancels a pending transfer. Otherwise the player's current cell and facing,
    // masked to the four directions, are passed on.
    if (Args[0] == 0)
        TheGameData->ClearMapTransfer();
    else
        TheGameData->RequestMapTransfer(TheMapCharacter->cellX, TheMapCharacter->cellY, TheMapCharacter->facing & 3);
    NextEventCommand(true);
}

void CEvent::CmdCallEvent()
{
    // The lookup runs before EndEvent. Args[2] picks the n-th record standing on cell (Args[0],
    // Args[1]), counted from 0; when there is none, the event simply ends.
    unsigned char* found = FindEventRecordAt(Args[0], Args[1], Args[2]);
    EndEvent(true);
    if (found == nullptr)
        return;
    // The called record runs on in this frame's loop, within its budget, so
    // records that call each other cannot nest without end.
    BeginEvent(found, true);
    chainNext = true;
}

void CEvent::CmdFixView()
{
    TheMap->SetMapLooping(Args[0] != 0);
    NextEventCommand(true);
}

void CEvent::CmdRefreshSort()
{
    TheDrawSortObject->MakeMapSortList();
    NextEventCommand(true);
}

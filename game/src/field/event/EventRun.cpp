// The run loop: decoding the command at the script position, its start
// action, its per-frame action, stepping on and jumping to labels.
#include "core/Parts.h"
#include "core/SceneState.h"
#include "field/MapCharacter.h"
#include "field/event/Event.h"
#include "field/event/EventRecord.h"

namespace er = eventrecord;

namespace {

// Commands that take the player's control clear the balloon over the player.
bool ClearsBalloon(int opcode)
{
    // A linear scan of the fixed opcode list; any opcode not in it gives false, including a
    // negative one or one past the table.
    static constexpr int kOpcodes[] = {0, 1, 3, 4, 5, 12, 13, 15, 19, 20, 24, 25, 26, 27, 35, 38, 39, 49, 51};
    for (int op : kOpcodes)
        if (op == opcode)
            return true;
    return false;
}

} // namespace

// CurrentRecord must be set. The end is the record's start plus its stored size. A position at or
// past that end gives 0 rather than a wrapped size, so the decoders and the label search stop
// there.
std::size_t CEvent::BytesLeftInRecord(const unsigned char* at) const
{
    const unsigned char* end = CurrentRecord + er::Size(CurrentRecord);
    return at < end ? static_cast<std::size_t>(end - at) : 0;
}

void CEvent::UpdateEvent()
{
    // The field waits on no event that is not there.
    if (CurrentRecord == nullptr && MapSceneState == MAP_SCENE_EVENT) {
        MapSceneState = MAP_SCENE_WALK;
        return;
    }
    // The budget caps how many commands can chain in one frame. A long run of labels or no-ops
    // therefore cannot hold the frame, and whatever is left resumes on the next call.
    for (int budget = kCommandsPerFrame; budget > 0; --budget) {
        if (CurrentRecord == nullptr)
            return;
        // Cleared before each command, so only a step taken during this pass lets the loop go on
        // to the next command.
        chainNext = false;
        // The command at ScriptPos is decoded and started only while Opcode is -1; otherwise only
        // its per-frame action runs again. When a start returns false, chainNext tells apart a
        // start that stepped on by itself (keep going) from one that stopped the run.
        if (Opcode == -1 && !ExecuteEventCommand(true)) {
            if (chainNext)
                continue;
            return;
        }
        // The start can leave no current record, so this is checked again before any per-frame
        // action runs.
        if (CurrentRecord == nullptr)
            return;
        RunCommandFrame();
        // A command that did not step on this pass stays current and runs its per-frame action
        // again next frame.
        if (!chainNext)
            return;
    }
}

void CEvent::NextEventCommand(bool run)
{
    // The previous opcode and position are saved only when running, before ScriptPos moves.
    if (run) {
        PrevOpcode = Opcode;
        PrevScriptPos = ScriptPos;
    }
    // Length is counted in 2-byte units. For example, a command whose word count comes to 3 and
    // that has no text is 2 + 2*3 = 8 units, which moves ScriptPos 16 bytes.
    const int length = GetEventCommandLength(ScriptPos, Opcode);
    // EventCommandUnits gives -1 only for an opcode outside the table. No next command can be
    // found, so the event ends.
    if (length < 0) {
        EndEvent(true);
        return;
    }
    ScriptPos += 2 * length;
    if (run) {
        ClearCommandState();
        chainNext = true;
    }
}

int CEvent::GetEventCommandLength(const unsigned char* scriptPos, int opcode) const
{
    // Uses messageTextUnits from the last decode, so it measures a message or choice correctly
    // only for the command ExecuteEventCommand loaded last.
    return EventCommandUnits(scriptPos, opcode, messageTextUnits);
}

void CEvent::JumpToEventLabel(int label)
{
    PrevOpcode = Opcode;
    PrevScriptPos = ScriptPos;
    // The search always starts from the top of the script. With duplicate labels the first one
    // wins, and backward and forward jumps are found alike.
    ScriptPos = er::Script(CurrentRecord);
    for (std::size_t left = BytesLeftInRecord(ScriptPos); left > 0; left = BytesLeftInRecord(ScriptPos)) {
        ClearCommandState();
        DecodedCommand command;
        // A command that does not decode whole stops the search; the event then ends, just as it
        // does when no label matches.
        if (DecodeEventCommand(ScriptPos, left, command) != DecodeFault::None)
            break;
        if (command.opcode == OP_LABEL && command.args[0] == label) {
            chainNext = true; // the label steps on at once
            return;
        }
        ScriptPos += 2 * command.length;
    }
    // Reached when no label carries the wanted number, or when the scan hit a bad command or the
    // record's end.
    EndEvent(true);
}

bool CEvent::ExecuteEventCommand(bool start)
{
    DecodedCommand command;
    // A command that crosses the record's end or has a refused count ends the event. False then
    // tells UpdateEvent that nothing started.
    if (DecodeEventCommand(ScriptPos, BytesLeftInRecord(ScriptPos), command) != DecodeFault::None) {
        EndEvent(true);
        return false;
    }
    Opcode = command.opcode;
    for (int k = 0; k < EVENT_ARG_COUNT; ++k)
        Args[k] = command.args[k];
    // textOffset counts units, hence the doubling. For a message with 2 words the text starts at 2
    // + 4 = 6 units, 12 bytes in. An offset of 0 occurs only for commands without text.
    MessageTextPos = command.textOffset != 0 ? ScriptPos + 2 * command.textOffset : nullptr;
    messageTextUnits = command.textLength;
    // With start false only the command's fields are loaded; neither the balloon nor the start
    // action is touched.
    if (!start)
        return true;
    if (TheMapCharacter != nullptr && ClearsBalloon(Opcode))
        TheMapCharacter->ClearBalloonState();
    return StartCommand();
}

bool CEvent::StartCommand()
{
    // Opcodes without a start action return true, so their per-frame action runs in the same pass.
    // A false from a start action skips that pass's frame.
    switch (Opcode) {
    case OP_MESSAGE:
    case OP_MESSAGE_ARG:
        return StartMessageCommand();
    case OP_GET_ITEM:
        return StartGetItem();
    case OP_BATTLE:
        return StartBattle();
    case OP_CHANGE_BGM:
        return StartChangeBgm();
    case OP_FADE_PLAYER:
        return StartFadePlayer();
    case OP_LOSE_ITEM:
        return StartLoseItem();
    case OP_CHOICE:
    case OP_FLOOR_CHOICE:
        return StartChoice();
    case OP_SHOP:
        return StartShop();
    case OP_CHANGE_MAP:
        return StartChangeMap();
    case OP_NEXT_MAP:
        return StartNextMap();
    case OP_STAIRS:
        return StartStairs();
    case OP_SCREEN_EFFECT:
        return StartScreenEffectCommand();
    case OP_WARP:
        return StartWarp();
    case OP_WARP_FLAG:
        return StartWarpFlag();
    default:
        return true;
    }
}

void CEvent::RunCommandFrame()
{
    // Runs on every frame the command is current. CmdNext steps on through NextEventCommand(true),
    // which sets chainNext so UpdateEvent runs the next command in the same frame. Several opcodes
    // share one handler, such as the item gain and loss sharing the message update.
    switch (Opcode) {
    case OP_MESSAGE:     // CmdMessage
    case OP_MESSAGE_ARG: // CmdMessageArg
    case OP_GET_ITEM:
    case OP_LOSE_ITEM:
        return UpdateMessage();
    case OP_CHOICE:       // CmdChoice
    case OP_FLOOR_CHOICE: // CmdFloorChoice
        return UpdateChoice();
    case OP_BATTLE:
        return CmdBattle();
    case OP_SHOP:
        return CmdShop();
    case OP_CHANGE_MAP:
    case OP_NEXT_MAP:
    case OP_STAIRS:
    case OP_WARP:
    case OP_WARP_FLAG:
        return CmdMapChange();
    case OP_SET_FLAG:
        return CmdSetFlag();
    case OP_IF_JUMP:
        return CmdIfJump();
    case OP_DISABLE_EVENT:
        return CmdDisableEvent();
    case OP_DAMAGE_PARTY:
        return CmdDamageParty();
    case OP_SET_PICTURE:
        return CmdSetPicture();
    case OP_CHANGE_BGM: // CmdChangeBGM
        return CmdChangeBgm();
    case OP_PLAY_SE: // CmdPlaySE
        return CmdPlaySe();
    case OP_LAUNCH_OBJECT:
        return CmdLaunchObject(Args[0]);
    case OP_WAIT:
        return CmdWait();
    case OP_GOTO: // CmdGoto
        // JumpToEventLabel sets chainNext only when the label is found; otherwise it ends the
        // event.
        return JumpToEventLabel(Args[0]);
    case OP_RECOVER_PARTY:
        return CmdRecoverParty();
    case OP_SET_LIST_FLAG:
        return CmdSetListFlag();
    case OP_FADE_PLAYER:
        return CmdFadePlayer();
    case OP_SET_TRANSFER:
        return CmdSetTransfer();
    case OP_SWITCH_ON:
        return CmdSwitchOn();
    case OP_SPAWN_SYMBOL:
        return CmdSpawnSymbol();
    case OP_SPAWN_IN_AREA:   // CmdSpawnSymbolsInArea
    case OP_SPAWN_AT_POINTS: // CmdSpawnSymbolsAtPoints
    case OP_SPAWN_CR:        // CmdSpawnSymbolsCr
    case OP_SPAWN_WW:        // CmdSpawnSymbolsWw
    case OP_SPAWN_EITHER:    // CmdSpawnSymbolsEither
        return CmdSpawnSymbols();
    case OP_SEQUENCE_STEP:
        return CmdSequenceStep();
    case OP_LAUNCH_OBJECT_IF:
        return CmdLaunchObjectIf();
    case OP_REFRESH_SORT:
        return CmdRefreshSort();
    case OP_TOGGLE_SWITCH:
        return CmdToggleSwitch();
    case OP_ADD_ITEMS:
        return CmdAddItems();
    case OP_END_IF:
        return CmdEndIf();
    case OP_SET_GAME_WORD:
        return CmdSetGameWord();
    case OP_CALL_EVENT:
        return CmdCallEvent();
    case OP_SET_FLAG_IF:
        return CmdSetFlagIf();
    case OP_FIX_VIEW:
        return CmdFixView();
    case OP_REMOVE_ITEM:
        return CmdRemoveItem();
    case OP_LABEL: // CmdLabel
    case OP_LC:    // CmdLc
    case OP_NOP:   // CmdNop
        return CmdNext();
    default:
        // CmdEnd (opcodes past the table decode as it), the two commands
        // with no per-frame action (17 CmdCa and 25 CmdLt) and the slot
        // command that runs only at map set-up (49 CmdAddEventSlot) end the
        // event when it reaches them.
        return CmdStop();
    }
}

void CEvent::CmdNext()
{
    NextEventCommand(true);
}

void CEvent::CmdStop()
{
    EndEvent(true);
}

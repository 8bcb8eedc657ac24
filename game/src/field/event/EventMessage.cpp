// The message window: preparing a text (macros, measuring, where the page
// marker goes), typing it out behind a soft wipe, waiting for the confirm
// button, and the texts of the item commands.
#include <algorithm>
#include <string>

#include "core/CursorBob.h"
#include "core/GameConstants.h"
#include "core/MoneyUnit.h"
#include "core/Parts.h"
#include "core/ReportLines.h"
#include "core/ReportSources.h"
#include "core/WindowButtons.h"
#include "core/ZephGlobals.h"
#include "field/FieldServices.h"
#include "field/event/Event.h"
#include "field/event/EventGifts.h"
#include "field/event/TextMacro.h"
#include "media/PlaySE.h"
#include "record/Pipkorn.h"

namespace {

// Amount added to revealCounter per update, indexed by the text speed option. Options above 2 use
// entry 2.
constexpr int kTextSpeedTable[3] = {2560, 12, 6};
constexpr int kRevealMargin = 128;
constexpr float kMarkerGap = 6.0f;
constexpr int kSkipButton = 3;
constexpr int kGiftSound = 12;
constexpr int kItemTextLimit = 32;

int TextSpeed()
{
    // Without game data the middle entry is used.
    const int option = TheGameData != nullptr ? TheGameData->textSpeed : 1;
    return kTextSpeedTable[std::min(option, 2)];
}

// Opcodes whose window follows the message. When the next command is one of these, the message
// moves on as soon as typing ends instead of waiting for confirm.
bool TakesOverMessage(int opcode)
{
    return opcode == OP_CHOICE || opcode == OP_SHOP || opcode == OP_FLOOR_CHOICE;
}

} // namespace

void CEvent::StartMessage(const char16_t* text, int length, int indent, bool itemText)
{
    sourceLength = length;
    // sourceLength keeps the script's length, while expandedLength is the length FillMessageText
    // writes into MessageText.
    expandedLength = FillMessageText(std::u16string_view(text, static_cast<std::size_t>(length)), MessageText);
    textX = BOTTOM_TEXT_X + static_cast<float>(indent);
    // OP_MESSAGE_ARG keeps the colour that StartMessageCommand took from Args[0]; every other text
    // starts at 0xFFFFFFFF.
    if (Opcode != OP_MESSAGE_ARG)
        textColour = 0xFFFFFFFFu;
    phase = 0;
    // Starting one step below zero makes the first update bring the counter to exactly 0, so
    // typing begins from nothing.
    revealCounter = -TextSpeed();
    markerCounter = 0;
    typedOnce = 0;
    // 3., 4.
    float pen[2] = {0.0f, 0.0f};
    int advance = 0;
    if (ZephTextTexture != nullptr) {
        // The returned advance sets how far the wipe must travel, and pen is read afterwards to
        // place the page marker. A result of -1 is reported as a texture failure and thrown.
        advance = ZephTextTexture->MeasureString(MessageText, expandedLength, pen, BOTTOM_TEXT_LINE_ADVANCE,
                                                 BOTTOM_TEXT_WIDTH);
        if (advance == -1) {
            REPORT_ERROR(SOURCE_EVENT, LINE_EVENT_MESSAGE_MEASURE, ERROR_TEXTURE_LOAD);
            throw 0;
        }
    }
    // The wipe runs kRevealMargin past the measured advance; an advance of 400 gives a total of
    // 528.
    revealTotal = advance + kRevealMargin;
    // The wipe passes over the icon first.
    if (itemText && indent != 0) {
        // Pulling the counter back by the indent delays the visible text by the icon's width. The
        // pen moves by the same amount, so the marker lands after the indented text.
        revealCounter -= indent;
        pen[0] += static_cast<float>(indent);
    }
    // If the marker sprite and its gap would pass BOTTOM_TEXT_WIDTH, the marker moves to the start
    // of the next line.
    if (pen[0] + kMarkerGap + kSpriteSize > BOTTOM_TEXT_WIDTH) {
        pen[0] = 0.0f;
        pen[1] += BOTTOM_TEXT_LINE_ADVANCE;
    }
    // The gap is added only when the marker follows text on its own line.
    markerX = BOTTOM_TEXT_X + pen[0] + (pen[0] != 0.0f ? kMarkerGap : 0.0f);
    markerY = BOTTOM_TEXT_Y + pen[1] + 1.0f;
    markerBob = 0.0f;
    // A choice or shop right after the message keeps it on screen.
    handOver = 0;
    if (!itemText) {
        // A failed length or decode leaves handOver at 0, so the message waits for confirm as
        // usual.
        const int commandLength = GetEventCommandLength(ScriptPos, Opcode);
        if (commandLength < 0)
            return;
        // The command length is counted in two-byte units, hence the factor of 2.
        const unsigned char* following = ScriptPos + 2 * commandLength;
        DecodedCommand next;
        if (DecodeEventCommand(following, BytesLeftInRecord(following), next) != DecodeFault::None)
            return;
        handOver = TakesOverMessage(next.opcode) ? 1 : 0;
    }
    // Text speed 0 shows the whole text from the start.
    if (TheGameData != nullptr && TheGameData->textSpeed == 0)
        revealCounter = revealTotal;
}

bool CEvent::StartMessageCommand()
{
    std::u16string text;
    text.reserve(static_cast<std::size_t>(messageTextUnits));
    for (int i = 0; i < messageTextUnits; ++i)
        text += static_cast<char16_t>(MessageTextPos[2 * i] | MessageTextPos[2 * i + 1] << 8);
    iconCategory = -1;
    textColour = Opcode == OP_MESSAGE_ARG ? static_cast<std::uint32_t>(Args[0]) : 0xFFFFFFFFu;
    StartMessage(text.data(), static_cast<int>(text.size()), 0, false);
    return true;
}

void CEvent::UpdateMessage()
{
    // Phase 0 types the text, and holding the skip button jumps to the end. Once the text is fully
    // shown, one more update passes before it hands over or enters phase 1. typedOnce makes an
    // instant text stay on screen for that update too.
    if (phase == 0) {
        if (ZephKeyInput != nullptr && ZephKeyInput->IsButtonHold(kSkipButton))
            revealCounter = revealTotal;
        if (revealCounter < revealTotal) {
            revealCounter += TextSpeed();
            typedOnce = 1;
        } else if (!typedOnce) {
            typedOnce = 1;
        } else if (handOver) {
            NextEventCommand(true);
        } else {
            phase = 1;
            markerBob = 0.0f;
        }
        return;
    }
    // Phase 1 waits for the confirm button while the page marker bobs.
    if (ZephKeyInput != nullptr && ZephKeyInput->IsButtonPush(CONFIRM_BUTTON)) {
        ThePlaySE->PlaySoundEffect(SE_CONFIRM);
        NextEventCommand(true);
        return;
    }
    StepCursorBob(markerCounter, markerBob);
}

// ----------------------------------------------------------------------------
// Item texts

void CEvent::StartItemMessage(int category, const char16_t* outcome, int amount)
{
    const bool money = category == ITEM_CATEGORY_MONEY;
    std::u16string text;
    if (money) {
        // Money shows its amount in decimal followed by MONEY_UNIT. Other gifts show the name
        // stored in giftName by GiveEventItem or StartLoseItem.
        for (char c : std::to_string(amount))
            text += static_cast<char16_t>(c);
        text += MONEY_UNIT;
    } else {
        text = giftName;
    }
    text += outcome;
    // A text that does not fit the item message leaves it empty.
    if (static_cast<int>(text.size()) > kItemTextLimit)
        text.clear();
    // ItemMessage is terminated right after the copied units, which number at most kItemTextLimit.
    std::copy(text.begin(), text.end(), ItemMessage);
    ItemMessage[text.size()] = 0;
    // Money has no icon and no indent. Items are indented by BOTTOM_TEXT_ITEM_INDENT for the icon
    // of their category.
    iconCategory = money ? -1 : category;
    StartMessage(ItemMessage, static_cast<int>(text.size()), money ? 0 : BOTTOM_TEXT_ITEM_INDENT, true);
}

bool CEvent::StartGetItem()
{
    const int category = Args[0];
    const int id = Args[1];
    const int onceFlag = Args[2];
    // Given once already, or nothing that can be given: no message.
    if ((onceFlag != 0 && TheGameData->GetGameFlag(onceFlag) != 0) || !IsEventItemValid(category, id)) {
        NextEventCommand(true);
        return false;
    }
    // Clearing first means a gift that sets no name shows none from an earlier gift.
    giftName.clear();
    // Mode 0 is not kMoneyModeUpToCap, so money is given only when the whole amount fits.
    const bool obtained = GiveEventItem(category, id, true, 0);
    if (obtained)
        ThePlaySE->PlaySoundEffect(kGiftSound);
    // The once-flag is set only on success, so a gift refused for a full count can be had later.
    if (obtained && onceFlag != 0) {
        TheGameData->SetGameFlag(onceFlag, 1);
        RefreshEventActivity(true);
    }
    StartItemMessage(category, obtained ? u"を手に入れた" : u"はもう持てない", id);
    return true;
}

bool CEvent::StartLoseItem()
{
    const int category = Args[0];
    // A result of -1 means nothing was removed, and the command passes without a message.
    // Otherwise the returned count is passed as the amount, which only money texts show.
    const int removed = TheGameData->RemoveItem(category, Args[1], 1);
    if (removed == -1) {
        NextEventCommand(true);
        return false;
    }
    giftName = EventItemName(category, Args[1]);
    StartItemMessage(category, u"を失った", removed);
    return true;
}

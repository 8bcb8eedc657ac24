// The description window along the bottom of the battle screen: what the
// item, magic, skill or ailment under the cursor does, with its icon, name
// and figures.
#include "battle/BattleMenu.h"
#include "battle/BattleMenuTables.h"
#include "core/Parts.h"
#include "core/StatusEffectNames.h"
#include "media/FixedWindowSet.h"
#include "menu/MenuServices.h"
#include "party/PartyServices.h"

namespace {

// Every description text is drawn at the menu's back depth.
constexpr float kDepth = BATTLE_MENU_DEPTH_BACK;
constexpr float kDescriptionTextLeft = 128.0f;
constexpr float kNameX = 147.0f;
// The three lines stand one pitch apart: 394, 415 and 436 differ by 21.
constexpr float kFirstLineY = 394.0f;
constexpr float kSecondLineY = 415.0f;
constexpr float kThirdLineY = 436.0f;
constexpr float kLinePitch = 21.0f;
// These match the 16 px text object's full and half advances, 16 and 8.
constexpr float kFullWidth = 16.0f;
constexpr float kHalfWidth = 8.0f;
constexpr float kWholeWidth = 384.0f;
// This is the whole width less one full width, for the text that follows a coloured first
// character.
constexpr float kAfterPrefixWidth = 368.0f;
constexpr float kMagicInfoX = 152.0f;
constexpr float kSkillCostX = 148.0f;
constexpr float kAilmentTimeX = 192.0f;
// These bounds are passed as the text lengths of the description, skill cost, ailment name and
// ailment text draws.
constexpr int kDescriptionBound = 17;
constexpr int kSkillCostBound = 11;
constexpr int kAilmentNameBound = 2;
constexpr int kAilmentTextBound = 24;

// The colour words that colour an item description's first character: every
// kind's word but black's.
std::uint32_t PrefixColour(char16_t first)
{
    // 0 means the first character is drawn uncoloured with the rest. The table's last word returns
    // 0 before ColourWordColour is asked.
    return first == battlemenu::ColourWordTable[battlemenu::COLOUR_WORD_COUNT - 1].word
               ? 0
               : battlemenu::ColourWordColour(first);
}

// The battle's own use-time text: only the digits and the seconds sign,
// since the description's first line already holds the label. (The field
// menu's text carries the label in front.)
constexpr int kSecondsTextChars = MENU_NUMBER_CHARS + 1;

// 15 becomes the digits "15", the seconds sign and a terminating NUL; the length returned, 3,
// leaves out the NUL.
int FormatSeconds(int seconds, char16_t* out)
{
    const int digits = FormatNumber(seconds, out);
    out[digits] = u'秒';
    out[digits + 1] = 0;
    return digits + 1;
}

void DrawDescriptionFrame()
{
    TheFixedWindowSet->DrawCursorFrame(BATTLE_FRAME_DESCRIPTION, BATTLE_WINDOW_ACTIVE);
}

} // namespace

void CBattleMenu::DrawItemDescription(int item)
{
    DrawDescriptionFrame();
    MenuItemRow row;
    // An item whose row cannot be read leaves the frame empty.
    if (!ReadMenuItemRow(item, row))
        return;
    DrawMenuIcon(BATTLE_ICON_ITEM);
    if (!DrawBattleMenuText(kNameX, kFirstLineY, kDepth, BATTLE_TEXT_BLACK, row.name, row.nameLength, __LINE__))
        return;
    // An empty text has no first character, so it gets no prefix.
    const std::uint32_t prefix = row.textLength > 0 ? PrefixColour(row.text[0]) : 0;
    if (prefix != 0) {
        // The coloured character stands alone at the left. The rest starts one full width further
        // right and wraps at 368 instead of 384.
        if (!DrawBattleMenuText(kDescriptionTextLeft, kSecondLineY, kDepth, prefix, row.text, 1, __LINE__) ||
            !DrawBattleMenuText(kDescriptionTextLeft + kFullWidth, kSecondLineY, kDepth, BATTLE_TEXT_BLACK,
                                row.text + 1, row.textLength - 1, __LINE__, kLinePitch, kAfterPrefixWidth))
            return;
    } else if (!DrawBattleMenuText(kDescriptionTextLeft, kSecondLineY, kDepth, BATTLE_TEXT_BLACK, row.text,
                                   row.textLength, __LINE__, kLinePitch, kWholeWidth)) {
        return;
    }
    if (row.useSeconds == 0)
        return;
    // The use time follows the description's characters on its first line.
    MenuTextOrigin& at = TextPos[BATTLE_TEXT_DURATION];
    // The x skips the prefix's full width, then `placeA` full widths and `placeB` half widths. For
    // 3 and 2 that is 128 + 16 + 48 + 16 = 208; y and z stay as stored in TextPos.
    at.x = kDescriptionTextLeft + kFullWidth + kFullWidth * static_cast<float>(row.placeA) +
           kHalfWidth * static_cast<float>(row.placeB);
    char16_t seconds[kSecondsTextChars];
    const int length = FormatSeconds(row.useSeconds, seconds);
    DrawBattleMenuText(at.x, at.y, at.z, BATTLE_TEXT_BLACK, seconds, length, __LINE__);
}

// An index outside the table leaves only the frame. SetMagicInfoText must run before the draws,
// since they read TheMapMenu's info text. The chained draws stop at the first one that fails.
void CBattleMenu::DrawMagicDescription(int magic)
{
    DrawDescriptionFrame();
    if (magic < 0 || magic >= battlemenu::MAGIC_NAME_COUNT)
        return;
    const battlemenu::MagicName& entry = battlemenu::MagicNameTable[magic];
    const battlemenu::ColourWord& kind = battlemenu::ColourWordTable[entry.kind];
    DrawMenuIcon(BATTLE_ICON_MAGIC);
    TheMapMenu->SetMagicInfoText(magic);
    DrawBattleMenuText(kNameX, kFirstLineY, kDepth, BATTLE_TEXT_BLACK, entry.name, MenuTextLength(entry.name),
                       __LINE__) &&
        DrawBattleMenuText(kDescriptionTextLeft, kSecondLineY, kDepth, kind.colour, &kind.word, 1, __LINE__) &&
        DrawBattleMenuText(kMagicInfoX, kSecondLineY, kDepth, BATTLE_TEXT_BLACK, TheMapMenu->magicInfoText,
                           TheMapMenu->magicInfoLength, __LINE__) &&
        DrawBattleMenuText(kDescriptionTextLeft, kThirdLineY, kDepth, BATTLE_TEXT_BLACK, entry.description,
                           kDescriptionBound, __LINE__, kLinePitch, kWholeWidth);
}

// `member` picks both the row of the skill table and the icon, counted from the first skill icon.
void CBattleMenu::DrawSkillDescription(int member, int skill)
{
    DrawDescriptionFrame();
    if (member < 0 || member >= battlemenu::SKILL_MEMBER_COUNT || skill < 0 || skill >= battlemenu::SKILLS_PER_MEMBER)
        return;
    const battlemenu::SkillName& entry = battlemenu::SkillNameTable[member][skill];
    DrawMenuIcon(BATTLE_ICON_SKILL_FIRST + member);
    DrawBattleMenuText(kNameX, kFirstLineY, kDepth, BATTLE_TEXT_BLACK, entry.name, BATTLE_SKILL_NAME_BOUND, __LINE__) &&
        DrawBattleMenuText(kDescriptionTextLeft, kSecondLineY, kDepth, BATTLE_TEXT_BLACK, u"SP", 2, __LINE__) &&
        DrawBattleMenuText(kSkillCostX, kSecondLineY, kDepth, BATTLE_TEXT_BLACK, entry.cost, kSkillCostBound,
                           __LINE__) &&
        DrawBattleMenuText(kDescriptionTextLeft, kThirdLineY, kDepth, BATTLE_TEXT_BLACK, entry.description,
                           kDescriptionBound, __LINE__, kLinePitch);
}

// The effect index is the ailment shifted by FIRST_AILMENT_EFFECT. Names are looked up by effect
// and descriptions by ailment. The seconds sign follows the digits at 192 plus 8 per digit, so two
// digits put it at 208.
void CBattleMenu::DrawAilmentDescription(int ailment)
{
    DrawDescriptionFrame();
    if (ailment < 0 || ailment >= AILMENT_COUNT)
        return;
    const int effect = ailment + FIRST_AILMENT_EFFECT;
    DrawPartyIcon(effect, kDescriptionTextLeft, kFirstLineY, kDepth);
    const MenuNumberText& seconds = TheMapMenu->durationTexts[ailment];
    DrawBattleMenuText(kNameX, kFirstLineY, kDepth, BATTLE_TEXT_BLACK, EffectNames[effect], kAilmentNameBound,
                       __LINE__) &&
        DrawBattleMenuText(kDescriptionTextLeft, kSecondLineY, kDepth, BATTLE_TEXT_BLACK, u"効果時間", 4, __LINE__) &&
        DrawBattleMenuText(kAilmentTimeX, kSecondLineY, kDepth, BATTLE_TEXT_BLACK, seconds.text, seconds.length,
                           __LINE__) &&
        DrawBattleMenuText(kAilmentTimeX + kHalfWidth * static_cast<float>(seconds.length), kSecondLineY, kDepth,
                           BATTLE_TEXT_BLACK, u"秒", 1, __LINE__) &&
        DrawBattleMenuText(kDescriptionTextLeft, kThirdLineY, kDepth, BATTLE_TEXT_BLACK, AILMENT_DESCRIPTIONS[ailment],
                           kAilmentTextBound, __LINE__, kLinePitch);
}

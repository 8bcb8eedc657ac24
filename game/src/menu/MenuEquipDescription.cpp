// The description band of a piece of equipment: its icon and name, then its
// bonuses, colour changes and abilities (armour and accessories) or its
// bonuses and special effect (weapons), wrapped at the band's right edge.
// The texts of the bonuses are built once per described piece.
#include <algorithm>
#include <cstring>

#include "core/DrawColours.h"
#include "core/EquipmentRows.h"
#include "core/GameConstants.h"
#include "core/Parts.h"
#include "field/FieldServices.h"
#include "media/FixedWindowSet.h"
#include "menu/MapMenu.h"
#include "menu/MapMenuLayoutRules.h"
#include "menu/MapMenuModes.h"
#include "menu/MenuEquipTables.h"
#include "menu/MenuServices.h"
#include "menu/MenuTextDraw.h"
#include "menu/MenuTextTables.h"
#include "party/PartyServices.h"

namespace {

// The markers slot that holds the id whose texts were last built; equipTextCategory holds the
// matching category.
enum MenuEquipDescriptionMenuMarker : int { kMenuEquipDescriptionMarkerEquipText = 1 };
// The figures start one line below the icon and name line.
constexpr float kFiguresTop = BOTTOM_TEXT_Y + BOTTOM_TEXT_LINE_ADVANCE;
// The weapon's SP figure follows its label by this width instead of MENU_LABEL_WIDTH.
constexpr float kSpLabelWidth = 24.0f;
constexpr int kAbilityTextMost = 18;
constexpr int kEffectTextMost = 18;
constexpr int kMagicAttackTextMost = 13;
// Also sizes the weapon's figure table, which has four entries.
constexpr int kSpLabel = 4; // where "SP" and "体力" stand among the weapon's figures

// The running place of the description's texts.
struct Pen {
    float x = BOTTOM_TEXT_X;
    float y = kFiguresTop;
    // Returns to the band's left edge one line lower. Nothing here checks the band's bottom.
    void Wrap()
    {
        x = BOTTOM_TEXT_X;
        y += BOTTOM_TEXT_LINE_ADVANCE;
    }
};

bool Text(const Pen& pen, std::uint32_t colour, const char16_t* text, int length, int line)
{
    return DrawMenuText(pen.x, pen.y, BOTTOM_TEXT_DEPTH, colour, text, length, line);
}

// Advances past a figure of `length` characters and the gap after it.
void PastFigure(Pen& pen, int length)
{
    // For example, a three-digit figure moves the pen three digit widths plus one full-width gap.
    pen.x += static_cast<float>(length) * TEXT_DIGIT_WIDTH + TEXT_FULL_WIDTH;
}

} // namespace

// Writes a sign and then the digits, with no terminator, and returns the count including the sign.
// For example, -45 writes "-45" and returns 3; 0 writes "+0" and returns 2. out must hold that
// many characters.
int CMapMenu::FormatSignedNumber(std::int16_t value, char16_t* out)
{
    const int magnitude = value < 0 ? -static_cast<int>(value) : value;
    out[0] = value < 0 ? u'-' : u'+';
    int digits = 1;
    // The power grows while it is at most the magnitude. For 45: 10 counts a second digit, then
    // 100 stops the loop.
    for (int power = 10; power <= magnitude; power *= 10)
        ++digits;
    // Digits are filled from the last position backwards, one remainder at a time.
    for (int i = digits, rest = magnitude; i >= 1; --i, rest /= 10)
        out[i] = static_cast<char16_t>(u'0' + rest % 10);
    return digits + 1;
}

void CMapMenu::UpdateEquipStatTexts(int category, int id)
{
    // Rebuilds only when the category or id differs from the cached pair, so repeated draws of one
    // piece reuse the texts.
    if (category != equipTextCategory || id != markers[kMenuEquipDescriptionMarkerEquipText])
        BuildEquipStatTexts(category, id);
}

void CMapMenu::BuildEquipStatTexts(int category, int id)
{
    // The cache key is stored before the row is read. A piece whose row cannot be read stays
    // cached with empty texts, so no figures are drawn for it.
    equipTextCategory = static_cast<std::int8_t>(category);
    markers[kMenuEquipDescriptionMarkerEquipText] = static_cast<std::int16_t>(id);
    EquipStatTexts& texts = equipStatTexts;
    // Zeroed bonuses and lengths mean "not shown"; the draw code skips any zero bonus.
    texts = EquipStatTexts{};
    // Only a row of the category's own table.
    EquipmentRow row;
    if (!ReadEquipmentRow(category, id, row))
        return;
    for (int s = 0; s < EQUIP_STAT_COUNT; ++s)
        texts.statBonus[s] = static_cast<std::int16_t>(row.stats[s]);
    texts.spBonus = static_cast<std::uint8_t>(row.sp);
    texts.staminaBonus = static_cast<std::int8_t>(row.stamina);
    // 4.-7.
    for (int s = 0; s < EQUIP_STAT_COUNT; ++s)
        if (texts.statBonus[s] != 0)
            texts.statLength[s] = static_cast<std::uint8_t>(FormatSignedNumber(texts.statBonus[s], texts.statText[s]));
    if (texts.spBonus != 0)
        texts.spLength = static_cast<std::uint8_t>(FormatSignedNumber(texts.spBonus, texts.spText));
    if (texts.staminaBonus != 0)
        texts.staminaLength = static_cast<std::uint8_t>(FormatSignedNumber(texts.staminaBonus, texts.staminaText));
    // The change is stored even when zero; only nonzero changes get a text and a length.
    for (int c = 0; c < EQUIP_COLOUR_COUNT; ++c) {
        texts.colourChange[c] = static_cast<std::int8_t>(row.colours[c]);
        if (row.colours[c] != 0)
            texts.colourLength[c] = static_cast<std::uint8_t>(
                FormatSignedNumber(static_cast<std::int16_t>(row.colours[c]), texts.colourText[c]));
    }
}

void CMapMenu::DrawArmorDescription(int category, int id)
{
    EquipmentRow row;
    // An id of -1 means nothing is worn. Categories below EQUIP_CATEGORY_ARMOR are weapons, which
    // DrawWeaponDescription handles.
    if (id == -1 || category < EQUIP_CATEGORY_ARMOR || !ReadEquipmentRow(category, id, row))
        return;
    // 2.-4.
    TheEvent->DrawEventIcon(category + 1, 0.0f, 0);
    if (!DrawMenuText(MENU_DESCRIPTION_NAME_X, BOTTOM_TEXT_Y, BOTTOM_TEXT_DEPTH, OPAQUE_WHITE, row.name, row.nameLength,
                      __LINE__))
        return;
    UpdateEquipStatTexts(category, id);
    const EquipStatTexts& texts = equipStatTexts;
    // 5.-6.
    Pen pen;
    for (int s = 0; s < EQUIP_STAT_COUNT; ++s) {
        if (texts.statBonus[s] == 0)
            continue;
        if (!Text(pen, OPAQUE_WHITE, EquipStatLabelTable[s], 2, __LINE__))
            return;
        pen.x += MENU_LABEL_WIDTH;
        if (!Text(pen, OPAQUE_WHITE, texts.statText[s], texts.statLength[s], __LINE__))
            return;
        PastFigure(pen, texts.statLength[s]);
    }
    if (texts.staminaBonus != 0) {
        // Stamina wraps when its 24-pixel label allowance plus its digits would cross
        // BOTTOM_TEXT_RIGHT.
        if (pen.x + 24.0f + static_cast<float>(texts.staminaLength) * TEXT_DIGIT_WIDTH > BOTTOM_TEXT_RIGHT)
            pen.Wrap();
        if (!Text(pen, OPAQUE_WHITE, STAMINA_LABEL, 2, __LINE__))
            return;
        pen.x += MENU_LABEL_WIDTH;
        if (!Text(pen, OPAQUE_WHITE, texts.staminaText, texts.staminaLength, __LINE__))
            return;
        PastFigure(pen, texts.staminaLength);
    }
    for (int c = 0; c < EQUIP_COLOUR_COUNT; ++c) {
        if (texts.colourChange[c] == 0)
            continue;
        // A colour change wraps when its mark and digits would cross the right edge.
        if (pen.x + TEXT_FULL_WIDTH + static_cast<float>(texts.colourLength[c]) * TEXT_DIGIT_WIDTH > BOTTOM_TEXT_RIGHT)
            pen.Wrap();
        if (!Text(pen, ColorMarkTable[c].colour, ColorMarkTable[c].name, 1, __LINE__))
            return;
        pen.x += TEXT_FULL_WIDTH;
        if (!Text(pen, OPAQUE_WHITE, texts.colourText[c], texts.colourLength[c], __LINE__))
            return;
        PastFigure(pen, texts.colourLength[c]);
    }
    // 9.-10. Abilities begin a line of their own; one that would start at
    // the band's bottom ends the list.
    if (row.abilities == 0)
        return;
    if (pen.x > BOTTOM_TEXT_X)
        pen.Wrap();
    // Abilities are drawn in AbilityOrder's order, not in bit order, and only for bits set in the
    // row.
    for (int bit : AbilityOrder) {
        if (!(row.abilities & (1u << bit)))
            continue;
        const MenuAbilityText& ability = AbilityTextTable[bit];
        if (pen.x + ability.width > BOTTOM_TEXT_RIGHT)
            pen.Wrap();
        if (pen.y >= BOTTOM_TEXT_BOTTOM)
            return;
        // Each ability text is cut to 18 characters, but the pen advances by the table's width for
        // it.
        const int length = std::min(MenuTextLength(ability.text), kAbilityTextMost);
        if (!Text(pen, OPAQUE_WHITE, ability.text, length, __LINE__))
            return;
        pen.x += ability.width + TEXT_FULL_WIDTH;
    }
}

void CMapMenu::DrawWeaponDescription(int member, int weapon)
{
    EquipmentRow row;
    // The member index, 0 to 2, doubles as the weapon category passed to ReadEquipmentRow and
    // selects the icon as member + 1.
    if (weapon == -1 || member < 0 || member > 2 || !ReadEquipmentRow(member, weapon, row))
        return;
    TheEvent->DrawEventIcon(member + 1, 0.0f, 0);
    if (!DrawMenuText(MENU_DESCRIPTION_NAME_X, BOTTOM_TEXT_Y, BOTTOM_TEXT_DEPTH, OPAQUE_WHITE, row.name, row.nameLength,
                      __LINE__))
        return;
    UpdateEquipStatTexts(member, weapon);
    const EquipStatTexts& texts = equipStatTexts;
    // 攻撃, 魔攻, SP, 体力: each that the weapon has.
    const struct {
        const char16_t* label;
        float width;
        const char16_t* text;
        int length;
    } figures[kSpLabel] = {
        {EquipStatLabelTable[EQUIP_STAT_ATTACK], MENU_LABEL_WIDTH, texts.statText[EQUIP_STAT_ATTACK],
         texts.statBonus[EQUIP_STAT_ATTACK] != 0 ? texts.statLength[EQUIP_STAT_ATTACK] : 0},
        {EquipStatLabelTable[EQUIP_STAT_MAGIC], MENU_LABEL_WIDTH, texts.statText[EQUIP_STAT_MAGIC],
         texts.statBonus[EQUIP_STAT_MAGIC] != 0 ? texts.statLength[EQUIP_STAT_MAGIC] : 0},
        {u"SP", kSpLabelWidth, texts.spText, texts.spLength},
        {STAMINA_LABEL, MENU_LABEL_WIDTH, texts.staminaText, texts.staminaLength},
    };
    Pen pen;
    for (const auto& figure : figures) {
        if (figure.length == 0)
            continue;
        if (!Text(pen, OPAQUE_WHITE, figure.label, 2, __LINE__))
            return;
        pen.x += figure.width;
        if (!Text(pen, OPAQUE_WHITE, figure.text, figure.length, __LINE__))
            return;
        PastFigure(pen, figure.length);
    }
    // The special effect on a line of its own; a number past the table has no text.
    const int effect = row.effect;
    // Effect 0 means the weapon has none.
    if (effect == 0 || effect >= WEAPON_EFFECT_COUNT)
        return;
    if (pen.x > BOTTOM_TEXT_X)
        pen.Wrap();
    // Coloured effects draw their colour marks and attack text through DrawMagicColorEffect
    // instead of the effect table.
    if (effect >= WEAPON_EFFECT_COLOURED_FIRST && effect <= WEAPON_EFFECT_COLOURED_LAST) {
        DrawMagicColorEffect(pen.x, pen.y, BOTTOM_TEXT_DEPTH, effect);
        return;
    }
    const int length = std::min(MenuTextLength(WeaponEffectTable[effect]), kEffectTextMost);
    Text(pen, OPAQUE_WHITE, WeaponEffectTable[effect], length, __LINE__);
}

bool CMapMenu::DrawMagicColorEffect(float& x, float y, float z, int effect)
{
    // Each set bit draws one colour mark. A nonzero mode selects the second magic-attack text.
    const int colours = GetEffectColorBits(effect);
    const int magicMode = GetEffectColorMode(effect) != 0 ? 1 : 0;
    for (int c = 0; c < EQUIP_COLOUR_COUNT; ++c) {
        if (!(colours & (1 << c)))
            continue;
        if (!DrawMenuText(x, y, z, ColorMarkTable[c].colour, ColorMarkTable[c].name, 1, __LINE__))
            return false;
        // x is a reference, so the caller's pen moves past each mark.
        x += TEXT_FULL_WIDTH;
    }
    const char16_t* text = MagicAttackTextTable[magicMode];
    return DrawMenuText(x, y, z, OPAQUE_WHITE, text, std::min(MenuTextLength(text), kMagicAttackTextMost), __LINE__);
}

void CMapMenu::DrawEquippedItemDescription()
{
    // The description window is drawn even when the cursor or slot is out of range, or the slot is
    // empty, leaving the band blank.
    TheFixedWindowSet->DrawFixedWindow(MENU_DESCRIPTION_WINDOW, 0);
    if (memberCursor < 0 || memberCursor > 2 || slotKind < 0 || slotKind > 2)
        return;
    const int worn = TheCharacter->equipment[slotKind][memberCursor];
    if (worn == -1)
        return;
    // Weapons use the member index as their category; armour and accessories get theirs from
    // EquipCategoryOf.
    if (slotKind == EQUIP_WEAPON)
        DrawWeaponDescription(memberCursor, worn);
    else
        DrawArmorDescription(EquipCategoryOf(slotKind, memberCursor), worn);
}

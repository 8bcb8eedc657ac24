/*
 * Maps each setting choice mode to its choice window and value texts, reads the value each setting
 * holds now from party words C and D, the game data or the config, and stores a chosen row back
 * through the matching setter. Stored values pass through RowOrStoredValue in both directions, so
 * windows that list the set bit first still store the right bit. SettingRowMode links the settings
 * list's rows to these modes.
 */
#include "menu/MenuSettingValues.h"

#include <algorithm>

#include "core/MemberNames.h"
#include "core/Parts.h"
#include "media/PlayBGM.h"
#include "media/PlaySE.h"
#include "menu/MapMenuModes.h"
#include "menu/MenuServices.h"
#include "party/PartyServices.h"
#include "record/Config.h"
#include "record/Pipkorn.h"

namespace {

constexpr const char16_t* kDisplays[] = {u"表示しない", u"HP", u"色", u"HP&色"};
constexpr const char16_t* kVolumes[] = {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10"};
constexpr const char16_t* kTextSpeeds[] = {u"瞬間", u"普通", u"遅い"};
constexpr const char16_t* kUse[] = {u"使用する", u"使用しない"};
constexpr const char16_t* kWalk[] = {u"通常", u"高速"};
// Ten percent steps, shown for values 0-9 of a four-bit field.
constexpr const char16_t* kPercentTexts[] = {u" 9%", u"19%", u"29%", u"39%", u"49%",
                                             u"59%", u"69%", u"79%", u"89%", u"99%"};
constexpr const char16_t* kInterrupt[] = {u"中断する", u"中断しない"};
constexpr const char16_t* kPriority[] = {u"優先する", u"優先しない"};
constexpr const char16_t* kChant[] = {u"詠唱する", u"詠唱しない"};

// Each entry gives the window number, the texts, the row count and the drawn length of each text.
constexpr SettingChoices kLeaderValues = {36, MemberNameTable, MEMBER_NAME_COUNT, MEMBER_NAME_LENGTH};
constexpr SettingChoices kDisplayValues = {37, kDisplays, 4, 5};
// BGM and sound effect volume share this window, 0 to 10.
constexpr SettingChoices kVolumeValues = {38, kVolumes, 11, 2};
constexpr SettingChoices kSpeedValues = {39, kTextSpeeds, 3, 2};
constexpr SettingChoices kUseValues = {40, kUse, 2, 5};
constexpr SettingChoices kWalkValues = {41, kWalk, 2, 2};
constexpr SettingChoices kPercentValues = {42, kPercentTexts, 10, 3};
constexpr SettingChoices kInterruptValues = {44, kInterrupt, 2, 5};
constexpr SettingChoices kPriorityValues = {45, kPriority, 2, 5};
constexpr SettingChoices kChantValues = {46, kChant, 2, 5};

// Battle option fields of the party.
enum BattleOption : int {
    kMenuSettingValuesHealPercent,
    kGroupHealPercent,
    kPrayPercent,
    kNoInterrupt,
    kItemsLeader,
    kChantAnyway
};

// A window's row is the value it stores, but for the item priority and chant
// windows: they list "do" first, so their row 0 is the stored bit set. The
// same turn takes a stored value to its row.
int RowOrStoredValue(int mode, int value)
{
    // Applying it twice gives back the start value, so reading and storing can share it.
    return mode == MenuItemPriority || mode == MenuChantCheck ? 1 - value : value;
}

int Bits(std::uint32_t word, int shift, int width)
{
    // E.g. shift 10 and width 4 take bits 10-13 as a value 0-15.
    return static_cast<int>((word >> shift) & ((1u << width) - 1u));
}

// Returns the raw stored value of each setting; modes without a case give 0.
int Stored(int mode)
{
    const CCharacter& party = *TheCharacter;
    const GameData& data = *TheGameData;
    switch (mode) {
    case MenuControlledMember:
        // The controlled member is bits 18-19 of word C, the same field the party window's icon
        // reads.
        return Bits(party.partyWordC, 18, 2);
    case MenuWindowDisplay:
        return data.hudMode;
    case MenuBgmVolume:
        return GameConfig.BGMVol;
    case MenuSeVolume:
        return GameConfig.SoundVol;
    case MenuTextSpeed:
        return data.textSpeed;
    case MenuScreenEffect:
        return data.effectOption;
    case MenuWalkSpeed:
        return data.autoRun;
    case MenuAiMagic:
        // Bit 30 of word C is the flag SetPartyFlag30 stores.
        return Bits(party.partyWordC, 30, 1);
    case MenuAiHealPercent:
        return Bits(party.partyWordC, 10, 4);
    case MenuAiPrayPercent:
        return Bits(party.partyWordD, 14, 4);
    case MenuAiGroupHealPercent:
        return Bits(party.partyWordC, 14, 4);
    case MenuActionInterrupt:
        return Bits(party.partyWordD, 26, 1);
    case MenuItemPriority:
        return Bits(party.partyWordC, 25, 1);
    case MenuChantCheck:
        return Bits(party.partyWordC, 27, 1);
    default:
        return 0;
    }
}

} // namespace

// Several modes share one table: both volumes, screen effect with AI magic, and the three percent
// modes.
const SettingChoices* SettingChoicesOf(int mode)
{
    switch (mode) {
    case MenuControlledMember:
        return &kLeaderValues;
    case MenuWindowDisplay:
        return &kDisplayValues;
    case MenuBgmVolume:
    case MenuSeVolume:
        return &kVolumeValues;
    case MenuTextSpeed:
        return &kSpeedValues;
    case MenuScreenEffect:
    case MenuAiMagic:
        return &kUseValues;
    case MenuWalkSpeed:
        return &kWalkValues;
    case MenuAiHealPercent:
    case MenuAiPrayPercent:
    case MenuAiGroupHealPercent:
        return &kPercentValues;
    case MenuActionInterrupt:
        return &kInterruptValues;
    case MenuItemPriority:
        return &kPriorityValues;
    case MenuChantCheck:
        return &kChantValues;
    default:
        return nullptr;
    }
}

int StoredSettingValue(int mode)
{
    const SettingChoices* choices = SettingChoicesOf(mode);
    if (choices == nullptr)
        return 0;
    // A stored value outside the window's rows shows the nearest end.
    return std::clamp(RowOrStoredValue(mode, Stored(mode)), 0, choices->count - 1);
}

void StoreSettingValue(int mode, int row)
{
    // The row is turned back into a stored value before any setter sees it.
    const int value = RowOrStoredValue(mode, row);
    switch (mode) {
    // The controlled member has no case and falls to default, so choosing it here stores nothing.
    case MenuWindowDisplay:
        TheGameData->SetMapHudMode(value);
        break;
    case MenuBgmVolume:
        ThePlayBGM->SetMusicVolume(value);
        break;
    case MenuSeVolume:
        ThePlaySE->SetSoundEffectVolume(value);
        break;
    case MenuTextSpeed:
        TheGameData->SetMessageSpeedOption(value);
        break;
    case MenuScreenEffect:
        TheGameData->SetEffectOption(value);
        break;
    case MenuWalkSpeed:
        TheGameData->SetAutoRunOption(value);
        break;
    case MenuAiMagic:
        SetPartyFlag30(static_cast<std::uint32_t>(value));
        break;
    case MenuAiHealPercent:
        SetBattleOption(kMenuSettingValuesHealPercent, value, 0);
        break;
    case MenuAiPrayPercent:
        SetBattleOption(kPrayPercent, value, 0);
        break;
    case MenuAiGroupHealPercent:
        SetBattleOption(kGroupHealPercent, value, 0);
        break;
    case MenuActionInterrupt:
        SetBattleOption(kNoInterrupt, value, 0);
        break;
    case MenuItemPriority:
        SetBattleOption(kItemsLeader, value, 0);
        break;
    case MenuChantCheck:
        SetBattleOption(kChantAnyway, value, 0);
        break;
    default:
        break;
    }
}

int SettingRowMode(int row)
{
    constexpr int kFirstChoiceRow = 2;
    constexpr int kRows = 17;
    // Row 2 opens MenuControlledMember and each later row the next mode, up to row 16; rows 0-1
    // and from 17 on give -1.
    return row >= kFirstChoiceRow && row < kRows ? MenuControlledMember + row - kFirstChoiceRow : -1;
}

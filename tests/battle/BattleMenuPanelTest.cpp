// The status panel in the command menu's layout: its member texts and stock
// values stand where the panel last copied them, which happens when the menu
// opens and after an item is used from it, not when a number changes.
#include "BattleMenuFixture.h"
#include "battle/BattleBackground.h"
#include "party/Character.h"

namespace {

using battletest::BattleMenuTest;
using battletest::Button;

class BattleMenuPanelTest : public BattleMenuTest {
protected:
    CBattleBackground& panel() { return *TheBattleBackground; }

    // Where member 0's HP value was drawn: its column's only text on the
    // first row between the label and the slashes.
    float HpX()
    {
        for (const fakes::DrawnText& d : text.drawn)
            if (d.y == 5.0f && d.x > 40.0f && d.x < 82.0f)
                return d.x;
        ADD_FAILURE() << "no HP text of member 0";
        return -1.0f;
    }
    // Where stock row `row`'s value was drawn in the menu layout.
    float MenuStockX(int row)
    {
        for (const fakes::DrawnText& d : text.drawn)
            if (d.y == 5.0f + 18.0f * static_cast<float>(row) && d.x >= 528.0f && d.x < 552.0f)
                return d.x;
        ADD_FAILURE() << "no value of stock row " << row;
        return -1.0f;
    }
    void DrawMenu()
    {
        text.drawn.clear();
        panel().DrawBattleHudInMenu();
    }
    float NormalHpX()
    {
        text.drawn.clear();
        panel().DrawBattleHud();
        return HpX();
    }
};

TEST_F(BattleMenuPanelTest, NumbersChangedWhileTheMenuIsOpenMoveOnlyAtTheNextCopy)
{
    HoldItems(3);
    party().stockMax[0] = 200;
    SetMemberMaxHP(0, 500, party().abilityBits[0]);
    SetMemberHP(0, 5, true);
    SetPartyStock(0, 7, true);
    const float oneDigit = NormalHpX();
    Open();
    menu().EnterBattleMenuState(BATTLE_MENU_ITEMS);
    menu().EnterBattleMenuState(BATTLE_MENU_ITEM_TARGET);
    DrawMenu();
    EXPECT_EQ(HpX(), oneDigit);
    EXPECT_EQ(MenuStockX(0), 528.0f + 16.0f) << "one digit right-aligned in three";

    // Hurt while the menu is open: the texts change, their places do not.
    SetMemberHP(0, 40, true);
    SetPartyStock(0, 120, true);
    DrawMenu();
    EXPECT_EQ(HpX(), oneDigit);
    EXPECT_EQ(MenuStockX(0), 528.0f + 16.0f);
    EXPECT_NE(NormalHpX(), oneDigit) << "the normal layout follows at once";

    // An item used from the menu copies them again.
    menu().TargetKind = BATTLE_TARGET_USE;
    menu().TargetMask[0] = 1;
    Frame(Button(0));
    ASSERT_EQ(TakeSounds(), std::vector<int>{8}) << "the item was used";
    const float afterUse = NormalHpX();
    DrawMenu();
    EXPECT_EQ(HpX(), afterUse);
    EXPECT_EQ(MenuStockX(0), 528.0f) << "three digits";
}

TEST_F(BattleMenuPanelTest, TheItemWaitSecondsStandInTheControlledMembersColumn)
{
    CCharacter& party = this->party();
    ItemCooldownRunning::Set(party.partyWordB, 1);
    party.itemCooldownLength = 600;
    party.itemCooldownFrame = 0; // 10 s left: two digits
    for (int leader = 0; leader < 3; ++leader) {
        SCOPED_TRACE(leader);
        LeaderField::Set(party.partyWordC, static_cast<std::uint32_t>(leader));
        const float column = 163.0f * static_cast<float>(leader);
        const int width = std::max(3, static_cast<int>(std::to_string(party.maxHp[leader]).size()));
        for (const bool inMenu : {false, true}) {
            text.drawn.clear();
            if (inMenu)
                DrawMenu();
            else
                panel().DrawBattleHud();
            const fakes::DrawnText* seconds = nullptr;
            for (const fakes::DrawnText& d : text.drawn)
                if (d.y == 59.0f && d.text == u"10")
                    seconds = &d;
            ASSERT_NE(seconds, nullptr) << (inMenu ? "menu" : "normal");
            EXPECT_EQ(seconds->x, column + 58.0f + 8.0f * static_cast<float>(width - 2));
        }
    }
}

} // namespace

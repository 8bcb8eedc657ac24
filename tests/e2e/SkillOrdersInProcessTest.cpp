// Played from a new game: the person's gift of money buys ピプメ's staff in
// the shop, she wears it (her SP maximum rises to 50), the person makes the
// party whole again, and in the first fighter's battle the battle menu
// orders her two skills, 祈り and then 青い盾: each starts at once, her cast
// icon over her, and 青い盾, ordered while 祈り runs, takes its place and
// ends in her protection.
// The pictures of both starts and of the protection are left to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FieldSteps.h"
#include "FrameImage.h"
#include "InProcessGame.h"
#include "Keys.h"
#include "MenuSteps.h"
#include "NewGameRoutes.h"
#include "SampleData.h"
#include "battle/BattleMenu.h"
#include "core/Parts.h"
#include "field/event/Event.h"
#include "party/AttackCosts.h"
#include "party/Character.h"
#include "party/MemberIndicators.h"
#include "party/PartyIcon.h"
#include "party/PartyWords.h"
#include "record/Pipkorn.h"

namespace {

using e2e::InProcessGame;
using e2e::kKeyCancel;
using e2e::kKeyConfirm;
using e2e::kKeyDown;
using e2e::kKeyLeft;
using e2e::kKeyMenu;
using e2e::kKeyRight;
using e2e::kKeyUp;
using e2e::kThird;
using e2e::Push;
using e2e::WalkCells;

constexpr int kStaffCategory = ITEM_CATEGORY_WEAPON + kThird;
constexpr int kPrayer = 1;     // 祈り
constexpr int kBlueShield = 2; // 青い盾
constexpr int kIconSize = 16;

// From the start to below the person (12, 2), who is spoken to: the gift of
// money the first time, the party made whole after that.
void SpeakToThePersonFromTheStart(InProcessGame& game)
{
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyDown, 1));  // off the start, down onto row 3
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyRight, 3)); // east along row 3, below the person
    ASSERT_NO_FATAL_FAILURE(e2e::SpeakTo(game, kKeyUp));
    ASSERT_TRUE(game.ConfirmMessages());
}

// From below the person round the chest to below the shopkeeper (16, 2),
// who sells the staff: 買い物, 購入, down the goods to the staff, one bought;
// then 用はない and his parting words.
void BuyTheStaff(InProcessGame& game)
{
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyRight, 1)); // beside the chest
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyDown, 1));  // down round it onto row 4
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyRight, 3)); // east along row 4
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyUp, 1));    // below the shopkeeper
    ASSERT_NO_FATAL_FAILURE(e2e::SpeakTo(game, kKeyUp));
    game.Frames(60); // his words hand over to the choice
    Push(game, kKeyDown, 20);
    Push(game, kKeyConfirm, 30); // 買い物
    ASSERT_EQ(TheEvent->Opcode, OP_SHOP);
    Push(game, kKeyConfirm, 30); // 購入
    ASSERT_EQ(TheEvent->ShopState, CEvent::SHOP_BUY_LIST);
    const auto onTheStaff = [] {
        const int row = TheEvent->SelectedShopRow();
        const CEvent::ShopGoods goods = TheEvent->ShopRow(row);
        return row >= 0 && goods.category == kStaffCategory && goods.id == sampledata::kStaffForBothSkills;
    };
    for (int row = 0; row < SHOP_MAX_ROWS && !onTheStaff(); ++row)
        Push(game, kKeyDown, 20);
    ASSERT_TRUE(onTheStaff()) << "the shopkeeper sells the staff";
    Push(game, kKeyConfirm, 30);
    ASSERT_EQ(TheEvent->ShopState, CEvent::SHOP_BUY_QUANTITY);
    Push(game, kKeyConfirm, 30); // one bought
    ASSERT_EQ(TheGameData->HeldCount(kStaffCategory, sampledata::kStaffForBothSkills), 1);
    Push(game, kKeyCancel, 30);
    ASSERT_EQ(TheEvent->ShopState, CEvent::SHOP_MENU);
    Push(game, kKeyDown, 20);
    Push(game, kKeyDown, 20);
    Push(game, kKeyConfirm, 40); // 用はない
    ASSERT_TRUE(game.ConfirmMessages()) << "his parting words";
}

// From below the shopkeeper back round the chest to below the person.
void WalkBackToThePerson(InProcessGame& game)
{
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyDown, 1));
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyLeft, 3));
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyUp, 1));
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyLeft, 1));
}

// From below the person to the cell between the first map's two fighters
// (20, 7), and into the first fighter's battle on its left, until its action.
void FightTheFirstFighter(InProcessGame& game)
{
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyLeft, 3));   // back to column 9
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyDown, 3));   // down column 9, through the inner wall's gap
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyRight, 11)); // east along row 6, above the fighters
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyDown, 1));   // down between them
    ASSERT_NO_FATAL_FAILURE(e2e::EnterTheBattleOf(game, kKeyLeft));
    ASSERT_GT(game.FramesUntil([] { return TheCharacter->GetBattlePhase() == BATTLE_PHASE_ACTION; }, 600), 0);
}

// In the battle menu's skill list of member 2, the skill on row `level` - 1
// is ordered through its window; the list shows again.
void OrderSkill(InProcessGame& game, int level)
{
    while (TheBattleMenu->SkillIndex < level - 1)
        Push(game, kKeyDown);
    Push(game, kKeyConfirm);
    ASSERT_EQ(TheBattleMenu->BattleMenuState, BATTLE_MENU_SKILL_TARGET);
    Push(game, kKeyConfirm);
    ASSERT_EQ(TheBattleMenu->BattleMenuState, BATTLE_MENU_SKILLS) << "the order is taken";
}

bool AttacksAt(int level)
{
    const BattleMember& third = TheCharacter->members[kThird];
    return third.Action() == ACTION_ATTACK && AttackLevel::Get(third.state) == static_cast<std::uint32_t>(level);
}

// Where member 2's cast icon stands on screen now.
e2e::Box CastIconBox()
{
    const IconCorner at = IndicatorIconCorner(*TheCharacter, TheCharacter->members[kThird], INDICATOR_CASTING);
    const int left = static_cast<int>(at.left);
    const int top = static_cast<int>(at.top);
    return {left, top, left + kIconSize, top + kIconSize};
}

e2e::FrameImage Picture(InProcessGame& game, const std::string& name)
{
    e2e::FrameImage picture;
    EXPECT_TRUE(game.Dump(name));
    EXPECT_TRUE(picture.Load(std::filesystem::path(E2E_PICTURE_DIR) / (name + ".png")));
    return picture;
}

TEST(SkillOrdersInProcess, FromANewGameMemberTwoWearsTheShopsStaffAndTakesBothSkillOrders)
{
    e2e::GameFolder folder;
    InProcessGame game;
    ASSERT_NO_FATAL_FAILURE(e2e::StartANewGame(game, folder));
    ASSERT_NO_FATAL_FAILURE(SpeakToThePersonFromTheStart(game)); // the gift
    ASSERT_NO_FATAL_FAILURE(BuyTheStaff(game));
    ASSERT_LT(TheCharacter->maxSp[kThird], MemberAttackSpCost[kThird][kPrayer]) << "out of reach before";
    ASSERT_NO_FATAL_FAILURE(e2e::MemberWears(game, kThird, EQUIP_WEAPON, sampledata::kStaffForBothSkills));
    EXPECT_EQ(TheCharacter->maxSp[kThird], MemberAttackSpCost[kThird][kBlueShield]);
    ASSERT_NO_FATAL_FAILURE(WalkBackToThePerson(game));
    ASSERT_NO_FATAL_FAILURE(e2e::SpeakTo(game, kKeyUp));
    ASSERT_TRUE(game.ConfirmMessages());
    ASSERT_EQ(TheCharacter->sp[kThird], MemberAttackSpCost[kThird][kBlueShield]) << "the party made whole";
    ASSERT_NO_FATAL_FAILURE(FightTheFirstFighter(game));

    // 特技, member 2, her first skill.
    Push(game, kKeyMenu);
    ASSERT_EQ(TheCharacter->GetBattlePhase(), BATTLE_PHASE_MENU);
    Push(game, kKeyDown);
    Push(game, kKeyDown);
    Push(game, kKeyConfirm);
    ASSERT_EQ(TheBattleMenu->BattleMenuState, BATTLE_MENU_SKILL_MEMBER);
    Push(game, kKeyDown);
    Push(game, kKeyDown);
    Push(game, kKeyConfirm);
    ASSERT_EQ(TheBattleMenu->BattleMenuState, BATTLE_MENU_SKILLS);
    ASSERT_FALSE(AttacksAt(kPrayer));
    const e2e::FrameImage beforeOrders = Picture(game, "skill_orders_before");

    ASSERT_NO_FATAL_FAILURE(OrderSkill(game, kPrayer));
    EXPECT_TRUE(AttacksAt(kPrayer)) << "祈り starts";
    EXPECT_FALSE(KeepAttack::IsSet(TheCharacter->partyWordC)) << "ordered once, it starts unkept";
    const e2e::Box prayerIcon = CastIconBox();
    const e2e::FrameImage prayer = Picture(game, "skill_orders_prayer");
    EXPECT_FALSE(prayer.SameAs(beforeOrders, prayerIcon)) << "her cast icon shows";

    ASSERT_NO_FATAL_FAILURE(OrderSkill(game, kBlueShield));
    EXPECT_TRUE(AttacksAt(kBlueShield)) << "青い盾 starts in 祈り's place";
    const e2e::Box shieldIcon = CastIconBox();
    const e2e::FrameImage shield = Picture(game, "skill_orders_blue_shield");
    EXPECT_FALSE(shield.SameAs(beforeOrders, shieldIcon)) << "her cast icon still shows";
    EXPECT_EQ(TheCharacter->sp[kThird], MemberAttackSpCost[kThird][kBlueShield]) << "nothing paid at the start";

    // The menu closed, 青い盾 runs its cast time and protects her.
    Push(game, kKeyMenu);
    ASSERT_GT(game.FramesUntil([] { return TheCharacter->HasEffect(kThird, EFFECT_PROTECTION); },
                               ThirdMemberCastFrames[kBlueShield] + 30),
              0)
        << "protected at the end of 青い盾";
    EXPECT_EQ(TheCharacter->sp[kThird], 0) << "its SP paid at the end";
    game.Frames(10);
    Picture(game, "skill_orders_protected");
}

} // namespace

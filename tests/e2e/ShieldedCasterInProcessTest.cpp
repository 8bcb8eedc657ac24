// The second fighter's battle on the first map, in the game itself, from a
// save of a party that has learned the black magic up to ディザスター and
// stands beside him: the goblin, the caster that shields itself and the
// healer. The leader strikes the caster while it shields itself gathering
// its spell: the blow lands, but the caster neither flinches nor is pushed
// back, and the shield marker rings its spell icon. Then, member 2 hardened
// against the stun of hits for its long cast, the battle menu orders
// ディザスター, which the first map's 黒 stock pays once, and every enemy
// standing turns fragile. The picture of the struck caster is left to look
// at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "EnemyPictures.h"
#include "FieldSteps.h"
#include "FrameImage.h"
#include "InProcessGame.h"
#include "Keys.h"
#include "MenuSteps.h"
#include "SampleData.h"
#include "ScriptedRun.h"
#include "battle/BattleMenu.h"
#include "core/SceneState.h"
#include "enemies/Enemy.h"
#include "main/GameMain.h"
#include "party/Character.h"
#include "party/PartyServices.h"
#include "party/PartyWords.h"
#include "record/Pipkorn.h"
#include "record/UseRuleTables.h"

namespace {

using e2e::InBattleAction;
using e2e::InProcessGame;
using e2e::kThird;
using e2e::kWelcomedFlag;
using e2e::Push;

constexpr int kFirstMap = 0;
constexpr int kDisaster = 23;        // ディザスター
constexpr int kFirstBlackMagic = 20; // learned in turn up to it

// A save between the first map's fighters (20, 7), facing the second: the
// black magic learned up to ディザスター, none of it cast by member 2 of its
// own accord, the party's HP raised to the most so that it stands the
// battle while it is watched.
void WriteTheSave(const e2e::GameFolder& folder)
{
    e2e::WriteSave(folder, 0, kFirstMap, 20, 7, 3, [](GameData& data, CCharacter& party) {
        data.SetGameFlag(kWelcomedFlag, 1);
        for (int magic = kFirstBlackMagic; magic <= kDisaster; ++magic)
            party.learned[magic] = 1;
        std::fill(std::begin(party.autoMagicAllowed), std::end(party.autoMagicAllowed), 0);
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
            SetMemberMaxHP(m, PARTY_MAX_HP, party.abilityBits[m]);
            party.hp[m] = party.maxHp[m];
        }
    });
}

// The second fighter speaks and fights, until the battle's action.
void FightTheSecondFighter(InProcessGame& game)
{
    game.Frames(20);
    game.Press(e2e::kKeyConfirm); // he speaks
    game.Frames(80);
    game.Press(e2e::kKeyConfirm); // and fights
    ASSERT_GT(game.FramesUntil(InBattleAction, 400), 0);
}

int SlotOfKind(int kind)
{
    for (int slot = 0; slot < TheEnemyGroup->EnemyCount(); ++slot)
        if (TheEnemyGroup->KindOf(slot) == kind)
            return slot;
    return -1;
}

bool EnemyStanding(const EnemyRecord& r)
{
    return r.State != ENEMY_DEFEATED && r.State != ENEMY_APPEARING;
}

bool CastingTheDisaster()
{
    const BattleMember& third = TheCharacter->members[kThird];
    return third.Action() == ACTION_MAGIC && MagicIdField::Get(third.state) == static_cast<std::uint32_t>(kDisaster);
}

// Around the enemy and above it, where its markers stand.
e2e::Box AboveEnemy(const EnemyRecord& r)
{
    const int left = std::max(0, static_cast<int>(r.PosX) - 40);
    const int top = std::max(0, static_cast<int>(r.PosY) - 80);
    const int right = std::min(640, static_cast<int>(r.PosX + r.Width) + 40);
    const int bottom = std::min(480, static_cast<int>(r.PosY + r.Height));
    return {left, top, right, bottom};
}

// 魔法, down the list to ディザスター, used; the menu closed again.
void OrderTheDisaster(InProcessGame& game)
{
    Push(game, e2e::kKeyMenu);
    ASSERT_EQ(TheCharacter->GetBattlePhase(), BATTLE_PHASE_MENU);
    Push(game, e2e::kKeyDown);
    Push(game, e2e::kKeyConfirm);
    ASSERT_EQ(TheBattleMenu->BattleMenuState, BATTLE_MENU_MAGIC);
    for (int row = 0; row < MAGIC_COUNT && TheGameData->magicList[TheBattleMenu->ListIndex] != kDisaster; ++row)
        Push(game, e2e::kKeyDown);
    ASSERT_EQ(TheGameData->magicList[TheBattleMenu->ListIndex], kDisaster) << "among the magic learned";
    Push(game, e2e::kKeyConfirm);
    ASSERT_EQ(TheBattleMenu->BattleMenuState, BATTLE_MENU_MAGIC_TARGET);
    Push(game, e2e::kKeyConfirm);
    ASSERT_EQ(TheBattleMenu->BattleMenuState, BATTLE_MENU_MAGIC) << "the order is taken";
    Push(game, e2e::kKeyMenu);
}

TEST(ShieldedCasterInProcess, TheShieldedCasterStandsABlowUnmovedAndDisasterTurnsEveryEnemyFragile)
{
    e2e::GameFolder folder;
    WriteTheSave(folder);
    InProcessGame game;
    ASSERT_TRUE(game.Start(folder) && game.LoadFirstSlot());
    ASSERT_NO_FATAL_FAILURE(FightTheSecondFighter(game));
    const int caster = SlotOfKind(sampledata::kShieldedCasterKind);
    ASSERT_GE(caster, 0) << "the caster is among the second fighter's enemies";
    EnemyRecord& struck = TheEnemyGroup->Records[caster];
    struck.MaxHp = struck.Hp = 30000; // it stands every blow until one lands on its shield

    // The leader strikes the caster only while it shields itself; a blow
    // that lands then leaves it standing as it was, its spell going on.
    const auto shielded = [caster] { return TheEnemyGroup->IsEnemyInvulnerable(caster); };
    int hpBefore = struck.Hp;
    const auto landedOnTheShield = [&] {
        const bool landed = struck.Hp < hpBefore && shielded();
        hpBefore = struck.Hp;
        return landed;
    };
    ASSERT_TRUE(game.FightTheEnemyUntil(caster, shielded, landedOnTheShield, 3000))
        << "a blow lands while the caster shields itself";
    EXPECT_EQ(struck.State, ENEMY_NORMAL) << "a shielded enemy neither flinches nor is pushed back";
    ASSERT_TRUE(game.Dump("second_fighter_caster_struck_shielded"));
    e2e::FrameImage picture;
    ASSERT_TRUE(picture.Load(std::filesystem::path(E2E_PICTURE_DIR) / "second_fighter_caster_struck_shielded.png"));
    EXPECT_GT(picture.CountColour(AboveEnemy(struck), sampledata::kShieldFrameColour & 0xFFFFFF), 20)
        << "the shield marker rings its spell icon";

    // 魔法, down the list to ディザスター, used: member 2 casts it, the map's
    // 黒 stock pays its cost once, and every enemy standing turns fragile.
    const int blackStock = MagicStock(kDisaster);
    const int black = TheCharacter->stock[blackStock];
    ASSERT_GE(black, MagicCostTable[kDisaster]) << "the first map holds 黒 enough";
    // ディザスター takes member 2 eight seconds, and any hit that stuns it
    // breaks the cast off unpaid: it casts hardened, as the boost a battle
    // may start with leaves it, and the player orders again a second after
    // a cast that broke off all the same.
    ApplyHitStatusEffects(TheCharacter->members[kThird], EFFECT_SIDE_PARTY, kThird, EFFECT_HARDENING, 0);
    constexpr int kOrders = 6;
    constexpr int kIdleBeforeOrderingAgain = 60;
    const auto paid = [&] { return TheCharacter->stock[blackStock] != black; };
    for (int order = 0; order < kOrders && !paid(); ++order) {
        ASSERT_NO_FATAL_FAILURE(OrderTheDisaster(game));
        int idle = 0;
        game.FramesUntil([&] {
            idle = CastingTheDisaster() ? 0 : idle + 1;
            return paid() || idle == kIdleBeforeOrderingAgain;
        });
    }
    game.Frames(2);
    EXPECT_EQ(TheCharacter->stock[blackStock], black - MagicCostTable[kDisaster]) << "paid once";
    int fragile = 0;
    for (int slot = 0; slot < TheEnemyGroup->EnemyCount(); ++slot) {
        const EnemyRecord& r = TheEnemyGroup->Records[slot];
        if (!EnemyStanding(r))
            continue;
        EXPECT_TRUE(r.Status.HasEffect(EFFECT_FRAGILE)) << "slot " << slot;
        ++fragile;
    }
    EXPECT_GT(fragile, 0);
}

} // namespace

// The battle's draw-order list: depth keys, equal keys, the enemies left
// out, the party shots' classes and a list that fills up.
#include <algorithm>

#include "EnemyShotSpecs.h"
#include "BattleFixture.h"
#include "fakes/FakeTexture.h"
#include "fakes/RecordingText.h"
#include "party/PartyServices.h"

namespace {

using battletest::BattleTest;

// Fixture for the draw-order tests: each test starts from a three-member formation with members at
// y 100, 200 and 300. Party shots that a test adds are linked into the battle's shot list, but the
// fixture's `nodes` owns them.
class BattleSortListTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        StartFormation(3);
        PlaceMembers(100.0f, 200.0f, 300.0f);
    }

    // Sets the y of members 0, 1 and 2 in that order. In these tests a larger y means lower on the
    // screen, and such a member is drawn later.
    void PlaceMembers(float y0, float y1, float y2)
    {
        party().SetMemberPosY(0, y0);
        party().SetMemberPosY(1, y1);
        party().SetMemberPosY(2, y2);
    }

    CDrawBattleSortObject& list() { return battle->sortList; }
    // Writes 0 into the five-bit group-count field, so no enemy is collected. Without this call
    // the formation's enemies join the list, as the beaten-enemy test relies on.
    void SetEnemyCount0() { SetBits(enemies().GroupBits, GROUP_COUNT, 5, 0); }

    // (kind, index) of the entries in drawing order.
    std::vector<std::pair<int, int>> Order()
    {
        std::vector<std::pair<int, int>> order;
        // SortOrder is a permutation of indices into SortEntries, and only its first SortCount
        // positions are used. Drawing order is therefore SortOrder's order, not the order in which
        // entries were stored.
        for (int i = 0; i < list().SortCount; ++i) {
            const BattleSortEntry& e = list().SortEntries[list().SortOrder[i]];
            order.push_back({e.kind, e.index});
        }
        return order;
    }

    // Makes a zeroed node, sets its kind, in-view bit, age and y, and pushes it onto the front of
    // the shot list. The newest shot is therefore met first when the list is walked. An age of 0
    // is the not-yet-started case.
    CharaShotNode* AddPartyShot(std::uint32_t kind, float y, bool inView = true, std::int16_t age = 1)
    {
        nodes.push_back(std::make_unique<CharaShotNode>());
        CharaShotNode* node = nodes.back().get();
        *node = CharaShotNode{};
        ShotKind::Set(node->shotBits, kind);
        ShotInView::Set(node->shotBits, inView ? 1u : 0u);
        node->age = age;
        node->y = y;
        node->next = battle->shots.head;
        battle->shots.head = node;
        return node;
    }

    void TearDown() override
    {
        battle->shots.head = nullptr; // the test's own nodes
        BattleTest::TearDown();
    }

    // Owns every node that AddPartyShot makes, while the shot list only links to them. Whoever
    // clears this must also clear battle->shots.head, as the party-shot test does.
    std::vector<std::unique_ptr<CharaShotNode>> nodes;
};

TEST_F(BattleSortListTest, LowerOnTheScreenIsDrawnLaterAtItsDepthKey)
{
    SetEnemyCount0();
    list().MakeBattleSortList();
    EXPECT_EQ(Order(), (std::vector<std::pair<int, int>>{{SORT_MEMBER, 0}, {SORT_MEMBER, 1}, {SORT_MEMBER, 2}}));
    const BattleSortEntry& first = list().SortEntries[list().SortOrder[0]];
    // Member keys use the feet at y + 32 over 3840. Member 0 at y 100 gives 0.6 - 132/3840 =
    // 0.565625. A larger y gives a smaller key, and entries are drawn from the largest key down.
    EXPECT_FLOAT_EQ(first.key, 0.6f - (100.0f + 32.0f) / 3840.0f);
    PlaceMembers(300.0f, 100.0f, 200.0f);
    list().MakeBattleSortList();
    // With y 300, 100 and 200, member 1 has the largest key and is drawn first, then member 2,
    // then member 0. MemberOrder records the same sequence of members.
    EXPECT_EQ(Order(), (std::vector<std::pair<int, int>>{{SORT_MEMBER, 1}, {SORT_MEMBER, 2}, {SORT_MEMBER, 0}}));
    EXPECT_EQ(std::vector<int>(list().MemberOrder, list().MemberOrder + 3), (std::vector<int>{1, 2, 0}));
}

// An enemy shot is sorted by its y + 16, between the members it stands between.
TEST_F(BattleSortListTest, AnEnemyShotIsSortedBySixteenBelowItsTop)
{
    SetEnemyCount0();
    battle->enemyShots.CreateEnemyShot(testsupport::PlainEnemyShot(10.0f, 150.0f));
    list().MakeBattleSortList();
    EXPECT_EQ(Order(), (std::vector<std::pair<int, int>>{
                           {SORT_MEMBER, 0}, {SORT_ENEMY_SHOT, 0}, {SORT_MEMBER, 1}, {SORT_MEMBER, 2}}));
    const BattleSortEntry& shot = list().SortEntries[list().SortOrder[1]];
    // 0.6 - 166/3840 ≈ 0.55677. This lies between member 0 (0.565625, feet at 132) and member 1
    // (≈0.53958, feet at 232), so the shot is drawn between them.
    EXPECT_FLOAT_EQ(shot.key, 0.6f - (150.0f + 16.0f) / 3840.0f);
}

TEST_F(BattleSortListTest, OnEqualKeysTheLaterCollectedIsDrawnFirst)
{
    SetEnemyCount0();
    PlaceMembers(200.0f, 200.0f, 200.0f);
    list().MakeBattleSortList();
    // All three keys are equal, and the members are collected as 0, 1, 2. The result comes out
    // reversed.
    EXPECT_EQ(Order(), (std::vector<std::pair<int, int>>{{SORT_MEMBER, 2}, {SORT_MEMBER, 1}, {SORT_MEMBER, 0}}));
    // An enemy on a member's foot line goes underneath it.
    SetBits(enemies().GroupBits, GROUP_COUNT, 5, 1);
    EnemyRecord& enemy = enemies().Records[0];
    // Puts the enemy's PosY + BodyBox.bottom at 232, the same foot line as member 2 once member 2
    // sits at y 200. The keys tie, and the enemy, collected later, is drawn first.
    enemy.PosY = 232.0f - enemy.BodyBox.bottom;
    PlaceMembers(100.0f, 150.0f, 200.0f);
    list().MakeBattleSortList();
    EXPECT_EQ(Order(), (std::vector<std::pair<int, int>>{
                           {SORT_MEMBER, 0}, {SORT_MEMBER, 1}, {SORT_ENEMY, 0}, {SORT_MEMBER, 2}}));
    EXPECT_EQ(list().EnemyOrder[0], 0);
}

TEST_F(BattleSortListTest, BeatenEnemiesLeaveTheListOnceGone)
{
    struct Case {
        const char* name;
        std::uint32_t flagsA, flagsC, kindWord;
        bool listed;
    };
    constexpr std::uint32_t kDefeated = 1u << 27;
    constexpr std::uint32_t kEscaped = 1u << 30;
    const Case cases[] = {
        {"standing", 0, 0, 0, true},
        {"defeat still running", kDefeated, 0, 0, true},
        {"defeat finished", kDefeated, 1u << 31, 0, false},
        {"defeat finished, drop shown", kDefeated, 1u << 31, 1u << 31, true},
        {"escaping", kDefeated | kEscaped, 0, 0, true},
        {"escaped and gone", kDefeated | kEscaped, 0, 1u << 21, false},
        {"finished but not beaten", 0, 1u << 31, 1u << 21, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyRecord& enemy = enemies().Records[1];
        // Only the defeated and escaped bits of FlagsA are replaced, so its other bits carry over
        // from case to case. KindWord keeps its low ten bits and gets the case's high bits or-ed
        // in. FlagsC is replaced whole.
        enemy.FlagsA = (enemy.FlagsA & ~(kDefeated | kEscaped)) | c.flagsA;
        enemy.FlagsC = c.flagsC;
        enemy.KindWord = (enemy.KindWord & 0x3FFu) | c.kindWord;
        list().MakeBattleSortList();
        const auto order = Order();
        // Per the table, a defeated enemy drops out once FlagsC bit 31 is set, unless KindWord bit
        // 31 is also set. An escaping one drops out when KindWord bit 21 is set. Without the
        // defeated bit, neither flag removes it.
        EXPECT_EQ(std::count(order.begin(), order.end(), std::make_pair<int, int>(SORT_ENEMY, 1)), c.listed ? 1 : 0);
        EXPECT_EQ(list().UnitCount, 3 + 3) << "the unit list keeps every enemy";
    }
}

TEST_F(BattleSortListTest, PartyShotsByClassAndMemberZerosBlowApart)
{
    SetEnemyCount0();
    AddPartyShot(SHOT_STRAIGHT, 150.0f);
    AddPartyShot(SHOT_MAGIC, 250.0f);
    AddPartyShot(SHOT_HOMING, 50.0f);
    CharaShotNode* blow = AddPartyShot(SHOT_ATTACHED, 120.0f);
    AddPartyShot(SHOT_STRAIGHT, 400.0f, false);   // out of view
    AddPartyShot(SHOT_STRAIGHT, 400.0f, true, 0); // not started
    list().MakeBattleSortList();
    // The homing shot at y 50 is filed under the magic class, ahead of member 0, and every
    // party-shot entry carries index 0. The attached shot, the hidden shot and the age-0 shot are
    // absent.
    EXPECT_EQ(Order(), (std::vector<std::pair<int, int>>{{SORT_PARTY_SHOT_MAGIC, 0},
                                                         {SORT_MEMBER, 0},
                                                         {SORT_PARTY_SHOT_STRAIGHT, 0},
                                                         {SORT_MEMBER, 1},
                                                         {SORT_PARTY_SHOT_MAGIC, 0},
                                                         {SORT_MEMBER, 2}}));
    // The attached shot gets no entry of its own. It is kept aside to be drawn with member 0.
    EXPECT_EQ(battle->shots.attachedVisible, 1);
    EXPECT_EQ(battle->shots.attachedShot, blow) << "drawn by member 0";
    nodes.clear();
    battle->shots.head = nullptr;
    // Rebuilding with an empty shot list resets the attached record, so a blow never lingers into
    // a later frame.
    list().MakeBattleSortList();
    EXPECT_EQ(battle->shots.attachedVisible, 0);
    EXPECT_EQ(battle->shots.attachedShot, nullptr);
}

TEST_F(BattleSortListTest, AFullListKeepsTheFirst1023AndStillOrdersTheUnits)
{
    // 3 members and 3 enemies; enemy shots fill the rest and one more.
    for (int i = 0; i < BATTLE_SORT_CAPACITY - 6 + 1; ++i)
        battle->enemyShots.CreateEnemyShot(testsupport::PlainEnemyShot(10.0f, 100.0f + static_cast<float>(i % 300)));
    AddPartyShot(SHOT_STRAIGHT, 200.0f);
    PlaceMembers(300.0f, 200.0f, 100.0f);
    list().MakeBattleSortList();
    // The list stops one short of BATTLE_SORT_CAPACITY. Everything beyond that, here including the
    // party shot, is dropped.
    EXPECT_EQ(list().SortCount, BATTLE_SORT_CAPACITY - 1);
    const auto order = Order();
    EXPECT_EQ(std::count(order.begin(), order.end(), std::make_pair<int, int>(SORT_PARTY_SHOT_STRAIGHT, 0)), 0)
        << "no party shot this frame";
    EXPECT_EQ(list().UnitCount, 6);
    // Member 2 stands highest at y 100, so it leads the member order even though the entry list
    // overflowed.
    EXPECT_EQ(list().MemberOrder[0], 2) << "the unit order follows this frame's places";
    // Along the drawing order the keys never increase.
    for (int i = 1; i < list().SortCount; ++i)
        EXPECT_GE(list().SortEntries[list().SortOrder[i - 1]].key, list().SortEntries[list().SortOrder[i]].key);
}

// The first pass puts the status icon over every unit, member or enemy,
// whose status bits are not all clear, back to front; a unit without any
// gets none.
TEST_F(BattleSortListTest, TheFirstPassPutsAStatusIconOverEachAffectedUnitBackToFront)
{
    CTexture iconSheet;
    iconSheet.texture = new fakes::FakeTexture(320, 16);
    world.Keep(party().iconTexture, &iconSheet);
    const auto* icons = GetTextureHandle(iconSheet);
    // Each call rebuilds the list, forgets earlier device calls and draws the units. It keeps the
    // z of the first vertex of every quad that uses the icon sheet.
    const auto iconDepths = [&] {
        list().MakeBattleSortList();
        device.ForgetCalls();
        list().DrawBattleSortListUnits();
        std::vector<float> depths;
        for (const fakes::DrawnPrimitive& quad : device.draws)
            if (quad.texture == icons)
                depths.push_back(quad.vertex[0].z);
        return depths;
    };
    EXPECT_TRUE(iconDepths().empty()) << "no unit affected";
    ApplyHitStatusEffects(party().members[1], EFFECT_SIDE_PARTY, 0, EFFECT_POISON, 0);
    EXPECT_EQ(iconDepths().size(), 1u) << "a poisoned member";
    ApplyHitStatusEffects(enemies().Records[0].Status, EFFECT_SIDE_ENEMY, 0, EFFECT_SLOW, 0);
    const std::vector<float> both = iconDepths();
    EXPECT_EQ(both.size(), 2u) << "and a slowed enemy";
    // Checking the reversed sequence as ascending means the depths never increase in draw order,
    // so deeper units come first.
    EXPECT_TRUE(std::is_sorted(both.rbegin(), both.rend())) << "farther units (deeper) first";
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        ApplyHitStatusEffects(party().members[m], EFFECT_SIDE_PARTY, 0, EFFECT_POISON, 0);
    for (int slot = 0; slot < enemies().EnemyCount(); ++slot)
        ApplyHitStatusEffects(enemies().Records[slot].Status, EFFECT_SIDE_ENEMY, 0, EFFECT_SLOW, 0);
    const std::vector<float> all = iconDepths();
    EXPECT_EQ(all.size(), static_cast<size_t>(PARTY_MEMBER_COUNT + enemies().EnemyCount())) << "every unit";
    EXPECT_TRUE(std::is_sorted(all.rbegin(), all.rend()));

    // Member 2's magic-off sprite goes with member 2's unit, once, while the flag is set.
    world.TraceSceneCalls();
    // Draws once with the flag clear and once with it set. Only the second pass notes one
    // DrawMemberBattleSprite.
    for (const bool magicOff : {false, true}) {
        MagicOff::Set(party().partyWordC, magicOff ? 1u : 0u);
        SceneTrace::Clear();
        list().DrawBattleSortListUnits();
        EXPECT_EQ(NotedOf({"DrawMemberBattleSprite"}).size(), magicOff ? 1u : 0u);
    }
}

// The second pass draws each unit's effect labels from its own record: a
// poisoned member shows its label, the unmarked enemies show none.
TEST_F(BattleSortListTest, EffectLabelsComeFromEachUnitsOwnMarks)
{
    // A static, so the capture-less lambda below can return its address. It outlives the test, so
    // its record is cleared first.
    static fakes::RecordingText labels;
    labels.drawn.clear();
    world.Keep(CreateTextTextureProc, []() -> Zeph::CTextTexture* { return &labels; });
    battle->effect.InitBattleEffect();
    ApplyHitStatusEffects(party().members[0], EFFECT_SIDE_PARTY, 0, EFFECT_POISON, 0);
    list().MakeBattleSortList();
    list().DrawBattleSortListUnits();
    ASSERT_EQ(labels.drawn.size(), 1u);
    // The top eight bits of the drawn label's colour are 255.
    EXPECT_EQ(labels.drawn[0].colour >> 24, 255u);
    // Releases what InitBattleEffect set up at the start of this test.
    battle->effect.ReleaseBattleEffect();
}

} // namespace

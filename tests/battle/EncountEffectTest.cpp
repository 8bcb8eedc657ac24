// The encounter transition: the capture, the music and sound, the closing
// bands frame by frame, the black hold and the battle's one start; the
// parameters a battle takes from an event's words or a symbol.
#include <algorithm>
#include <cstring>
#include <string>

#include "BattleFixture.h"
#include "platform/LittleEndian.h"

namespace {

using battletest::BattleTest;

// One closing band as a draw leaves it: the y of its top and bottom edges and the vertex colours
// there. The defaulted == lets EXPECT_EQ compare whole vectors of bands case by case.
struct Band {
    float top, bottom;
    std::uint32_t topColour, bottomColour;
    bool operator==(const Band&) const = default;
};

// Prints a band in failure messages with its colours in hex. The stream is put back to decimal, so
// numbers printed after a band are not left in hex.
std::ostream& operator<<(std::ostream& out, const Band& band)
{
    return out << "{" << band.top << ".." << band.bottom << " " << std::hex << band.topColour << "/"
               << band.bottomColour << std::dec << "}";
}

// Each test starts the transition from the event words below (or from a symbol), then advances it
// by updates and inspects single draws through the fake device.
class EncountEffectTest : public BattleTest {
protected:
    // The battle command's words: count 4, tune 9, escape label 3, flags 0,
    // defeat label 5, formation 0, kinds 0-3.
    std::int32_t words[ENCOUNT_EVENT_WORDS] = {4, 9, 3, 0, 5, 0, 0, 1, 2, 3};

    // The map scene is put in its event state before the start, as an event's battle command would
    // find it. The false marks the pointer as event words; the symbol tests pass a MapSymbolRecord
    // with true.
    void StartFromEvent()
    {
        MapSceneState = MAP_SCENE_EVENT;
        encount().StartEncountEffect(words, false);
    }

    // The bands of one draw: the untextured quads after the picture.
    std::vector<Band> DrawnBands()
    {
        // Earlier calls are dropped so device.draws holds this one draw only.
        device.ForgetCalls();
        encount().DrawEncountEffect();
        std::vector<Band> bands;
        for (const fakes::DrawnPrimitive& drawn : device.draws) {
            // Only the untextured coloured quads are bands; the textured picture drawn first is
            // skipped here and checked by the caller.
            if (drawn.fvf != FVF_COLOURED)
                continue;
            // Vertices 0 and 2 are the top-left and bottom-left corners in strip order, so they
            // give a band's top y, bottom y and the colour at each edge.
            const ColouredVertex top = drawn.VertexAt<ColouredVertex>(0);
            const ColouredVertex bottom = drawn.VertexAt<ColouredVertex>(2);
            bands.push_back({top.y, bottom.y, top.colour, bottom.colour});
        }
        return bands;
    }

    // An n of zero runs nothing, as in the first case below, where frame 0 is drawn straight after
    // the start.
    void Updates(int n)
    {
        for (int i = 0; i < n; ++i)
            encount().UpdateEncountEffect();
    }
};

TEST_F(EncountEffectTest, TheBandsCloseOverTheFrozenField)
{
    StartFromEvent();
    ASSERT_TRUE(encount().IsEncountEffectReady());
    // Opaque black; a colour of 0 is fully transparent, so each band fades from solid at its outer
    // edge to clear at its inner edge.
    constexpr std::uint32_t kBlack = 0xFF000000u;
    struct Case {
        int frame;
        std::vector<Band> bands;
    };
    // Frame 33: g = 232 and the inner alpha 255 - 231 = 24.
    const Case cases[] = {
        {0, {{-256.5f, -0.5f, kBlack, 0}, {479.5f, 735.5f, 0, kBlack}}},
        {30, {{-16.5f, 239.5f, kBlack, 0}, {239.5f, 495.5f, 0, kBlack}}},
        {33,
         {{7.5f, 239.5f, kBlack, 24u << 24},
          {239.5f, 471.5f, 24u << 24, kBlack},
          {-0.5f, 7.5f, kBlack, kBlack},
          {471.5f, 479.5f, kBlack, kBlack}}},
        {62, {{-0.5f, 239.5f, kBlack, kBlack}, {239.5f, 479.5f, kBlack, kBlack}}},
    };
    // The count of updates run so far, so each case only adds the frames between it and the
    // previous case; the cases must stay in rising frame order.
    int frame = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        Updates(c.frame - frame);
        frame = c.frame;
        // From frame 0 to 30 each band moves 240 pixels, 8 a frame: -256.5 + 240 = -16.5. By frame
        // 33 solid strips fill the 8 pixels the gradients have left at each screen edge.
        EXPECT_EQ(DrawnBands(), c.bands);
        ASSERT_FALSE(device.draws.empty());
        // The captured texture is always drawn first, so the field stays frozen while the bands
        // close over it.
        EXPECT_EQ(device.draws.front().texture, encount().CaptureTexture) << "the frozen field under the bands";
        // The picture covers the screen, its corners in strip order: top left, top right, bottom left, bottom right.
        for (int k = 0; k < 4; ++k) {
            const TexturedVertex corner = device.draws.front().VertexAt<TexturedVertex>(k);
            // Bit 0 of k picks the right column and bit 1 the bottom row, so the four corners
            // cover the screen from -0.5 to 639.5 and -0.5 to 479.5, with texture coordinates
            // running from 0 to 1.
            EXPECT_EQ(corner.x, (k & 1) != 0 ? 639.5f : -0.5f) << k;
            EXPECT_EQ(corner.y, (k & 2) != 0 ? 479.5f : -0.5f) << k;
            EXPECT_EQ(corner.u, (k & 1) != 0 ? 1.0f : 0.0f) << k;
            EXPECT_EQ(corner.v, (k & 2) != 0 ? 1.0f : 0.0f) << k;
        }
    }
    // One update past frame 62 ends the closing. The capture is released and nothing at all is
    // drawn while black holds.
    Updates(1);
    EXPECT_FALSE(encount().IsEncountEffectReady()) << "the capture goes with the closing";
    EXPECT_TRUE(DrawnBands().empty());
    EXPECT_TRUE(device.draws.empty()) << "black holds";
}

TEST_F(EncountEffectTest, TheBattleStartsOnceAfterTheBlackHold)
{
    StartFromEvent();
    // One update short of the closing plus the black hold, the scene is still the encounter.
    Updates(ENCOUNT_EFFECT_FRAMES + ENCOUNT_BLACK_FRAMES - 1);
    EXPECT_EQ(SceneState, SCENE_ENCOUNT);
    SceneTrace::Clear();
    // A magic circle and a damage popup are planted so the next update can show the battle
    // clearing them when it starts.
    battle->circles.SpawnMagicCircle(MAGIC_CIRCLE_SIDE_PARTY, 0, 80, 0, false);
    battle->effect.AddDamagePopup(true, 0, POPUP_DAMAGE, false, 1);
    Updates(1);
    EXPECT_EQ(SceneState, SCENE_BATTLE);
    EXPECT_TRUE(battle->circles.Circles().empty()) << "the battle starts reset";
    EXPECT_TRUE(battle->effect.Popups().empty());
    EXPECT_EQ(party().GetBattlePhase(), BATTLE_PHASE_OPENING);
    // Four enemies, from word 0 of the event.
    EXPECT_EQ(enemies().EnemyCount(), 4);
    EXPECT_EQ(enemies().OpeningFrames, 1);
    // Three plus the four enemies: the sort list is already filled when the battle's first update
    // ends.
    EXPECT_EQ(battle->sortList.SortCount, 3 + 4) << "the first picture is already sorted";
}

TEST_F(EncountEffectTest, TheFieldMusicGivesWayOnlyWithTheMusicSwitch)
{
    for (const bool switched : {true, false}) {
        SCOPED_TRACE(switched);
        // Both settings run the same start; only the music calls differ.
        party().SetMusicSwitch(switched);
        music.calls.clear();
        soundCalls.clear();
        for (int i = 0; i < 4; ++i)
            soundEffects.CountPlaySEFrame();
        StartFromEvent();
        std::vector<fakes::RecordingPlayBGM::Call> expected;
        if (switched)
            expected = {{"FadeOut(0,1050)", 0}, {"LoadTune(1,9)", 0}};
        EXPECT_EQ(music.calls, expected) << "the event's own tune";
        // Sound 23 plays either way.
        EXPECT_NE(std::find(soundCalls.begin(), soundCalls.end(), "Play(23)"), soundCalls.end());
        // The textures are released so the next pass captures afresh.
        encount().ReleaseEncountTextures();
    }
    party().SetMusicSwitch(true);
    music.calls.clear();
    MapSymbolRecord symbol{};
    encount().StartEncountEffect(&symbol, true);
    // Entry 0 is the fade, so entry 1 holds the load: a symbol takes tune 5 rather than an event
    // word.
    EXPECT_EQ(music.calls[1], (fakes::RecordingPlayBGM::Call{"LoadTune(1,5)", 0})) << "a symbol: the map's tune";
}

TEST_F(EncountEffectTest, ADeviceLossWhileClosingCapturesTheFieldAgain)
{
    StartFromEvent();
    Updates(10);
    // What the game object does around a device reset.
    const bool hadPicture = encount().IsEncountEffectReady();
    encount().ReleaseEncountTextures();
    EXPECT_FALSE(encount().IsEncountEffectReady());
    // The screen is captured again only if a picture existed before the loss; here there is one,
    // ten frames into the closing.
    if (hadPicture)
        encount().CaptureEncountScreen();
    EXPECT_TRUE(encount().IsEncountEffectReady());
    // The recapture succeeds, and the next draw uses the new texture under the bands.
    EXPECT_EQ(encount().CaptureFailed, 0);
    device.ForgetCalls();
    encount().DrawEncountEffect();
    ASSERT_FALSE(device.draws.empty());
    EXPECT_EQ(device.draws.front().texture, encount().CaptureTexture);
}

TEST_F(EncountEffectTest, AFailedCaptureDrawsTheLiveMap)
{
    // The one texture creation the capture makes fails.
    device.failTextureCreations = 1;
    error.reports.clear();
    StartFromEvent();
    EXPECT_EQ(encount().CaptureFailed, 1);
    EXPECT_TRUE(error.reports.empty()) << "nothing is reported";
    const std::vector<Band> bands = DrawnBands();
    EXPECT_EQ(bands.size(), 2u) << "the bands still close";
    for (const fakes::DrawnPrimitive& drawn : device.draws)
        EXPECT_NE(drawn.vertex[0].z, 0.1f) << "no frozen picture: the live map lies under the bands";
}

TEST_F(EncountEffectTest, AnEventsWordsChooseTheBattle)
{
    struct Case {
        const char* name;
        std::int32_t escapeLabel, flags, defeatLabel;
        EncountParameters expected;
    };
    // Defeat -1 gives a game over, -2 a retry, and any other label (0 included) a battle that may
    // be lost. An escape label of -1 forbids escape. Flag 2 limits items, flag 4 sets the enemy
    // option, and flag 1 alone changes none of the fields checked.
    const Case cases[] = {
        {"a defeat is a game over", 3, 0, -1, {ENCOUNT_KIND_GAME_OVER, true, false, false, false}},
        {"a retry", 3, 0, -2, {ENCOUNT_KIND_RETRY, true, false, false, false}},
        {"may be lost", 3, 0, 7, {ENCOUNT_KIND_MAY_LOSE, true, false, false, false}},
        {"no escape", -1, 0, 7, {ENCOUNT_KIND_MAY_LOSE, false, false, false, false}},
        {"no items", 3, 2, -1, {ENCOUNT_KIND_GAME_OVER, true, true, false, false}},
        {"enemy option", 3, 4, -1, {ENCOUNT_KIND_GAME_OVER, true, false, true, false}},
        {"label 0 is a label", 0, 1, 0, {ENCOUNT_KIND_MAY_LOSE, true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        words[2] = c.escapeLabel;
        words[3] = c.flags;
        words[4] = c.defeatLabel;
        const EncountParameters p = EventEncountParameters(words);
        EXPECT_EQ(p.battleKind, c.expected.battleKind);
        EXPECT_EQ(p.escapeAllowed, c.expected.escapeAllowed);
        EXPECT_EQ(p.itemLimit, c.expected.itemLimit);
        EXPECT_EQ(p.enemyOption, c.expected.enemyOption);
        // Event words never set the symbol option.
        EXPECT_FALSE(p.symbolOption);
    }
    // Into the party's words through the battle's start.
    words[2] = -1;
    // No escape and a retry: battle kind 2 reaches partyWordD when the battle starts, and the
    // enemies come from the formation.
    words[4] = -2;
    StartFromEvent();
    encount().StartBattleFromEncount();
    EXPECT_EQ(BattleKind::Get(party().partyWordD), 2u);
    EXPECT_FALSE(EscapeAllowed::IsSet(party().partyWordD));
    EXPECT_NE(enemies().GroupBits & GROUP_FROM_FORMATION, 0u);
}

// A battle that limits its items starts with five uses, and the command
// window's box says so before the first item is used.
TEST_F(EncountEffectTest, AnItemLimitedBattleShowsFiveUsesLeftFromItsStart)
{
    const std::u16string lastBattles = u"残り2回";
    // A stale count is written into the box so the test can see the start overwrite it with 5.
    std::copy(lastBattles.begin(), lastBattles.end(), battle->menu.RemainText);
    // Flag 2, the same bit as the no-items case above.
    words[3] = 2; // items limited
    StartFromEvent();
    encount().StartBattleFromEncount();
    ASSERT_EQ(SceneState, SCENE_BATTLE);
    EXPECT_TRUE(ItemUsesLimited::IsSet(party().partyWordD));
    EXPECT_EQ(ItemUsesLeft::Get(party().partyWordD), 5u);
    EXPECT_EQ(std::u16string(battle->menu.RemainText), u"残り5回");
}

TEST_F(EncountEffectTest, ASymbolsBattleComesFromTheMapsTable)
{
    MapSymbolRecord symbol{};
    symbol.battleSeed = 4242;
    symbol.defeatedMask = 0x3;
    symbol.cellX = 7;
    symbol.cellY = 9;
    symbol.enemyGroupBit = 1;
    MapHeader header = TheMap->Header();
    for (const bool mapBit : {false, true}) {
        // Bit 10 of the map header's flagsB alone decides the enemy option; every other field is
        // the same for any symbol.
        header.flagsB = mapBit ? 1u << 10 : 0u;
        const EncountParameters p = SymbolEncountParameters(symbol, header);
        EXPECT_EQ(p.battleKind, ENCOUNT_KIND_GAME_OVER);
        EXPECT_TRUE(p.escapeAllowed);
        EXPECT_FALSE(p.itemLimit);
        EXPECT_EQ(p.enemyOption, mapBit);
        EXPECT_TRUE(p.symbolOption);
    }
    std::uint8_t record[ENCOUNT_RECORD_BYTES];
    SymbolEncountRecord(symbol, record);
    // Each field is a little-endian 32-bit word at byte 4 × index: word 8 holds the seed, word 10
    // the defeated mask, and word 11 packs cellX, cellY from bit 9 and the group bit at bit 24 (7
    // | 4608 | 16777216).
    EXPECT_EQ(plat::LoadLe32(record + 4 * 8), 4242u);
    EXPECT_EQ(plat::LoadLe32(record + 4 * 10), 0x3u);
    EXPECT_EQ(plat::LoadLe32(record + 4 * 11), 7u | 9u << 9 | 1u << 24);

    // The map needs an encounter table for the symbol's battle.
    std::vector<std::uint8_t> map0 = sampledata::MapEntry(0);
    // Map entry 0 supplies the encounter table, and its enemy flags are read before the symbol's
    // start.
    CurrentMap = map0.data();
    enemies().ReadMapEnemyFlags();
    encount().StartEncountEffect(&symbol, true);
    // The effect keeps the symbol's pointer, not a copy of its parameters.
    EXPECT_EQ(encount().EncountSymbol, &symbol);
    encount().StartBattleFromEncount();
    EXPECT_EQ(SceneState, SCENE_BATTLE);
    EXPECT_NE(enemies().GroupBits & GROUP_FROM_ENCOUNTER, 0u);
    EXPECT_GE(enemies().EnemyCount(), 1);
    // Battle kind 0: a symbol's battle is a game over.
    EXPECT_EQ(BattleKind::Get(party().partyWordD), 0u);
}

TEST_F(EncountEffectTest, ABattleThatCannotBeSetUpGoesBackToTheField)
{
    // With zero enemies the battle cannot be set up, so the start sends the scene back to the
    // field rather than into battle.
    words[0] = 0; // no enemies
    StartFromEvent();
    encount().StartBattleFromEncount();
    EXPECT_EQ(SceneState, SCENE_FIELD);
}

} // namespace

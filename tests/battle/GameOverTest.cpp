// The game-over scene: the wait for a key or the choice, the darkening, the
// retry's fade and black, the field menu before a retry, and the return.
#include <algorithm>

#include "BattleMenuFixture.h"
#include "fakes/FakeTexture.h"
#include "field/FieldServices.h"
#include "media/Shader.h"
#include "menu/MapMenu.h"
#include "party/BattleOutcome.h"
#include "menu/MapMenuModes.h"

namespace {

using battletest::BattleMenuTest;
using battletest::Button;

// Runs the game-over scene one update at a time, with keys and sound frames advanced as the game
// loop advances them.
class GameOverTest : public BattleMenuTest {
protected:
    CGameOverEffect& gameOver() { return parts->gameOver; }

    // buttons is a bit mask over button indices 0 to 10; each set bit is pushed for this frame
    // only. The sound-effect frame is counted before the update so sounds played in it are
    // counted. NextFrame then moves the key state on, so held bits must be passed again on each
    // call.
    void Step(int buttons = 0)
    {
        for (int b = 0; b < 11; ++b)
            if (buttons & (1 << b))
                keys.PushButton(b);
        soundEffects.CountPlaySEFrame();
        gameOver().UpdateGameOverEffect();
        keys.NextFrame();
    }

    // A battle of `count` fixed enemies that a defeat offers to retry.
    void StartRetryFormation(int count)
    {
        // Five words give count, tune 5, escape label 3, no flags, defeat label -2 (retry) and
        // formation 0. Enemy kinds 0 to count-1 fill the words from index 6, and the battle is
        // started straight away, skipping the transition's frames.
        std::int32_t words[ENCOUNT_EVENT_WORDS] = {count, 5, 3, 0, -2, 0};
        for (int i = 0; i < count; ++i)
            words[6 + i] = i;
        MapSceneState = MAP_SCENE_EVENT;
        parts->encount.StartEncountEffect(words, false);
        parts->encount.StartBattleFromEncount();
        ASSERT_EQ(SceneState, SCENE_BATTLE);
    }

    // The party down in a battle that may be retried.
    void Fall(bool offerRetry)
    {
        // The battle kind and an all-zero HP party are set before StartGameOver, so the scene
        // starts from a real defeat whose kind matches the retry offer.
        BattleKind::Set(party().partyWordD, offerRetry ? BATTLE_KIND_RETRY : BATTLE_KIND_GAME_OVER);
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            party().hp[m] = 0;
        gameOver().StartGameOver(true, offerRetry);
        ASSERT_EQ(SceneState, SCENE_GAME_OVER);
    }

    // A retried battle lost, メニュー chosen, and the black waited out until
    // the retry menu stands.
    void LoseAndOpenTheRetryMenu()
    {
        Fall(true);
        // Cursor 1 is メニュー. One press starts the menu's fade, then 32 fade frames and the black
        // frames bring the retry menu.
        menu().ChoiceCursor = 1;
        Step(Button(0));
        for (int i = 0; i < 32 + GAME_OVER_BLACK_FRAMES; ++i)
            Step();
        ASSERT_EQ(gameOver().state, GAME_OVER_MENU);
    }
};

TEST_F(GameOverTest, WithoutTheChoiceAKeyCountsFromTheSixtiethUpdate)
{
    // Runs once with button 0 and once with button 1; each pass calls Fall again.
    for (const int button : {0, 1}) {
        SCOPED_TRACE(button);
        Fall(false);
        EXPECT_EQ(data().lastPlaceShown, -1) << "the place's banner shows again after the return";
        int updates = 0;
        soundCalls.clear();
        // The button is held from the first update, so the count shows the first update that
        // answers it. The cap of 100 ends the loop if the state never changes.
        while (gameOver().state == GAME_OVER_SHOWING && updates < 100) {
            Step(Button(button));
            ++updates;
        }
        EXPECT_EQ(updates, GAME_OVER_KEY_FRAME);
        EXPECT_EQ(gameOver().state, GAME_OVER_RETURNING);
        // The press plays the sound numbered like the button, exactly once.
        EXPECT_EQ(std::count(soundCalls.begin(), soundCalls.end(), "Play(" + std::to_string(button) + ")"), 1);
        // The return heads for the map of the saved map position.
        EXPECT_EQ(gameOver().mapChange[mapchange::Map], data().mapPositionMap);
    }
}

TEST_F(GameOverTest, TheChoiceAnswersFromTheFirstUpdate)
{
    struct Case {
        const char* name;
        int downs;
        int state;
    };
    // The cursor index picks the entry: 0 retry, 1 menu, 2 return. Each answers on the first
    // update, with the counter at 1.
    const Case cases[] = {
        {"retry", 0, GAME_OVER_RETRY_FADE},
        {"menu", 1, GAME_OVER_MENU_FADE},
        {"return", 2, GAME_OVER_RETURNING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fall(true);
        // Fall leaves the cursor on retry.
        EXPECT_EQ(menu().ChoiceCursor, 0);
        menu().ChoiceCursor = static_cast<std::int8_t>(c.downs);
        Step(Button(0));
        EXPECT_EQ(gameOver().counter, 1);
        EXPECT_EQ(gameOver().state, c.state);
    }
}

TEST_F(GameOverTest, TheDarkeningStopsAtItsLastFrameAndOtherStatesShowTheFinalLook)
{
    struct Case {
        int counter, state;
        float k;
        std::uint32_t grey;
    };
    // While showing, the factor is (256 - counter) / 256, and the grey runs from 255 down to 128:
    // at counter 128, 255 - 63 gives 0xC0. In any other state the factor is 0 and the grey 0x80,
    // the darkening's end.
    const Case cases[] = {
        {0, GAME_OVER_SHOWING, 1.0f, 0xFFFFFFFFu},         {128, GAME_OVER_SHOWING, 0.5f, 0xFFC0C0C0u}, // 255 - 63
        {255, GAME_OVER_SHOWING, 1.0f / 256, 0xFF818181u}, {256, GAME_OVER_SHOWING, 0.0f, 0xFF808080u},
        {10, GAME_OVER_RETRY_FADE, 0.0f, 0xFF808080u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        gameOver().counter = c.counter;
        gameOver().state = c.state;
        EXPECT_FLOAT_EQ(gameOver().DarkeningFactor(), c.k);
        EXPECT_EQ(gameOver().DarkeningGrey(), c.grey);
    }
    Fall(false);
    // 400 updates run far past the darkening, and the counter stops at its last frame rather than
    // running on.
    for (int i = 0; i < 400; ++i)
        Step();
    EXPECT_EQ(gameOver().counter, GAME_OVER_DARKEN_FRAMES);
}

TEST_F(GameOverTest, ThePictureDarkensThroughTheShaderOrByItsGreyWithBlendingOff)
{
    CShader shader;
    shader.basicPixelShader = new fakes::Counted<Direct3DPixelShader9>();
    // TheShader points at this local shader for the test.
    world.Keep(TheShader, &shader);
    SetDrawBrightness(255);
    struct Case {
        const char* name;
        bool effects;
        bool constantFails;
        int counter;
        std::vector<Direct3DPixelShader9*> shaders;
        std::uint32_t colour;
    };
    Direct3DPixelShader9* const basic = shader.basicPixelShader;
    // The shader darkens only with the screen effects on and a shader to run.
    shader.version11Usable = true;
    // Option 0 turns the screen effects on and option 1 turns them off, with a usable shader in
    // both.
    for (const auto& [option, on] : {std::pair{0, 1}, {1, 0}}) {
        data().SetEffectOption(option);
        Fall(false);
        EXPECT_EQ(gameOver().effectsOn, on) << "effect option " << option;
    }
    data().SetEffectOption(0);
    // The shader path binds the basic shader and then clears it, with the vertex colour left
    // white; a refused constant adds one more clearing. The grey path binds no shader and tints
    // the vertices instead.
    const Case cases[] = {
        {"shader, half way", true, false, 128, {basic, nullptr}, 0xFFFFFFFFu},
        {"shader refuses its constant", true, true, 128, {basic, nullptr, nullptr}, 0xFFFFFFFFu},
        {"grey, half way", false, false, 128, {}, 0xFFC0C0C0u},
        {"grey, at the end", false, false, 256, {}, 0xFF808080u},
    };
    Fall(false);
    ASSERT_NE(gameOver().sceneTexture, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameOver().effectsOn = c.effects ? 1 : 0;
        gameOver().counter = c.counter;
        device.failPixelConstants = c.constantFails;
        device.pixelConstants.clear();
        device.ForgetCalls();
        gameOver().DrawGameOverEffect();
        EXPECT_EQ(device.pixelShaderCalls, c.shaders);
        // Alpha blending is off for the picture and back on after it, in both paths.
        EXPECT_EQ(device.alphaBlendCalls, (std::vector<std::uint32_t>{0, 1}));
        ASSERT_EQ(device.draws.size(), 1u);
        EXPECT_EQ(device.draws[0].vertex[0].colour, c.colour);
        // The picture covers the screen, its corners in strip order.
        for (int k = 0; k < 4; ++k) {
            const TexturedVertex corner = device.draws[0].VertexAt<TexturedVertex>(k);
            EXPECT_EQ(corner.x, (k & 1) != 0 ? 639.5f : -0.5f) << k;
            EXPECT_EQ(corner.y, (k & 2) != 0 ? 479.5f : -0.5f) << k;
        }
        if (c.effects && !c.constantFails) {
            // The constant is the factor in red, green and blue with alpha 1, here 0.5 at counter
            // 128.
            EXPECT_EQ(device.pixelConstants[0], (std::vector<float>{0.5f, 0.5f, 0.5f, 1.0f}));
        }
    }
    device.failPixelConstants = false;
}

// On the way back the captured picture takes the map change's screen fade
// colour, so it darkens with the map change until the map shows.
TEST_F(GameOverTest, OnTheWayBackThePictureFadesWithTheMapChange)
{
    CShader shader;
    shader.basicPixelShader = new fakes::Counted<Direct3DPixelShader9>();
    world.Keep(TheShader, &shader);
    for (const bool retry : {false, true}) {
        SCOPED_TRACE(retry ? "the choice's return" : "a game over's return");
        SetDrawBrightness(255);
        Fall(retry);
        if (retry) {
            // The choice answers on the first update; a plain game over must wait out
            // GAME_OVER_KEY_FRAME - 1 updates before the press.
            menu().ChoiceCursor = 2;
        } else {
            for (int i = 0; i < GAME_OVER_KEY_FRAME - 1; ++i)
                Step();
        }
        Step(Button(0));
        ASSERT_EQ(gameOver().state, GAME_OVER_RETURNING);
        // With effects on, the vertex colour is the draw brightness itself rather than a grey.
        gameOver().effectsOn = 1; // the vertex colour is the tint itself
        int darkened = 0;
        // Each frame until the map shows, exactly one draw of the captured picture, tinted by the
        // map change's current fade colour. The frames that are not white are counted.
        for (int updates = 0; gameOver().mapShown == 0 && updates < 300; ++updates) {
            device.ForgetCalls();
            gameOver().DrawGameOverEffect();
            ASSERT_EQ(device.draws.size(), 1u) << "the picture alone, frame " << updates;
            EXPECT_EQ(device.draws[0].texture, gameOver().sceneTexture);
            EXPECT_EQ(device.draws[0].vertex[0].colour, DrawBrightnessColor) << "frame " << updates;
            darkened += DrawBrightnessColor != 0xFFFFFFFFu ? 1 : 0;
            Step();
        }
        EXPECT_GT(darkened, 0) << "the map change faded the picture before the map showed";
        // The scene is run back to the field so the next pass starts from a clean state.
        for (int updates = 0; SceneState == SCENE_GAME_OVER && updates < 300; ++updates)
            Step();
    }
}

// With no picture captured the choice stands over the live battle, drawn
// first, not over black.
TEST_F(GameOverTest, WithoutACaptureTheChoiceStandsOverTheLiveBattle)
{
    world.TraceSceneCalls();
    for (const bool captured : {true, false}) {
        SCOPED_TRACE(captured ? "captured" : "the capture failed");
        // With 1000 failures, every capture of the scene fails, however many times it is tried.
        device.failTextureCreations = captured ? 0 : 1000; // every capture of the scene fails
        Fall(true);
        ASSERT_EQ(gameOver().captureFailed, captured ? 0 : 1);
        SceneTrace::Clear();
        device.ForgetCalls();
        text.drawn.clear();
        gameOver().DrawGameOverEffect();
        // With no picture, the battle HUD is drawn live under the choice; with a picture, it is
        // not drawn.
        EXPECT_EQ(NotedOf({"DrawBattleHud"}).size(), captured ? 0u : 1u) << "the live battle as in its action phase";
        ASSERT_FALSE(device.draws.empty());
        EXPECT_EQ(device.draws[0].texture == gameOver().sceneTexture, captured) << "the picture, if any, first";
        ASSERT_FALSE(text.drawn.empty());
        // The three entries of the choice, drawn as one text after everything else.
        EXPECT_EQ(text.drawn.back().text, u"リトライ\nメニュー\n戻る") << "the choice over it, drawn last";
    }
    device.failTextureCreations = 0;
}

TEST_F(GameOverTest, ARetryFadesBlacksOutAndStartsTheSameBattleAgain)
{
    StartRetryFormation(2);
    const int slotsBefore = enemies().EnemyCount();
    // HP 77 is saved in the snapshot the retry restores.
    party().hp[0] = 77;
    data().SaveBattleSnapshot();
    CShader shader;
    shader.basicPixelShader = new fakes::Counted<Direct3DPixelShader9>();
    world.Keep(TheShader, &shader);
    Fall(true);
    Step(Button(0));
    ASSERT_EQ(gameOver().state, GAME_OVER_RETRY_FADE);
    int fade = 0;
    // The fade level drops 8 a frame from 255 and stops at 0, which takes 32 frames. The cap of
    // 100 guards the loop.
    while (gameOver().fadeLevel != 0 && fade < 100) {
        Step();
        ++fade;
        if (fade == 10) {
            // The picture is drawn tinted grey by the fade's level: 255 less 8 a frame.
            gameOver().effectsOn = 1;
            device.ForgetCalls();
            gameOver().DrawGameOverEffect();
            // Ten frames in: 255 - 80 = 175 in each colour channel, fully opaque.
            const std::uint32_t level = 255 - 8 * 10;
            ASSERT_EQ(device.draws.size(), 1u);
            EXPECT_EQ(device.draws[0].vertex[0].colour, 0xFF000000u | level << 16 | level << 8 | level);
        }
    }
    EXPECT_EQ(fade, 32);
    EXPECT_EQ(gameOver().sceneTexture, nullptr) << "the picture goes with the fade's last frame";
    int black = 0;
    // The black frames are counted until the battle scene takes over.
    while (SceneState == SCENE_GAME_OVER && black < 100) {
        Step();
        ++black;
    }
    EXPECT_EQ(black, GAME_OVER_BLACK_FRAMES);
    EXPECT_EQ(SceneState, SCENE_BATTLE);
    // The same group, rebuilt from the same formation, and the party as saved, here HP 77.
    EXPECT_EQ(enemies().EnemyCount(), slotsBefore) << "the same group again";
    EXPECT_EQ(party().hp[0], 77) << "the party as it was when the battle began";
    EXPECT_EQ(party().GetBattlePhase(), BATTLE_PHASE_OPENING);
}

TEST_F(GameOverTest, TheMenuOpensInTheBlackAndTheBattleStartsThirtyFramesAfterItCloses)
{
    StartRetryFormation(1);
    ASSERT_NO_FATAL_FAILURE(LoseAndOpenTheRetryMenu());
    // The menu opens in its retry mode, and the fallen party stands with at least 1 HP so the menu
    // can show it.
    EXPECT_EQ(parts->menu.mode, MenuRetry);
    EXPECT_GE(party().hp[0], 1) << "the party stands for the menu";
    Step();
    EXPECT_EQ(gameOver().state, GAME_OVER_MENU) << "the menu runs until it closes";
    // Top entry 5, 再開, closes the menu when pressed.
    parts->menu.topCursor = 5; // 再開
    Step(Button(0));
    ASSERT_EQ(gameOver().state, GAME_OVER_AFTER_MENU);
    // The closing update counts as the first black frame, so one fewer step keeps the game-over
    // scene and the step after starts the battle.
    for (int i = 1; i < GAME_OVER_BLACK_FRAMES; ++i)
        Step();
    EXPECT_EQ(SceneState, SCENE_GAME_OVER);
    Step();
    EXPECT_EQ(SceneState, SCENE_BATTLE);
}

TEST_F(GameOverTest, TheRetryMenuShowsThePartyAsItWasWhenTheBattleBegan)
{
    // The revival stands the fallen at 1 HP before the party of the battle's
    // start comes back; the menu's party windows read the panel's texts, so
    // they must follow the party that comes back, not the revival nor what
    // the lost battle spent.
    StartRetryFormation(1);
    // These values are saved as the battle's start, then zeroed or lowered below so the menu's
    // texts must come from the snapshot.
    const std::int32_t hpBefore[PARTY_MEMBER_COUNT] = {150, 96, 43};
    const std::int16_t spBefore[PARTY_MEMBER_COUNT] = {12, 7, 30};
    const std::int16_t stockBefore[STOCK_COUNT] = {40, 35, 30, 25, 20, 15};
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        party().maxHp[m] = 200;
        party().maxSp[m] = 40;
        party().hp[m] = hpBefore[m];
        party().sp[m] = spBefore[m];
    }
    for (int k = 0; k < STOCK_COUNT; ++k) {
        party().stockMax[k] = 50;
        party().stock[k] = stockBefore[k];
    }
    data().SaveBattleSnapshot();
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        // HP is set to zero through SetMemberHP, the HUD's SP is set to 0 and the stocks are
        // changed by SetPartyStock, so the HUD texts hold the lost battle's values before the
        // retry.
        SetMemberHP(m, 0, true);
        parts->battleBackground.SetHudSp(m, 0);
        party().sp[m] = 0;
    }
    for (int k = 0; k < STOCK_COUNT; ++k)
        SetPartyStock(k, -10, false);
    ASSERT_NO_FATAL_FAILURE(LoseAndOpenTheRetryMenu());
    // The HUD's HP, SP and stock texts must match the restored party, not the 1 HP revival.
    const char16_t* const hpTexts[] = {u"150", u"96", u"43"};
    const char16_t* const spTexts[] = {u"12", u"7", u"30"};
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(party().hp[m], hpBefore[m]);
        EXPECT_EQ(std::u16string(parts->battleBackground.HudHpText[m]), hpTexts[m]);
        EXPECT_EQ(std::u16string(parts->battleBackground.HudSpText[m]), spTexts[m]);
    }
    const char16_t* const stockTexts[] = {u"40", u"35", u"30", u"25", u"20", u"15"};
    for (int k = 0; k < STOCK_COUNT; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(party().stock[k], stockBefore[k]);
        EXPECT_EQ(std::u16string(parts->battleBackground.HudStockText[k]), stockTexts[k]);
    }
}

TEST_F(GameOverTest, TheReturnMakesThePartyWholeOnTheFieldAndRunsTheFieldAgain)
{
    Fall(true);
    menu().ChoiceCursor = 2;
    Step(Button(0));
    int updates = 0;
    // The return is stepped until the scene leaves game over, capped at 300 updates.
    while (SceneState == SCENE_GAME_OVER && updates < 300) {
        Step();
        ++updates;
    }
    EXPECT_EQ(SceneState, SCENE_FIELD);
    EXPECT_EQ(MapSceneState, MAP_SCENE_WALK);
    // RerunUpdate is set so the field runs again; the party is back at full HP and the picture is
    // released.
    EXPECT_EQ(gameOver().RerunUpdate, 1);
    EXPECT_EQ(party().hp[0], party().maxHp[0]);
    EXPECT_EQ(gameOver().sceneTexture, nullptr);
}

// The return fades out the music of where the game ended, and a retried
// battle's return puts the held items back to their pre-battle counts.
TEST_F(GameOverTest, TheReturnLetsGoOfItsMusicAndPutsBackARetriedBattlesItems)
{
    const struct {
        const char* name;
        bool fromBattle, retry;
        std::string fade;
        bool itemsBack;
    } cases[] = {
        {"the choice's return", true, true, "FadeOut(1,500)", true},
        {"a battle's game over", true, false, "FadeOut(1,500)", false},
        {"a game over on the map", false, false, "FadeOut(0,500)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With the switch on, a battle's tune plays on track 1. That is why a battle's return
        // fades track 1 while a game over on the map fades track 0.
        party().SetMusicSwitch(true); // the battle has a tune of its own, on track 1
        data().heldItems[0] = 5;
        // The snapshot holds 5 of item 0 while the party holds 2. Only the retry choice's return
        // puts back the 5.
        data().SaveBattleSnapshot();
        data().heldItems[0] = 2;
        if (c.fromBattle) {
            Fall(c.retry);
        } else {
            gameOver().StartGameOver(false, false);
        }
        if (c.retry) {
            menu().ChoiceCursor = 2;
        } else {
            // Without the choice the press is only answered from the key frame on, so 60 plain
            // updates come first.
            for (int i = 0; i < 60; ++i)
                Step();
        }
        music.calls.clear();
        Step(Button(0));
        ASSERT_EQ(gameOver().state, GAME_OVER_RETURNING);
        EXPECT_TRUE(std::any_of(music.calls.begin(), music.calls.end(),
                                [&](const fakes::RecordingPlayBGM::Call& call) { return call.what == c.fade; }));
        // Each pass runs to the field, so the next pass starts from a fresh game over.
        for (int updates = 0; SceneState == SCENE_GAME_OVER && updates < 300; ++updates)
            Step();
        ASSERT_EQ(SceneState, SCENE_FIELD);
        EXPECT_EQ(data().heldItems[0], c.itemsBack ? 5 : 2);
    }
}

} // namespace

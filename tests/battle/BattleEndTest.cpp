// The battle end: a win's wait, count-up and result wait, the closing fade's
// stages, the field music, and how the event or the map's symbol learns how
// the battle ended.
#include <algorithm>

#include "BattleFixture.h"
#include "fakes/RecordingText.h"
#include "field/FieldServices.h"

namespace {

using battletest::BattleTest;

// A fixture that drives only the battle's end phase. Step stands in for one frame's update.
// RunToField repeats it until the scene leaves the battle end. WinWith leaves a won battle one
// frame before its count-up. The recorded sounds, music calls, keys and party come from
// BattleTest, and several cases reuse them in one test, so each case clears the records it checks.
class BattleEndTest : public BattleTest {
protected:
    // Each test changes and reads the end phase through this reference to the fixture's battle, so
    // states such as WinState and WinFrame can be forced directly between updates.
    CBattleEnd& end() { return battle->end; }

    // One scene update as the frame runs it.
    void Step()
    {
        // The sound counter moves on first, so the update's sounds are judged against the repeat
        // guard for this frame. The keys move on last, so a button pushed before Step is seen by
        // this update.
        soundEffects.CountPlaySEFrame();
        end().UpdateBattleEnd();
        keys.NextFrame();
    }

    // Updates until the field is back; the number of updates.
    int RunToField(int limit = 2000)
    {
        // The limit stops a stalled end from looping forever; a return equal to the limit means
        // the field never came back.
        int updates = 0;
        while (SceneState == SCENE_BATTLE_END && updates < limit) {
            Step();
            ++updates;
        }
        return updates;
    }

    // A won battle at the start of its count-up's pay-out: the rewards
    // pending as given, the first 59 wait frames run.
    void WinWith(std::int32_t exp, std::int32_t money)
    {
        // The rewards are written after BeginBattleEnd, so they replace whatever it put into
        // pending. Every member is zeroed first, so only member 0 earns experience. Shown and
        // pending start equal.
        StartFormation(1);
        end().BeginBattleEnd(BATTLE_END_WON);
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            party().pendingExp[m] = party().shownExp[m] = 0;
        party().pendingExp[0] = party().shownExp[0] = exp;
        party().pendingMoney = party().shownMoney = money;
        // Starting at 1 runs BATTLE_WIN_WAIT_FRAMES - 1 updates, so the caller's next Step is the
        // wait's last frame, the one that runs count-up step 0.
        for (int f = 1; f < BATTLE_WIN_WAIT_FRAMES; ++f)
            Step();
        // A fatal assertion inside a helper only returns from the helper; the calling test goes
        // on.
        ASSERT_EQ(end().WinState, BATTLE_WIN_WAIT);
    }

    // Counts exact matches in the recorded sound calls, such as "Play(28)" for the victory sound.
    int SoundsPlayed(const std::string& call) const
    {
        return static_cast<int>(std::count(soundCalls.begin(), soundCalls.end(), call));
    }
};

// Every share must be the total divided by the step count, or one more. The shares must add back
// to the total, so nothing is lost to rounding. The sum is kept in 64 bits.
TEST(CountUpShare, PaysATotalExactlyOverTheSteps)
{
    for (const std::int32_t total : {65, 100, 150, 9999, 999999}) {
        SCOPED_TRACE(total);
        std::int64_t sum = 0;
        for (int s = 0; s < BATTLE_COUNT_UP_STEPS; ++s) {
            const int share = CountUpShare(s, total);
            EXPECT_GE(share, total / BATTLE_COUNT_UP_STEPS);
            EXPECT_LE(share, total / BATTLE_COUNT_UP_STEPS + 1);
            sum += share;
        }
        EXPECT_EQ(sum, total);
    }
}

// The sound or fade is checked right after BeginBattleEnd, before any update, because the end's
// first effect happens as it begins.
TEST_F(BattleEndTest, TheEndsFirstSoundFollowsTheMusicSwitch)
{
    // A won battle with a battle tune of its own plays sound effect 28; a
    // lost or escaped one fades the battle's track out over 500 ms instead.
    const std::vector<fakes::RecordingPlayBGM::Call> fadeOut = {{"FadeOut(1,500)", 0}};
    // Only a won battle whose music switch is on plays the victory sound. Only a lost or escaped
    // one with the switch on fades out. With the switch off, neither happens.
    const struct {
        const char* name;
        int kind;
        bool musicSwitch, victorySound, fadesOut;
    } cases[] = {
        {"won", BATTLE_END_WON, true, true, false},
        {"won without a battle tune of its own", BATTLE_END_WON, false, false, false},
        {"lost", BATTLE_END_LOST, true, false, true},
        {"escaped", BATTLE_END_ESCAPED, true, false, true},
        {"lost without a battle tune of its own", BATTLE_END_LOST, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartFormation(1);
        party().SetMusicSwitch(c.musicSwitch);
        for (int i = 0; i < 4; ++i) // far from any earlier effect, so the repeat guard holds nothing back
            soundEffects.CountPlaySEFrame();
        // Clearing both records here leaves only what BeginBattleEnd itself does.
        soundCalls.clear();
        music.calls.clear();
        end().BeginBattleEnd(c.kind);
        EXPECT_EQ(SoundsPlayed("Play(28)"), c.victorySound ? 1 : 0);
        // An empty vector means no music call at all.
        EXPECT_EQ(music.calls, c.fadesOut ? fadeOut : decltype(fadeOut){});
        // Each case is run to the field and its encounter textures freed, so the next case starts
        // clean.
        RunToField();
        encount().ReleaseEncountTextures();
    }
}

TEST_F(BattleEndTest, TheCountUpPaysByStepsAndEndsWhenNothingIsPending)
{
    struct Case {
        const char* name;
        std::int32_t exp, money;
        int endFrame;     // the count-up frame that ends it
        bool loopSound;   // the count-up's looping sound starts
        int maxExpStep;   // the most experience paid in one frame
        int moneyAtStep0; // money paid with the first step
    };
    // With 100 experience and 100 money, step 0 pays no money, while 100 money alone pays 1 at
    // step 0. Pending experience holds back money's first share. Ten money ends at frame 10, one
    // per step, and nothing pending ends at frame 1 without the looping sound.
    const Case cases[] = {
        {"100 experience", 100, 0, 64, true, 2, 0},
        {"10 money only", 0, 10, 10, true, 0, 1},
        {"100 money only", 0, 100, 64, true, 0, 1},
        {"nothing", 0, 0, 1, false, 0, 0},
        {"experience holds money's first share", 100, 100, 64, true, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WinWith(c.exp, c.money);
        soundCalls.clear();
        Step(); // the wait's 60th frame runs step 0
        ASSERT_EQ(end().WinState, BATTLE_WIN_COUNT_UP);
        // Step 0 pays exactly one point of experience when any is pending, and none otherwise.
        EXPECT_EQ(c.exp - party().pendingExp[0], c.exp > 0 ? 1 : 0);
        EXPECT_EQ(c.money - party().pendingMoney, c.moneyAtStep0);
        EXPECT_EQ(SoundsPlayed("Play(29)"), c.loopSound ? 1 : 0);
        int frame = 0;
        int mostExp = 0;
        // The 100-frame cap keeps a count-up that never ends from hanging the test.
        while (end().WinState == BATTLE_WIN_COUNT_UP && frame < 100) {
            const std::int32_t before = party().pendingExp[0];
            Step();
            ++frame;
            // The count-up's last step is left out, so mostExp shows the per-step share: 2 for 100
            // experience.
            if (frame < BATTLE_COUNT_UP_STEPS - 1)
                mostExp = std::max(mostExp, before - party().pendingExp[0]);
        }
        // Ending on the frame where nothing is pending, 100 experience ends at frame 64.
        EXPECT_EQ(frame, c.endFrame);
        EXPECT_EQ(mostExp, c.maxExpStep);
        EXPECT_EQ(party().pendingExp[0], 0) << "every point given";
        EXPECT_EQ(party().pendingMoney, 0);
        EXPECT_EQ(end().WinState, BATTLE_WIN_RESULT_WAIT);
        encount().ReleaseEncountTextures();
    }
}

TEST_F(BattleEndTest, TheResultWaitTakesAKeyFromItsSixtiethFrameOrEndsByItself)
{
    struct Case {
        const char* name;
        int items;  // the count of items obtained
        int button; // pushed on every frame from the first; -1 none
        int endsAt;
        const char* sound;
    };
    const Case cases[] = {
        {"confirm", 1, 0, 60, "Play(0)"},
        // With nothing obtained the wait ends by itself on the frame the keys open.
        {"confirm, nothing obtained", 0, 0, 60, nullptr},
        {"cancel", 2, 1, 60, "Play(1)"},
        {"no key, nothing obtained", 0, -1, 60, nullptr},
        {"no key, three items", 3, -1, 240, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With no rewards, the first Step runs step 0 and the second ends the count-up, as the
        // "nothing" case ends at frame 1.
        WinWith(0, 0);
        Step();
        Step(); // nothing to count: the result wait begins
        // The drop list's length is written into the group's bits as the count of items obtained.
        SetBits(enemies().GroupBits, GROUP_DROP_LIST_LENGTH, 5, static_cast<std::uint32_t>(c.items));
        // The limit is set as the count-up ends; set the count first and end it again.
        end().WinState = BATTLE_WIN_COUNT_UP;
        // Setting the last step's frame makes the next Step end the count-up again, this time with
        // the item count in place.
        end().WinFrame = BATTLE_COUNT_UP_STEPS - 1;
        Step();
        ASSERT_EQ(end().WinState, BATTLE_WIN_RESULT_WAIT);
        // The limit is 60 frames per item plus 60: 3 items give 240, matching the no-key case, and
        // none gives 60.
        EXPECT_EQ(end().WinLimit, 60 * c.items + 60);
        soundCalls.clear();
        int frame = 0;
        // The stage, not WinState, marks the wait's end: it leaves the result stage for the hold.
        // The 1000-frame cap guards against a wait that never ends.
        while (end().EndStage == BATTLE_END_STAGE_RESULT && frame < 1000) {
            // The button is pushed from the first frame, yet the cases end at 60, so keys are
            // ignored until the wait's sixtieth frame.
            if (c.button >= 0)
                keys.PushButton(c.button);
            Step();
            ++frame;
        }
        EXPECT_EQ(frame, c.endsAt);
        EXPECT_EQ(end().EndStage, BATTLE_END_STAGE_HOLD);
        // At most one of the confirm (0) and cancel (1) sounds plays, and none when the wait ends
        // by itself.
        EXPECT_EQ(SoundsPlayed("Play(0)") + SoundsPlayed("Play(1)"), c.sound != nullptr ? 1 : 0);
        if (c.sound != nullptr) {
            EXPECT_EQ(SoundsPlayed(c.sound), 1);
        }
        EXPECT_NE(parts->gameOver.sceneTexture, nullptr) << "the battle with its result is captured";
        RunToField();
        encount().ReleaseEncountTextures();
    }
}

TEST_F(BattleEndTest, TheClosingStagesHoldDarkenPrepareTheFieldAndBrightenIt)
{
    StartFormation(1);
    // With every member at 0 HP, the check at the black stage shows the field bringing member 0
    // back.
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        party().hp[m] = 0;
    end().BeginBattleEnd(BATTLE_END_LOST);
    // A loss skips the win's wait and count-up and goes straight to the hold stage.
    ASSERT_EQ(end().EndStage, BATTLE_END_STAGE_HOLD);
    EXPECT_NE(parts->gameOver.sceneTexture, nullptr) << "a loss is captured at once";
    int frames[6] = {};
    std::vector<int> brightening;
    int revivedAt = -1;
    int blackFrame = 0;
    std::vector<int> darkening; // the level after each darkening frame
    // frames is indexed by stage, and no stage may pass 100 frames, so a stuck stage cannot loop
    // forever.
    while (SceneState == SCENE_BATTLE_END && frames[end().EndStage] < 100) {
        const int stage = end().EndStage;
        ++frames[stage];
        // blackFrame counts black frames before each update, so revivedAt records which black
        // frame's update revived member 0.
        if (stage == BATTLE_END_STAGE_BLACK)
            ++blackFrame;
        Step();
        if (stage == BATTLE_END_STAGE_DARKEN)
            darkening.push_back(end().StageAlpha);
        if (end().EndStage == BATTLE_END_STAGE_BRIGHTEN || end().EndStage == BATTLE_END_STAGE_SETTLE)
            brightening.push_back(static_cast<int>(DrawBrightnessColor & 0xFF));
        if (revivedAt < 0 && party().hp[0] >= 1)
            revivedAt = blackFrame;
    }
    EXPECT_EQ(frames[BATTLE_END_STAGE_HOLD], 10);
    EXPECT_EQ(frames[BATTLE_END_STAGE_DARKEN], 32);
    // The stages last 10, 32, 31, 32 and 11 frames.
    EXPECT_EQ(frames[BATTLE_END_STAGE_BLACK], 31) << "the black frames 0 to 30";
    EXPECT_EQ(frames[BATTLE_END_STAGE_BRIGHTEN], 32);
    EXPECT_EQ(frames[BATTLE_END_STAGE_SETTLE], 11);
    EXPECT_EQ(revivedAt, BATTLE_END_FIELD_FRAME + 1) << "the party stands again behind the black";
    ASSERT_FALSE(brightening.empty());
    EXPECT_EQ(brightening[0], 0) << "the black's last frame";
    EXPECT_EQ(brightening[1], 8);
    EXPECT_EQ(brightening[31], 248);
    EXPECT_EQ(brightening.back(), 255);
    for (std::size_t i = 32; i < brightening.size(); ++i)
        EXPECT_EQ(brightening[i], 255) << "the field stands at full brightness from the settling's first frame";
    ASSERT_EQ(darkening.size(), 32u);
    // The level falls 8 a frame from 255: 247, then 255 - 31 × 8 = 7 at index 30. Index 31 would
    // be -1 and is held at 0.
    EXPECT_EQ(darkening[0], 247) << "255 less 8";
    EXPECT_EQ(darkening[30], 7);
    EXPECT_EQ(darkening[31], 0) << "below 1 the level is 0";
    EXPECT_EQ(SceneState, SCENE_FIELD);
    // The captured picture is released when the field returns, so the next battle starts without
    // it.
    EXPECT_EQ(parts->gameOver.sceneTexture, nullptr) << "the picture went with the field's return";
}

// The closing fade shows the captured picture; without it, the live battle
// under a black quad, with the result window only when the capture failed.
TEST_F(BattleEndTest, TheClosingFadeShowsThePictureOrTheLiveBattle)
{
    static fakes::RecordingText largeText; // the result window's totals; the panel releases it after the case
    // Registering the recording text lets the test see whether the result window drew its totals.
    world.Keep(BattleLargeTextTexture, static_cast<Zeph::CTextTexture*>(&largeText));
    StartFormation(1);
    end().BeginBattleEnd(BATTLE_END_LOST);
    CGameOverEffect& capture = parts->gameOver;
    ASSERT_NE(capture.sceneTexture, nullptr);
    capture.withResult = 1;
    // The order matters: once a case releases the capture, no later case has it again, so
    // "captured" must come first.
    const struct {
        const char* name;
        bool captured, failed;
        bool picture, result;
    } cases[] = {
        {"captured", true, false, true, false},
        {"the capture failed", false, true, false, true},
        {"not captured yet", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.captured)
            capture.ReleaseGameOverTextures();
        capture.captureFailed = c.failed ? 1 : 0;
        device.ForgetCalls();
        largeText.drawn.clear();
        end().DrawBattleEnd();
        ASSERT_FALSE(device.draws.empty());
        // Showing the picture means exactly one draw, of the captured texture; any other draw
        // count means the live battle was drawn.
        EXPECT_EQ(device.draws.size() == 1 && device.draws[0].texture == capture.sceneTexture, c.picture);
        EXPECT_EQ(!largeText.drawn.empty(), c.result);
    }
}

TEST_F(BattleEndTest, TheEventLearnsHowItsBattleEnded)
{
    struct Case {
        const char* name;
        int kind;
        std::int32_t escapeLabel;
        int told; // the event's result mode
    };
    const Case cases[] = {
        {"won", BATTLE_END_WON, 3, 1},
        {"lost", BATTLE_END_LOST, 3, 3},
        {"escaped", BATTLE_END_ESCAPED, 3, 2},
        // An escape the battle did not allow is told as neither escape nor defeat.
        {"escaped where escape was not allowed", BATTLE_END_ESCAPED, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Word 2 holds the escape label; -1 marks a battle that does not allow escape.
        std::int32_t words[ENCOUNT_EVENT_WORDS] = {2, 5, c.escapeLabel, 0, 7, 0, 0, 1};
        // Setting the map scene to an event makes the encounter belong to the event, whose battle
        // command then receives the result.
        MapSceneState = MAP_SCENE_EVENT;
        encount().StartEncountEffect(words, false);
        encount().StartBattleFromEncount();
        end().BeginBattleEnd(c.kind);
        EXPECT_EQ(SceneState, SCENE_BATTLE_END);
        // The event's battle command reads what it is told through its result argument.
        parts->event.Opcode = OP_BATTLE;
        parts->event.CurrentRecord = reinterpret_cast<unsigned char*>(&words[0]);
        // Args[15] is cleared so the value checked afterwards can only come from the battle's end.
        parts->event.Args[15] = 0;
        const int updates = RunToField();
        // The record pointer is cleared because it points into this case's local words.
        parts->event.CurrentRecord = nullptr;
        EXPECT_EQ(SceneState, SCENE_FIELD);
        // More than 100 updates shows the end ran through its stages before telling the event.
        EXPECT_GT(updates, 100);
        // Won is told as 1, escaped as 2 and lost as 3. An escape the battle did not allow is told
        // as 1.
        EXPECT_EQ(parts->event.Args[15], c.told);
        encount().ReleaseEncountTextures();
    }
}

TEST_F(BattleEndTest, TheSymbolGoesAfterAWinAndKeepsItsBeatenEnemiesAfterAnEscape)
{
    // The map bytes are held for the whole test because CurrentMap points into them.
    std::vector<std::uint8_t> map0 = sampledata::MapEntry(0);
    for (const int kind : {BATTLE_END_WON, BATTLE_END_ESCAPED, BATTLE_END_LOST}) {
        SCOPED_TRACE(kind);
        CurrentMap = map0.data();
        enemies().ReadMapEnemyFlags();
        parts->objects.SpawnEnemySymbol(5 + kind, 5, 2.0f, 3, 0, false);
        MapSymbolRecord* symbol = parts->objects.symbolList;
        ASSERT_NE(symbol, nullptr);
        // New symbols go to the end of the list, so the last one is the one just spawned.
        while (symbol->next != nullptr) // the one just spawned
            symbol = symbol->next;
        symbol->battleSeed = 99;
        // The count is taken per case because symbols left by earlier kinds stay on the map.
        const int before = parts->objects.SymbolCount();
        parts->objects.encounteredSymbol = symbol;
        // The sort list is built before the battle, so the won case can show that the end took the
        // symbol out of it.
        parts->sortList.MakeMapSortList();
        encount().StartEncountEffect(symbol, true);
        encount().StartBattleFromEncount();
        ASSERT_EQ(SceneState, SCENE_BATTLE);
        enemies().Records[0].FlagsA |= 1u << 27; // the first enemy is beaten
        end().BeginBattleEnd(kind);
        RunToField();
        EXPECT_EQ(parts->objects.EncounteredSymbol(), nullptr) << "the field no longer holds the battle's symbol";
        const auto listed = [this](const void* record) {
            const auto& list = parts->sortList;
            return std::any_of(list.entries, list.entries + list.count,
                               [record](const MapSortEntry& e) { return e.object == record; });
        };
        if (kind == BATTLE_END_WON) {
            EXPECT_EQ(parts->objects.SymbolCount(), before - 1) << "a win takes the symbol off the map";
            EXPECT_FALSE(listed(symbol)) << "and the field's next picture does not draw it";
        } else {
            ASSERT_EQ(parts->objects.SymbolCount(), before);
            const bool escaped = kind == BATTLE_END_ESCAPED;
            // Bit 0 of the mask stands for the first enemy, beaten above. An escape keeps it, and
            // a loss keeps nothing.
            EXPECT_EQ(symbol->defeatedMask, escaped ? 1 : 0) << "an escape keeps the beaten enemies";
            EXPECT_EQ(symbol->counter > 0, escaped) << "and holds the symbol still for a while";
        }
        encount().ReleaseEncountTextures();
    }
}

TEST_F(BattleEndTest, TheFieldMusicComesBackInTheWayTheTrackAllows)
{
    using Call = fakes::RecordingPlayBGM::Call;
    struct Case {
        const char* name;
        bool musicSwitch;
        // Tune 2 is the field's tune in this setup: holding it resumes with a fade, and holding 7
        // loads tune 2 and plays it.
        int heldTune;
        bool suspended;
        std::vector<Call> calls;
    };
    const Case cases[] = {
        {"held and playing", true, 2, false, {{"Stop(1)", 0}, {"ResumeWithFade(0,1000)", 0}}},
        {"another tune", true, 7, false, {{"Stop(1)", 0}, {"LoadTune(0,2)", 0}, {"Play(0)", 0}}},
        {"held but suspended", true, 2, true, {{"Stop(1)", 0}, {"Play(0)", 0}}},
        {"no battle tune of its own", false, 2, false, {{"Stop(1)", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartFormation(1);
        party().SetMusicSwitch(c.musicSwitch);
        end().BeginBattleEnd(BATTLE_END_LOST);
        music.tunes[0] = c.heldTune;
        music.suspended = c.suspended;
        // This runs to the settle's tenth frame; the one Step after the calls are cleared returns
        // to the field and makes every music call checked.
        while (SceneState == SCENE_BATTLE_END && !(end().EndStage == BATTLE_END_STAGE_SETTLE && end().StageFrame == 10))
            Step();
        music.calls.clear();
        Step();
        EXPECT_EQ(SceneState, SCENE_FIELD);
        EXPECT_EQ(music.calls, c.calls);
        if (c.suspended) {
            // A suspended track is played with flag 1, which resumes it.
            EXPECT_EQ(music.playFlags.back(), 1) << "a suspended track is resumed";
        }
        encount().ReleaseEncountTextures();
    }
}

TEST_F(BattleEndTest, AMapThatAsksForItRefillsTheStocksAndRestoresTheParty)
{
    struct Case {
        const char* name;
        bool refill, restore;
    };
    const Case cases[] = {
        {"neither", false, false},
        {"stocks", true, false},
        {"party", false, true},
        {"both", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fieldtest::MapBlobBuilder map(24, 18);
        map.Border(1).Tunes(2, 5);
        // Map flag B 7 asks for the stocks to be refilled after battle, and flag A 31 asks for the
        // party to be restored.
        if (c.refill)
            map.FlagB(7);
        if (c.restore)
            map.FlagA(31);
        ASSERT_TRUE(Enter(map, 5, 5));
        StartFormation(1);
        // Every stock is left at 1 of 9 and member 0 at 1 of 100 HP, so a refill or restore shows
        // as a change even after a loss.
        for (int k = 0; k < STOCK_COUNT; ++k)
            party().stockMax[k] = 9, party().stock[k] = 1;
        SetMemberMaxHP(0, 100, party().abilityBits[0]);
        party().hp[0] = 1;
        end().BeginBattleEnd(BATTLE_END_LOST);
        RunToField();
        EXPECT_EQ(party().stock[0], c.refill ? 9 : 1);
        EXPECT_EQ(party().hp[0], c.restore ? 100 : 1);
        encount().ReleaseEncountTextures();
    }
}

} // namespace

// Moving the player by event: the frames and music of each road, the facing
// and stairs rules, the white-out's circle, a push called off by a move,
// and moves the pack or the map cannot give, which are refused with the
// current map left whole.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EventFixture.h"
#include "core/PackCatalogue.h"
#include "fakes/LoggingShaders.h"
#include "fakes/ShaderEntries.h"
#include "field/Map.h"
#include "field/ScreenEffect.h"
#include "field/event/MapChange.h"
#include "media/Shader.h"

namespace fieldtest {
namespace {

using Call = fakes::RecordingPlayBGM::Call;
// Two different tune numbers: a move between rooms with the same tune makes no music calls, while
// a move to a room with the other tune fades out, loads and plays, as the road cases below check.
constexpr int kFieldTuneA = 3;
constexpr int kFieldTuneB = 6;
// A game flag that scripts set after a move, so its value shows whether the script went on past
// the move; the refusal cases also use it to see whether the map's start event ran again.
constexpr int kFlag = 300;

// What one frame left behind.
struct FrameState {
    // SceneState as it stood after the frame, compared with SCENE_MAP_CHANGE, SCENE_EVENT_EFFECT
    // or SCENE_FIELD.
    int scene;
    int brightness; // the field's, or the white-out's level while it runs
    int map;
    int x, y;
    int facing;
    // pack.outstandingData after the frame: 1 while only the current map's blob is held, 2 once
    // the next map has been read ahead of the swap.
    int outstandingLoads;
};

// The fixture holds a trace with one FrameState per noted frame. StartRecord clears the trace and
// notes frame 0, and each Frame appends one, so a trace index equals the number of frames since
// the event started.
class MapChangeTest : public EventTest {
protected:
    // Stderr is captured from after the base set-up to tear-down, so the warnings of refused moves
    // go into `warnings`; tests that read stderr must leave a capture open for TearDown to close.
    void SetUp() override
    {
        EventTest::SetUp();
        ::testing::internal::CaptureStderr();
    }
    void TearDown() override
    {
        // GetCapturedStderr ends whichever capture is open, either the one from SetUp or the one
        // the refusal test reopens after each case.
        warnings += ::testing::internal::GetCapturedStderr();
        EventTest::TearDown();
    }

    // A 24 × 18 room with these records, in the pack as map `number`.
    void AddRoom(int number, int fieldTune, const std::vector<Record>& records = {})
    {
        // The event area is stored together with its record count. Writing under
        // MapPackEntry(number) replaces any room an earlier case stored there, which the looping
        // tests rely on.
        const auto blob = MapBlobBuilder(24, 18, number)
                              .Tunes(fieldTune, 9)
                              .Events(eventscript::EventArea(records), static_cast<int>(records.size()))
                              .Build();
        // The blob's bytes are copied into a string, which is how the pack holds entry data.
        pack.data[MapPackEntry(number)] = std::string(blob.begin(), blob.end());
    }
    // Makes map `number` from the pack the current map, the player on (5, 5) facing down.
    void StartOn(int number)
    {
        // ASSERT inside a void helper returns only from the helper, so the test goes on and fails
        // later on a map that was never set.
        ASSERT_TRUE(LoadMapBlob(number));
        ASSERT_TRUE(map().SetMap(MapBlobBuffer, 5, 5, -1, -1, 2, false, 0, true, false));
        // Brightness starts full and the music log is emptied, so each test sees only the calls
        // its own move makes.
        SetDrawBrightness(255);
        music.calls.clear();
    }
    // Starts record `index` of the current map as a touch would, as frame 0.
    void StartRecord(int index = 0)
    {
        // Frame 0 stamps music calls with the trace index at which they happen, because Frame
        // increments music.frame before the frame's Note.
        music.frame = 0;
        trace.clear();
        event().StartEvent(event().Record(index), true);
        // Notes the start frame, which becomes trace[0].
        Note();
    }
    // Map 0 holds one record with this picture and script, map 1 is empty;
    // the record starts on map 0 as frame 0.
    void StartTheMoveOn(int picture, const Script& script)
    {
        // Record at (1, 1) with the given picture; the stairs and warp cases choose their facing
        // and target from this picture.
        AddRoom(0, kFieldTuneA, {Record{1, 1, 0, 0, 0, picture, 0, true, script.Code()}});
        AddRoom(1, kFieldTuneA);
        StartOn(0);
        StartRecord();
    }
    // One frame of whichever scene runs, as the game object runs it.
    void Frame()
    {
        // The counter is incremented before the scene runs, so a call made during this frame
        // carries the index of the trace entry that Note pushes at the end of it.
        ++music.frame;
        soundEffects.CountPlaySEFrame();
        UpdateFieldScene();
        keys.NextFrame();
        Note();
    }
    // Frames until the field walks again with no event running.
    void RunUntilWalking(int limit = 1000)
    {
        // The limit stops a move that never finishes. The trace-size checks then fail instead of
        // the test hanging.
        for (int i = 0;
             i < limit && !(SceneState == SCENE_FIELD && MapSceneState == MAP_SCENE_WALK && !event().IsEventRunning());
             ++i)
            Frame();
    }
    void Note()
    {
        // While the white-out scene runs, its level is read from the effect's record word, because
        // the white-out leaves DrawBrightnessColor untouched. Otherwise the level is the low byte,
        // so 0xFFFFFFFF reads as 255.
        const int level = SceneState == SCENE_EVENT_EFFECT ? parts->screenEffect.eventRecord[mapchange::Brightness]
                                                           : static_cast<int>(DrawBrightnessColor & 0xFF);
        trace.push_back({SceneState, level, map().GetMapNumber(), player().cellX, player().cellY, player().facing,
                         pack.outstandingData});
    }
    // Frames (by index into the trace) whose brightness was 0.
    std::vector<int> DarkFrames() const
    {
        // Lists trace indices whose level is 0. Because trace[0] is the start frame, these indices
        // count frames from the start.
        std::vector<int> frames;
        for (std::size_t i = 0; i < trace.size(); ++i)
            if (trace[i].brightness == 0)
                frames.push_back(static_cast<int>(i));
        return frames;
    }
    // The first frame showing map `number`, or -1.
    int FirstFrameOnMap(int number) const
    {
        // A result of -1 for a map never shown can never equal the positive frame counts the tests
        // expect.
        for (std::size_t i = 0; i < trace.size(); ++i)
            if (trace[i].map == number)
                return static_cast<int>(i);
        return -1;
    }
    // First trace index at which the player stands on (x, y). The player starts on (5, 5), so
    // asking for (5, 5) would give 0.
    int FirstFrameAt(int x, int y) const
    {
        for (std::size_t i = 0; i < trace.size(); ++i)
            if (trace[i].x == x && trace[i].y == y)
                return static_cast<int>(i);
        return -1;
    }
    // Both ends are included: FramesFromTo(43, 74) holds 32 frames.
    std::vector<int> FramesFromTo(int first, int last) const
    {
        std::vector<int> frames;
        for (int f = first; f <= last; ++f)
            frames.push_back(f);
        return frames;
    }

    // Filled by Note and cleared by StartRecord, and by the door test before it walks.
    std::vector<FrameState> trace;
    // Stderr gathered across the fixture's captures, added to in TearDown and in the refusal test
    // between cases.
    std::string warnings;
};

// The flag is set only after the ChangeMap, so it stays 0 if the script stops at the move.
TEST_F(MapChangeTest, ADoorToAnotherMapHandsOverToTheTransitionOf118Frames)
{
    AddRoom(0, kFieldTuneA, {Scripted(Script().ChangeMap(1, 12, 9, 4).SetFlag(1, kFlag))});
    AddRoom(1, kFieldTuneB);
    StartOn(0);
    StartRecord();
    // The event ends at once; the transition takes the frame from the next one.
    EXPECT_FALSE(event().IsEventRunning());
    EXPECT_EQ(trace[0].scene, SCENE_MAP_CHANGE);
    RunUntilWalking();
    // 119 entries are the event's start frame plus the transition's 118.
    ASSERT_EQ(trace.size(), 119u) << "the transition's last frame is its 118th";
    // Read on its second frame, swapped in on the 16th of its black stretch.
    EXPECT_EQ(trace[1].outstandingLoads, 1);
    EXPECT_EQ(trace[2].outstandingLoads, 2);
    // 43 to 74 is a 32-frame black stretch; map 1 first shows at 59, which is 16 frames into it.
    EXPECT_EQ(DarkFrames(), FramesFromTo(43, 74));
    EXPECT_EQ(FirstFrameOnMap(1), 11 + 32 + 16);
    EXPECT_EQ(trace.back().brightness, 255);
    // Facing word 4 arrives as facing 3, matching the 4 → 3 row of the facing table below.
    EXPECT_EQ((std::vector<int>{trace.back().x, trace.back().y, trace.back().facing}), (std::vector<int>{12, 9, 3}));
    // Back to one blob: the new map is held and map 0's blob has been given back.
    EXPECT_EQ(pack.outstandingData, 1) << "the old map's blob is freed";
    EXPECT_EQ(TheGameData->GetGameFlag(kFlag), 0) << "the script ended with the move";
}

TEST_F(MapChangeTest, ClosingTheGameBeforeTheSwapFreesTheMapReadAhead)
{
    AddRoom(0, kFieldTuneA, {Scripted(Script().ChangeMap(1, 12, 9, 4))});
    AddRoom(1, kFieldTuneB);
    StartOn(0);
    StartRecord();
    // Two frames in, the transition has read map 1 ahead of the swap.
    Frame();
    Frame();
    ASSERT_EQ(pack.outstandingData, 2) << "the next map is read";
    // Releasing the effect before the swap must give back the read-ahead blob; otherwise the count
    // would stay at 2.
    parts->screenEffect.ReleaseScreenEffect();
    EXPECT_EQ(pack.outstandingData, 1);
}

TEST_F(MapChangeTest, AMoveWithinTheMapFadesItselfAndTheScriptGoesOn)
{
    AddRoom(0, kFieldTuneA, {Scripted(Script().ChangeMap(0, 20, 15, 0).SetFlag(1, kFlag))});
    StartOn(0);
    StartRecord();
    // Runs until the script sets the flag, which can only happen after the in-map move returns, or
    // until 400 frames as a guard.
    while (TheGameData->GetGameFlag(kFlag) == 0 && trace.size() < 400)
        Frame();
    // Call 1 is the event's start frame: the flag is set on call 118.
    EXPECT_EQ(trace.size(), 118u);
    // The same 32-frame black stretch as the transition, here 42 to 73, since the move fades
    // itself on the event's frames.
    EXPECT_EQ(DarkFrames(), FramesFromTo(42, 42 + 31));
    // The player is placed on (20, 15) at 58, 16 frames into the black stretch.
    EXPECT_EQ(FirstFrameAt(20, 15), 58);
    EXPECT_EQ(trace.back().facing, 2) << "facing word 0 keeps the facing";
    EXPECT_EQ(trace.back().brightness, 255);
    EXPECT_EQ(pack.outstandingData, 1) << "no map was read";
    EXPECT_TRUE(music.calls.empty());
}

TEST_F(MapChangeTest, AMoveWithinTheMapDuringAPushLeavesTheBlockOnItsCell)
{
    // The block record at (6, 5) is not pass-through. Record 1 moves the player within map 0 and
    // then waits, so reaching OP_WAIT marks the end of the move.
    constexpr int kBlockPicture = 30;
    AddRoom(0, kFieldTuneA,
            {Record{6, 5, 0, 0, 0, kBlockPicture, 0, false, Script().End().Code()},
             Scripted(Script().ChangeMap(0, 5, 8, 0).Wait(10))});
    StartOn(0);
    // Facing 3 with right held walks the player from (5, 5) into the block on (6, 5), starting a
    // push.
    player().facing = 3;
    keys.right = true;
    // The block has left its cell's count once the push is under way.
    for (int i = 0; i < 20 && !event().IsEventCellFree(6, 5); ++i)
        Frame();
    keys.right = false;
    ASSERT_TRUE(event().IsPushingBlock());
    ASSERT_EQ(player().cellX, 5) << "the step has not arrived";
    // The move starts while the push is mid-step: the block has left its cell's count, but the
    // player is still on column 5.
    StartRecord(1);
    // Until the move is over; no flag changes meanwhile, so nothing recounts the cells.
    while (event().Opcode != OP_WAIT && trace.size() < 400)
        Frame();
    EXPECT_EQ((std::vector<int>{player().cellX, player().cellY}), (std::vector<int>{5, 8}));
    EXPECT_FALSE(event().IsPushingBlock());
    // A pointer into record 0's bytes, read again after the later push so that it shows where the
    // block went.
    const unsigned char* block = event().Record(0);
    EXPECT_EQ((std::vector<int>{eventrecord::X(block), eventrecord::Y(block)}), (std::vector<int>{6, 5}));
    // The called-off push must restore the block's count on (6, 5) and leave (7, 5) free;
    // otherwise the player could walk through it.
    EXPECT_FALSE(event().IsEventCellFree(6, 5)) << "the called-off block counts on its cell again";
    EXPECT_TRUE(event().IsEventCellFree(7, 5));

    // Walking into it from beside pushes it rather than stepping onto it.
    RunUntilWalking();
    // Puts the player back beside the block facing it, so the second push starts from the same
    // place as the first.
    player().PlacePlayer(5, 5, 3, 0);
    keys.right = true;
    for (int i = 0; i < 16; ++i)
        Frame();
    keys.right = false;
    RunUntilWalking();
    // A completed push moves the block one cell, to 7, and the player into the cell it left.
    EXPECT_EQ(eventrecord::X(block), 7);
    EXPECT_EQ(player().cellX, 6);
}

TEST_F(MapChangeTest, TheWhiteOutFadesByTwoEachWayAndRestartsTheMusic)
{
    AddRoom(0, kFieldTuneA, {Scripted(Script().ScreenEffect(1, 4, 6, 3))});
    AddRoom(1, kFieldTuneB);
    StartOn(0);
    StartRecord();
    // Unlike a door, the white-out takes its own scene from the event's frame onward.
    EXPECT_EQ(trace[0].scene, SCENE_EVENT_EFFECT);
    RunUntilWalking();
    // The first of its 310 calls runs on the event's own frame.
    ASSERT_EQ(trace.size(), 310u);
    // 138 to 169 is again 32 black frames. Map 1 shows at 154, the same index as the forced
    // LoadTune, so the tune is loaded on the swap frame.
    EXPECT_EQ(DarkFrames(), FramesFromTo(1 + 10 + 127, 1 + 10 + 127 + 31));
    EXPECT_EQ(FirstFrameOnMap(1), 1 + 10 + 127 + 16);
    EXPECT_EQ(trace.back().facing, 2);
    EXPECT_EQ(music.calls, (std::vector<Call>{{"FadeOut(0,2200)", 0},
                                              {"LoadTune(0," + std::to_string(kFieldTuneB) + ",forced)", 154},
                                              {"Play(0)", 309}}));
    // Full white in all channels: the field's brightness was never lowered during the white-out.
    EXPECT_EQ(DrawBrightnessColor, 0xFFFFFFFFu) << "the white-out leaves the field's brightness alone";
    EXPECT_FALSE(event().IsEventRunning());
    // The script ended on the move, so no opcode is left current.
    EXPECT_EQ(event().Opcode, -1) << "no word of the finished command stays current";
}

TEST_F(MapChangeTest, TheMusicFollowsTheRoad)
{
    struct Case {
        const char* road;
        Script script;
        int targetTune;
        std::vector<Call> expected;
    };
    const std::string tuneB = std::to_string(kFieldTuneB);
    // In order: the same tune makes no calls; another tune fades out at 2, loads at 74 and plays
    // at 118; a white-out with bit 5 of word 3 makes no calls even though map 1's tune differs;
    // NextMap from map 0 lands on map 1 with the same three calls as a transition.
    const Case cases[] = {
        {"transition, same tune", Script().ChangeMap(1, 3, 3, 0), kFieldTuneA, {}},
        {"transition, other tune",
         Script().ChangeMap(1, 3, 3, 0),
         kFieldTuneB,
         {{"FadeOut(0,950)", 2}, {"LoadTune(0," + tuneB + ",forced)", 74}, {"Play(0)", 118}}},
        {"white-out keeping the music", Script().ScreenEffect(1, 3, 3, 1 << 5), kFieldTuneB, {}},
        {"next map",
         Script().NextMap(0),
         kFieldTuneB,
         {{"FadeOut(0,950)", 2}, {"LoadTune(0," + tuneB + ",forced)", 74}, {"Play(0)", 118}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        // Both rooms are rebuilt each case, and StartOn clears the music log, so each case's
        // expectation holds only its own calls.
        AddRoom(0, kFieldTuneA, {Scripted(c.script)});
        AddRoom(1, c.targetTune);
        StartOn(0);
        StartRecord();
        RunUntilWalking();
        EXPECT_EQ(map().GetMapNumber(), 1);
        EXPECT_EQ(music.calls, c.expected);
    }
}

TEST_F(MapChangeTest, AReloadFadesTheMusicOverItsOwnTime)
{
    AddRoom(0, kFieldTuneA);
    StartOn(0);
    // The block is driven by ChangeMap directly, without an event. Reload is set after
    // PrepareMapChange, which would otherwise clear that word along with the rest from Step on.
    std::int32_t block[mapchange::kBlockWords] = {0, 7, 8, 1};
    PrepareMapChange(block, false, false, false, false);
    block[mapchange::Reload] = 1;
    music.frame = 1;
    int calls = 1;
    // ChangeMap is called until it no longer returns kRunning. music.frame equals the call count,
    // so the FadeOut is stamped on call 1 and the LoadTune on call 59; a reload makes no Play
    // call.
    for (int result = ChangeMap(block, false, true); result == mapchange::kRunning;
         result = ChangeMap(block, false, true))
        music.frame = ++calls;
    EXPECT_EQ(calls, 118);
    EXPECT_EQ(music.calls, (std::vector<Call>{{"FadeOut(0,600)", 1},
                                              {"LoadTune(0," + std::to_string(kFieldTuneA) + ",forced)", 59}}));
    // The player ends on column 7 facing 1, following the block's words.
    EXPECT_EQ(player().cellX, 7);
    EXPECT_EQ(player().facing, 1);
}

TEST_F(MapChangeTest, ScriptFacingsOutsideZeroToFourKeepTheFacing)
{
    AddRoom(0, kFieldTuneA);
    StartOn(0);
    // Each pair is {script facing, facing after PrepareMapChange}. Words 1 to 4 become 0 to 3, and
    // 0 or anything outside 0..4 becomes -1, which leaves the facing as it is.
    const int cases[][2] = {{0, -1}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, -1}, {7, -1}, {-3, -1}};
    for (const auto& [script, facing] : cases) {
        std::int32_t block[mapchange::kBlockWords];
        for (std::int32_t& word : block)
            word = 77; // a caller's block may hold anything
        block[mapchange::Facing] = script;
        PrepareMapChange(block, true, false, false, true);
        EXPECT_EQ(block[mapchange::Facing], facing) << "script facing " << script;
        // Brightness is set to 255 and KeepMusic to 1 under these arguments; every other word from
        // Step on must come out 0.
        for (int word = mapchange::Step; word < mapchange::kBlockWords; ++word) {
            if (word != mapchange::Brightness && word != mapchange::KeepMusic) {
                EXPECT_EQ(block[word], 0) << "word " << word;
            }
        }
        EXPECT_EQ(block[mapchange::Brightness], 255);
        EXPECT_EQ(block[mapchange::KeepMusic], 1);
    }
}

TEST_F(MapChangeTest, StairsGoByThePicture)
{
    struct Case {
        int picture, map;
        int target, facing;
    } const cases[] = {
        {21, 5, 6, 2}, {22, 5, 4, 0}, {8, 5, 6, 0}, {9, 5, 4, 2}, {22, 0, 0, 0}, {9, 0, 0, 2}, {21, 252, 253, 2},
    };
    for (const Case& c : cases) {
        int facing = -1;
        EXPECT_EQ(StairsTargetMap(c.picture, c.map, &facing), c.target) << "picture " << c.picture << " map " << c.map;
        EXPECT_EQ(facing, c.facing) << "picture " << c.picture << " map " << c.map;
    }
}

TEST_F(MapChangeTest, StairsAndWarpsArriveFacingAsTheirPictureSays)
{
    struct Case {
        const char* what;
        int picture;
        Script script;
        int map, facing;
    };
    // Stairs on picture 21 arrive facing 2. A warp from even picture 20 arrives facing 0, and one
    // from odd picture 23 arrives facing 2, even when it stays on map 0.
    const Case cases[] = {
        {"stairs up, facing down", 21, Script().Stairs(), 1, 2},
        {"warp from an even picture", 20, Script().Warp(1, 5, 5), 1, 0},
        {"warp from an odd picture", 23, Script().Warp(0, 9, 9), 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartTheMoveOn(c.picture, c.script);
        RunUntilWalking();
        EXPECT_EQ(map().GetMapNumber(), c.map);
        EXPECT_EQ(player().facing, c.facing);
    }
}

TEST_F(MapChangeTest, FlaggedMovesSetTheirFlagOnTheWay)
{
    // NextMap sets kFlag on the event's start frame, before any frame of the transition. Map 1's
    // first record warps back to map 0 and sets kFlag + 1 in the same way.
    AddRoom(0, kFieldTuneA, {Scripted(Script().NextMap(kFlag)), Scripted(Script().WarpFlag(0, 8, 8, kFlag + 1), 2, 1)});
    AddRoom(1, kFieldTuneA, {Scripted(Script().WarpFlag(0, 8, 8, kFlag + 1))});
    StartOn(0);
    StartRecord(0);
    EXPECT_EQ(TheGameData->GetGameFlag(kFlag), 1);
    RunUntilWalking();
    EXPECT_EQ(map().GetMapNumber(), 1);
    // NextMap keeps the player's cell and changes only the map.
    EXPECT_EQ((std::vector<int>{player().cellX, player().cellY}), (std::vector<int>{5, 5})) << "the same cell";
    StartRecord(0);
    EXPECT_EQ(TheGameData->GetGameFlag(kFlag + 1), 1);
    RunUntilWalking();
    EXPECT_EQ(map().GetMapNumber(), 0);
    EXPECT_EQ((std::vector<int>{player().cellX, player().cellY}), (std::vector<int>{8, 8}));
}

// A move starts its map change on its command's own frame; only the white-out
// hands that frame to its scene, which makes the change's first step itself.
TEST_F(MapChangeTest, EveryMoveTakesItsFirstStepOnItsCommandsFrame)
{
    struct Case {
        const char* what;
        int picture;
        Script script;
        int map;
        int startScene;  // after the command's frame
        int framesToEnd; // until the field walks again, the start frame included
    };
    // framesToEnd counts the start frame: 119 for moves to another map (1 + 118), 118 for the
    // in-map warp, which runs its fade within the event, and 310 for the white-out.
    const Case cases[] = {
        {"change map", 0, Script().ChangeMap(1, 3, 3, 0), 1, SCENE_MAP_CHANGE, 119},
        {"next map", 0, Script().NextMap(0), 1, SCENE_MAP_CHANGE, 119},
        {"stairs", 21, Script().Stairs(), 1, SCENE_MAP_CHANGE, 119},
        {"warp", 20, Script().Warp(1, 3, 3), 1, SCENE_MAP_CHANGE, 119},
        {"flagged warp", 0, Script().WarpFlag(1, 3, 3, kFlag), 1, SCENE_MAP_CHANGE, 119},
        {"flagged warp within the map", 0, Script().WarpFlag(0, 3, 3, kFlag).End(), 0, SCENE_FIELD, 118},
        {"white-out", 0, Script().ScreenEffect(1, 3, 3, 0), 1, SCENE_EVENT_EFFECT, 310},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartTheMoveOn(c.picture, c.script);
        EXPECT_EQ(trace[0].scene, c.startScene);
        if (c.startScene == SCENE_EVENT_EFFECT) {
            // The white-out's scene has run exactly one step of the change on the command's frame.
            // A second step would mean the frame had run twice.
            EXPECT_EQ(parts->screenEffect.eventRecord[mapchange::Step], 1) << "one step of the change, not two";
            EXPECT_TRUE(event().IsEventRunning());
            EXPECT_EQ(parts->screenEffect.RerunUpdate, 0) << "its first frame runs once";
        } else if (c.startScene == SCENE_FIELD) {
            // The in-map warp stays in the field scene, and the event's own change block has
            // already taken its first step.
            EXPECT_EQ(event().Args[mapchange::Step], 1) << "the pause has begun";
        }
        RunUntilWalking();
        EXPECT_EQ(trace.size(), static_cast<std::size_t>(c.framesToEnd));
        EXPECT_EQ(map().GetMapNumber(), c.map);
        // The unflagged moves pass a flag word of 0, which must not set flag 0.
        EXPECT_EQ(TheGameData->GetGameFlag(0), 0) << "a flag word of 0 names no flag";
    }
}

TEST_F(MapChangeTest, TheCircleClosesOnTheEventAndOpensOnTheTarget)
{
    // 0.75125 is 0.75² + 0.125²: the squared distance from the view's centre (0.5, 0.5) to a
    // corner of the 0.75-high band.
    EXPECT_FLOAT_EQ(ScreenCornerDistancePow2(), 0.75125f);
    fakes::ServeShaderEntries(pack);
    CShader shader;
    shader.CreateShaders();
    ASSERT_TRUE(shader.screenEffectUsable);
    world.Keep(TheShader, &shader);
    auto& floats = static_cast<fakes::LoggingEffect*>(shader.screenEffect)->floats;

    // Bits 3 and 4 of word 3 ask for the circle on the closing and the opening half. The event's
    // record stands on (9, 7).
    AddRoom(0, kFieldTuneA, {Scripted(Script().ScreenEffect(1, 15, 0, 1 << 3 | 1 << 4), 9, 7)});
    AddRoom(1, kFieldTuneA);
    StartOn(0);
    StartRecord();
    ASSERT_TRUE(parts->screenEffect.circleOnFadeOut);
    float x = 0, y = 0;
    // The closing circle is centred on the event's cell, whose centre lies 16 pixels in, as a
    // fraction of the 640-wide texture space.
    event().CellToScreen(9, 7, x, y);
    EXPECT_FLOAT_EQ(floats["g_f2TextureCenterPos"][0], (x + 16) / 640);
    while (parts->screenEffect.eventRecord[mapchange::Step] < 4)
        Frame();
    // Target (15, 0) maps to screen (288, 0) as in the centre table below, so the centre is
    // 304/640 = 0.475 across and 0.125 + 16/640 = 0.15 down.
    EXPECT_FLOAT_EQ(parts->screenEffect.circleCentre[0], 0.475f);
    EXPECT_FLOAT_EQ(parts->screenEffect.circleCentre[1], 0.15f);
    EXPECT_FLOAT_EQ(floats["g_f2TextureCenterPos"][1], 0.15f);
    // From centre (0.475, 0.15), the farthest corner is 0.525 away across and 0.725 down. 0.80125
    // is above 0.75125, so the radius is √0.80125 plus the 0.375 edge band.
    const float radius = std::sqrt(0.525f * 0.525f + 0.725f * 0.725f) + 0.375f;
    EXPECT_NEAR(parts->screenEffect.circleRadius, radius, 1e-5f);
    // Half-way back in, the disc's outer edge is half the radius.
    while (parts->screenEffect.eventRecord[mapchange::Brightness] < 128)
        Frame();
    // The disc grows as the level rises: at level 128 the edge is 127/255 of the whole radius.
    const float r = (255 - parts->screenEffect.eventRecord[mapchange::Brightness]) / 255.0f * radius;
    EXPECT_NEAR(floats["g_fMinDistance"][0], r, 1e-5f);
    // The inner squared distance is the edge less the 0.375 band, floored at 0 while the edge is
    // inside the band.
    EXPECT_NEAR(floats["g_fMaxDistancePow2"][0], r < 0.375f ? 0.0f : (r - 0.375f) * (r - 0.375f), 1e-5f);
    RunUntilWalking();
    EXPECT_EQ(map().GetMapNumber(), 1);

    // With shader effects switched off the white-out is the plain overlay.
    TheGameData->effectOption = 1;
    // Map 1 is rebuilt with a white-out back to map 0, so the second run starts on map 1.
    AddRoom(1, kFieldTuneA, {Scripted(Script().ScreenEffect(0, 5, 5, 1 << 3 | 1 << 4))});
    StartOn(1);
    StartRecord();
    EXPECT_FALSE(parts->screenEffect.circleOnFadeOut);
    EXPECT_FALSE(parts->screenEffect.circleOnFadeIn);
    RunUntilWalking();
    EXPECT_EQ(map().GetMapNumber(), 0);
    shader.ReleaseShader();
}

// A command may ask for the circle on one half of the white-out only; that
// half draws the circle, sized by the level around its own centre, and the
// other the white overlay, as clear as the level is bright.
TEST_F(MapChangeTest, EachHalfOfTheWhiteOutDrawsTheCircleItsCommandAskedFor)
{
    fakes::ServeShaderEntries(pack);
    CShader shader;
    shader.CreateShaders();
    ASSERT_TRUE(shader.screenEffectUsable);
    world.Keep(TheShader, &shader);
    auto& floats = static_cast<fakes::LoggingEffect*>(shader.screenEffect)->floats;
    // The circle's whole radius around a centre: to the farthest screen corner, at least the view's.
    const auto radiusAround = [](float cx, float cy) {
        const float dx = std::max(cx, 1.0f - cx);
        const float dy = std::max(cy - 0.125f, 0.875f - cy);
        return std::sqrt(std::max(dx * dx + dy * dy, 0.75125f)) + 0.375f;
    };
    enum Drawn { kNothing, kCircle, kOverlay };
    struct Centre {
        float x, y;
    };
    // What the white-out drew last over the field in this frame; `offLevel`
    // counts a circle or overlay that does not show the level.
    const auto drawnLast = [&](Centre centre, int& offLevel) {
        // Only this call's draws are kept, so the last primitive is the one the white-out put over
        // the field.
        device.draws.clear();
        parts->screenEffect.DrawEventScreenEffect();
        if (device.draws.empty())
            return kNothing;
        const int level = parts->screenEffect.eventRecord[mapchange::Brightness];
        const fakes::DrawnPrimitive& last = device.draws.back();
        // An untextured quad in the texture-only format is the shader's circle. It counts as off
        // the level unless both its centre and its inner edge match this frame's level.
        if (last.fvf == FVF_TEXTURE_ONLY && last.stride == sizeof(TextureOnlyVertex) && last.texture == nullptr) {
            const float r = static_cast<float>(255 - level) / 255.0f * radiusAround(centre.x, centre.y);
            const std::vector<float>& at = floats["g_f2TextureCenterPos"];
            const std::vector<float>& edge = floats["g_fMinDistance"];
            if (at.size() != 2 || std::fabs(at[0] - centre.x) > 1e-5f || std::fabs(at[1] - centre.y) > 1e-5f ||
                edge.empty() || std::fabs(edge[0] - r) > 1e-5f)
                ++offLevel;
            return kCircle;
        }
        if (last.fvf != FVF_COLOURED)
            return kNothing;
        // The overlay is white with alpha 255 − level: level 255 gives alpha 0, fully clear, and
        // level 0 gives 0xFFFFFFFF, opaque.
        if (last.VertexAt<ColouredVertex>(0).colour != (static_cast<std::uint32_t>(255 - level) << 24 | 0xFFFFFFu))
            ++offLevel;
        return kOverlay;
    };
    struct Case {
        const char* what;
        int bits; // of word 3
        Drawn fadingOut, fadingIn;
    };
    // Bit 3 asks for the circle while closing and bit 4 while opening; a half that does not ask
    // for it draws the overlay.
    const Case cases[] = {
        {"circle closing only", 1 << 3, kCircle, kOverlay},
        {"circle opening only", 1 << 4, kOverlay, kCircle},
        {"both circles", 1 << 3 | 1 << 4, kCircle, kCircle},
        {"no circle", 0, kOverlay, kOverlay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The event low on the screen; the target (5, 5) shows at (160, 128).
        AddRoom(0, kFieldTuneA, {Scripted(Script().ScreenEffect(1, 5, 5, c.bits), 9, 12)});
        AddRoom(1, kFieldTuneA);
        StartOn(0);
        float x = 0, y = 0;
        event().CellToScreen(9, 12, x, y);
        // The closing centre is the event's cell at (9, 12). The opening centre is target (5, 5)
        // at screen (160, 128), which gives 176/640 = 0.275 and 0.125 + 144/640 = 0.35.
        const Centre closing{(x + 16) / 640, 0.125f + (y + 16) / 640};
        const Centre opening{(160.0f + 16) / 640, 0.125f + (128.0f + 16) / 640};
        floats.clear();
        StartRecord();
        std::vector<Drawn> out, in;
        int offLevel = 0;
        for (int i = 0; i < 400 && SceneState == SCENE_EVENT_EFFECT; ++i) {
            // Step 2 is the fading-out half and step 4 the fading-in half. Each must last 128
            // frames.
            const int step = parts->screenEffect.eventRecord[mapchange::Step];
            if (step == 2)
                out.push_back(drawnLast(closing, offLevel));
            else if (step == 4)
                in.push_back(drawnLast(opening, offLevel));
            // The white-out is sampled before the frame advances it, so each sample shows the
            // level the previous frame left.
            Frame();
        }
        EXPECT_EQ(out, std::vector<Drawn>(128, c.fadingOut));
        EXPECT_EQ(in, std::vector<Drawn>(128, c.fadingIn));
        EXPECT_EQ(offLevel, 0) << "frames whose circle or overlay does not show the level";
        EXPECT_EQ(map().GetMapNumber(), 1);
    }
    shader.ReleaseShader();
}

TEST_F(MapChangeTest, TheCircleIsDrawnOnTheWholeScreenAroundTheTargetCellAsTheViewWillShowIt)
{
    CScreenEffect& effect = parts->screenEffect;
    // The screen's quad: 640 × 480 at half-pixel corners, the screen centred
    // in a square texture space (v 0.125 to 0.875).
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Bit 0 of i picks the right corners and bit 1 the bottom ones. The 480 rows are 0.75 of
        // the 640-wide texture space, so v runs from 0.125 to 0.875.
        const bool right = (i & 1) != 0;
        const bool bottom = (i & 2) != 0;
        EXPECT_EQ(effect.effectQuad[i].x, right ? 639.5f : -0.5f);
        EXPECT_EQ(effect.effectQuad[i].y, bottom ? 479.5f : -0.5f);
        EXPECT_EQ(effect.effectQuad[i].u, right ? 1.0f : 0.0f);
        EXPECT_EQ(effect.effectQuad[i].v, bottom ? 0.875f : 0.125f);
    }
    // Without a cell: column up to 9, row 1 to 7 on the screen's rows 0 to 6.
    const struct {
        int column, row;
        float x, y; // the cell's screen position
    } cases[] = {{15, 0, 288, 0}, {4, 12, 128, 192}, {9, 7, 288, 192}, {8, 8, 256, 192}, {2, 3, 64, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.column << "," << c.row);
        effect.eventRecord[mapchange::Column] = c.column;
        effect.eventRecord[mapchange::Row] = c.row;
        // The circle is reset before each case, so the centre comes only from the column and row
        // words, with no cell passed.
        effect.DisableEventScreenEffectCircle();
        effect.PrepareEventScreenEffectCentre(std::nullopt);
        EXPECT_FLOAT_EQ(effect.circleCentre[0], (c.x + 16) / 640);
        EXPECT_FLOAT_EQ(effect.circleCentre[1], 0.125f + (c.y + 16) / 640);
    }
}

TEST_F(MapChangeTest, OnlyTheFirstOfTwoDoorsOnACellRunsAndTheFieldWalksAfter)
{
    // Both doors stand on (6, 5) with trigger 1. Walking right from (5, 5) reaches them, and only
    // the first, to (10, 10), may run.
    AddRoom(0, kFieldTuneA,
            {Record{6, 5, 0, 0, 0, 0, 1, true, Script().ChangeMap(1, 10, 10, 0).Code()},
             Record{6, 5, 0, 0, 0, 0, 1, true, Script().ChangeMap(1, 2, 2, 0).Code()}});
    AddRoom(1, kFieldTuneA);
    StartOn(0);
    keys.right = true;
    trace.clear();
    for (int i = 0; i < 40 && SceneState == SCENE_FIELD; ++i)
        Frame();
    keys.right = false;
    // The walk must end in the transition. The loop stops on the first frame that leaves the field
    // scene.
    ASSERT_EQ(SceneState, SCENE_MAP_CHANGE);
    RunUntilWalking();
    EXPECT_EQ(map().GetMapNumber(), 1);
    EXPECT_EQ((std::vector<int>{player().cellX, player().cellY}), (std::vector<int>{10, 10}));
    keys.down = true;
    for (int i = 0; i < 40; ++i)
        Frame();
    // Walking down on map 1 proves that no second door's event is holding the field.
    EXPECT_GT(player().cellY, 10) << "the player walks on the new map";
}

TEST_F(MapChangeTest, MovesThePackOrTheMapCannotGiveAreRefusedWithTheCurrentMapWhole)
{
    struct Case {
        const char* what;
        Script script;
        const char* warning;
    };
    // Map 253 is past the last map. Entry 1 is overwritten with a non-map. Column 40 is off the
    // 24-wide map 2, and row 30 is off map 0's 18 rows. Stairs up from 252 target 253.
    const Case cases[] = {
        {"a map number past the last", Script().ChangeMap(253, 3, 3, 0), "map change to map 253 refused"},
        {"a corrupt map entry", Script().ChangeMap(1, 3, 3, 0), "map change to map 1 refused"},
        {"a cell off the target map", Script().ChangeMap(2, 40, 3, 0), "map change to map 2 refused"},
        {"a white-out to a corrupt entry", Script().ScreenEffect(1, 3, 3, 0), "map change to map 1 refused"},
        {"a cell off this map", Script().ChangeMap(0, 3, 30, 0), "map change to map 0 refused"},
        {"stairs up from the last map", Script().Stairs(), "map change to map 253 refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stairs case starts on map 252, so picture 21 targets 253.
        const int current = std::string(c.what).find("last map") != std::string::npos ? 252 : 0;
        AddRoom(current, kFieldTuneA,
                {Record{1, 1, 0, 0, 0, 21, 0, true, c.script.Code()},
                 Record{2, 2, 0, 0, 0, 0, 3, true, Script().SetFlag(1, kFlag).Code()}});
        pack.data[MapPackEntry(1)] = "not a map";
        AddRoom(2, kFieldTuneB);
        StartOn(current);
        TheGameData->SetGameFlag(kFlag, 0);
        const unsigned char* blob = CurrentMap;
        // The open capture is drained into `warnings` and a new one opened, so `said` holds only
        // this case's output.
        warnings += ::testing::internal::GetCapturedStderr();
        ::testing::internal::CaptureStderr();
        StartRecord();
        RunUntilWalking();
        const std::string said = ::testing::internal::GetCapturedStderr();
        ::testing::internal::CaptureStderr();
        EXPECT_NE(said.find(c.warning), std::string::npos) << said;
        // The same blob pointer shows that the current map was neither replaced nor reloaded.
        EXPECT_EQ(CurrentMap, blob);
        EXPECT_EQ(map().GetMapNumber(), current);
        EXPECT_EQ((std::vector<int>{player().cellX, player().cellY}), (std::vector<int>{5, 5}));
        // Full brightness: a refused move leaves no fade behind.
        EXPECT_EQ(DrawBrightnessColor, 0xFFFFFFFFu);
        EXPECT_EQ(TheGameData->GetGameFlag(kFlag), 0) << "the map's start event is not run again";
        EXPECT_EQ(pack.outstandingData, 1) << "only the current map is held";
        // Walking down proves that control has returned to the field after the refusal.
        keys.down = true;
        for (int i = 0; i < 20; ++i)
            Frame();
        keys.down = false;
        EXPECT_GT(player().cellY, 5) << "the player walks on";
    }
}

} // namespace
} // namespace fieldtest

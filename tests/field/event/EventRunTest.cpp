// Running scripts: flags, jumps, labels, waits, the per-frame budget, calls
// of other records, turning to the player, triggers, conditions and the
// after-states of records whose done flag is set.
#include <algorithm>
#include <functional>

#include "EventFixture.h"
#include "field/MapCharacter.h"
#include "field/Object.h"

namespace fieldtest {
namespace {

namespace er = eventrecord;
using EventRunTest = EventTest;
using eventscript::Record;
using eventscript::Script;

// One script, how many frames to run past the call that starts it, and what must hold afterwards.
struct TraceCase {
    const char* name;
    Script script;
    int extraFrames;        // after the frame that starts it
    bool running;           // still running afterwards
    // Compared only when running is true. The rows put -1 here when the event should have ended.
    int scriptUnit;         // where it stands when running
    std::vector<int> flags; // flags 1-9 that are set
};

// Collects, in ascending order, which of flags 1 to 9 are non-zero, so a row's expected list
// compares directly, for example {1, 2}.
std::vector<int> SetFlags()
{
    std::vector<int> set;
    for (int f = 1; f <= 9; ++f)
        if (TheGameData->GetGameFlag(f))
            set.push_back(f);
    return set;
}

TEST_F(EventRunTest, ScriptsRunToTheirEndOrToTheirFirstWait)
{
    // A throwaway script used only to obtain a label number for the "label past a message" row.
    Script labels;
    // The jump skips the message entirely, so nothing waits and flag 3 is set in the first call.
    const int a = labels.L("a");
    // Flag words read as target, then value or mode. In "any non-zero sets", flag 1 gets 2, flag 2
    // gets 1 and then 0, leaving {1}. A first argument of -1 toggles, so two toggles leave nothing
    // set.
    const TraceCase cases[] = {
        {"set, end", Script().SetFlag(1, 1).End(), 0, false, -1, {1}},
        {"toggle once", Script().SetFlag(-1, 1).End(), 0, false, -1, {1}},
        {"toggle twice", Script().SetFlag(-1, 1).SetFlag(-1, 1).End(), 0, false, -1, {}},
        {"a switch sets its clear flag", Script().SwitchOn(2).End(), 0, false, -1, {2}},
        {"any non-zero sets", Script().SetFlag(2, 1).SetFlag(1, 2).SetFlag(0, 2).End(), 0, false, -1, {1}},
        {"sense 0 jumps when false",
         Script().IfJump(0, 0, 5, 9).SetFlag(1, 1).Label(9).SetFlag(1, 2).End(),
         0,
         false,
         -1,
         {2}},
        {"sense 1 goes on when false",
         Script().IfJump(1, 0, 5, 9).SetFlag(1, 1).Label(9).SetFlag(1, 2).End(),
         0,
         false,
         -1,
         {1, 2}},
        {"missing label ends", Script().Goto(4).SetFlag(1, 1).End(), 0, false, -1, {}},
        {"first of two labels",
         Script().Goto(3).Label(3).SetFlag(1, 1).End().Label(3).SetFlag(1, 2).End(),
         0,
         false,
         -1,
         {1}},
        {"label past a message", Script().Goto(a).Message(u"abc").Label(a).SetFlag(1, 3).End(), 0, false, -1, {3}},
        {"wait holds", Script().SetFlag(1, 1).Wait(3).SetFlag(1, 2).End(), 3, true, 6, {1}},
        {"wait of 3 lasts 4 calls", Script().Wait(3).SetFlag(1, 2).End(), 4, false, -1, {2}},
        {"message waits", Script().Message(u"abc").SetFlag(1, 1).End(), 60, true, 0, {}},
        {"end-if ends on a set flag", Script().SetFlag(1, 4).EndIf(1, 0, 4).SetFlag(1, 5).End(), 0, false, -1, {4}},
        {"end-if goes on", Script().EndIf(1, 0, 4).SetFlag(1, 5).End(), 0, false, -1, {5}},
        {"set-flag-if", Script().SetFlagIf(0, 0, 6, 7).SetFlagIf(1, 0, 6, 8).End(), 0, false, -1, {7}},
        {"a command without a frame action ends",
         Script().Raw(OP_CA, {0, 0, 0, 0}).SetFlag(1, 1).End(),
         0,
         false,
         -1,
         {}},
        {"the other command without a frame action ends",
         Script().Raw(OP_LT, {0, 0, 0, 0, 0, 0, 0, 0}).SetFlag(1, 1).End(),
         0,
         false,
         -1,
         {}},
        {"a set-up slot command reached while running ends",
         Script().Raw(OP_ADD_EVENT_SLOT, {2, 50, 0, 0, 0, 0, 0, 3, 10, 10, 0}).SetFlag(1, 1).End(),
         0,
         false,
         -1,
         {}},
        {"opcode 53 ends", Script().Raw(53).SetFlag(1, 1).End(), 0, false, -1, {}},
        {"running off the end ends", Script().SetFlag(1, 1), 0, false, -1, {1}},
    };
    for (const TraceCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "\n" + Listing(c.script));
        // Resets flags between rows so each expected list stands alone.
        TheGameData->NewGameData();
        Run(c.script);
        Frames(c.extraFrames);
        EXPECT_EQ(event().IsEventRunning(), c.running);
        // The map scene stays in the event state exactly while an event holds the field.
        EXPECT_EQ(MapSceneState, c.running ? MAP_SCENE_EVENT : MAP_SCENE_WALK);
        if (c.running) {
            EXPECT_EQ(ScriptUnit(), c.scriptUnit);
        }
        EXPECT_EQ(SetFlags(), c.flags);
        // Ends whatever still runs so the next row starts from walking.
        event().EndEvent(true);
    }
}

TEST_F(EventRunTest, CommandsThatTakeTimeStepOnInTheirLastCall)
{
    struct TimedCase {
        const char* name;
        Script command;
        // Call 1 is the frame in which Run starts the script; each frame after is one more call.
        int lastCall; // the call (the start frame's is 1) in which the next command runs
    };
    const TimedCase cases[] = {
        {"a wait of 3: held four calls", Script().Wait(3), 5},
        {"a fade of the player: counters 0 to 35", Script().FadePlayer(1), 36},
        {"a fade out of the player", Script().FadePlayer(0), 36},
        {"a music change over 45 frames", Script().ChangeBgm(5, 45), 46},
        {"a music change to no tune", Script().ChangeBgm(-1, 2), 3},
    };
    for (const TimedCase& c : cases) {
        SCOPED_TRACE(c.name);
        TheGameData->NewGameData();
        Script script = c.command;
        // Flag 1 is set by the command after the timed one, so it marks the call in which the
        // timed command finished.
        Run(script.SetFlag(1, 1).End());
        // Run was call 1, so lastCall − 2 frames reach call lastCall − 1. For a wait of 3: three
        // frames reach call 4 with the flag still 0, and one more, call 5, sets it.
        Frames(c.lastCall - 2);
        EXPECT_EQ(TheGameData->GetGameFlag(1), 0) << "call " << c.lastCall - 1;
        Frames(1);
        EXPECT_EQ(TheGameData->GetGameFlag(1), 1) << "call " << c.lastCall;
        event().EndEvent(true);
    }
}

TEST_F(EventRunTest, AMusicChangeFadesOverItsFramesInMillisecondsThenPlaysTheTune)
{
    using Call = fakes::RecordingPlayBGM::Call;
    struct MusicCase {
        int tune, frames;
        std::vector<Call> calls;
    };
    // Fade time is frames × 1000 / 60, truncated: 45 gives 750, 100 gives 1666, 59 gives 983 and 1
    // gives 16. A tune of -1 only fades. Otherwise load and play land in call frames + 1.
    const MusicCase cases[] = {
        {5, 45, {{"FadeOut(0,750)", 1}, {"LoadTune(0,5,forced)", 46}, {"Play(0)", 46}}},
        {7, 100, {{"FadeOut(0,1666)", 1}, {"LoadTune(0,7,forced)", 101}, {"Play(0)", 101}}},
        {-1, 59, {{"FadeOut(0,983)", 1}}},
        {-1, 1, {{"FadeOut(0,16)", 1}}},
        {-1, 0, {{"FadeOut(0,0)", 1}}},
    };
    for (const MusicCase& c : cases) {
        SCOPED_TRACE(c.frames);
        music.calls.clear();
        // The fake stamps each recorded call with this call number.
        music.frame = 1;
        Run(Script().ChangeBgm(c.tune, c.frames).End());
        // Runs one call past the one that plays the tune, to show nothing further is sent.
        for (int call = 2; call <= c.frames + 2; ++call) {
            music.frame = call;
            Frames(1);
        }
        EXPECT_EQ(music.calls, c.calls);
        event().EndEvent(true);
    }
}

TEST_F(EventRunTest, ThePlayerFadesByTheCounterOverTwentyFiveFrames)
{
    struct FadeCase {
        int mode;
        std::vector<std::pair<int, std::uint32_t>> alphaAtCall; // the start frame's call is 1
    };
    // Alpha is 255 × counter / 25, truncated, with counter = call − 1; fading out uses 25 −
    // counter. Call 2 out: 255 × 24 / 25 = 244.8, giving 244; call 13 in: 255 × 12 / 25 gives 122.
    // From call 26 alpha holds at its end value.
    const FadeCase cases[] = {
        {0, {{1, 255}, {2, 244}, {13, 132}, {25, 10}, {26, 0}, {36, 0}}},
        {1, {{1, 0}, {2, 10}, {13, 122}, {25, 244}, {26, 255}, {36, 255}}},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.mode);
        // The trailing wait keeps the event alive through call 36, so the held alpha can still be
        // read.
        Run(Script().FadePlayer(c.mode).Wait(5).End());
        int call = 1;
        for (const auto& [at, alpha] : c.alphaAtCall) {
            Frames(at - call);
            call = at;
            // Only the top byte changes; the colour stays white.
            EXPECT_EQ(TheMapCharacter->spriteColour, alpha << 24 | 0xFFFFFFu) << "call " << call;
        }
        event().EndEvent(true);
    }
}

TEST_F(EventRunTest, CommandsPassTheirWordsOnAsTheirRowsSay)
{
    // A symbol: column, row, kind, speed in tenths, behaviour word.
    constexpr int kBehaviour = 2 << 1 | 1 << 5 | 3 << 7;
    Run(Script().SpawnSymbol(8, 9, 3, 25, kBehaviour).End());
    ASSERT_EQ(TheObject->SymbolCount(), 1);
    const MapSymbolRecord& s = *TheObject->symbolList;
    EXPECT_EQ((std::vector<int>{s.cellX, s.cellY, s.pattern}), (std::vector<int>{8, 9, 3}));
    // A speed word of 25 tenths becomes 2.5.
    EXPECT_FLOAT_EQ(s.speed, 2.5f);
    EXPECT_EQ((std::vector<int>{s.restPattern, s.bonusIndex, s.reactionType}), (std::vector<int>{2, 1, 3}));

    // Recovery: kind 0 hit points, kind 1 magic points, by the amount.
    for (int m = 0; m < 3; ++m) {
        TheCharacter->hp[m] = 50;
        TheCharacter->maxSp[m] = 100;
        TheCharacter->sp[m] = 40;
    }
    // Hit points rise 50 + 30 = 80. Magic points rise 40 + 7 = 47, still under the maximum of 100.
    Run(Script().RecoverParty(0, 30).RecoverParty(1, 7).End());
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(TheCharacter->hp[m], 80) << m;
        EXPECT_EQ(TheCharacter->sp[m], 47) << m;
    }

    // The view's wrap-around: off by a zero word, on by any other.
    Run(Script().FixView(0).End());
    EXPECT_EQ(map().loopingEnabled, 0);
    Run(Script().FixView(5).End());
    EXPECT_NE(map().loopingEnabled, 0);
    // Turning it off again shows the zero word clears the wrap-around after it was set, not only
    // from the start.
    Run(Script().FixView(0).End());
    EXPECT_EQ(map().loopingEnabled, 0);

    // Launchers: pictures 40 to 43 roll one object up, left, down or right; 44 all four; 45 none.
    struct LaunchCase {
        int picture;
        std::vector<int> directions;
    };
    // Pictures 39 and 45 sit just outside the launcher range and roll nothing.
    const LaunchCase launches[] = {{39, {}}, {40, {0}}, {41, {1}}, {42, {2}}, {43, {3}}, {44, {0, 1, 2, 3}}, {45, {}}};
    for (const LaunchCase& c : launches) {
        SCOPED_TRACE(c.picture);
        // A non-touch record whose script launches at speed 4; the picture decides the directions.
        ASSERT_TRUE(EnterWith({Record{10, 10, 0, 0, 0, c.picture, 0, true, Script().LaunchObject(4).End().Code()}}));
        event().StartEvent(event().Record(0), true);
        std::vector<int> directions;
        // Walks the whole object list, so extra or missing objects change the direction list.
        for (const MapObjectRecord* o = TheObject->objectList; o != nullptr; o = o->next) {
            directions.push_back(o->direction);
            EXPECT_EQ(o->speed, 4.0f);
        }
        EXPECT_EQ(directions, c.directions);
    }
}

// A spawn command places every symbol of the count it draws (a least and a
// greatest alike give that count): as many as there are free cells, and with
// stacking more than a screen's 1,200.
TEST_F(EventRunTest, ASpawnCommandPlacesTheWholeCountItDraws)
{
    constexpr int kInOrder = CObject::kWordInOrder;
    constexpr int kStacking = CObject::kWordInOrder | CObject::kWordAllowStacking;
    // An 18 × 10 rectangle of free cells, away from the player (5, 5) and the record (1, 1).
    std::vector<eventscript::Point> points;
    // Columns 6 to 23 and rows 6 to 15 give 18 × 10 = 180 points, in row order.
    for (std::int16_t y = 6; y < 16; ++y)
        for (std::int16_t x = 6; x < 24; ++x)
            points.push_back({x, y});
    struct SpawnCase {
        const char* name;
        int opcode;
        std::vector<std::int32_t> words;
        int placed;
        std::pair<int, int> lastCell;
    };
    // In order, the nth symbol is point n − 1 taken modulo the candidate count. The 100th is point
    // 99, at (6 + 99 % 18, 6 + 99 / 18) = (15, 11). Stacking 1,200 on 180 cells ends at point 1199
    // % 180 = 119, which is (17, 12).
    const SpawnCase cases[] = {
        {"100 on 180 free cells", OP_SPAWN_IN_AREA, {100, 100, 6, 6, 24, 16, 9, 10, 10, kInOrder}, 100, {15, 11}},
        {"180 on 180 free cells", OP_SPAWN_IN_AREA, {180, 180, 6, 6, 24, 16, 9, 10, 10, kInOrder}, 180, {23, 15}},
        {"200 on 180 free cells", OP_SPAWN_IN_AREA, {200, 200, 6, 6, 24, 16, 9, 10, 10, kInOrder}, 180, {23, 15}},
        {"1200 stacked in a rectangle",
         OP_SPAWN_IN_AREA,
         {1200, 1200, 6, 6, 24, 16, 9, 10, 10, kStacking},
         1200,
         {17, 12}},
        {"100 on the points", OP_SPAWN_AT_POINTS, {100, 100, 9, 10, 10, kInOrder}, 100, {15, 11}},
        {"1200 stacked on the points", OP_SPAWN_AT_POINTS, {1200, 1200, 9, 10, 10, kStacking}, 1200, {17, 12}},
        {"100 on a range of points", OP_SPAWN_CR, {100, 100, 0, 179, 0, 0, 0, 0, 9, 10, 10, kInOrder}, 100, {15, 11}},
        // The first 64 points are its candidates: the 100th symbol stands on candidate 35.
        {"100 on points in a rectangle", OP_SPAWN_WW, {100, 100, 6, 6, 24, 16, 9, 10, 10, kStacking}, 100, {23, 7}},
    };
    for (const SpawnCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The points become the area's point list, which the point-based spawns draw their cells
        // from.
        ASSERT_TRUE(EnterWith({Scripted(Script().Raw(c.opcode, c.words).End())}, points));
        event().StartEvent(event().Record(0), true);
        ASSERT_EQ(TheObject->SymbolCount(), c.placed);
        // The list's tail is the symbol placed last, so its cell tests where placement stopped.
        EXPECT_EQ(std::make_pair(int{TheObject->symbolTail->cellX}, int{TheObject->symbolTail->cellY}), c.lastCell);
    }
}

// The length the interpreter steps by is the one of the command decoded
// last, a message's or a choice's taken from its decoded text; an opcode
// outside the table has none.
TEST_F(EventRunTest, TheCommandLengthIsTheDecodedCommandsAndNoneOutsideTheTable)
{
    struct LengthCase {
        const char* name;
        Script script;
        int length;
    };
    // A message is 2 + characters + 1 terminator, rounded up to even: "abc" gives 6, "abcd" gives
    // 7 and then 8. A shop adds six per row to four, so two rows give 16. A battle adds two per
    // enemy to fourteen, so three give 20.
    const LengthCase cases[] = {
        {"3-character message", Script().Message(u"abc").End(), 2 + 3 + 1},
        {"4-character message rounds up", Script().Message(u"abcd").End(), 8},
        {"coloured message", Script().MessageColour(0xFF00FF00u, u"ab").End(), 8},
        {"choice of three rows", Script().Choice({5, 6}, u"a\nb\nc").End(), 14},
        {"shop of 2 rows", Script().Shop({{0, 1, 10}, {0, 2, 20}}).End(), 6 * 2 + 4},
        {"battle of 3", Script().Battle(4, -1, true, -1, 0, {1, 2, 3}).End(), 2 * 3 + 14},
        {"plain command", Script().SetFlag(1, 100).End(), 6},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(EnterWith({Scripted(c.script)}));
        // Begins without running, then decodes exactly one command, leaving Opcode and ScriptPos
        // on the first command.
        event().BeginEvent(event().Record(0), false);
        ASSERT_TRUE(event().ExecuteEventCommand(false));
        EXPECT_EQ(event().GetEventCommandLength(event().ScriptPos, event().Opcode), c.length);
        // Neither an opcode at the table's count nor a negative one has a length.
        EXPECT_EQ(event().GetEventCommandLength(event().ScriptPos, EVENT_OPCODE_COUNT), -1);
        EXPECT_EQ(event().GetEventCommandLength(event().ScriptPos, -1), -1);
        event().EndEvent(false);
    }
}

TEST_F(EventRunTest, TheFieldDoesNotWaitOnAnEventThatIsNotThere)
{
    ASSERT_TRUE(EnterWith({}));
    // Forces the event scene with no event loaded; UpdateEvent must return the field to walking.
    MapSceneState = MAP_SCENE_EVENT;
    event().UpdateEvent();
    EXPECT_EQ(MapSceneState, MAP_SCENE_WALK);
}

TEST_F(EventRunTest, AZeroWaitLoopRepeatsOncePerFrame)
{
    // A wait of 0 ends the call it starts in. Each later frame gives one item, jumps back and
    // stops at the wait again, so four frames give four items.
    Run(Script().Label(5).Wait(0).AddItems(kItem, 3, 1).Goto(5));
    Frames(4);
    EXPECT_EQ(TheGameData->HeldCount(kItem, 3), 4);
    EXPECT_TRUE(event().IsEventRunning());
}

TEST_F(EventRunTest, ALoopWithoutAWaitRunsABudgetAFrameAndLetsTheGameGoOn)
{
    // Label, gift, jump: a third of each frame's 1,024 commands are gifts.
    Run(Script().Label(1).AddItems(kMoney, 1, 1).Goto(1));
    // A frame runs 1,024 commands as label, gift and jump in turn. Gifts fall at positions 2, 5
    // and so on, 341 of them, and the frame stops after a label.
    EXPECT_EQ(TheCharacter->money, 341u);
    EXPECT_TRUE(event().IsEventRunning());
    Frames(1);
    // The next frame opens on a gift, so gifts fall at offsets 0, 3, … 1023, which is 342.
    EXPECT_EQ(TheCharacter->money, 341u + 342u);
    EXPECT_EQ(MapSceneState, MAP_SCENE_EVENT);
}

TEST_F(EventRunTest, CallingAnEventEndsThisOneAndStartsTheNthRecordAtTheCell)
{
    const Record first{3, 3, 0, 0, 0, 0, 0, true, Script().SetFlag(1, 1).End().Code()};
    const Record second{3, 3, 0, 0, 0, 0, 0, true, Script().SetFlag(1, 2).Message(u"x").End().Code()};
    // n counts records at (3, 3) in order, and only first and second stand there. So 0 starts
    // first, 1 starts second, and 2 finds nothing.
    for (int n : {0, 1, 2}) {
        SCOPED_TRACE(n);
        TheGameData->NewGameData();
        ASSERT_TRUE(EnterWith({first, Scripted(Script().CallEvent(3, 3, n).SetFlag(1, 3).End()), second}));
        event().StartEvent(event().Record(1), true);
        EXPECT_EQ(TheGameData->GetGameFlag(1), n == 0);
        EXPECT_EQ(TheGameData->GetGameFlag(2), n == 1);
        // The calling script is given up once it calls, so flag 3 is never set.
        EXPECT_EQ(TheGameData->GetGameFlag(3), 0);
        // Only the second record stays current, held by its message.
        EXPECT_EQ(event().CurrentRecord, n == 1 ? event().Record(2) : nullptr);
        EXPECT_EQ(MapSceneState, n == 1 ? MAP_SCENE_EVENT : MAP_SCENE_WALK);
        event().EndEvent(true);
    }
}

TEST_F(EventRunTest, ADisabledRecordFinishesItsScriptAndThenNeverStarts)
{
    // A touch record that disables itself first and still gives the item after.
    const Record touch{5, 6, 0, 0, 0, 9, 1, true, Script().DisableEvent().AddItems(kItem, 4, 1).End().Code()};
    ASSERT_TRUE(EnterWith({touch}));
    event().StartTouchEvents(5, 6);
    // The second touch starts nothing, so only one item is held.
    event().StartTouchEvents(5, 6);
    EXPECT_EQ(TheGameData->HeldCount(kItem, 4), 1);
    EXPECT_TRUE(er::IsDone(event().Record(0)));
    // Until the map is loaded again.
    ASSERT_TRUE(EnterWith({touch}));
    event().StartTouchEvents(5, 6);
    EXPECT_EQ(TheGameData->HeldCount(kItem, 4), 2);
}

TEST_F(EventRunTest, CommandsThatTakeThePlayersControlClearTheBalloonAsTheyStart)
{
    const std::vector<int> clearing = {0, 1, 3, 4, 5, 12, 13, 15, 19, 20, 24, 25, 26, 27, 35, 38, 39, 49, 51};
    for (int opcode = 0; opcode < EVENT_OPCODE_COUNT; ++opcode) {
        SCOPED_TRACE(opcode);
        // Word 0 is 1 (one enemy, one goods row, one label), the rest 0.
        std::vector<std::int32_t> words(static_cast<std::size_t>(EventCommandWordCount(opcode, 1)), 0);
        if (!words.empty())
            words[0] = 1;
        Script script;
        if (opcode == OP_MESSAGE || opcode == OP_MESSAGE_ARG || opcode == OP_CHOICE)
            script.RawText(opcode, words, u"a");
        else
            script.Raw(opcode, words);
        ASSERT_TRUE(EnterWith({Scripted(script.End())}));
        SceneState = SCENE_FIELD; // as the field stands when a record starts
        MapSceneState = MAP_SCENE_WALK;
        // The balloon is raised before the start, so any clearing comes from the first command.
        player().balloonState = CMapCharacter::kBalloonPartyFlag;
        event().StartEvent(event().Record(0), true);
        const bool cleared = std::find(clearing.begin(), clearing.end(), opcode) != clearing.end();
        EXPECT_EQ(player().balloonState, cleared ? CMapCharacter::kBalloonNone : CMapCharacter::kBalloonPartyFlag);
        event().EndEvent(true);
    }
}

TEST_F(EventRunTest, FiguresTurnToThePlayer)
{
    struct TurnCase {
        int picture;
        int facing;
        int shown;
    };
    // Each row gives a picture, the player's facing and the picture the record shows after
    // starting; rows with equal pictures expect no turn.
    const TurnCase cases[] = {
        {7, DIRECTION_UP, 7},     {7, DIRECTION_DOWN, 5},    {5, DIRECTION_LEFT, 8}, {8, DIRECTION_RIGHT, 6},
        {16, DIRECTION_UP, 15},   {1, DIRECTION_DOWN, 1},    {45, DIRECTION_UP, 45}, {45, DIRECTION_LEFT, 54},
        {50, DIRECTION_DOWN, 50}, {54, DIRECTION_RIGHT, 55}, {17, DIRECTION_UP, 17}, {0, DIRECTION_LEFT, 0},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.picture) + " facing " + std::to_string(c.facing));
        ASSERT_TRUE(EnterWith({Record{2, 2, 0, 0, 0, c.picture, 0, false, Script().End().Code()}}));
        player().facing = static_cast<std::int8_t>(c.facing);
        event().StartEvent(event().Record(0), true);
        EXPECT_EQ(er::Picture(event().Record(0)), c.shown);
    }
}

TEST_F(EventRunTest, TriggersStartTheLiveRecordsOfTheirClassAtTheCell)
{
    // Each marker gives a distinct item, so the held counts show which records ran.
    const auto marker = [](int x, int y, int picture, int trigger, int item) {
        return Record{x, y, 0, 0, 0, picture, trigger, true, Script().AddItems(kItem, item, 1).End().Code()};
    };
    Record asleep = marker(6, 6, 0, 1, 13);
    // Flag 9 is never set here, so this class-1 record is not live and must not run.
    asleep.conditionFlag = 9;
    ASSERT_TRUE(
        EnterWith({marker(6, 6, 0, 1, 10), marker(6, 6, 0, 2, 11), marker(6, 6, 0, 1, 12), asleep,
                   marker(7, 6, 20, 2, 14), marker(7, 6, 0, 2, 15), marker(6, 7, 0, 4, 16), marker(8, 7, 0, 4, 17)}));
    // Every live class-1 record at the cell, in order.
    event().StartTouchEvents(6, 6);
    EXPECT_EQ(TheGameData->HeldCount(kItem, 10), 1);
    EXPECT_EQ(TheGameData->HeldCount(kItem, 11), 0);
    EXPECT_EQ(TheGameData->HeldCount(kItem, 12), 1);
    EXPECT_EQ(TheGameData->HeldCount(kItem, 13), 0);
    // The first live class-2 record; the notice of picture 20 only from below.
    struct ConfirmCase {
        int facing;
        int item;
    };
    // Facing left passes over the picture-20 record to item 15. Facing up, that record comes first
    // in order and runs.
    for (const ConfirmCase c : {ConfirmCase{DIRECTION_LEFT, 15}, ConfirmCase{DIRECTION_UP, 14}}) {
        player().facing = static_cast<std::int8_t>(c.facing);
        EXPECT_TRUE(event().CheckStepOnEvent(7, 6));
        EXPECT_EQ(TheGameData->HeldCount(kItem, c.item), 1) << c.facing;
    }
    // No class-2 record stands at (8, 6), so the check reports nothing started.
    EXPECT_FALSE(event().CheckStepOnEvent(8, 6));
    // Only class-4 records at (6, 7) start; the one at (8, 7) does not.
    event().StartBlockArrivalEvents(6, 7);
    EXPECT_EQ(TheGameData->HeldCount(kItem, 16), 1);
    EXPECT_EQ(TheGameData->HeldCount(kItem, 17), 0) << "a block arrival elsewhere";
}

TEST_F(EventRunTest, AnEventThatHandsTheFrameToABattleStopsFurtherTouchEvents)
{
    // Both are touch records at one cell; the first starts a battle, the second gives item 9.
    ASSERT_TRUE(EnterWith({Record{6, 6, 0, 0, 0, 0, 1, true, Script().Battle(4, -1, 0, -1, 0, {1}).End().Code()},
                           Record{6, 6, 0, 0, 0, 0, 1, true, Script().AddItems(kItem, 9, 1).End().Code()}}));
    event().StartTouchEvents(6, 6);
    EXPECT_EQ(SceneState, SCENE_ENCOUNT);
    EXPECT_EQ(TheGameData->HeldCount(kItem, 9), 0);
    // The battle's record stays current, and the touch loop stopped before the second record.
    EXPECT_EQ(event().CurrentRecord, event().Record(0));
}

TEST_F(EventRunTest, ConditionsOfTheConditionalJump)
{
    struct ConditionCase {
        const char* name;
        std::function<void()> setUp;
        int kind;
        int operand;
        bool holds;
    };
    const auto none = [] {};
    const ConditionCase cases[] = {
        {"flag set", [] { TheGameData->SetGameFlag(30, 1); }, 0, 30, true},
        {"flag clear", none, 0, 30, false},
        {"local flag", [] { TheGameData->SetGameFlag(-3, 1); }, 0, -3, true},
        {"switch group 0 all on", none, 1, 0, true},
        {"switch group 1 not last changed", none, 1, 1, false},
        {"group 4 does not exist", none, 1, 4, false},
        {"group -1 does not exist", none, 1, -1, false},
        {"plate group 1 covered", none, 2, 1, true},
        {"plate group 2 not covered", none, 2, 2, false},
        {"item held", [] { TheGameData->AddItem(kItem, 6, 1); }, 3, 6, true},
        {"item not held", none, 3, 6, false},
        {"item outside the table", none, 3, 70, false},
        {"level reached", [] { TheCharacter->level[2] = 12; }, 4, 12, true},
        {"level not reached", none, 4, 2, false},
        {"equipment value reached", [] { TheCharacter->statsA[1][0] = 30; }, 5, 30, true},
        {"equipment value not reached", [] { TheCharacter->statsA[1][0] = 29; }, 5, 30, false},
        {"every magic learned",
         [] { std::fill(std::begin(TheCharacter->learned), std::end(TheCharacter->learned), 1); }, 6, 0, true},
        {"one magic missing",
         [] {
             std::fill(std::begin(TheCharacter->learned), std::end(TheCharacter->learned), 1);
             TheCharacter->learned[23] = 0;
         },
         6, 0, false},
        {"money enough", [] { TheCharacter->money = 500; }, 7, 500, true},
        {"money short", [] { TheCharacter->money = 499; }, 7, 500, false},
        {"unknown kind", none, 9, 0, false},
    };
    // Two switches of group 0 showing "on"; a block on a plate of group 1; a bare plate of group 2.
    const std::vector<Record> gimmicks = {
        Record{2, 2, 0, 0, 4, 36, 0, true, {}}, Record{3, 2, 0, 0, 4, 36, 0, true, {}},
        Record{2, 4, 0, 0, 9, 0, 0, true, {}},  Record{2, 4, 0, 0, 0, 30, 0, false, {}},
        Record{4, 4, 0, 0, 10, 0, 0, true, {}}, Record{2, 2, 0, 0, 5, 35, 0, true, {}},
    };
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.name);
        TheGameData->NewGameData();
        // Cleared here so each case's setUp alone decides the condition.
        std::fill(std::begin(TheCharacter->learned), std::end(TheCharacter->learned), 0);
        TheCharacter->money = 0;
        std::vector<Record> records = gimmicks;
        // Sense 1 jumps when the condition holds. The jump reaches the label and sets flag 1;
        // otherwise the first End stops the script.
        records.push_back(Scripted(Script().IfJump(1, c.kind, c.operand, 1).End().Label(1).SetFlag(1, 1).End()));
        ASSERT_TRUE(EnterWith(records));
        // Applied after entering, so loading the map cannot overwrite it.
        c.setUp();
        event().StartEvent(event().Record(static_cast<int>(records.size()) - 1), true);
        EXPECT_EQ(TheGameData->GetGameFlag(1), c.holds ? 1 : 0);
    }
}

TEST_F(EventRunTest, TheChanceConditionDrawsOnceFromTheSeededGenerator)
{
    for (int seed : {1, 2, 3, 99}) {
        // The draw the script will make is taken in advance from the same seed.
        SeedGameRandom(static_cast<std::uint32_t>(seed));
        const int draw = GameRandom();
        for (int percent : {0, 30, 50, 100}) {
            SCOPED_TRACE(std::to_string(seed) + " " + std::to_string(percent));
            TheGameData->NewGameData();
            // Entering the map draws the objects' place seed; the seed goes in after.
            ASSERT_TRUE(EnterWith({Scripted(Script().IfJump(1, 8, percent, 1).End().Label(1).SetFlag(1, 1).End())}));
            // Reseeded after entering, since entering draws the objects' place seed.
            SeedGameRandom(static_cast<std::uint32_t>(seed));
            event().StartEvent(event().Record(0), true);
            // The condition holds when draw < percent × 32767 / 100. For 30 that bound is 983010 /
            // 100 = 9830; 0 never holds.
            EXPECT_EQ(TheGameData->GetGameFlag(1), draw < percent * 32767 / 100 ? 1 : 0);
        }
    }
}

TEST_F(EventRunTest, EndIfTestsPictureFacingAndItems)
{
    struct EndIfCase {
        int kind;
        int operand;
        bool ends;
    };
    // Kind 1 compares the record's own picture (12), kind 2 the player's facing (left), kind 3
    // whether an item is held (item 2 is). Kind 7 does not end.
    const EndIfCase cases[] = {{1, 12, true},
                               {1, 13, false},
                               {2, DIRECTION_LEFT, true},
                               {2, DIRECTION_UP, false},
                               {3, 2, true},
                               {3, 40, false},
                               {3, -5, false},
                               {7, 0, false}};
    for (const EndIfCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.operand));
        TheGameData->NewGameData();
        TheGameData->AddItem(kItem, 2, 1);
        ASSERT_TRUE(EnterWith(
            {Record{1, 1, 0, 0, 0, 12, 0, true, Script().EndIf(1, c.kind, c.operand).SetFlag(1, 1).End().Code()}}));
        player().facing = DIRECTION_LEFT;
        event().StartEvent(event().Record(0), true);
        // Flag 1 stays clear only when EndIf stopped the script before it.
        EXPECT_EQ(TheGameData->GetGameFlag(1), c.ends ? 0 : 1);
    }
}

TEST_F(EventRunTest, RecordsTakeTheirAfterStateOnceTheirDoneFlagIsSet)
{
    struct AfterCase {
        int kind;
        int picture;
        int conditionFlag;
        int doneFlag;
        bool active;
        int shown;
    };
    // Flag 5 is set and 6 is not. A done flag of 5 switches most kinds to their after-state, for
    // example picture 18 to 19. Kind 0 instead goes dead. A condition flag of 6 leaves the record
    // asleep with its picture.
    const AfterCase cases[] = {
        {1, 18, 0, 5, true, 19}, {2, 7, 0, 5, true, 31}, {3, 7, 0, 5, true, 34},
        {14, 7, 0, 5, true, 49}, {0, 7, 0, 5, false, 7}, {14, 7, 0, 6, true, 48},
        {0, 7, 6, 0, false, 7},  {0, 7, 5, 6, true, 7},  {1, 18, 6, 5, false, 18},
    };
    for (const AfterCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.picture));
        TheGameData->NewGameData();
        TheGameData->SetGameFlag(5, 1);
        // No script and trigger class 1: only the state the record loads in is tested.
        ASSERT_TRUE(EnterWith({Record{3, 3, c.conditionFlag, c.doneFlag, c.kind, c.picture, 1, false, {}}}));
        EXPECT_EQ(er::IsActive(event().Record(0)), c.active);
        EXPECT_EQ(er::Picture(event().Record(0)), c.shown);
        // Only a live obstacle stands in the way.
        EXPECT_EQ(event().IsEventCellFree(3, 3), !c.active);
    }
}

TEST_F(EventRunTest, AFlagSetByAScriptWakesAndBlocksRecordsAtOnce)
{
    // Its condition flag 20 is clear, so the gate starts asleep and its cell is passable.
    Record gate{6, 5, 20, 0, 0, 9, 0, false, {}};
    ASSERT_TRUE(EnterWith({gate, Scripted(Script().SetFlag(1, 20).End())}));
    EXPECT_TRUE(event().TryEnterEventCell(6, 5));
    // The script sets flag 20, and the gate must count as live and blocking straight away, without
    // a reload.
    event().StartEvent(event().Record(1), true);
    EXPECT_FALSE(event().IsEventCellFree(6, 5));
    EXPECT_FALSE(event().TryEnterEventCell(6, 5));
}

} // namespace
} // namespace fieldtest

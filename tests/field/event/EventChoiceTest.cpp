// The choice and floor-list commands: the window's place, the cursor that
// starts on no row, branching by the chosen row, cancelling, the message
// kept under the window, and the floors a list offers by the flags set.
#include <algorithm>
#include <string>
#include <vector>

#include "EventFixture.h"
#include "record/Pipkorn.h"

namespace fieldtest {
namespace {

using Keys = fakes::FakeKeyInput;

class EventChoiceTest : public EventTest {
protected:
    // A choice of three rows: row 0 sets flag 1, row 1 flag 2 (label 5), row 2 flag 3 (label 6).
    static Script ThreeRows(const Script& before = Script())
    {
        // Copies `before` so its commands run first. The Choice lists only labels 5 and 6, for
        // rows 1 and 2, while row 0 falls through to the command right after it.
        Script script = before;
        return script.Choice({5, 6}, u"はい\nいいえ\nまたあとで")
            .SetFlag(1, 1)
            .End()
            .Label(5)
            .SetFlag(1, 2)
            .End()
            .Label(6)
            .SetFlag(1, 3)
            .End();
    }
    // Presses the directions for a single frame, then moves the fake keys to the next frame
    // holding nothing, so no held-direction repeat can start.
    void Press(int directions)
    {
        keys.Press(directions);
        Frames(1);
        keys.NextFrame();
        keys.Hold(0);
    }
    // Reads -1 while no row has been chosen, as the tests expect right after the choice opens.
    int Cursor() { return event().Args[CEvent::kChoiceCursor]; }
    // Counts only Play calls whose recorded arguments are exactly `sound`. Callers clear
    // soundCalls first so the count starts from a known point.
    int SoundsPlayed(int sound)
    {
        int count = 0;
        for (const std::string& call : soundCalls)
            count += call == "Play" + fakes::Args({sound}) ? 1 : 0;
        return count;
    }
};

TEST_F(EventChoiceTest, TheCursorStartsOnNoRowAndFollowsTheDirections)
{
    // `row` is the cursor expected after the step, or -1 for no row.
    struct Step {
        int directions;
        int row;
        int cursorSounds; // total so far
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"first down chooses the top row", {{Keys::kDown, 0, 1}}},
        {"first up chooses the last row", {{Keys::kUp, 2, 1}}},
        {"left and right choose nothing yet", {{Keys::kLeft, -1, 0}, {Keys::kRight, -1, 0}}},
        {"down wraps from the last row", {{Keys::kUp, 2, 1}, {Keys::kDown, 0, 2}}},
        {"up wraps from the top row", {{Keys::kDown, 0, 1}, {Keys::kUp, 2, 2}}},
        {"right jumps to the last row, then stays silent",
         {{Keys::kDown, 0, 1}, {Keys::kRight, 2, 2}, {Keys::kRight, 2, 2}}},
        {"left jumps to the top row, then stays silent", {{Keys::kUp, 2, 1}, {Keys::kLeft, 0, 2}, {Keys::kLeft, 0, 2}}},
    };
    // Each case runs a fresh script, so the cursor starts again at -1 and the sound totals start
    // from zero once soundCalls is cleared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(ThreeRows());
        ASSERT_EQ(event().Opcode, OP_CHOICE);
        EXPECT_EQ(Cursor(), -1);
        soundCalls.clear();
        for (const Step& step : c.steps) {
            Press(step.directions);
            EXPECT_EQ(Cursor(), step.row);
            EXPECT_EQ(SoundsPlayed(SE_CURSOR), step.cursorSounds);
        }
        // The cursor's y is the row times the 26-pixel row height below the text top, plus 1. For
        // example, row 2 with the text at 250 gives 52 + 250 + 1 = 303.
        if (Cursor() >= 0) {
            EXPECT_FLOAT_EQ(event().choiceCursorY, 26.0f * static_cast<float>(Cursor()) + event().choiceTextY + 1.0f);
        }
        // The cursor (sprite frame 1) shows on a chosen row, the top one too.
        device.draws.clear();
        event().DrawEvent();
        int cursors = 0;
        // Only draws that use the sprite sheet's texture count as cursors, and each must carry
        // frame 1's four corner coordinates.
        for (const auto& draw : device.draws) {
            if (draw.texture != event().spriteSheet->texture)
                continue;
            ++cursors;
            for (std::size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(draw.VertexAt<TexturedVertex>(i).u, event().spriteU[1][i]);
                EXPECT_EQ(draw.VertexAt<TexturedVertex>(i).v, event().spriteV[1][i]);
            }
        }
        // No chosen row means no cursor is drawn, so a silent left or right with no row leaves
        // nothing on screen.
        EXPECT_EQ(cursors, Cursor() >= 0 ? 1 : 0);
    }
}

TEST_F(EventChoiceTest, AHeldDirectionRepeatsFromItsFortiethFrameThenEveryFourth)
{
    struct HoldCase {
        int direction;
        int firstRow;
        std::vector<int> rows; // the row after each repeat: frames 40, 44 and 48 of the hold
    };
    // Down starts on row 0 and then wraps 1, 2, 0. Up starts on row 2 and then goes 1, 0, 2.
    for (const HoldCase& c : {HoldCase{Keys::kDown, 0, {1, 2, 0}}, HoldCase{Keys::kUp, 2, {1, 0, 2}}}) {
        SCOPED_TRACE(c.direction == Keys::kDown ? "down" : "up");
        Run(ThreeRows());
        // The first frame is a press, and Hold keeps the direction down for every later frame.
        keys.Press(c.direction);
        Frames(1);
        keys.Hold(c.direction);
        ASSERT_EQ(Cursor(), c.firstRow);
        int held = 0;
        int shown = c.firstRow;
        for (int row : c.rows) {
            // The first repeat comes at frame 40 of the hold, then every 4 frames: 40, 44, 48.
            const int repeatAt = held == 0 ? 40 : held + 4;
            // Stops one frame before the repeat and checks that the row has not moved yet.
            Frames(repeatAt - 1 - held);
            EXPECT_EQ(Cursor(), shown) << "frame " << repeatAt - 1 << " of the hold";
            Frames(1);
            held = repeatAt;
            shown = row;
            EXPECT_EQ(Cursor(), row) << "frame " << held << " of the hold";
        }
        keys.Hold(0);
        event().EndEvent(true);
    }
}

TEST_F(EventChoiceTest, TheCursorBobsOverA45FrameCycleRestartedByARefusedConfirmOrTheFirstRow)
{
    // Frames after the one that chose a row: 0 px for 7 frames, 1 for 10, 2 for 13, 3 for 15.
    const std::pair<int, float> bobAfter[] = {{6, 0.0f},  {7, 1.0f},  {16, 1.0f}, {17, 2.0f}, {29, 2.0f},
                                              {30, 3.0f}, {44, 3.0f}, {45, 0.0f}, {51, 0.0f}, {52, 1.0f}};
    Run(ThreeRows());
    Press(Keys::kDown);
    int frames = 0;
    // Each step advances by the difference, so every check lands exactly `after` frames past the
    // press. The offset goes 0 until 7, 1 until 17 (7 + 10), 2 until 30 (17 + 13), 3 until 45 (30
    // + 15), then 0 again and 1 at 52 (45 + 7).
    for (const auto& [after, bob] : bobAfter) {
        Frames(after - frames);
        frames = after;
        EXPECT_EQ(event().choiceBob, bob) << after << " frames after";
    }

    // A confirm with no row chosen starts the cycle over from 0.
    Run(ThreeRows());
    // With no row chosen the cycle still runs: 20 frames lie between 17 and 30, so the offset is
    // 2.
    Frames(20);
    ASSERT_EQ(event().choiceBob, 2.0f);
    Confirm();
    EXPECT_EQ(event().choiceBob, 0.0f);
    // After the refused confirm, 6 frames keep the offset at 0 and the 7th steps it to 1, just as
    // after a chosen row.
    Frames(6);
    EXPECT_EQ(event().choiceBob, 0.0f);
    Frames(1);
    EXPECT_EQ(event().choiceBob, 1.0f);

    // The first row chosen starts the counter over but keeps the offset,
    // which steps only when the count reaches 7 again.
    Run(ThreeRows());
    Frames(20);
    ASSERT_EQ(event().choiceBob, 2.0f);
    // The offset stays 2 for 6 frames. At the count of 7 it takes that count's value, 1, instead
    // of stepping on to 3.
    Press(Keys::kDown);
    Frames(6);
    EXPECT_EQ(event().choiceBob, 2.0f);
    Frames(1);
    EXPECT_EQ(event().choiceBob, 1.0f);
}

TEST_F(EventChoiceTest, AChoiceTextLongerThanTheWindowHoldsIsCut)
{
    // 300 characters and a second row overflow the window. The length slot is held to 255 and a
    // zero ends the text at index 255.
    Run(Script().Choice({5}, std::u16string(300, u'あ') + u"\nいいえ").Label(5).End());
    ASSERT_EQ(event().Opcode, OP_CHOICE);
    EXPECT_EQ(event().Args[CEvent::kChoiceTextLength], 255);
    EXPECT_EQ(event().ChoiceText[255], 0);
}

TEST_F(EventChoiceTest, ConfirmBranchesByTheChosenRowAndIsRefusedWithoutOne)
{
    struct Case {
        std::vector<int> presses;
        int flag;
    };
    // One down chooses row 0 and two downs choose row 1. One up wraps from no row to row 2.
    for (const Case& c : {Case{{Keys::kDown}, 1}, Case{{Keys::kDown, Keys::kDown}, 2}, Case{{Keys::kUp}, 3}}) {
        SCOPED_TRACE(c.flag);
        // Fresh game data for each case, so flags left over from the previous case do not count.
        TheGameData->NewGameData();
        Run(ThreeRows());
        soundCalls.clear();
        // A confirm before any row is chosen plays the refuse sound and leaves the choice command
        // waiting.
        Confirm();
        EXPECT_EQ(SoundsPlayed(SE_REFUSE), 1) << "no row chosen yet";
        EXPECT_EQ(event().Opcode, OP_CHOICE);
        for (int directions : c.presses)
            Press(directions);
        Confirm();
        EXPECT_EQ(SoundsPlayed(SE_CONFIRM), 1);
        RunToEnd();
        // Only the flag of the chosen row's branch is set, and the other two stay 0.
        for (int flag = 1; flag <= 3; ++flag)
            EXPECT_EQ(TheGameData->GetGameFlag(flag), flag == c.flag ? 1 : 0) << "flag " << flag;
    }
}

TEST_F(EventChoiceTest, TheWindowStandsOnTheMessageWindowSizedByItsRowsAndText)
{
    Run(ThreeRows());
    // 3 rows: top 318 - 78 = 240, bottom 336; right = the widest row (5 × 16) + 66.
    EXPECT_FLOAT_EQ(event().choiceTextX, 56.0f);
    EXPECT_FLOAT_EQ(event().choiceTextY, 250.0f);
    EXPECT_EQ(event().Args[CEvent::kChoiceTextWidth], 5 * MeasuringText::kAdvance);
    // Sentinels chosen so that the first vertex sets every bound.
    float top = 1e9f, bottom = -1e9f, right = -1e9f, left = 1e9f;
    for (const ColouredVertex& v : event().choiceFrame) {
        top = std::min(top, v.y);
        bottom = std::max(bottom, v.y);
        left = std::min(left, v.x);
        right = std::max(right, v.x);
    }
    // The height is 26 per row plus 18. Three rows give 96, running from 240 to 336.
    EXPECT_FLOAT_EQ(bottom - top, 26.0f * 3 + 18.0f);
    EXPECT_FLOAT_EQ(left, 46.0f);
    // The right edge grows with the widest row. "いいえ" and "またあとで" give 5 × 16 + 66 = 146.
    EXPECT_FLOAT_EQ(right, static_cast<float>(event().Args[CEvent::kChoiceTextWidth]) + 66.0f);
}

TEST_F(EventChoiceTest, AMessageBeforeTheChoiceStaysUnderItOtherwiseTheWindowIsBlank)
{
    struct Case {
        const char* name;
        Script before;
        std::u16string kept;
        std::uint32_t colour;
    };
    // A command other than a message leaves a single space as the kept text, drawn in white.
    const Case cases[] = {
        {"after a message", Script().Message(u"どうする?"), u"どうする?", 0xFFFFFFFFu},
        {"after a coloured message", Script().MessageColour(0xFFFF8000u, u"赤"), u"赤", 0xFFFF8000u},
        {"after another command", Script().SetFlag(1, 9), u" ", 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(ThreeRows(c.before));
        Frames(60);
        ASSERT_EQ(event().Opcode, OP_CHOICE);
        text.drawn.clear();
        device.draws.clear();
        event().DrawEvent();
        // Both windows in the normal window colours: light edges, grey inside.
        int frameVertices = 0;
        // Only coloured-vertex draws are window frames. Each of their vertices must be the edge
        // colour or the inside colour.
        for (const auto& draw : device.draws) {
            if (draw.fvf != FVF_COLOURED)
                continue;
            for (std::size_t i = 0; i < draw.bytes.size() / draw.stride; ++i, ++frameVertices) {
                const std::uint32_t colour = draw.VertexAt<ColouredVertex>(i).colour;
                EXPECT_TRUE(colour == 0xFFE0E0E0u || colour == 0xE8707070u) << std::hex << colour;
            }
        }
        // Two windows of 20 vertices each: the choice window and the message window under it.
        EXPECT_EQ(frameVertices, 2 * 20);
        ASSERT_EQ(text.drawn.size(), 2u) << "the rows, then the kept message";
        EXPECT_EQ(text.drawn[0].text, u"はい\nいいえ\nまたあとで");
        EXPECT_EQ(text.drawn[1].text, c.kept);
        EXPECT_EQ(text.drawn[1].colour, c.colour);
    }
}

// `flags` are set to 1 on fresh game data before the list runs, and `shown` is the exact text the
// list must build.
struct FloorCase {
    const char* name;
    int list;
    std::vector<int> flags;
    std::u16string shown;
};

// Every flag (0 included) but those given.
std::vector<int> EveryFlagBut(const std::vector<int>& own)
{
    // Walks every flag from 0 to EVENT_FLAG_COUNT - 1, leaving out only those in `own`.
    std::vector<int> flags;
    for (int flag = 0; flag < EVENT_FLAG_COUNT; ++flag)
        if (std::find(own.begin(), own.end(), flag) == own.end())
            flags.push_back(flag);
    return flags;
}

TEST_F(EventChoiceTest, FloorListsShowTheFloorsTheirFlagsOpen)
{
    // Each list always shows its fixed floors. Each of its own flags adds rows, and only the
    // highest flag set counts, so all flags but a list's own, or an unrelated flag such as 1, add
    // nothing.
    const FloorCase cases[] = {
        {"list 0 with every flag but its own", 0, EveryFlagBut({179, 181, 183, 185}), u"第2層"},
        {"list 1 with every flag but its own", 1, EveryFlagBut({351, 366, 377, 396}), u" 7F\n13F"},
        {"list 2 with every flag but its own", 2, EveryFlagBut({445, 447, 449}), u"第8層\n第9層"},
        {"list 3 with every flag but its own", 3, EveryFlagBut({457, 459, 461, 463, 465}), u"第14層\n第15層"},
        {"list 0 with no flag", 0, {}, u"第2層"},
        {"list 0 with flag 179", 0, {179}, u"第2層\n第3層"},
        {"list 0 with flag 181", 0, {181}, u"第2層\n第3層\n第4層"},
        {"list 0 with flag 183", 0, {183}, u"第2層\n第3層\n第4層\n第5層"},
        {"list 0 with flag 185", 0, {185}, u"第2層\n第3層\n第4層\n第5層\n第6層"},
        {"list 0 with a flag of no row", 0, {1}, u"第2層"},
        {"list 1 with 351 and 396: the highest decides", 1, {351, 396}, u" 7F\n13F\n20F\n26F\n32F\n40F"},
        {"list 1 with 351", 1, {351}, u" 7F\n13F\n20F"},
        {"list 1 with 366", 1, {366}, u" 7F\n13F\n20F\n26F"},
        {"list 1 with 377", 1, {377}, u" 7F\n13F\n20F\n26F\n32F"},
        {"list 2 with no flag", 2, {}, u"第8層\n第9層"},
        {"list 2 with 445", 2, {445}, u"第8層\n第9層\n第10層"},
        {"list 2 with 447", 2, {447}, u"第8層\n第9層\n第10層\n第11層"},
        {"list 2 with 449", 2, {449}, u"第8層\n第9層\n第10層\n第11層\n第12層"},
        {"list 3 with 457", 3, {457}, u"第14層\n第15層\n第16層"},
        {"list 3 with 459", 3, {459}, u"第14層\n第15層\n第16層\n第17層"},
        {"list 3 with 461", 3, {461}, u"第14層\n第15層\n第16層\n第17層\n第18層"},
        {"list 3 with 463", 3, {463}, u"第14層\n第15層\n第16層\n第17層\n第18層\n第19層"},
        {"list 3 with 465", 3, {465}, u"第14層\n第15層\n第16層\n第17層\n第18層\n第19層\n第20層"},
        {"list 7: list 0's first two rows", 7, {}, u"第2層\n第3層"},
    };
    for (const FloorCase& c : cases) {
        SCOPED_TRACE(c.name);
        TheGameData->NewGameData();
        for (int flag : c.flags)
            TheGameData->SetGameFlag(flag, 1);
        Run(Script().Raw(OP_FLOOR_CHOICE, {c.list}).SetFlag(1, 1).End());
        ASSERT_EQ(event().Opcode, OP_FLOOR_CHOICE);
        // The row count is the newlines plus one. For example, list 3 with flag 465 has six
        // newlines, which gives seven rows.
        EXPECT_EQ(std::u16string(event().ChoiceText), c.shown);
        EXPECT_EQ(event().Args[CEvent::kChoiceTextLength], static_cast<int>(c.shown.size()));
        EXPECT_EQ(event().Args[CEvent::kChoiceRows],
                  static_cast<int>(std::count(c.shown.begin(), c.shown.end(), u'\n')) + 1);
    }
}

TEST_F(EventChoiceTest, AFloorListCancelsToLabel7AndConfirmsSilently)
{
    const Script script = Script()
                              .Raw(OP_FLOOR_CHOICE, {2})
                              .SetFlag(1, 1)
                              .End()
                              .Label(0)
                              .SetFlag(1, 2)
                              .End()
                              .Label(7)
                              .SetFlag(1, 7)
                              .End();
    TheGameData->NewGameData();
    Run(script);
    soundCalls.clear();
    // Button 1 cancels a floor list: it plays the cancel sound and jumps to label 7, which sets
    // flag 7.
    keys.PushButton(1);
    Frames(1);
    EXPECT_EQ(SoundsPlayed(SE_CANCEL), 1);
    RunToEnd();
    EXPECT_EQ(TheGameData->GetGameFlag(7), 1);

    TheGameData->NewGameData();
    Run(script);
    Press(Keys::kUp); // row 1, the second floor: label 0
    soundCalls.clear();
    Confirm();
    // Unlike a plain choice, confirming here plays no confirm sound, yet it still takes row 1's
    // branch to label 0.
    EXPECT_EQ(SoundsPlayed(SE_CONFIRM), 0);
    RunToEnd();
    EXPECT_EQ(TheGameData->GetGameFlag(2), 1);
}

TEST_F(EventChoiceTest, EachFloorBelowTheTopJumpsToTheLabelBeforeItsRow)
{
    // List 3 with flag 465 shows seven floors; the top one goes on with the
    // next command, row r jumps to label r - 1, which sets flag 10 + r - 1.
    Script script = Script().Raw(OP_FLOOR_CHOICE, {3}).SetFlag(1, 1).End();
    // Labels 0 to 6, each setting flag 10 + label and then ending.
    for (int label = 0; label <= 6; ++label)
        script.Label(label).SetFlag(1, 10 + label).End();
    for (int row = 0; row <= 6; ++row) {
        SCOPED_TRACE(row);
        TheGameData->NewGameData();
        TheGameData->SetGameFlag(465, 1);
        Run(script);
        ASSERT_EQ(event().Args[CEvent::kChoiceRows], 7);
        // Presses down row + 1 times. The first press chooses row 0 from no row, and each further
        // press moves down one row.
        for (int step = 0; step <= row; ++step)
            Press(Keys::kDown);
        Confirm();
        RunToEnd();
        // Row 0 falls through to flag 1. Any other row r sets only flag 10 + r − 1, so row 3 sets
        // flag 12.
        EXPECT_EQ(TheGameData->GetGameFlag(1), row == 0 ? 1 : 0);
        for (int label = 0; label <= 6; ++label)
            EXPECT_EQ(TheGameData->GetGameFlag(10 + label), label == row - 1 ? 1 : 0) << "label " << label;
    }
    // The labels cover an eighth row as well, which no list shows.
    TheGameData->NewGameData();
    Run(script);
    // Argument slot 7 holds 6, one less than its row, the same as for the rows that are shown.
    EXPECT_EQ(event().Args[7], 6);
}

TEST_F(EventChoiceTest, AChoiceWithoutCancelIgnoresTheCancelButton)
{
    Run(ThreeRows());
    // Button 1 on a plain choice plays nothing and jumps nowhere: the choice command stays and the
    // event keeps running.
    keys.PushButton(1);
    Frames(1);
    EXPECT_EQ(event().Opcode, OP_CHOICE);
    EXPECT_TRUE(event().IsEventRunning());
}

} // namespace
} // namespace fieldtest

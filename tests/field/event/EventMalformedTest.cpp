// Malformed event data met while playing: every row is refused where it is
// met, the event ends cleanly and the field walks on.
#include "EventAreaRunner.h"
#include "EventFixture.h"

namespace fieldtest {
namespace {

using eventscript::EventArea;
using eventscript::Point;
using eventscript::Record;
using eventscript::Script;

// One table row: the raw event-area bytes, the record count handed to the runner alongside them,
// and whether the runner should accept the area and enter the map.
struct MalformedCase {
    const char* name;
    std::vector<std::uint8_t> area;
    // The count can disagree with the records really in the area; "no records but a count" passes
    // 3 with an empty area, and the area is refused.
    int recordCount;
    // When true, the run must also report that exactly recordCount records started; when false,
    // the area is refused while being read and nothing starts.
    bool entered;
};

// A record at cell (3, 3) with no condition or done flag, kind 0 and trigger class 1, holding the
// given script; the picture defaults to 5.
Record Plain(const Script& script, int picture = 5)
{
    return Record{3, 3, 0, 0, 0, picture, 1, false, script.Code()};
}

// A record whose size field is overwritten.
std::vector<std::uint8_t> WithSize(std::uint32_t size)
{
    // A well-formed area of one record that ends at once. Only its size field is then rewritten.
    auto area = EventArea({Plain(Script().End())});
    // Writes the size into bytes 8 to 11, low byte first. For example, 4000 becomes 0xA0, 0x0F, 0,
    // 0.
    for (int i = 0; i < 4; ++i)
        area[8 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    return area;
}

// Most rows are built directly by EventArea. The last three need bytes cut or inserted after
// building, so they are appended afterwards.
std::vector<MalformedCase> Cases()
{
    // Rows marked entered load and start their record, and the fault is met while it runs. Rows
    // marked not entered are refused when the area is read.
    std::vector<MalformedCase> cases = {
        {"battle of 9 enemies", EventArea({Plain(Script().Raw(OP_BATTLE, {9, 0, 0, 0, 0, 0}).End())}), 1, true},
        {"shop of 13 rows", EventArea({Plain(Script().Raw(OP_SHOP, {13}).End())}), 1, true},
        {"choice of 0 rows", EventArea({Plain(Script().RawText(OP_CHOICE, {0}, u"a").End())}), 1, true},
        {"text without a terminator", EventArea({Plain(Script().Raw(OP_MESSAGE, {0x00620061, 0x00640063}))}), 1, true},
        {"opcode -1", EventArea({Plain(Script().Raw(-1).SetFlag(1, 1).End())}), 1, true},
        {"opcode 53", EventArea({Plain(Script().Raw(53).SetFlag(1, 1).End())}), 1, true},
        {"words past the end", EventArea({Plain(Script().Raw(OP_BATTLE, {8, 0, 0, 0, 0, 0, 1, 2}))}), 1, true},
        {"no ending command", EventArea({Plain(Script().SetFlag(1, 1).Wait(1))}), 1, true},
        {"jump to a missing label", EventArea({Plain(Script().Goto(77))}), 1, true},
        {"waitless loop", EventArea({Plain(Script().Label(1).SetFlag(-1, 1).Goto(1))}), 1, true},
        {"call loop", EventArea({Plain(Script().CallEvent(3, 3, 0))}), 1, true},
        {"picture 127", EventArea({Plain(Script().SetPicture(127).Message(u"x").End(), 127)}), 1, true},
        {"off-map record", EventArea({Record{-4, 900, 0, 0, 0, 5, 1, false, Script().End().Code()}}), 1, true},
        {"no records but a count", EventArea({}), 3, false},
        {"size below the head", WithSize(20), 1, false},
        {"size not whole words", WithSize(30), 1, false},
        {"size past the area", WithSize(4000), 1, false},
        {"symbol at a huge cell", EventArea({Plain(Script().SpawnSymbol(809906312, -7, 2147483647, 10, 0).End())}), 1,
         true},
        {"music faded over the longest wait", EventArea({Plain(Script().ChangeBgm(0x7FFFFFFF, 0x7FFFFFFF).End())}), 1,
         true},
        {"point list past the area", EventArea({Plain(Script().End())}, {{1, 1}, {2, 2}}), 1, true},
    };
    // Two points, then the last four bytes dropped, so the list that the count announces runs past
    // the data.
    auto cut = EventArea({Plain(Script().End())}, {{1, 1}, {2, 2}});
    cut.resize(cut.size() - 4);
    cases.push_back({"point list cut short", cut, 1, false});
    // With no points, dropping the final two bytes leaves the point count itself incomplete.
    auto noCount = EventArea({Plain(Script().End())});
    noCount.resize(noCount.size() - 2);
    cases.push_back({"point count cut short", noCount, 1, false});
    // Two bytes more in the record and its size saying so: what follows is
    // still a whole point list, only the size is not whole words.
    auto odd = EventArea({Plain(Script().End())});
    // The record's size is read from its two low bytes and used as the offset just past the record
    // from the area's start. The small one-record script keeps it within sixteen bits.
    const std::size_t size = odd[8] | odd[9] << 8;
    // The two zero bytes go right after the record, so the point list behind it is shifted whole
    // and stays intact.
    odd.insert(odd.begin() + static_cast<std::ptrdiff_t>(size), 2, 0);
    // Size rises by two. A size that was a multiple of four, say 40, becomes 42, which is not a
    // whole number of words.
    odd[8] = static_cast<std::uint8_t>(size + 2);
    odd[9] = static_cast<std::uint8_t>((size + 2) >> 8);
    cases.push_back({"size not whole words, the rest in step", odd, 1, false});
    return cases;
}

TEST(EventMalformedTest, EveryRowEndsCleanly)
{
    // Each row runs on its own; SCOPED_TRACE names the row in any failure.
    for (const MalformedCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Packs the area bytes and the record count into the single byte buffer that
        // RunEventAreaBytes reads.
        const auto input = eventfuzz::EventAreaInput(c.area, c.recordCount);
        const eventfuzz::RunReport report = eventfuzz::RunEventAreaBytes(input.data(), input.size());
        EXPECT_EQ(report.entered, c.entered);
        if (c.entered) {
            // Records started are only counted for areas that were entered.
            EXPECT_EQ(report.recordsStarted, c.recordCount);
        }
        // Every run ends with the field walking and no event left running.
        EXPECT_EQ(MapSceneState, MAP_SCENE_WALK);
    }
}

using EventMalformedFieldTest = EventTest;

// Loads a good map with one touch record, then offers a bad area. The refusal must leave map 0,
// its single record and that record's script working.
TEST_F(EventMalformedFieldTest, ARefusedAreaLeavesTheCurrentMapAndItsEvents)
{
    // A record past the area, and a point list cut short by a word.
    auto cut = EventArea({Plain(Script().End())}, {{1, 1}, {2, 2}});
    cut.resize(cut.size() - 4);
    for (const auto& area : {WithSize(4000), cut}) {
        ASSERT_TRUE(EnterWith({Plain(Script().SetFlag(1, 1).End())}));
        // Cleared because the previous pass's touch set it. A 1 at the end then proves the old
        // record ran after this refusal.
        TheGameData->SetGameFlag(1, 0);
        // Enter must return false for both the oversized record and the short point list.
        EXPECT_FALSE(Enter(MapBlobBuilder(24, 18, 7).Events(area, 1), 5, 5));
        EXPECT_EQ(map().GetMapNumber(), 0);
        ASSERT_EQ(event().RecordCount(), 1);
        // Touching the old record's cell still starts it, so the refused load replaced nothing.
        event().StartTouchEvents(3, 3);
        EXPECT_EQ(TheGameData->GetGameFlag(1), 1);
    }
}

// Columns run from 0 to 23 here, so x of -1 and 24 lie one cell outside each edge.
TEST_F(EventMalformedFieldTest, OffMapRecordsStandOnNoCell)
{
    ASSERT_TRUE(EnterWith({Record{-1, 3, 0, 0, 0, 5, 1, false, Script().SetFlag(1, 1).End().Code()},
                           Record{24, 3, 0, 0, 0, 5, 1, false, Script().SetFlag(1, 2).End().Code()}}));
    // No in-map cell may be marked occupied by either off-map record.
    for (int x = 0; x < 24; ++x)
        for (int y = 0; y < 18; ++y)
            ASSERT_TRUE(event().IsEventCellFree(x, y));
    // Touching at the records' own off-map cells starts nothing, and no lookup finds them.
    event().StartTouchEvents(-1, 3);
    event().StartTouchEvents(24, 3);
    EXPECT_EQ(event().FindEventRecordAt(-1, 3, 0), nullptr);
    // The sum being 0 shows neither script ran.
    EXPECT_EQ(TheGameData->GetGameFlag(1) + TheGameData->GetGameFlag(2), 0);
}

TEST_F(EventMalformedFieldTest, CellCountsStopAt255)
{
    // Three hundred records share cell (2, 2).
    std::vector<Record> pile(300, Record{2, 2, 0, 0, 0, 5, 0, false, {}});
    ASSERT_TRUE(EnterWith(pile));
    // The count for (2, 2), at index 2 * 18 + 2 = 38, stops at 255 rather than wrapping round to
    // 44 (300 − 256).
    EXPECT_EQ(event().CellGrid[2 * 18 + 2], 255);
}

TEST_F(EventMalformedFieldTest, AWaitlessLoopLeavesTheGameResponsive)
{
    // Toggles a local flag forever with no wait. Run still returns, because each frame's command
    // budget cuts the loop off.
    Run(Script().Label(1).SetFlag(-1, 3).Goto(1));
    EXPECT_TRUE(event().IsEventRunning());
    // The rest of the frame is the game's: drawing, then the next frame.
    event().DrawEvent();
    Frames(2);
    // The loop is resumed each frame, so the event stays running.
    EXPECT_TRUE(event().IsEventRunning());
}

} // namespace
} // namespace fieldtest

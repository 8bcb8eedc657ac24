// The event records' tables that cannot be had when a map's events are
// loaded: the table of all records, the cell grid, each list of the records
// and the traps' state bytes are each reported under the event part's name
// at their own line, the load is refused and nothing is left half made; play
// itself makes none of them. Its own program, since it replaces operator new.
#include <new>
#include <vector>

#include "EventFixture.h"
#include "FailingAllocation.h"
#include "core/SceneTrace.h"

namespace fieldtest {
namespace {

class EventAllocation : public EventTest {
protected:
    void TearDown() override
    {
        failingallocation::NeverFail();
        EventTest::TearDown();
    }

    // Enters a `width` × `height` room of `count` records as it is, with
    // nothing failing.
    bool EnterRoom(int width, int height, int count)
    {
        return Enter(MapBlobBuilder(width, height).Events(eventscript::EventArea(Records(count), {}), count), 1, 1);
    }

    static std::vector<Record> Records(int count)
    {
        std::vector<Record> records;
        for (int i = 0; i < count; ++i)
            records.push_back(Record{i % 4, i / 4, 0, 0, 0, 0, 0, true, Script().End().Code()});
        return records;
    }

    // Enters the room again and again with the first, second, … allocation
    // failing, until one fails while the events load; the line of that
    // first report of the event part, or -1 when none came.
    int FirstEventReportEntering(int width, int height, int count)
    {
        for (int made = 0; made < 1000; ++made) {
            error.reports.clear();
            failingallocation::FailAfter(made);
            try {
                EnterRoom(width, height, count);
            } catch (const std::bad_alloc&) {
                // An allocation of the map's own before the events: try the next one.
            }
            failingallocation::NeverFail();
            for (const fakes::ErrorReport& report : error.reports)
                if (report.file == "Event") {
                    EXPECT_EQ(report.code, 1);
                    EXPECT_EQ(event().RecordCount(), 0) << "no record is left of a refused load";
                    return report.line;
                }
        }
        return -1;
    }

    // Enters `room` whole, then again with the first, second, … allocation
    // failing, until it enters whole; the lines the event part reported, in
    // the order their failures came, each refusing the load.
    std::vector<int> EventReportsEnteringWithEachAllocationFailing(const MapBlobBuilder& room)
    {
        std::vector<int> lines;
        // A trace note, or the fixture's list of the rooms it built growing,
        // would take the failing allocation.
        SceneTrace::Enable(false);
        blobs.reserve(blobs.size() + 1000);
        for (int made = 0; made < 1000; ++made) {
            // Each time from the room as it stands when entered whole: its
            // table of all records and its cell grid are there.
            EXPECT_TRUE(Enter(room, 1, 1));
            error.reports.clear();
            failingallocation::FailAfter(made);
            bool entered = false;
            try {
                entered = Enter(room, 1, 1);
            } catch (const std::bad_alloc&) {
                // An allocation of the map's own outside the events.
            }
            failingallocation::NeverFail();
            if (entered && error.reports.empty())
                return lines;
            for (const fakes::ErrorReport& report : error.reports)
                if (report.file == "Event") {
                    EXPECT_EQ(report.code, 1);
                    EXPECT_FALSE(entered) << "line " << report.line << " refuses the load";
                    EXPECT_EQ(event().RecordCount(), 0) << "no record is left of a refused load";
                    if (lines.empty() || lines.back() != report.line)
                        lines.push_back(report.line);
                    break;
                }
        }
        ADD_FAILURE() << "the room never entered whole";
        return lines;
    }

    static Record OfKind(int x, int y, int kind, int picture = 0, int trigger = 0, bool passThrough = true)
    {
        return Record{x, y, 0, 0, kind, picture, trigger, passThrough, Script().End().Code()};
    }
};

// The lists, in their order: the obstacles, touch, confirm and block-arrival
// records, switches, plates, traps of both kinds, periodic records, arrow
// pictures and arrow kinds; then one state byte for each trap of either kind.
TEST_F(EventAllocation, EachListAndTrapStateThatCannotBeHadRefusesTheLoadAtItsOwnLine)
{
    const std::vector<Record> records = {
        OfKind(0, 0, 0, 0, 0, false), // an obstacle
        OfKind(1, 0, 0, 0, 1),        // touch
        OfKind(2, 0, 0, 0, 2),        // confirm
        OfKind(3, 0, 0, 0, 4),        // block arrival
        OfKind(4, 0, 4),              // a switch
        OfKind(5, 0, 8),              // a plate
        OfKind(6, 0, 12, 39),         // a trap of each kind
        OfKind(7, 0, 13, 39),
        OfKind(8, 0, 0, 0, 7), // periodic
        OfKind(9, 0, 0, 59),   // an arrow picture
        OfKind(0, 1, 15),      // an arrow kind
    };
    const MapBlobBuilder room =
        MapBlobBuilder(20, 15).Events(eventscript::EventArea(records, {}), static_cast<int>(records.size()));
    EXPECT_EQ(EventReportsEnteringWithEachAllocationFailing(room),
              (std::vector<int>{755, 756, 757, 758, 759, 760, 761, 762, 763, 764, 765, 772, 782}));
    ASSERT_TRUE(Enter(room, 1, 1)) << "the next load is whole";
    EXPECT_EQ(event().RecordCount(), static_cast<int>(records.size()));
}

// Rising and falling traps and a trap met on arrival use the state bytes the
// load made: nothing is allocated while they run.
TEST_F(EventAllocation, TrapsInPlayAllocateNothing)
{
    ASSERT_TRUE(Enter(
        MapBlobBuilder(20, 15).Events(eventscript::EventArea({OfKind(3, 1, 12, 38), OfKind(4, 1, 13, 38)}, {}), 2), 1,
        1));
    for (int frame = 0; frame < 140; ++frame) {
        failingallocation::FailAfter(0);
        EXPECT_NO_THROW(event().UpdateFieldGimmicks(false)) << "frame " << frame;
        EXPECT_NO_THROW(event().CheckTrapOnArrival()) << "frame " << frame;
        failingallocation::NeverFail();
    }
}

TEST_F(EventAllocation, EachTableThatCannotBeHadIsReportedAtItsOwnLine)
{
    // A small room held the same records before: only the cell grid of the
    // large room is new.
    ASSERT_TRUE(EnterRoom(20, 15, 16));
    EXPECT_EQ(FirstEventReportEntering(24, 18, 16), 720) << "the cell grid";
    // A large room held fewer records before: the record table comes first.
    ASSERT_TRUE(EnterRoom(30, 20, 1));
    EXPECT_EQ(FirstEventReportEntering(30, 20, 40), 709) << "the table of all records";
    ASSERT_TRUE(EnterRoom(30, 20, 40)) << "the next load is whole";
    EXPECT_EQ(event().RecordCount(), 40);
}

} // namespace
} // namespace fieldtest

// The event records' tables that cannot be had when a map's events are
// loaded: the table of all records and the cell grid are each reported
// under the event part's name at their own line, the load is refused and
// nothing is left half made. Its own program, since it replaces operator new.
#include <new>

#include "EventFixture.h"
#include "FailingAllocation.h"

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
};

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

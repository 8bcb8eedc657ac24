// The game data tables' own allocations that cannot be had: each is
// reported under the start-up's name at its line, and the load fails. Its
// own program, since it replaces operator new.
#include <set>

#include "FailingAllocation.h"
#include "GameDataTablesFixture.h"
#include "fakes/FakeEngine.h"

namespace {

class GameDataTablesAllocationTest : public coretest::GameDataTablesFixture {
protected:
    void TearDown() override
    {
        failingallocation::NeverFail();
        ZephError = nullptr;
        GameDataTablesFixture::TearDown();
    }
    fakes::RecordingError error;
};

TEST_F(GameDataTablesAllocationTest, EachLookupThatCannotBeHadIsReportedAtItsLine)
{
    ASSERT_TRUE(LoadFrom(Sample()));
    ZephError = &error;
    std::set<int> lines;
    int refused = 0;
    for (int made = 0;; ++made) {
        FreeGameData();
        error.reports.clear();
        // Only the allocations asked for without throwing fail: the lookups
        // are such, and a throw inside the pack's own reading would tell
        // nothing of them.
        failingallocation::FailNothrowAfter(made);
        const bool loaded = LoadGameData();
        const bool madeAll = failingallocation::StillToFail();
        failingallocation::NeverFail();
        if (madeAll) {
            EXPECT_TRUE(loaded);
            break;
        }
        for (const fakes::ErrorReport& report : error.reports)
            if (report.file == "Initialize.cpp") {
                EXPECT_EQ(report.code, 1);
                EXPECT_FALSE(loaded);
                lines.insert(report.line);
                ++refused;
            }
    }
    EXPECT_EQ(lines, (std::set<int>{620}));
    EXPECT_EQ(refused, 3) << "one for each of the three lookups";
}

} // namespace

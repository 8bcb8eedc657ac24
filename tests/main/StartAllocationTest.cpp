// The program's own objects that cannot be had at start-up: the game data,
// the music and sound-effect players and the game object are each reported
// under the program's name at their own line, and the start-up ends. Its
// own program, since it replaces operator new.
#include <string>
#include <vector>

#include "FailingAllocation.h"
#include "FrameFixture.h"

namespace {

class StartAllocationTest : public FrameFixture {
protected:
    void TearDown() override
    {
        failingallocation::NeverFail();
        FrameFixture::TearDown();
    }
};

TEST_F(StartAllocationTest, EachObjectOfTheProgramThatCannotBeHadIsReportedAtItsOwnLine)
{
    const std::string memoryReport = "CError::Error WinMain.cpp ";
    const std::string memoryCode = " " + std::to_string(ERROR_NO_MEMORY);
    std::vector<std::string> seen;
    for (int made = 0;; ++made) {
        *control = FakeEngineControl{};
        ErrorFlag = 0;
        failingallocation::FailNothrowAfter(made);
        const bool started = StartGame();
        const bool madeAll = failingallocation::StillToFail();
        failingallocation::NeverFail();
        for (const std::string& call : CallsStartingWith(memoryReport))
            if (call.size() > memoryCode.size() &&
                call.compare(call.size() - memoryCode.size(), memoryCode.size(), memoryCode) == 0) {
                EXPECT_FALSE(started);
                if (seen.empty() || seen.back() != call)
                    seen.push_back(call);
            }
        ExitPath();
        FinishProcess(kExitClean);
        if (madeAll) {
            EXPECT_TRUE(started);
            break;
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{memoryReport + "151" + memoryCode, memoryReport + "162" + memoryCode,
                                              memoryReport + "168" + memoryCode, memoryReport + "175" + memoryCode}));
}

} // namespace

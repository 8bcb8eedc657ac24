// The title picture's texture record that cannot be had: reported under the
// title's name at its own line, and the title goes on without its picture.
// Its own program, since it replaces operator new.
#include "FailingAllocation.h"
#include "TitleFixture.h"

namespace {

class TitleAllocationTest : public TitleFixture {
protected:
    void TearDown() override
    {
        failingallocation::NeverFail();
        TitleFixture::TearDown();
    }
};

TEST_F(TitleAllocationTest, ThePictureRecordThatCannotBeHadIsReportedAtItsOwnLine)
{
    title.ReleaseTitle();
    error.reports.clear();
    failingallocation::FailAfter(0);
    title.LoadTitlePicture();
    failingallocation::NeverFail();
    ASSERT_EQ(error.reports.size(), 1u);
    EXPECT_EQ(error.reports[0], (fakes::ErrorReport{"Title", 580, 1}));
    EXPECT_EQ(title.picture, nullptr);
    EXPECT_FALSE(title.pictureReady);
}

} // namespace

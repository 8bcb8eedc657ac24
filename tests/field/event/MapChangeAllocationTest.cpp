// A map change whose new map's event lists cannot be had: the transition and
// the event's own move each report that the map could not be set, under
// their own name and line, and abandon the frame; the half-made map is not
// left current, its blob is given back and nothing of it is drawn, and no
// content warning is given. Part of the allocation program, as it replaces
// operator new.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "EventFixture.h"
#include "FailingAllocation.h"
#include "core/PackCatalogue.h"
#include "core/SceneTrace.h"
#include "field/Map.h"
#include "field/ScreenEffect.h"
#include "field/event/MapChange.h"

namespace fieldtest {
namespace {

constexpr const char* kMapNotSetText = "マップデータの設定に失敗しました";
constexpr int kFirstListLine = 755;

// How one try of the move ended.
struct MoveTry {
    bool eventListFailed = false; // the event part reported a record list it could not have
    bool abandoned = false;       // the frame ended with the game's own throw
    std::vector<fakes::ErrorReport> reports;
    std::string warnings; // what went to standard error
};

class FailedMapChange : public EventTest {
protected:
    void TearDown() override
    {
        failingallocation::NeverFail();
        EventTest::TearDown();
    }

    // Map `number` in the pack: a 24 × 18 room holding these records.
    void PutRoom(int number, const std::vector<Record>& records)
    {
        const auto blob = MapBlobBuilder(24, 18, number)
                              .Events(eventscript::EventArea(records), static_cast<int>(records.size()))
                              .Build();
        pack.data[MapPackEntry(number)] = std::string(blob.begin(), blob.end());
    }

    static Record Listed(int x, int y, int kind, int picture, int trigger, bool passThrough = true)
    {
        return Record{x, y, 0, 0, kind, picture, trigger, passThrough, Script().End().Code()};
    }

    // Map 0 holds a record running `move`; map 1 holds records for several
    // of the lists. Map 0 is made current and the record started; frames
    // run as the game object runs them, and on the frame `swapsNext` names
    // the allocation after `made` fails.
    MoveTry TryMove(const Script& move, int made, const std::function<bool()>& swapsNext)
    {
        PutRoom(0, {Record{1, 1, 0, 0, 0, 0, 0, true, move.Code()}});
        PutRoom(1, {Listed(0, 0, 0, 0, 0, false), Listed(1, 0, 0, 0, 1), Listed(2, 0, 0, 0, 2), Listed(3, 0, 4, 0, 0),
                    Listed(4, 0, 12, 39, 0), Listed(5, 0, 0, 59, 0)});
        EXPECT_TRUE(LoadMapBlob(0));
        EXPECT_TRUE(map().SetMap(MapBlobBuffer, 5, 5, -1, -1, 2, false, 0, true, false));
        SetDrawBrightness(255);
        error.reports.clear();
        MoveTry result;
        ::testing::internal::CaptureStderr();
        event().StartEvent(event().Record(0), true);
        for (int frame = 0; frame < 400 && !result.abandoned; ++frame) {
            const bool swapFrame = swapsNext();
            if (swapFrame)
                failingallocation::FailAfter(made);
            try {
                UpdateFieldScene();
            } catch (int) {
                result.abandoned = true;
            } catch (const std::bad_alloc&) {
                // An allocation before the events load (the pack read): not this road.
                failingallocation::NeverFail();
                break;
            }
            failingallocation::NeverFail();
            if (swapFrame)
                break;
        }
        result.warnings = ::testing::internal::GetCapturedStderr();
        result.reports = error.reports;
        // The lists come after the table of all records and the cell grid.
        for (const fakes::ErrorReport& report : error.reports)
            result.eventListFailed |= report.file == "Event" && report.code == 1 && report.line >= kFirstListLine;
        return result;
    }

    // Tries the move with the first, second, … allocation of its swap frame
    // failing until one fails among the new map's record lists; that try.
    MoveTry FailAtTheEventLists(const Script& move, const std::function<bool()>& swapsNext)
    {
        // A trace note would take the failing allocation.
        SceneTrace::Enable(false);
        for (int made = 0; made < 200; ++made) {
            MoveTry result = TryMove(move, made, swapsNext);
            if (result.eventListFailed)
                return result;
            // Back to map 0 for the next try, as the game starts a move.
            SceneState = SCENE_FIELD;
            MapSceneState = MAP_SCENE_WALK;
        }
        ADD_FAILURE() << "no allocation of the swap frame was among the event lists";
        return {};
    }

    // What the tile and event layers draw now.
    int PrimitivesDrawn()
    {
        const std::size_t before = device.draws.size();
        map().DrawMapLayer();
        event().DrawEventLayer();
        return static_cast<int>(device.draws.size() - before);
    }

    // The try ended as a failed map set-up must: the one report after the
    // event part's, the frame abandoned, no map current, the new blob given
    // back and nothing left to draw.
    void ExpectNoMapAfter(const MoveTry& result, const fakes::ErrorReport& report)
    {
        EXPECT_TRUE(result.abandoned) << "the frame is abandoned";
        ASSERT_FALSE(result.reports.empty());
        EXPECT_EQ(result.reports.back(), report);
        EXPECT_EQ(result.reports.back().text, kMapNotSetText);
        EXPECT_EQ(result.warnings.find("refused"), std::string::npos) << result.warnings;
        EXPECT_EQ(CurrentMap, nullptr) << "no half-made map is current";
        EXPECT_FALSE(map().HasMap());
        EXPECT_EQ(event().RecordCount(), 0);
        EXPECT_EQ(pack.outstandingData, 1) << "only map 0's buffer is held";
        EXPECT_EQ(PrimitivesDrawn(), 0) << "nothing of the new map is drawn";
    }
};

TEST_F(FailedMapChange, TheTransitionReportsItsOwnLineAndAbandonsTheFrame)
{
    CScreenEffect& effect = parts->screenEffect;
    const MoveTry result = FailAtTheEventLists(Script().ChangeMap(1, 12, 9, 4), [&] {
        return SceneState == SCENE_MAP_CHANGE && effect.step == 2 && effect.swapCounter == CScreenEffect::kSwapFrame;
    });
    ExpectNoMapAfter(result, {"ScreenEffect", 217, 0});
}

TEST_F(FailedMapChange, TheEventsOwnMoveReportsItsOwnLineAndAbandonsTheFrame)
{
    // A white-out to another map swaps it within the event's move.
    const std::int32_t* block = parts->screenEffect.eventRecord;
    const MoveTry result = FailAtTheEventLists(Script().ScreenEffect(1, 12, 9, 0), [&] {
        return SceneState == SCENE_EVENT_EFFECT && block[mapchange::Step] == 3 &&
               block[mapchange::Frame] == mapchange::kSwapFrame;
    });
    ExpectNoMapAfter(result, {"Event", 3042, 0});
}

} // namespace
} // namespace fieldtest

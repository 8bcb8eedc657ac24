#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "ErrorDerived.h"
#include "FileStandIn.h"
#include "TempFolder.h"
#include "Zeph.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Window.h"

using testsupport::ReadWholeFile;
using testsupport::TempFolder;
using testsupport::WriteWholeFile;

namespace {

class ErrorObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::SetBaseFolder(folder.path());
        plat::SetMessageBoxSink([this](SDL_Window* owner, const plat::MessageBoxRequest& request) {
            boxes.push_back(request);
            owners.push_back(owner);
        });
        SetZephAppData(nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        if (error != nullptr)
            error->Release();
        plat::SetMessageBoxSink(nullptr);
        SetZephAppData(nullptr, nullptr, nullptr, nullptr);
        if (window != nullptr)
            plat::CloseWindow(window);
    }
    Zeph::CError* MakeError()
    {
        error = CreateError();
        error->SetFlags(&errorFlag, &showWarnings);
        return error;
    }
    std::string Log() const { return ReadWholeFile(folder / "Error.log"); }
    SDL_Window* OpenTestWindow()
    {
        window = plat::OpenWindow("test", 64, 48, {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED});
        return window;
    }

    TempFolder folder;
    Zeph::CError* error = nullptr;
    std::uint8_t errorFlag = 0;
    std::uint8_t showWarnings = 1;
    std::vector<plat::MessageBoxRequest> boxes;
    std::vector<SDL_Window*> owners;
    SDL_Window* window = nullptr;
};

TEST_F(ErrorObjectTest, TableCodeWritesThreeCrLfLinesAndRaisesTheFlag)
{
    MakeError()->Error("GameMain.cpp", 42, 15, nullptr);
    EXPECT_EQ(Log(), "File : GameMain.cpp\r\nLine : 42\r\n内部ドライバエラー\r\n");
    EXPECT_EQ(errorFlag, 1);
    EXPECT_EQ(error->IsError(), 1);
    error->ShowError();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "内部ドライバエラー");
    EXPECT_EQ(boxes[0].caption, "エラー");
    EXPECT_EQ(boxes[0].kind, plat::MessageKind::Error);
}

// The game's own rule: the box shows the formatted text the log holds, not
// the format as given (the game's checks pass "%s" with the text).
TEST_F(ErrorObjectTest, GameRuleTheBoxShowsTheFormattedMessage)
{
    MakeError()->Error("Map.cpp", 7, 0, "map %d entry %s", 12, "bad");
    EXPECT_EQ(Log(), "File : Map.cpp\r\nLine : 7\r\nmap 12 entry bad\r\n");
    error->ShowError();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "map 12 entry bad");
}

TEST_F(ErrorObjectTest, OnlyTheFirstFailureIsLoggedAndShown)
{
    MakeError()->Error("A.cpp", 1, 3, nullptr);
    error->Error("B.cpp", 2, 9, nullptr);
    EXPECT_EQ(Log(), "File : A.cpp\r\nLine : 1\r\nGraphicの初期化に失敗しました\r\n");
    error->ShowError();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Graphicの初期化に失敗しました");
}

// Lines others added to the log in this run (the game's warnings about bad
// content, the pack's damaged entries) stay below the failure's record.
TEST_F(ErrorObjectTest, TheFailureGoesAboveTheLinesAddedEarlierInTheRun)
{
    MakeError();
    const std::string added = "Warning : Map : map 0 (entry 5), grid, tile: cell (0, 0): bad\r\n"
                              "Damage : Data/Pack.dat: entry 9 lies past the end of the file\r\n";
    WriteWholeFile(folder / "Error.log", added);
    error->Error("Title.cpp", 376, 1, nullptr);
    EXPECT_EQ(Log(), "File : Title.cpp\r\nLine : 376\r\nメモリ確保に失敗しました\r\n" + added);
}

TEST_F(ErrorObjectTest, OverlongMessageIsCutAt255CharactersAndStillCounts)
{
    const std::string longText(300, 'x');
    MakeError()->Error("Long.cpp", 3, 0, "%s", longText.c_str());
    EXPECT_EQ(Log(), "File : Long.cpp\r\nLine : 3\r\n" + std::string(255, 'x') + "\r\n");
    EXPECT_EQ(errorFlag, 1);
}

TEST_F(ErrorObjectTest, CodesOutsideTheTablesGiveTheGenericTexts)
{
    MakeError()->Error("C.cpp", 4, 99, nullptr);
    EXPECT_EQ(Log(), "File : C.cpp\r\nLine : 4\r\nエラー\r\n");
    EXPECT_STREQ(CErrorDerived::ErrorText(-5), "エラー");
    EXPECT_STREQ(CErrorDerived::WarningText(5), "警告");
    EXPECT_STREQ(CErrorDerived::ErrorText(20), "Midiの初期化に失敗しました");
    EXPECT_STREQ(CErrorDerived::ErrorText(21), "エラー");
    EXPECT_STREQ(CErrorDerived::WarningText(4), "頂点バッファ作成に失敗しました");
}

TEST_F(ErrorObjectTest, AnEmptyFormattedMessageIsStillAFailure)
{
    MakeError()->Error("E.cpp", 5, 3, "");
    EXPECT_EQ(Log(), "File : E.cpp\r\nLine : 5\r\n\r\n");
    EXPECT_EQ(errorFlag, 1);
}

// A format that cannot be applied (a wide character the C locale cannot
// encode) leaves the place of the failure only, without the flag; the next
// failure replaces that record and keeps what was added below it meanwhile.
TEST_F(ErrorObjectTest, AFailureThatCannotBeFormattedIsReplacedByTheNextOne)
{
    MakeError()->Error("A.cpp", 1, 0, "%ls", L"\u3042");
    EXPECT_EQ(Log(), "File : A.cpp\r\nLine : 1\r\n");
    EXPECT_EQ(errorFlag, 0);
    const std::string added = "Damage : Pack.dat: entry 9 lies past the end of the file\r\n";
    WriteWholeFile(folder / "Error.log", Log() + added);
    error->Error("B.cpp", 2, 3, nullptr);
    EXPECT_EQ(Log(), "File : B.cpp\r\nLine : 2\r\nGraphicの初期化に失敗しました\r\n" + added);
    EXPECT_EQ(errorFlag, 1);
}

TEST_F(ErrorObjectTest, OnlyTheObjectsOwnRecordIsTakenOffTheTopOfTheLog)
{
    MakeError()->Error("A.cpp", 1, 0, "%ls", L"\u3042");
    // The log was replaced meanwhile: nothing of it is this object's record.
    const std::string added = "Damage : Pack.dat: entry 9 lies past the end of the file\r\n";
    WriteWholeFile(folder / "Error.log", added);
    error->Error("B.cpp", 2, 3, nullptr);
    EXPECT_EQ(Log(), "File : B.cpp\r\nLine : 2\r\nGraphicの初期化に失敗しました\r\n" + added);
}

TEST_F(ErrorObjectTest, EveryByteOfALongLogStaysBelowTheFailure)
{
    MakeError();
    const std::string added = "Warning : " + std::string(4085, 'w') + "\r\n"; // 4097 bytes: a last read of 1
    WriteWholeFile(folder / "Error.log", added);
    error->Error("L.cpp", 9, 1, nullptr);
    EXPECT_EQ(Log(), "File : L.cpp\r\nLine : 9\r\nメモリ確保に失敗しました\r\n" + added);
}

TEST_F(ErrorObjectTest, WithoutFlagsThereIsNoErrorAndTheKeptMessageStartsGeneric)
{
    error = CreateError();
    EXPECT_EQ(error->IsError(), 0);
    // A host that raises its flag itself sees the generic text.
    errorFlag = 1;
    error->SetFlags(&errorFlag, &showWarnings);
    error->ShowError();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "エラー");
}

TEST_F(ErrorObjectTest, ShowErrorWithoutAFailureShowsNothing)
{
    MakeError()->ShowError();
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ErrorObjectTest, AnOldLogIsDeletedWhenTheObjectIsMade)
{
    WriteWholeFile(folder / "Error.log", "old run");
    MakeError();
    EXPECT_FALSE(std::filesystem::exists(folder / "Error.log"));
}

// The game's own rule: a failure whose log cannot be written is still the
// one the box shows, since it is the failure that ends the game.
TEST_F(ErrorObjectTest, GameRuleAnUnwritableLogStillRaisesTheFlagAndTheBoxShowsThisFailure)
{
    plat::SetBaseFolder(folder / "missing-folder");
    testing::internal::CaptureStderr();
    MakeError()->Error("D.cpp", 5, 12, nullptr);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errorFlag, 1);
    // Nothing meant for the log is lost: standard error carries it, and why.
    EXPECT_NE(errors.find("Error.log cannot be written (No such file or directory)"), std::string::npos) << errors;
    EXPECT_NE(errors.find("File : D.cpp\nLine : 5\nWaveのロードに失敗しました\n"), std::string::npos) << errors;
    error->ShowError();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Waveのロードに失敗しました");
}

// A folder or a FIFO put in the log's place during the run is not written
// and holds nothing up: the failure still raises the flag and is shown, and
// a line naming damaged data still reaches standard error.
TEST_F(ErrorObjectTest, ALogThatIsNotAFileIsLeftAloneAndHoldsNothingUp)
{
    using testsupport::FileStandIn;
    for (const FileStandIn kind : {FileStandIn::Folder, FileStandIn::Fifo}) {
        SCOPED_TRACE(testsupport::StandInName(kind));
        boxes.clear();
        errorFlag = 0;
        MakeError();
        testsupport::PlaceStandIn(folder / "Error.log", kind);
        Zeph::CFilePack* reader = CreateFilePack();
        ASSERT_TRUE(reader->Init(1));
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(reader->OpenPack(kind == FileStandIn::Folder ? "NoFolder.dat" : "NoFifo.dat", 0));
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("the file cannot be opened"), std::string::npos);
        reader->Release();
        error->Error("E.cpp", 6, 9, nullptr);
        EXPECT_EQ(errorFlag, 1);
        error->ShowError();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "ロードに失敗しました");
        error->Release();
        error = nullptr;
        std::filesystem::remove_all(folder / "Error.log");
    }
}

TEST_F(ErrorObjectTest, WarningsNeedAWindowAndTheSetting)
{
    MakeError()->Warning(3, nullptr);
    EXPECT_TRUE(boxes.empty()) << "no window yet";

    ASSERT_NE(OpenTestWindow(), nullptr) << SDL_GetError();
    SetZephAppData(window, nullptr, nullptr, nullptr);
    showWarnings = 0;
    error->Warning(3, nullptr);
    EXPECT_TRUE(boxes.empty()) << "warnings switched off";

    showWarnings = 1;
    error->Warning(3, nullptr);
    error->Warning(0, "volume %d", -100);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "音量設定に失敗しました");
    EXPECT_EQ(boxes[0].caption, "警告");
    EXPECT_EQ(boxes[0].kind, plat::MessageKind::Information);
    EXPECT_EQ(boxes[1].text, "volume -100");
    EXPECT_EQ(owners[0], window);
}

TEST_F(ErrorObjectTest, WarningsBeforeSetFlagsShowNothing)
{
    ASSERT_NE(OpenTestWindow(), nullptr) << SDL_GetError();
    SetZephAppData(window, nullptr, nullptr, nullptr);
    error = CreateError();
    error->Warning(1, nullptr);
    EXPECT_TRUE(boxes.empty());
}

} // namespace

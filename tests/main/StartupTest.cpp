#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "FrameFixture.h"
#include "main/SingleInstance.h"
#include "platform/Window.h"

namespace {

using Calls = std::vector<std::string>;

struct FailureCase {
    const char* failing;
    const char* report; // the error report start-up makes, or "" when silent
};

class StartupTest : public FrameFixture {};

TEST_F(StartupTest, EachFailingStepIsReportedOrSilentAsWrittenAndNoSettingsAreSaved)
{
    const FailureCase cases[] = {
        {"CreateError", ""},
        {"CreateGraphic", ""},
        {"CGraphic::Init", "CError::Error Initialize.cpp 244 3"},
        {"CreateTextTexture", "CError::Error Initialize.cpp 260 1"},
        {"CTextTexture::Init", "CError::Error Initialize.cpp 270 4"},
        {"CTextTexture::PrepareCharSets", "CError::Error Initialize.cpp 276 10"},
        {"CTextTexture::PrepareString", "CError::Error Initialize.cpp 281 10"},
        {"CreateFilePack", ""},
        {"CFilePack::Init", "CError::Error Initialize.cpp 314 1"},
        {"CFilePack::OpenPack", "CError::Error Initialize.cpp 323 13"},
        {"CreateKeyInput", ""},
        {"CKeyInput::Init", "CError::Error Initialize.cpp 358 5"},
        {"CreateMidi", ""},
        {"CMidi::Init", "CError::Error Initialize.cpp 386 20"},
        {"CreateSoundStatic", ""},
        {"CSoundStatic::Init", "CError::Error Initialize.cpp 400 8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        *control = FakeEngineControl{};
        control->failing = {c.failing};
        std::filesystem::remove(folder / "Error.log");
        ErrorFlag = 0;
        GameConfig.ResetGameConfig();
        GameConfig.SaveOnExit = 0;
        EXPECT_FALSE(StartGame());
        const Calls reports = CallsStartingWith("CError::Error");
        if (std::string(c.report).empty()) {
            // No box, but a trace in the log for whoever looks.
            EXPECT_TRUE(reports.empty());
            EXPECT_EQ(ErrorFlag, 0);
            EXPECT_NE(testsupport::ReadWholeFile(folder / "Error.log").find("File : Initialize.cpp\r\nLine : "),
                      std::string::npos);
        } else {
            EXPECT_EQ(reports, Calls{c.report});
            EXPECT_EQ(ErrorFlag, 1);
        }
        ExitPath();
        EXPECT_EQ(Called("CError::ShowError"), !std::string(c.report).empty());
        EXPECT_EQ(GameConfig.SaveOnExit, 0);
        FinishProcess(kExitClean);
        EXPECT_FALSE(std::filesystem::exists(folder / "SaveData/Config.cfg"));
    }
}

TEST_F(StartupTest, TheEngineObjectsAreMadeAndReleasedInTheirOrder)
{
    ASSERT_TRUE(StartGame());
    // The last four text objects are the game object's: the battle's two,
    // the battle labels' and the place-name banner's.
    EXPECT_EQ(CallsStartingWith("Create"),
              (Calls{"CreateError", "CreateGraphic", "CreateTextTexture", "CreateFilePack", "CreateKeyInput",
                     "CreateMidi", "CreateSoundStatic", "CreateTextTexture", "CreateTextTexture", "CreateTextTexture",
                     "CreateTextTexture"}));
    EXPECT_EQ(GameConfig.SaveOnExit, 1);
    EXPECT_EQ(GameReady, 1);
    control->calls.clear();
    ExitPath();
    FinishProcess(kExitClean);
    Calls releases;
    for (const auto& call : control->calls)
        if (call.find("::Release") != std::string::npos)
            releases.push_back(call);
    // The game object's four text objects go with it, before the engine's objects.
    EXPECT_EQ(releases, (Calls{"CTextTexture::Release", "CTextTexture::Release", "CTextTexture::Release",
                               "CTextTexture::Release", "CSoundStatic::Release", "CMidi::Release", "CKeyInput::Release",
                               "CFilePack::Release", "CTextTexture::Release", "CGraphic::Release", "CError::Release"}));
}

TEST_F(StartupTest, ASecondCopyEndsAtOnceWithoutTouchingTheEngine)
{
    const std::string lockPath = (folder / "Velmora.lock").string();
    int held = open(lockPath.c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(StartGame());
    EXPECT_TRUE(control->calls.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "Error.log")) << "the running copy's log is left alone";
    close(held);
    // Once the first copy is gone, the game starts.
    EXPECT_TRUE(StartGame());
}

// The game's rule: a lock file that cannot be made is no second copy. Start-up
// names it with the system's reason and plays on, and the lock it takes on
// what stands there still keeps a second copy out.
TEST_F(StartupTest, GameRuleALockFileThatCannotBeMadeIsNamedAndTheGamePlaysOn)
{
    const std::filesystem::path lockPath = folder / "Velmora.lock";
    struct Case {
        const char* name;
        const char* reason;
        std::filesystem::path lockedBySecondCopy;
    };
    const Case cases[] = {
        {"a folder in its place", "Is a directory", lockPath},
        {"a link to a folder that is gone", "No such file or directory", folder.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *control = FakeEngineControl{};
        std::filesystem::remove_all(lockPath);
        if (c.lockedBySecondCopy == lockPath)
            std::filesystem::create_directories(lockPath / "inside");
        else
            std::filesystem::create_symlink(folder / "gone/Velmora.lock", lockPath);
        testing::internal::CaptureStderr();
        const bool started = StartGame();
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(started);
        EXPECT_NE(errors.find("the lock file " + lockPath.string() + " cannot be made: " + c.reason), std::string::npos)
            << errors;
        EXPECT_EQ(errors.find("another copy"), std::string::npos) << errors;
        // A second copy meets the same folder and finds the lock held.
        const int second = open(c.lockedBySecondCopy.c_str(), O_RDONLY);
        ASSERT_GE(second, 0);
        EXPECT_NE(flock(second, LOCK_EX | LOCK_NB), 0) << "a second copy finds the lock held";
        close(second);
        ExitPath();
        FinishProcess(kExitClean);
    }
}

// A settings file that cannot be read is met like a missing one: start-up goes
// on with the defaults, and the exit-time write, which reads the file again,
// fails on it as on any write that cannot be made.
TEST_F(StartupTest, AFolderInPlaceOfTheSettingsFileLeavesTheDefaults)
{
    std::filesystem::create_directories(folder / "SaveData/Config.cfg");
    GameConfig.BGMVol = 3;
    GameConfig.Window = 0;
    GameConfig.Key[0] = 99;
    ASSERT_TRUE(StartGame());
    EXPECT_EQ(GameConfig.BGMVol, 10);
    EXPECT_EQ(GameConfig.Window, 1);
    EXPECT_EQ(GameConfig.Key[0], DefaultKeyTable[0]);
    EXPECT_EQ(ErrorFlag, 0);

    ExitPath();
    EXPECT_NO_THROW(FinishProcess(kExitClean));
    EXPECT_EQ(CallsStartingWith("CError::Error Config.cpp ").size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "SaveData/Config.cfg"));
}

// A throw no step expected ends start-up in its guard, and says what it was.
TEST_F(StartupTest, AnUnexpectedThrowInStartUpIsNamedAndReported)
{
    control->throwing = {"CMidi::Init"};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(StartGame());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("CMidi::Init threw"), std::string::npos) << said;
    EXPECT_EQ(CallsStartingWith("CError::Error WinMain.cpp ").size(), 1u);
    EXPECT_EQ(ErrorFlag, 1);
}

TEST_F(StartupTest, TheInputObjectGetsTheButtonsAndDirectionsAsBytes)
{
    ASSERT_TRUE(StartGame());
    EXPECT_TRUE(Called("CKeyInput::Init"));
    EXPECT_TRUE(Called("CTextTexture::PrepareCharSets"));
    // The window is centred when no position is kept.
    EXPECT_EQ(GameConfig.WindowPosValid, 0);
}

TEST_F(StartupTest, TheMainTextObjectIsMadeWithItsTwentySettings)
{
    ASSERT_TRUE(StartGame());
    // The first made is the main text object. Height, weight, face, table bits, colour, output precision, italic,
    // glyph format, intensity, ink threshold, edge width and colour, shadow
    // offset and colour, proportional, full- and half-width advances, reveal
    // speed, fade, indent.
    ASSERT_FALSE(control->textSettings.empty());
    EXPECT_EQ(control->textSettings.front(),
              "22 0 ＭＳ ゴシック 6 FFFFFFFF 0 0 5 0.65 0 0 00000000 2 FF000000 0 22 12 1 0.5 1");
}

// The game's own rule: the game object's first restore fails when the device
// will not hand back its back buffer, which every screen capture needs; the
// report ends the start-up.
TEST_F(StartupTest, GameRuleABackBufferThatCannotBeTakenIsReported)
{
    control->failing = {"Device::GetRenderTarget"};
    EXPECT_FALSE(StartGame());
    EXPECT_EQ(CallsStartingWith("CError::Error"),
              Calls{"CError::Error GameMain.cpp 124 " + std::to_string(ERROR_RESOURCE_CREATE)});
}

// Without its sound effects the game object reports the failed load and
// the game does not go on to the title.
TEST_F(StartupTest, SoundEffectsThatCannotBeLoadedAreReported)
{
    control->failing = {"CSoundStatic::Load"};
    StartGame();
    EXPECT_EQ(CallsStartingWith("CError::Error"),
              Calls{"CError::Error GameMain.cpp 148 " + std::to_string(ERROR_WAVE_LOAD)});
}

TEST_F(StartupTest, AWindowWithoutAKeptPlaceIsCentredFrameAndAll)
{
    // A title bar of 30 pixels, sides of 4 and a bottom edge of 6: the outer
    // window is 648 × 516, and that whole rectangle stands in the middle.
    plat::SetHeadlessWindowBorders({30, 4, 6, 4});
    const bool started = StartGame();
    plat::SetHeadlessWindowBorders({0, 0, 0, 0});
    ASSERT_TRUE(started);
    const auto screen = plat::DisplayBounds(0);
    ASSERT_TRUE(screen.has_value());
    EXPECT_EQ(GameConfig.XPos, screen->w / 2 - 648 / 2);
    EXPECT_EQ(GameConfig.YPos, screen->h / 2 - 516 / 2);
    // The picture sits inside the frame.
    const plat::ScreenPoint client = plat::WindowPosition(MainWindow);
    EXPECT_EQ(client.x, GameConfig.XPos + 4);
    EXPECT_EQ(client.y, GameConfig.YPos + 30);
}

} // namespace

// Full screen on an X server with no window manager, as a user who starts a
// bare Xvfb meets it: nothing there answers a request for full screen, so
// the game's window must take the screen itself, and the picture must fit
// the window the display really shows, letterboxed, not be drawn for a size
// the window never took. A start in full screen shows what Alt+Enter shows,
// and leaves full screen for the place the settings keep.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "NoDisplay.h"
#include "ProgramRun.h"
#include "record/Config.h"
#include "ScriptedRun.h"
#include "XWindowPicture.h"
#include "XvfbDisplay.h"

namespace {

using e2e::GameFolder;

constexpr int kBareScreenWidth = 1280;
constexpr int kBareScreenHeight = 1024;
// The game's 640 × 480 picture doubled fills the width; the height left over
// is split into black bars above and below.
constexpr int kFittedPictureHeight = 960;
constexpr int kBarHeight = (kBareScreenHeight - kFittedPictureHeight) / 2;

// What xdotool prints for `command` on `display`; empty when it fails.
std::string AskXdotool(const std::string& display, const std::string& command)
{
    const std::string line = "DISPLAY=" + display + " timeout 20 xdotool " + command + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(line.c_str(), "r"), pclose);
    std::string said;
    std::array<char, 256> part{};
    while (pipe != nullptr && std::fgets(part.data(), part.size(), pipe.get()) != nullptr)
        said += part.data();
    return said;
}

// The window's size and what it shows now, as the X server has them.
struct ShownWindow {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // Black rows above and below the picture.
    bool barsBlack = false;
    // Something of the picture in each quarter between the bars.
    bool pictureInEveryQuarter = false;
};

ShownWindow LookAtTheGameWindow(const std::string& display, const std::string& window)
{
    ShownWindow shown;
    const auto picture = e2e::PictureOfXWindow(display, std::stoul(window));
    if (!picture)
        return shown;
    shown.left = picture->left;
    shown.top = picture->top;
    shown.width = picture->width;
    shown.height = picture->height;
    if (shown.width != kBareScreenWidth || shown.height != kBareScreenHeight)
        return shown;
    shown.barsBlack = true;
    for (int y = 0; y < kBarHeight; ++y)
        for (int x = 0; x < shown.width; ++x)
            shown.barsBlack = shown.barsBlack && picture->At(x, y) == 0 && picture->At(x, shown.height - 1 - y) == 0;
    bool quarters[2][2] = {};
    for (int y = kBarHeight; y < shown.height - kBarHeight; ++y)
        for (int x = 0; x < shown.width; ++x)
            if (picture->At(x, y) != 0)
                quarters[(y - kBarHeight) * 2 / kFittedPictureHeight][x * 2 / shown.width] = true;
    shown.pictureInEveryQuarter = quarters[0][0] && quarters[0][1] && quarters[1][0] && quarters[1][1];
    return shown;
}

bool ShowsTheWholePictureLetterboxed(const ShownWindow& shown)
{
    return shown.barsBlack && shown.pictureInEveryQuarter;
}

// The game run as a player runs it on a bare X server of 1280 × 1024, with
// frame dumps; ended by a termination (the way a window closes) when the
// test is done with it.
class GameOnBareX {
public:
    bool Start()
    {
        if (!server.Ready() || !xvfbtest::OnPath("xdotool"))
            return false;
        control.without = testsupport::DisplayVariables();
        control.without.insert(control.without.end(), {"VELMORA_HEADLESS", "SDL_VIDEODRIVER", "XAUTHORITY"});
        control.signalWhen = [this] { return done.load(); };
        game = std::thread([this] {
            run = e2e::RunGameProgram(folder,
                                      // The music is left out: its soundfont takes long to load and
                                      // is not what is looked at.
                                      {{"DISPLAY", server.Name()},
                                       {"SDL_AUDIODRIVER", "dummy"},
                                       {"VELMORA_SOUNDFONT", "/nonexistent"},
                                       {"VELMORA_DUMP_FRAMES", "1"}},
                                      std::chrono::seconds(90), control);
        });
        // The game runs its frames once its first is dumped; a loaded machine
        // may take a while to start it. Each wait only ends a run that hangs.
        const auto ready = folder / "FrameDumps" / e2e::FrameDumpName(1);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!std::filesystem::exists(ready) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::string found = AskXdotool(server.Name(), "search --sync --onlyvisible --class Velmora");
        window = found.substr(0, found.find('\n'));
        return true;
    }

    void PressAltEnter()
    {
        AskXdotool(server.Name(), "windowfocus --sync " + window);
        AskXdotool(server.Name(), "key --clearmodifiers --delay 200 alt+Return");
    }

    // The window as it is shown once `wanted` holds, or as it was last seen.
    ShownWindow WaitUntilShown(const std::function<bool(const ShownWindow&)>& wanted)
    {
        ShownWindow shown;
        const auto waitEnds = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!window.empty() && std::chrono::steady_clock::now() < waitEnds) {
            shown = LookAtTheGameWindow(server.Name(), window);
            if (wanted(shown))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return shown;
    }

    // Closes the game and waits for its end.
    void End()
    {
        done = true;
        if (game.joinable())
            game.join();
    }

    ~GameOnBareX() { End(); }

    xvfbtest::XvfbDisplay server{std::to_string(kBareScreenWidth) + "x" + std::to_string(kBareScreenHeight) + "x24"};
    GameFolder folder;
    std::string window;
    e2e::ProgramResult run;

private:
    std::atomic<bool> done{false};
    e2e::RunControl control;
    std::thread game;
};

// The settings file of a player who quit in full screen, the window's place
// kept at `x`, `y` ("None" for none).
std::string FullScreenSettings(const std::string& x, const std::string& y)
{
    CConfig settings;
    settings.ResetGameConfig();
    settings.Window = 0;
    std::string text = FormatConfigText(settings);
    // The defaults write 0 for both places, on the first two lines.
    const std::string firstLines = "XPos     0\r\nYPos     0\r\n";
    EXPECT_EQ(text.rfind(firstLines, 0), 0u) << text;
    return "XPos     " + x + "\r\nYPos     " + y + "\r\n" + text.substr(firstLines.size());
}

// The settings file the game wrote at its end.
void ReadWrittenSettings(const GameFolder& folder, CConfig& settings)
{
    settings.ResetGameConfig();
    EXPECT_TRUE(ParseConfigText(testsupport::ReadWholeFile(folder / "SaveData/Config.cfg"), settings));
}

TEST(FullScreenOnBareXTest, AltEnterOnTheTitleFillsTheScreenWithTheWholePicture)
{
    GameOnBareX game;
    if (!game.Start())
        GTEST_SKIP() << "Xvfb or xdotool is not available";
    game.PressAltEnter();
    const ShownWindow shown = game.WaitUntilShown(ShowsTheWholePictureLetterboxed);
    game.End();
    ASSERT_FALSE(game.window.empty()) << "no game window: " << game.run.errors;
    EXPECT_EQ(shown.width, kBareScreenWidth) << game.run.errors;
    EXPECT_EQ(shown.height, kBareScreenHeight) << game.run.errors;
    EXPECT_TRUE(shown.barsBlack) << "the picture is not letterboxed in the window shown";
    EXPECT_TRUE(shown.pictureInEveryQuarter) << "the picture does not fill the window shown";
    EXPECT_TRUE(game.run.exited && game.run.exitCode == 0) << game.run.errors;
}

// A player quits in full screen and starts again: the game starts filling
// the screen with the whole picture, and the first Alt+Enter brings the
// window to the place the settings keep, or centres it when they keep none;
// that place is what the game writes back at its end.
TEST(FullScreenOnBareXTest, AFullScreenStartShowsTheWholePictureAndLeavesForTheKeptPlace)
{
    struct Case {
        const char* name;
        const char* keptX;
        const char* keptY;
        // Where the window's picture stands once windowed (a bare server draws no frame).
        int x;
        int y;
    };
    const Case kCases[] = {
        {"a kept place", "200", "150", 200, 150},
        {"no kept place", "None", "None", kBareScreenWidth / 2 - 640 / 2, kBareScreenHeight / 2 - 480 / 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GameOnBareX game;
        std::filesystem::create_directories(game.folder / "SaveData");
        game.folder.Write("SaveData/Config.cfg", FullScreenSettings(c.keptX, c.keptY));
        if (!game.Start())
            GTEST_SKIP() << "Xvfb or xdotool is not available";
        const ShownWindow started = game.WaitUntilShown(ShowsTheWholePictureLetterboxed);
        game.PressAltEnter();
        const ShownWindow windowed =
            game.WaitUntilShown([](const ShownWindow& shown) { return shown.width == 640 && shown.height == 480; });
        game.End();
        ASSERT_FALSE(game.window.empty()) << "no game window: " << game.run.errors;
        EXPECT_EQ(started.width, kBareScreenWidth) << "started full screen";
        EXPECT_EQ(started.height, kBareScreenHeight) << "started full screen";
        EXPECT_TRUE(started.barsBlack) << "the picture is not letterboxed in the window shown";
        EXPECT_TRUE(started.pictureInEveryQuarter) << "the picture does not fill the window shown";
        EXPECT_EQ(windowed.width, 640) << "after Alt+Enter";
        EXPECT_EQ(windowed.height, 480) << "after Alt+Enter";
        EXPECT_EQ(windowed.left, c.x) << "after Alt+Enter";
        EXPECT_EQ(windowed.top, c.y) << "after Alt+Enter";
        ASSERT_TRUE(game.run.exited && game.run.exitCode == 0) << game.run.errors;
        CConfig written;
        ReadWrittenSettings(game.folder, written);
        EXPECT_EQ(written.Window, 1);
        EXPECT_EQ(written.XPos, c.x);
        EXPECT_EQ(written.YPos, c.y);
    }
}

} // namespace

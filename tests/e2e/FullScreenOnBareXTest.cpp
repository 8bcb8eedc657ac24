// Alt+Enter on an X server with no window manager, as a user who starts a
// bare Xvfb meets it: nothing there answers a request for full screen, so
// the game's window must take the screen itself, and the picture must fit
// the window the display really shows, letterboxed, not be drawn for a size
// the window never took.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "NoDisplay.h"
#include "ProgramRun.h"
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

TEST(FullScreenOnBareXTest, AltEnterOnTheTitleFillsTheScreenWithTheWholePicture)
{
    xvfbtest::XvfbDisplay server(std::to_string(kBareScreenWidth) + "x" + std::to_string(kBareScreenHeight) + "x24");
    if (!server.Ready() || !xvfbtest::OnPath("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is not available";
    GameFolder folder;
    std::atomic<bool> seen{false};
    e2e::RunControl control;
    control.without = testsupport::DisplayVariables();
    control.without.insert(control.without.end(), {"VELMORA_HEADLESS", "SDL_VIDEODRIVER", "XAUTHORITY"});
    // Once the window has been looked at, a termination closes the game.
    control.signalWhen = [&seen] { return seen.load(); };
    e2e::ProgramResult run;
    std::thread game([&] {
        run = e2e::RunGameProgram(folder,
                                  // The music is left out: its soundfont takes long to load and is
                                  // not what is looked at.
                                  {{"DISPLAY", server.Name()},
                                   {"SDL_AUDIODRIVER", "dummy"},
                                   {"VELMORA_SOUNDFONT", "/nonexistent"},
                                   {"VELMORA_DUMP_FRAMES", "1"}},
                                  std::chrono::seconds(90), control);
    });
    // The switch works once the game runs its frames (its first is dumped);
    // a loaded machine may take a while to start it. Each wait below only
    // ends a run that hangs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const auto ready = folder / "FrameDumps" / e2e::FrameDumpName(1);
    while (!std::filesystem::exists(ready) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string found = AskXdotool(server.Name(), "search --sync --onlyvisible --class Velmora");
    const std::string window = found.substr(0, found.find('\n'));
    AskXdotool(server.Name(), "windowfocus --sync " + window);
    AskXdotool(server.Name(), "key --clearmodifiers --delay 200 alt+Return");
    ShownWindow shown;
    while (!window.empty() && std::chrono::steady_clock::now() < deadline) {
        shown = LookAtTheGameWindow(server.Name(), window);
        if (shown.barsBlack && shown.pictureInEveryQuarter)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    seen = true;
    game.join();
    ASSERT_FALSE(window.empty()) << "no game window: " << run.errors;
    EXPECT_EQ(shown.width, kBareScreenWidth) << run.errors;
    EXPECT_EQ(shown.height, kBareScreenHeight) << run.errors;
    EXPECT_TRUE(shown.barsBlack) << "the picture is not letterboxed in the window shown";
    EXPECT_TRUE(shown.pictureInEveryQuarter) << "the picture does not fill the window shown";
    EXPECT_TRUE(run.exited && run.exitCode == 0) << run.errors;
}

} // namespace

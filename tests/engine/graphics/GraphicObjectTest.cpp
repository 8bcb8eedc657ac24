// The graphics object on our device: start-up, mode switches through a reset,
// loss and reset, numbered screenshot files.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <fstream>

#include "EngineState.h"
#include "GraphicDerived.h"
#include "ScreenShotFile.h"
#include "TempFolder.h"
#include "platform/Paths.h"
#include "platform/SoftwareDevice.h"
#include "platform/Window.h"
#include "platform/LittleEndian.h"

namespace {

// Each test gets its own temporary base folder, a 640 x 480 window recorded in the engine state,
// and a fresh CGraphicDerived. TearDown releases the object and checks that the shared device went
// with it.
class GraphicObject : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Paths such as the ScreenShot folder resolve under the temporary folder, so every test
        // starts with no screenshots.
        plat::SetBaseFolder(folder.path());
        window = plat::OpenWindow("test", 640, 480, {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED});
        ASSERT_NE(window, nullptr) << SDL_GetError();
        // The graphics object finds its window through the engine state. The screenshot test
        // clears this entry to check the case with no window.
        engine::State().window = window;
        graphic = new CGraphicDerived();
    }

    void TearDown() override
    {
        // Release must leave no shared device behind; the next line checks this after every test.
        // A test that swaps in a new object releases the old one itself.
        graphic->Release();
        EXPECT_EQ(engine::State().sharedDevice, nullptr);
        engine::State().window = nullptr;
        plat::CloseWindow(window);
    }

    // One frame: the whole picture in `colour`, presented.
    void PresentFrame(std::uint32_t colour)
    {
        // Takes the device from the engine state, so Init must have succeeded before this is
        // called.
        Direct3DDevice9* device = engine::State().sharedDevice;
        // Only the colour target is cleared; the depth value 1 and stencil value 0 have no effect
        // with D3DCLEAR_TARGET alone.
        device->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1, 0);
        // On failure this ASSERT ends only this helper, not the test that called it.
        ASSERT_EQ(device->Present(), D3D_OK);
    }

    testsupport::TempFolder folder;
    SDL_Window* window = nullptr;
    CGraphicDerived* graphic = nullptr;
};

TEST_F(GraphicObject, InitMakesTheSharedDeviceWithTheGameStates)
{
    // As these tests use Init: set 1 starts windowed and set 0 full screen, then come the width
    // and height. A true fourth argument turns on the blend states, and a true last argument makes
    // Init fail after the device is made.
    ASSERT_GE(graphic->Init(1, 640, 480, true, 0, false), 0);
    Direct3DDevice9* device = nullptr;
    graphic->GetDevice(&device, nullptr);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device, engine::State().sharedDevice);

    // Full-screen set: the adapter's 640 × 480 X8R8G8B8 mode at 60 Hz; window set: the requested size.
    const D3DPRESENT_PARAMETERS& full = graphic->Parameters(0);
    EXPECT_EQ(full.BackBufferWidth, 640u);
    EXPECT_EQ(full.BackBufferHeight, 480u);
    EXPECT_EQ(full.BackBufferFormat, D3DFMT_X8R8G8B8);
    EXPECT_EQ(full.FullScreen_RefreshRateInHz, 60u);
    EXPECT_FALSE(full.Windowed);
    EXPECT_TRUE(graphic->Parameters(1).Windowed);
    EXPECT_EQ(graphic->Parameters(1).AutoDepthStencilFormat, full.AutoDepthStencilFormat);

    // A render state paired with the value Init must have given it.
    struct State {
        D3DRENDERSTATETYPE state;
        std::uint32_t value;
    };
    for (const State& s : {State{D3DRS_ALPHABLENDENABLE, 1},
                           {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                           {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                           {D3DRS_BLENDOP, D3DBLENDOP_ADD},
                           {D3DRS_LIGHTING, 0},
                           {D3DRS_ZENABLE, 1}}) {
        // 99 is none of the expected values, so an output the device never wrote cannot pass.
        std::uint32_t value = 99;
        device->GetRenderState(s.state, &value);
        EXPECT_EQ(value, s.value) << s.state;
    }
    // A second Init is refused rather than leaking the first device.
    EXPECT_LT(graphic->Init(1, 640, 480, true, 0, false), 0);
}

// Both sets share the plain settings; the full-screen set takes a listed
// size only, the window set the size asked for; Init starts in the set asked.
TEST_F(GraphicObject, InitFillsBothParameterSetsAndStartsInTheSetAsked)
{
    // Set 0 at 320 x 200 with blending off: the device starts full screen, and the full-screen set
    // falls back to the first listed mode.
    ASSERT_GE(graphic->Init(0, 320, 200, false, 0, false), 0);
    Direct3DDevice9* device = engine::State().sharedDevice;
    EXPECT_TRUE(plat::IsShowingFullScreen(device));
    for (int set : {0, 1}) {
        SCOPED_TRACE(set);
        const D3DPRESENT_PARAMETERS& p = graphic->Parameters(set);
        EXPECT_EQ(p.BackBufferCount, 1u);
        EXPECT_EQ(p.MultiSampleType, 0u);
        EXPECT_EQ(p.MultiSampleQuality, 0u);
        EXPECT_EQ(p.SwapEffect, D3DSWAPEFFECT_DISCARD);
        EXPECT_EQ(p.hDeviceWindow, window);
        EXPECT_FALSE(p.EnableAutoDepthStencil);
        EXPECT_EQ(p.Flags, 0u);
        EXPECT_EQ(p.PresentationInterval, 0u);
        // Of these fields, only Windowed tells the two sets apart.
        EXPECT_EQ(p.Windowed, set == 1);
    }
    EXPECT_EQ(graphic->Parameters(0).BackBufferWidth, 640u); // 320 x 200 is no mode: the first one
    EXPECT_EQ(graphic->Parameters(0).BackBufferHeight, 480u);
    EXPECT_EQ(graphic->Parameters(1).BackBufferWidth, 320u);
    EXPECT_EQ(graphic->Parameters(1).BackBufferHeight, 200u);
    // The window set leaves the refresh rate at 0, as D3D9 requires for windowed presentation.
    EXPECT_EQ(graphic->Parameters(1).FullScreen_RefreshRateInHz, 0u);
    std::uint32_t value = 99;
    device->GetRenderState(D3DRS_ZWRITEENABLE, &value);
    // Depth writes are on even though blending was not asked for.
    EXPECT_EQ(value, 1u);
    device->GetRenderState(D3DRS_ALPHABLENDENABLE, &value);
    EXPECT_EQ(value, 0u) << "not asked for";
}

TEST_F(GraphicObject, TheFullScreenSetTakesOnlyASizeBothOfWhoseSidesAMatchingModeHas)
{
    // Each size matches a listed mode on one side only, width 640 or height 480, so it is not
    // taken and the full-screen set keeps 640 x 480.
    for (auto [width, height] : {std::pair{640, 400}, std::pair{320, 480}}) {
        // A fresh object for each size, because a second Init on the same object is refused.
        graphic->Release();
        graphic = new CGraphicDerived();
        ASSERT_GE(graphic->Init(1, width, height, true, 0, false), 0) << width << "x" << height;
        EXPECT_EQ(graphic->Parameters(0).BackBufferWidth, 640u) << width << "x" << height;
        EXPECT_EQ(graphic->Parameters(0).BackBufferHeight, 480u) << width << "x" << height;
    }
}

TEST_F(GraphicObject, InitRefusesAnEmptySizeAndTakesTheSmallest)
{
    // A zero or negative side is refused before any device is made, as the next check shows.
    EXPECT_EQ(graphic->Init(1, 0, 480, true, 0, false), D3DERR_INVALIDCALL);
    EXPECT_EQ(graphic->Init(1, 640, 0, true, 0, false), D3DERR_INVALIDCALL);
    EXPECT_EQ(graphic->Init(1, -1, 480, true, 0, false), D3DERR_INVALIDCALL);
    EXPECT_EQ(engine::State().sharedDevice, nullptr);
    // 1 x 1 is the smallest size accepted, and the window set keeps it exactly.
    EXPECT_GE(graphic->Init(1, 1, 1, true, 0, false), 0);
    EXPECT_EQ(graphic->Parameters(1).BackBufferWidth, 1u);
    // The device is shared: a second object cannot make another.
    Direct3DDevice9* device = engine::State().sharedDevice;
    CGraphicDerived* second = new CGraphicDerived();
    EXPECT_EQ(second->Init(1, 640, 480, true, 0, false), D3DERR_INVALIDCALL);
    EXPECT_EQ(engine::State().sharedDevice, device);
    // Hides the device so that releasing the second object does not free the first object's
    // device, then puts it back for TearDown.
    engine::State().sharedDevice = nullptr; // the first object's to release
    second->Release();
    engine::State().sharedDevice = device;
}

TEST_F(GraphicObject, ScreenshotsNeedAWindowAndAFinishedInit)
{
    // Init made the device but failed: no sprite exists.
    EXPECT_EQ(graphic->Init(1, 640, 480, true, 0, true), D3DERR_NOTAVAILABLE);
    // The failed Init still leaves the device in the engine state; the Release below must clear
    // it.
    ASSERT_NE(engine::State().sharedDevice, nullptr);
    // Nothing is written, not even the ScreenShot folder.
    graphic->SaveScreenShot(true, true, 0, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "ScreenShot"));

    graphic->Release();
    EXPECT_EQ(engine::State().sharedDevice, nullptr);
    graphic = new CGraphicDerived();
    ASSERT_GE(graphic->Init(1, 640, 480, true, 0, false), 0);
    // Init has finished but no window is recorded, so the screenshot is skipped. The window goes
    // back at once so the rest of the test sees the usual state.
    engine::State().window = nullptr;
    graphic->SaveScreenShot(true, true, 0, 0);
    engine::State().window = window;
    EXPECT_FALSE(std::filesystem::exists(folder / "ScreenShot"));
}

TEST_F(GraphicObject, ScreenModeSwitchesThroughAReset)
{
    ASSERT_GE(graphic->Init(1, 640, 480, true, 0, false), 0);
    Direct3DDevice9* device = engine::State().sharedDevice;
    EXPECT_FALSE(plat::IsShowingFullScreen(device));
    // Set 0 switches to full screen through a reset, and the SDL window becomes desktop full
    // screen.
    ASSERT_GE(graphic->ChangeScreenMode(0), 0);
    EXPECT_TRUE(plat::IsShowingFullScreen(device));
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    ASSERT_GE(graphic->ChangeScreenMode(1), 0);
    EXPECT_FALSE(plat::IsShowingFullScreen(device));
    // The states are set again after each reset.
    std::uint32_t blending = 0;
    device->GetRenderState(D3DRS_ALPHABLENDENABLE, &blending);
    EXPECT_EQ(blending, 1u);
}

TEST_F(GraphicObject, ResetAfterLossOnlyOnceTheTargetsAreGiven)
{
    ASSERT_GE(graphic->Init(1, 640, 480, true, 0, false), 0);
    Direct3DDevice9* device = engine::State().sharedDevice;
    Direct3DSurface9* backBuffer = nullptr;
    // GetRenderTarget adds a reference to the back buffer, and a reset finds that reference still
    // held.
    device->GetRenderTarget(0, &backBuffer); // as the game keeps it between resets
    ASSERT_TRUE(plat::SimulateDeviceLoss(device, 1));
    // Present and the first TestCooperativeLevel report the loss; after that the device reports
    // that it can be reset.
    EXPECT_EQ(device->Present(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(graphic->ChangeScreenMode(1), D3DERR_INVALIDCALL); // the back buffer is still held
    // Dropping the game's reference is what lets the next reset go through.
    backBuffer->Release();
    // Now the reset succeeds, and the device presents normally again.
    EXPECT_GE(graphic->ChangeScreenMode(1), 0);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(device->Present(), D3D_OK);
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    const std::string text = testsupport::ReadWholeFile(path);
    return {text.begin(), text.end()};
}

TEST_F(GraphicObject, ScreenshotFilesTakeTheFirstFreeNumber)
{
    ASSERT_GE(graphic->Init(1, 640, 480, true, 0, false), 0);
    // Two frames of different colours, so the two files can be told apart.
    PresentFrame(0xFF204080u);
    graphic->SaveScreenShot(true, true, 0, 0);
    PresentFrame(0xFF102030u);
    graphic->SaveScreenShot(true, true, 0, 0);
    const auto folderPath = folder / "ScreenShot";
    const auto first = ReadBytes(folderPath / "ScreenShot000.bmp");
    const auto second = ReadBytes(folderPath / "ScreenShot001.bmp");
    // A 14-byte file header, a 40-byte info header, then 640 x 480 pixels of 4 bytes each, with no
    // palette.
    ASSERT_EQ(first.size(), 14u + 40u + 640u * 480u * 4u);
    EXPECT_EQ(first[0], 'B');
    EXPECT_EQ(first[1], 'M');
    EXPECT_EQ(plat::ReadLe<std::uint32_t>(first, 10), 54u);  // pixels after both headers
    EXPECT_EQ(plat::ReadLe<std::uint32_t>(first, 18), 640u); // width
    EXPECT_EQ(plat::ReadLe<std::uint32_t>(first, 22), 480u); // height, rows bottom-up
    EXPECT_EQ(first[28], 32);                                // bits per pixel
    // The first pixel after the headers is the cleared colour. The whole frame is one colour, so
    // row order does not matter for this check.
    EXPECT_EQ(plat::ReadLe<std::uint32_t>(first, 54), 0xFF204080u);
    EXPECT_EQ(plat::ReadLe<std::uint32_t>(second, 54), 0xFF102030u);

    // A gap is filled first.
    std::filesystem::remove(folderPath / "ScreenShot000.bmp");
    // ScreenShot000 is free again, so this save goes there rather than to 002. The frame shown is
    // still the second one.
    graphic->SaveScreenShot(true, true, 0, 0);
    EXPECT_EQ(plat::ReadLe<std::uint32_t>(ReadBytes(folderPath / "ScreenShot000.bmp"), 54), 0xFF102030u);

    // 999 is the last number; with every number taken nothing is written and nothing overwritten.
    for (int n = 2; n <= 998; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "ScreenShot%03d.bmp", n);
        testsupport::WriteWholeFile(folderPath / name, "kept");
    }
    // This save takes 999, the last free number, and still shows the second frame.
    graphic->SaveScreenShot(false, true, 0, 0);
    const auto last = ReadBytes(folderPath / "ScreenShot999.bmp");
    EXPECT_EQ(last, second);
    PresentFrame(0xFF0000FFu);
    // All numbers from 000 to 999 are now taken: the new blue frame is written nowhere, and 999
    // keeps its content.
    graphic->SaveScreenShot(false, true, 0, 0);
    EXPECT_EQ(ReadBytes(folderPath / "ScreenShot999.bmp"), last);
    EXPECT_EQ(ReadBytes(folderPath / "ScreenShot001.bmp"), second);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folderPath))
        ++files;
    // 000 through 999 make exactly 1000 files; the save added none.
    EXPECT_EQ(files, 1000u);
}

TEST_F(GraphicObject, AScreenshotFileIsReadableByAllAndWritableByItsOwner)
{
    // umask 022 clears only the group and other write bits, so the file must be created asking for
    // at least read by all and write by its owner.
    const mode_t saved = umask(022);
    const std::vector<std::uint32_t> pixels(4 * 3, 0xFF336699u);
    // The pixels, width 4, height 3 and a row stride equal to the width.
    const auto path = engine::SaveScreenShotFile(pixels.data(), 4, 3, 4);
    umask(saved);
    ASSERT_FALSE(path.empty());
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(GraphicObject, AScreenshotThatCannotBeWrittenWholeLeavesNoFile)
{
    // The file may not grow past 100 bytes: the write stops short, then fails.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // 100 bytes holds the 54 header bytes but not the 16384 bytes of a 64 x 64 picture.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::vector<std::uint32_t> pixels(64 * 64, 0xFF336699u);
    const auto path = engine::SaveScreenShotFile(pixels.data(), 64, 64, 64);
    // The limit and the handler are put back before any check, so later writes run under the
    // normal limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    // An empty path means the save failed, and the partly written file must be gone.
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "ScreenShot" / "ScreenShot000.bmp"));
    // The next one is written whole under the first number.
    const auto next = engine::SaveScreenShotFile(pixels.data(), 64, 64, 64);
    // The failed attempt left no file behind, so number 000 is still free.
    EXPECT_EQ(next.filename(), "ScreenShot000.bmp");
    // 14 + 40 + 16384 = 16438 bytes.
    EXPECT_EQ(std::filesystem::file_size(next), 14u + 40u + 64u * 64u * 4u);
}

TEST_F(GraphicObject, ScreenshotsFailSilently)
{
    // Before Init: no device, nothing happens.
    graphic->SaveScreenShot(true, true, 0, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "ScreenShot"));
    ASSERT_GE(graphic->Init(1, 640, 480, true, 0, false), 0);
    // A file where the folder should be: no screenshot, no crash.
    testsupport::WriteWholeFile(folder / "ScreenShot", "not a folder");
    graphic->SaveScreenShot(true, true, 0, 0);
    EXPECT_EQ(testsupport::ReadWholeFile(folder / "ScreenShot"), "not a folder");
}

} // namespace

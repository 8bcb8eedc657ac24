#include "main/FrameDump.h"

#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/Device.h"
#include "platform/PngWriter.h"
#include "platform/SafeFileWrite.h"
#include "core/GameConstants.h"

namespace {

bool Fail(std::string* why, const std::string& reason)
{
    if (why != nullptr)
        *why = reason;
    return false;
}

// The presented picture as 0xAARRGGBB pixels, opaque; empty when the device gave none.
std::vector<std::uint32_t> CapturePresentedFrame(Direct3DDevice9* device, std::uint32_t width, std::uint32_t height)
{
    std::vector<std::uint32_t> pixels;
    Direct3DSurface9* surface = nullptr;
    if (FAILED(device->CreateOffscreenPlainSurface(width, height, D3DFMT_A8R8G8B8, D3DPOOL_SCRATCH, &surface)))
        return pixels;
    D3DLOCKED_RECT locked{};
    if (SUCCEEDED(device->GetFrontBufferData(0, surface)) &&
        SUCCEEDED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
        pixels.resize(static_cast<std::size_t>(width) * height);
        for (std::uint32_t y = 0; y < height; ++y)
            std::memcpy(&pixels[static_cast<std::size_t>(y) * width],
                        static_cast<const unsigned char*>(locked.pBits) + static_cast<std::ptrdiff_t>(y) * locked.Pitch,
                        width * sizeof(std::uint32_t));
        for (std::uint32_t& pixel : pixels)
            pixel |= 0xFF000000u; // the screen is opaque
        surface->UnlockRect();
    }
    surface->Release();
    return pixels;
}

} // namespace

bool DumpPresentedFrame(Direct3DDevice9* device, const std::filesystem::path& file, std::string* why)
{
    constexpr auto kWidth = static_cast<std::uint32_t>(SCREEN_WIDTH);
    constexpr auto kHeight = static_cast<std::uint32_t>(SCREEN_HEIGHT);
    const std::vector<std::uint32_t> pixels = CapturePresentedFrame(device, kWidth, kHeight);
    if (pixels.empty())
        return Fail(why, "the device gave no picture of the frame");
    const std::vector<std::uint8_t> png = plat::EncodePng(pixels.data(), kWidth, kHeight, kWidth);
    if (png.empty())
        return Fail(why, "the picture could not be encoded as PNG");
    std::error_code folderError;
    std::filesystem::create_directories(file.parent_path(), folderError);
    if (folderError)
        return Fail(why, folderError.message());
    // Written beside and renamed when whole: a failed write leaves no cut
    // picture under the frame's name. A test reads it at once; nothing needs
    // it to outlive a power cut.
    std::error_code failure;
    if (!plat::safewrite::ReplaceFile(file, png.data(), png.size(), &failure, plat::safewrite::Durability::Unsynced))
        return Fail(why, failure ? failure.message() : "no reason was given");
    return true;
}

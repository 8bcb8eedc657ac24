/*
 * Reads a PNG frame dump into packed 32-bit pixels and answers questions about boxes of it: mean
 * brightness, how often a colour appears, whether it matches another picture, and a hash of the
 * whole image. Every query masks off alpha. Boxes must lie inside both pictures.
 */
#include "FrameImage.h"

#include <png.h>

#include "ContentHash.h"

namespace e2e {

bool FrameImage::Load(const std::filesystem::path& file)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return false;
    // BGRA bytes are 0xAARRGGBB words on this little-endian machine.
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
    // A stride of 0 means rows packed top-down, width pixels each. On failure the object keeps its
    // previous picture.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width_ = static_cast<int>(image.width);
    height_ = static_cast<int>(image.height);
    pixels_ = std::move(pixels);
    return true;
}

double FrameImage::Brightness(const Box& box) const
{
    double sum = 0;
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            const std::uint32_t p = At(x, y);
            // A white pixel adds 765, so an all-white box gives 765 / 3 = 255.
            sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
            ++count;
        }
    // An empty box gives 0 rather than dividing by zero.
    return count == 0 ? 0 : sum / (3.0 * count);
}

int FrameImage::CountColour(const Box& box, std::uint32_t rgb) const
{
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            count += (At(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF);
    return count;
}

bool FrameImage::SameAs(const FrameImage& other, const Box& box) const
{
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if ((At(x, y) & 0xFFFFFF) != (other.At(x, y) & 0xFFFFFF))
                return false;
    return true;
}

std::uint64_t FrameImage::PixelHash() const
{
    ContentHash hash;
    // The size goes in first, so a 2 × 3 and a 3 × 2 picture with the same pixels hash
    // differently.
    hash.AddWord(static_cast<std::uint32_t>(width_));
    hash.AddWord(static_cast<std::uint32_t>(height_));
    for (std::uint32_t pixel : pixels_)
        hash.AddWord(pixel & 0xFFFFFF);
    return hash.Value();
}

} // namespace e2e

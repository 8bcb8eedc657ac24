#include "TuneFile.h"

#include <algorithm>

#include "platform/OutsideText.h"

namespace midi {
namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;

} // namespace

plat::UniqueFile OpenTuneFile(const std::string& path, const std::string& name)
{
    plat::WhyNotOpened why;
    plat::UniqueFile file = plat::OpenRegularFileForReading(path, &why);
    if (!file) {
        std::fprintf(stderr, "Zeph: the tune %s cannot be read: %s\n", plat::OutsideText(name).Shown().c_str(),
                     why.reason.c_str());
        return nullptr;
    }
    const std::uint64_t size = plat::OpenedFileSize(file.get());
    if (size > kMaxTuneBytes) {
        std::fprintf(stderr, "Zeph: the tune %s is refused: %llu bytes, more than the %llu any tune needs\n",
                     plat::OutsideText(name).Shown().c_str(), static_cast<unsigned long long>(size),
                     static_cast<unsigned long long>(kMaxTuneBytes));
        return nullptr;
    }
    return file;
}

bool ReadTuneBytes(std::FILE* file, const std::string& name, const std::atomic<bool>& cancelled,
                   std::vector<std::uint8_t>& bytes)
{
    // The size seen at opening bounds the read even if the file grows meanwhile.
    const std::size_t size = static_cast<std::size_t>(std::min(plat::OpenedFileSize(file), kMaxTuneBytes));
    bytes.resize(size);
    std::size_t got = 0;
    while (got < size) {
        if (cancelled.load(std::memory_order_acquire))
            return false;
        const std::size_t block = std::min(kBlockBytes, size - got);
        const std::size_t read = std::fread(bytes.data() + got, 1, block, file);
        got += read;
        if (read < block)
            break;
    }
    if (std::ferror(file) != 0) {
        std::fprintf(stderr, "Zeph: the tune %s could not be read whole\n", plat::OutsideText(name).Shown().c_str());
        return false;
    }
    // A file cut short since it was opened is read as far as it goes; the
    // reader refuses what is missing.
    bytes.resize(got);
    return true;
}

} // namespace midi

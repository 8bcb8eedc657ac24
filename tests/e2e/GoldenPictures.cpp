#include "GoldenPictures.h"

#include "ScriptedRun.h"
#include "TempFolder.h"

namespace e2e {
namespace fs = std::filesystem;

fs::path GoldenPicturesFolder(const std::string& name)
{
    return fs::path(E2E_PICTURE_DIR) / "golden" / name;
}

fs::path GoldenDiffFolder(const std::string& name)
{
    return fs::path(E2E_PICTURE_DIR) / "golden-diff" / name;
}

namespace {
// Beside the kept pictures, the golden they match: pictures kept under an
// older golden are not the old pictures of a newer one.
constexpr const char* kMatchedGolden = "golden.txt";
} // namespace

void KeepGoldenPictures(const fs::path& dumps, const std::vector<int>& frames, const std::string& name,
                        const std::string& goldenText)
{
    const fs::path kept = GoldenPicturesFolder(name);
    fs::remove_all(kept);
    fs::create_directories(kept);
    for (int frame : frames)
        fs::copy_file(dumps / FrameDumpName(frame), kept / FrameDumpName(frame));
    testsupport::WriteWholeFile(kept / kMatchedGolden, goldenText);
    // A matching run leaves nothing to compare.
    fs::remove_all(GoldenDiffFolder(name));
}

std::string KeepDifferencePictures(const fs::path& dumps, const std::vector<int>& frames, const std::string& name,
                                   const std::string& goldenText)
{
    const fs::path old = GoldenPicturesFolder(name);
    const bool oldMatches = testsupport::ReadWholeFile(old / kMatchedGolden) == goldenText;
    const fs::path diff = GoldenDiffFolder(name);
    fs::remove_all(diff);
    fs::create_directories(diff);
    std::string withoutOld;
    for (int frame : frames) {
        const std::string dump = FrameDumpName(frame);
        const std::string stem = dump.substr(0, dump.size() - 4);
        std::error_code missing; // a frame the new run did not dump
        fs::copy_file(dumps / dump, diff / (stem + "-new.png"), missing);
        if (oldMatches && fs::exists(old / dump))
            fs::copy_file(old / dump, diff / (stem + "-old.png"));
        else
            withoutOld += (withoutOld.empty() ? "" : ",") + std::to_string(frame);
    }
    return withoutOld;
}

} // namespace e2e

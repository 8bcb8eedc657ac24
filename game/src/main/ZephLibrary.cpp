#include "main/ZephLibrary.h"

#include <dlfcn.h>

#include "main/DescriptorPath.h"
#include "main/LibraryFileCheck.h"
#include "main/LibraryTrialLimit.h"
#include "main/LibraryTrialLoad.h"
#include "platform/OutsideText.h"
#include "platform/Paths.h"

namespace {

// Sanitizer builds keep the library mapped after it is closed, so the leak
// check at exit can still name its functions and the suppressions match.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kKeepMapped = RTLD_NODELETE;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kKeepMapped = RTLD_NODELETE;
#else
constexpr int kKeepMapped = 0;
#endif
#else
constexpr int kKeepMapped = 0;
#endif

constexpr int kOpenFlags = RTLD_NOW | RTLD_LOCAL | kKeepMapped;

// Whether the loader still holds a library it knows by `name`.
bool StillLoaded(const char* name)
{
    void* handle = dlopen(name, RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        return false;
    dlclose(handle);
    return true;
}

} // namespace

ZephLibrary::~ZephLibrary()
{
    Close();
}

bool ZephLibrary::Open(const std::filesystem::path& path)
{
    Close();
    const std::string resolved = plat::ResolvePath(path).string();
    plat::WhyNotOpened why;
    plat::UniqueFile file = plat::OpenRegularFileForReading(resolved, &why);
    if (!file) {
        lastError_ = plat::OutsideText(resolved + ": " + why.reason).Shown();
        return false;
    }
    const std::string loadPath = PathOfDescriptor(fileno(file.get()));
    // The loader's words name the file by the descriptor's name.
    const auto named = [&](const std::string& words) { return WithPathNamed(words, loadPath, resolved); };
    // A file whose headers the loader cannot map is refused here with a clear
    // reason; whatever else would crash the loader, the trial load meets in a
    // child process first.
    if (const auto fault = LibraryFileFault(file.get())) {
        lastError_ = plat::OutsideText(resolved + ": " + *fault).Shown();
        return false;
    }
    if (const auto fault = LibraryTrialLoadFault(loadPath, kOpenFlags, LibraryTrialLimit())) {
        lastError_ = plat::OutsideText(resolved + ": " + named(*fault)).Shown();
        return false;
    }
    handle_ = dlopen(loadPath.c_str(), kOpenFlags);
    if (handle_ == nullptr) {
        const char* said = dlerror();
        lastError_ = said != nullptr ? plat::OutsideText(named(said)).Shown() : "dlopen failed";
        return false;
    }
    file_ = std::move(file);
    return true;
}

void ZephLibrary::Close()
{
    if (handle_ != nullptr) {
        dlclose(handle_);
        handle_ = nullptr;
    }
    if (!file_)
        return;
    // While the library stays mapped (a sanitizer build's, or one the loader
    // may not unload), its descriptor stays open for the life of the
    // process: its name must never come to stand for another file, which the
    // loader would take for this library.
    if (StillLoaded(PathOfDescriptor(fileno(file_.get())).c_str()))
        static_cast<void>(file_.release());
    file_.reset();
}

void* ZephLibrary::Bind(const char* name) const
{
    if (handle_ == nullptr)
        return nullptr;
    return dlsym(handle_, name);
}

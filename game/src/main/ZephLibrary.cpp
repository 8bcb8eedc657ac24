#include "main/ZephLibrary.h"

#include <dlfcn.h>

#include "main/LibraryFileCheck.h"
#include "main/LibraryTrialLoad.h"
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

} // namespace

ZephLibrary::~ZephLibrary()
{
    Close();
}

bool ZephLibrary::Open(const std::filesystem::path& path)
{
    Close();
    const std::string resolved = plat::ResolvePath(path).string();
    // A file whose headers the loader cannot map is refused here with a clear
    // reason; whatever else would crash the loader, the trial load meets in a
    // child process first.
    if (const auto fault = LibraryFileFault(resolved)) {
        lastError_ = resolved + ": " + *fault;
        return false;
    }
    if (const auto fault = LibraryTrialLoadFault(resolved, kOpenFlags)) {
        lastError_ = resolved + ": " + *fault;
        return false;
    }
    handle_ = dlopen(resolved.c_str(), kOpenFlags);
    if (handle_ == nullptr) {
        const char* why = dlerror();
        lastError_ = why != nullptr ? why : "dlopen failed";
        return false;
    }
    return true;
}

void ZephLibrary::Close()
{
    if (handle_ != nullptr) {
        dlclose(handle_);
        handle_ = nullptr;
    }
}

void* ZephLibrary::Bind(const char* name) const
{
    if (handle_ == nullptr)
        return nullptr;
    return dlsym(handle_, name);
}

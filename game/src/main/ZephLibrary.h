// The engine library as the game sees it: opened by path from the Data folder
// and its factories bound by name.
#pragma once

#include <filesystem>
#include <string>

#include "Zeph.h"
#include "platform/RegularFile.h"

class ZephLibrary {
public:
    ZephLibrary() = default;
    ~ZephLibrary();
    ZephLibrary(const ZephLibrary&) = delete;
    ZephLibrary& operator=(const ZephLibrary&) = delete;

    // Opens the library at `path` (resolved against the game's folder when
    // relative). The file is opened once: its check, its trial load and its
    // load all read that open file, so a library put in its place meanwhile
    // is never loaded unchecked.
    bool Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }

    // The address of an export, or null when the library lacks it.
    void* Bind(const char* name) const;

    template <typename Proc> Proc BindAs(const char* name) const { return reinterpret_cast<Proc>(Bind(name)); }

    // Why the last Open failed, ready for a line: the path and the loader's
    // words escaped.
    const std::string& LastError() const { return lastError_; }

private:
    void* handle_ = nullptr;
    // The file the library was loaded from; the loader knows the library by
    // this descriptor's name.
    plat::UniqueFile file_;
    std::string lastError_;
};

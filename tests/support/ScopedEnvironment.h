// An environment variable set (or removed) for one test and put back as it
// was when the guard goes, also when the test stops early at a failed
// assertion, so no later test of the program sees it.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace testsupport {

class ScopedEnvironment {
public:
    // Sets `name` to `value`; a null value removes it.
    ScopedEnvironment(std::string name, const char* value) : name_(std::move(name))
    {
        if (const char* before = std::getenv(name_.c_str()))
            before_ = before;
        Put(value);
    }
    ~ScopedEnvironment() { Put(before_ ? before_->c_str() : nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Put(const char* value) const
    {
        if (value != nullptr)
            setenv(name_.c_str(), value, 1);
        else
            unsetenv(name_.c_str());
    }

    std::string name_;
    std::optional<std::string> before_;
};

} // namespace testsupport

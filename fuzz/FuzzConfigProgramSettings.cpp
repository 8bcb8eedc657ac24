// The settings program's reader of the same settings file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ConfigFile.h"
#include "ConfigState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    config::ConfigState state{};
    (void)config::LoadConfigText(std::string_view(reinterpret_cast<const char*>(data), size), state);
    return 0;
}

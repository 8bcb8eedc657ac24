// The settings as the program sets them before it reads a file.
#pragma once

#include "ConfigState.h"

namespace configtest {

inline config::ConfigState Defaults()
{
    config::ConfigState state;
    config::SetDefaultConfig(state);
    return state;
}

} // namespace configtest

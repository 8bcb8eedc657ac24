// How long the engine library's trial load may take before start-up gives it
// up: start code that hangs in the child would otherwise hold the start for
// ever. The test switch VELMORA_LIBRARY_TRIAL_SECONDS sets it (whole seconds,
// 1 to 3600); unset or empty, it is 10 s, far beyond any whole library's
// load on a loaded machine.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/TestSwitchValue.h"

constexpr const char* kLibraryTrialLimitSwitch = "VELMORA_LIBRARY_TRIAL_SECONDS";
constexpr std::uint32_t kDefaultLibraryTrialSeconds = 10;
constexpr std::uint32_t kLongestLibraryTrialSeconds = 3600;

// The switch's seconds, or the line refusing its value.
plat::SwitchReading<std::uint32_t> ReadLibraryTrialLimitSwitch();

// The limit the trial load runs under: the switch's, else the default.
std::chrono::seconds LibraryTrialLimit();

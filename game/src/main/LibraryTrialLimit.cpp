/*
 * Reads the trial-load limit from its test switch, keeping the default when the switch is empty or
 * its text is refused.
 */
#include "main/LibraryTrialLimit.h"

#include <string>

plat::SwitchReading<std::uint32_t> ReadLibraryTrialLimitSwitch()
{
    const std::string text = plat::SwitchText(kLibraryTrialLimitSwitch);
    plat::SwitchReading<std::uint32_t> read;
    read.value = kDefaultLibraryTrialSeconds;
    if (text.empty())
        return read;
    // A refused text leaves read.value at the default, so LibraryTrialLimit still gets 10 s while
    // the refusal names the switch's text.
    if (const auto seconds = plat::ReadWholeNumber(text, 1, kLongestLibraryTrialSeconds))
        read.value = *seconds;
    else
        read.refusal = plat::SwitchRefusal(kLibraryTrialLimitSwitch, text,
                                           "not a whole number of seconds from 1 to " +
                                               std::to_string(kLongestLibraryTrialSeconds));
    return read;
}

std::chrono::seconds LibraryTrialLimit()
{
    return std::chrono::seconds(ReadLibraryTrialLimitSwitch().value);
}

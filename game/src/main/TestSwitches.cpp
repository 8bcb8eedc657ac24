/*
 * Reads every test switch once, gathering the refusal of each switch that cannot read its value,
 * then prints them all on standard error so one start names every bad value at once.
 */
#include "main/TestSwitches.h"

#include <cstdio>

#include "main/HeadlessRun.h"
#include "main/LibraryTrialLimit.h"
#include "platform/Headless.h"
#include "platform/PixelShaderVersion.h"
#include "platform/StartTimeLimit.h"

std::vector<std::string> RefusedTestSwitches()
{
    std::vector<std::string> refusals;
    // Each reader runs even after an earlier refusal, and this order sets the order of the printed
    // lines.
    for (const std::string& refusal : {plat::ReadHeadlessSwitch().refusal, plat::ReadPixelShaderVersionSwitch().refusal,
                                       ReadLibraryTrialLimitSwitch().refusal, plat::ReadStartLimitSwitch().refusal})
        if (!refusal.empty())
            refusals.push_back(refusal);
    ReadHeadlessSettings(refusals);
    return refusals;
}

bool TestSwitchesReadable()
{
    const std::vector<std::string> refusals = RefusedTestSwitches();
    for (const std::string& refusal : refusals)
        std::fprintf(stderr, "Velmora: %s\n", refusal.c_str());
    return refusals.empty();
}

/*
 * Hands the platform's lost-display hook a handler that names the reason on standard error and in
 * Error.log, writes the settings and returns the failing status.
 */
#include "main/LostDisplay.h"

#include <cstdio>
#include <string>

#include "core/ErrorLog.h"
#include "core/ZephGlobals.h"
#include "main/GameProcess.h"
#include "platform/DisplayLoss.h"
#include "record/Config.h"

namespace {

int WriteSettingsAndNameTheLoss(const std::string& reason)
{
    std::fprintf(stderr, "Velmora: %s; the game ends\n", reason.c_str());
    // Appends when ZephError is set, and starts the log afresh otherwise.
    WriteErrorLog(ErrorRecordLines("LostDisplay.cpp", __LINE__, reason),
                  ZephError != nullptr ? ErrorLogWrite::Append : ErrorLogWrite::StartAfresh);
    // Written only after a complete start-up, as at any exit.
    GameConfig.SaveConfigAtExit();
    return kExitFailure;
}

} // namespace

void WatchForLostDisplay()
{
    plat::EndOnLostDisplay(WriteSettingsAndNameTheLoss);
}

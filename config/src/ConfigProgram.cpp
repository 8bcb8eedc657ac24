#include "ConfigProgram.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <string>

#include "ConfigFile.h"
#include "EndingSignals.h"
#include "JoystickPoller.h"
#include "MainDialog.h"
#include "ToolkitOptions.h"
#include "ToolkitStartCheck.h"
#include "ToolkitStartGuard.h"
#include "platform/ExecutableFolder.h"
#include "platform/SingleCopyLock.h"
#include "platform/StartTimeLimit.h"

namespace config {
namespace {

// The game's rule for its own folder, which never throws.
std::filesystem::path ProgramFolder()
{
    return plat::ExecutableFolder();
}

} // namespace

std::filesystem::path SettingsFilePath()
{
    return ProgramFolder() / "SaveData" / "Config.cfg";
}

std::filesystem::path LockFilePath()
{
    return ProgramFolder() / "VelmoraConfig.lock";
}

std::filesystem::path ProgramFilePath()
{
    const auto executable = plat::ExecutableFile();
    return executable.empty() ? std::filesystem::path("/proc/self/exe") : executable;
}

void LoadSettings(const std::filesystem::path& file, ConfigState& state)
{
    if (LoadConfig(file, state))
        return;
    state.xPos = kNoPosition;
    state.yPos = kNoPosition;
    SetDefaultConfig(state);
}

bool SaveConfirmedSettings(int dialogResult, const ConfigState& state, const std::filesystem::path& file,
                           QWidget* parent)
{
    if (dialogResult != MainDialog::kOkResult)
        return true;
    const SaveResult result = SaveConfig(file, state);
    if (!result.ok)
        QMessageBox::warning(parent, QStringLiteral("ヴェルモラ設定"),
                             QStringLiteral("設定ファイルを保存できませんでした。\n") +
                                 QString::fromStdString(result.error));
    return result.ok;
}

int RunConfigProgram(int argc, char** argv)
{
    RouteEndingSignals();
    const plat::StartLimitReading startLimit = plat::ReadStartLimitSwitch();
    if (!startLimit.refusal.empty()) {
        std::fprintf(stderr, "VelmoraConfig: %s\n", startLimit.refusal.c_str());
        return 1;
    }
    const ToolkitOptions toolkit = ReadToolkitOptions(argc, argv);
    const std::string cannotStart = WhyTheToolkitCannotStart(toolkit);
    if (!cannotStart.empty()) {
        std::fprintf(stderr, "%s%s\n", ToolkitLineHead(toolkit).c_str(), cannotStart.c_str());
        return 1;
    }
    // The time limit runs from before the lock is taken, so that a program
    // that holds its lock is already watched.
    ToolkitStartGuard startGuard(toolkit, startLimit.limit);
    // When the lock file cannot be made, the program locks its own program
    // file: the game locks its folder then, and the two still run side by side.
    plat::SingleCopyLock lock;
    if (!lock.Acquire({"VelmoraConfig", LockFilePath(), ProgramFilePath()}))
        return -1;
    QApplication application(argc, argv);
    startGuard.Started();
    CloseWindowsOnEndingSignal(application);
    ConfigState state;
    const auto file = SettingsFilePath();
    LoadSettings(file, state);
    JoystickPoller joystick;
    MainDialog dialog(state, joystick);
    const int result = dialog.exec();
    SaveConfirmedSettings(result, state, file, nullptr);
    return 0;
}

} // namespace config

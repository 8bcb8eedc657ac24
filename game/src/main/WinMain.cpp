// Entry of the game program.
#include "main/GameProcess.h"
#include "main/OpenMpWorkers.h"
#include "main/ProcessSignals.h"
#include "main/TestSwitches.h"

int main(int argc, char** /*argv*/)
{
    // The game takes no command line: any argument makes it return at once.
    if (argc > 1)
        return 0;
    if (!TestSwitchesReadable())
        return kExitFailure;
    LetOpenMpWorkersSleep();
    PrepareProcessSignals();
    const int result = RunGameToExit();
    ExitPath();
    return FinishProcess(result);
}

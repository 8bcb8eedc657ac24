#include "main/OpenMpWorkers.h"

#include <cstdlib>

void LetOpenMpWorkersSleep()
{
    // Both, since a spin count set in the environment would outweigh the policy.
    setenv("OMP_WAIT_POLICY", "passive", 1);
    setenv("GOMP_SPINCOUNT", "0", 1);
}

// Every test switch (the environment variables VELMORA_…) read at once,
// before anything starts: a value a switch cannot read is named with its
// variable, and the game does not start.
#pragma once

#include <string>
#include <vector>

// The lines refusing the values that cannot be read, one a switch; empty
// when every switch reads.
std::vector<std::string> RefusedTestSwitches();

// Prints each refusal on standard error; false when there was one.
bool TestSwitchesReadable();

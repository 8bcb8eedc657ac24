// The game's end when its display goes away under it (the X server gone):
// the settings changed during play are written and the reason is named on
// standard error and in Error.log, then the process ends with a failing
// status, without the rest of the exit path, which needs the display.
#pragma once

// From start-up on, a lost display ends the game this way.
void WatchForLostDisplay();

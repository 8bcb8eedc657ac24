// The signals the game meets from outside. A closed terminal's SIGHUP ends
// the game as a termination (SIGTERM) does: the window system turns that into
// a quit, so the game closes through its exit path and writes its settings. A
// message written to a pipe whose reader has gone is lost quietly instead of
// ending the game.
#pragma once

// First thing in the program. A SIGHUP the game was started ignoring (as
// under nohup) stays ignored.
void PrepareProcessSignals();

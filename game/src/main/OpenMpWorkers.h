// The synthesizer of the engine library loads the soundfont's samples on
// OpenMP threads. Left to the runtime's defaults (or to what the player's
// environment asks), those threads spin after the load, taking processor
// time from every frame while the game starts; this tells the runtime to
// let them sleep as soon as their work runs out.
#pragma once

// Must run before the engine library, and with it the OpenMP runtime, is
// loaded (the runtime reads its settings once, when it starts), and before
// any other thread reads the environment.
void LetOpenMpWorkersSleep();

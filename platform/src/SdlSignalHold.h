// SDL turns SIGINT and SIGTERM into a quit event when its events start, and
// that quit is read only by a game that has a window. Until the window exists,
// the start (SDL's own video start among it) may wait on a display that never
// answers, and nothing has been written yet: the two signals keep the effect
// they had before SDL started (they end the game) until a window exists, and
// SDL has them from then on.
#pragma once

#include <functional>

namespace plat {

// Runs `startEvents` (SDL's event start, which takes the signals, while its
// events are not running) and puts back the signals' effect from before it;
// SDL's is kept for `GiveSdlItsSignals`. Returns what `startEvents` returned.
bool StartEventsKeepingSignals(const std::function<bool()>& startEvents);

// Once a window exists: SIGINT and SIGTERM go where SDL routed them.
void GiveSdlItsSignals();

} // namespace plat

// Whether a display server answers at all. A frozen X server, or a forwarded
// display whose far end has gone to sleep, accepts a connection and then
// never says a word; the window system's own connect would wait on it for
// ever. These ask the server's first question themselves and give up after
// a time limit.
#pragma once

#include <chrono>
#include <string>

namespace plat::display {

// How long a server has to accept the connection and answer the first request.
inline constexpr std::chrono::milliseconds kAnswerLimit{5000};

enum class Answer {
    Answered,   // it said something back, or closed the connection: it is alive
    Silent,     // connected, or still connecting, and no word within the limit
    NotReached, // no server there, or a name this check cannot follow
};

// An X display by its name ("[protocol/][host]:number[.screen]", or a
// socket's path): its connection set-up is sent, and any reply answers.
Answer AskXDisplay(const std::string& name);

// A Wayland display by its socket's path: a round trip (the display's sync)
// is sent, and any reply answers.
Answer AskWaylandDisplay(const std::string& socketPath);

} // namespace plat::display

// The sound library's own error lines: with no sound card, ALSA prints a line
// for each step of its failed search for one before SDL gives up on it; the
// game then says in one line of its own that sound is silent, and why.
#pragma once

namespace plat {

// Sends ALSA's error lines nowhere, for the rest of the process. Call before
// SDL's audio starts.
void QuietSoundLibraryErrors();

} // namespace plat

// The sound of a headless run: the mixer is rendered by the frame loop, the
// samples of exactly the game time that has passed, instead of by a sound
// card. With VELMORA_DUMP_AUDIO=file.wav the mix is also written to that
// file, so a run's music and sound effects can be checked exactly.
#pragma once

#include <cstdint>
#include <filesystem>

// The most sound a WAV file can say, in whole 16-bit stereo frames: its
// sizes are 32-bit, and the RIFF one counts the 36 header bytes after it.
// About 6 h 45 min of game time.
constexpr std::uint64_t kWavDumpDataLimit = (0xFFFFFFFFu - 36u) / 4u * 4u;

// Takes the mixer offline (before the engine opens its output) and opens the
// dump when a path is given; `startMs` is the game time the mix starts at.
// False when the dump cannot be opened and written (only a regular file is
// written, never waited on); it is named on standard error with the reason.
// The dump holds at most `dataLimit` bytes of sound (tests give a smaller one).
bool StartHeadlessAudio(std::uint32_t startMs, const std::filesystem::path& dumpPath,
                        std::uint64_t dataLimit = kWavDumpDataLimit);

// Mixes the samples up to game time `nowMs` (and writes them to the dump).
// False when the dump failed now, a write failing or the sound reaching the
// dump's limit: it is named with the reason and closed, the sound up to the
// failure in it under a header that says so.
bool MixHeadlessAudio(std::uint32_t nowMs);

// The headless test mode, chosen by environment variables only:
//   VELMORA_HEADLESS=1          no display or sound card; a virtual clock, so
//                               frames run back to back and a run repeats exactly
//   VELMORA_FRAME_LIMIT=N       close the game cleanly after N frames
//   VELMORA_DUMP_FRAMES=3,60    write the picture of these frames as PNG files
//   VELMORA_DUMP_DIR=folder     where the dumps go (default "FrameDumps" in the
//                               game's folder); files are named frameNNNNN.png
//   VELMORA_INPUT_SCRIPT=file   scripted key and button events (see the input layer)
//   VELMORA_DUMP_AUDIO=file.wav the mix of the whole run, rendered on game time
//   VELMORA_MEMORY_EVERY=N      every N frames, print on standard output the
//                               bytes the heap holds for live allocations
// Frame numbers are whole numbers from 1; a value that cannot be read is
// refused before start-up (main/TestSwitches.h). A dump that cannot be
// written is named with its path and the reason, and ends the run at once:
// it closes as at a frame limit (or does not start, when the audio dump
// cannot be opened), and the exit status is a failure.
// At its end a headless run says on standard output why it ended (the
// player's quit, the frame limit, an error, a failed dump or another end of
// the loop), so a script can tell a quit from a run that stopped early.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

struct HeadlessSettings {
    bool virtualClock = false;
    std::uint32_t frameLimit = 0; // 0 = none
    std::set<std::uint32_t> dumpFrames;
    std::filesystem::path dumpFolder;
    std::filesystem::path audioDumpPath; // empty = no audio dump
    std::uint32_t memoryEvery = 0;       // 0 = no memory lines
};

// Reads the settings from the environment. A value that cannot be read
// leaves its setting at the default and adds the line refusing it to
// `refusals`.
HeadlessSettings ReadHeadlessSettings(std::vector<std::string>& refusals);

// Applies the settings at start-up (before anything reads the clock). False
// when the audio dump cannot be opened (the reason is on standard error).
bool StartHeadlessRun();

// Called after every frame the main loop ran.
void AfterHeadlessFrame();

// Frames run so far.
std::uint32_t HeadlessFrameCount();

// Whether a frame or audio dump could not be written: the run's status is a failure.
bool HeadlessDumpFailed();

// Called when the game asks to close; a request before the frame limit's is
// the player's quit.
void NoteCloseRequest();

// Called when the main loop has ended: a headless run prints why.
void ReportHeadlessEnd();

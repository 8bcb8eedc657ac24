/*
 * Runs the headless test mode from environment switches. ReadHeadlessSettings parses them into a
 * HeadlessSettings, refusing bad values, and StartHeadlessRun stores the result, clears the file's
 * shared state and, on a virtual clock, switches to game time and starts the audio mix. After each
 * frame, AfterHeadlessFrame counts it, mixes sound up to the clock, writes the requested frame
 * dumps, prints heap use and posts one close message at the frame limit or after a failed dump.
 * NoteCloseRequest and ReportHeadlessEnd read the same flags to tell the player's quit from the
 * run's own ends.
 */
#include "main/HeadlessRun.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "main/FrameDump.h"
#include "main/HeadlessAudio.h"
#include "main/HeapInUse.h"
#include "main/WindowEvents.h"
#include "core/ZephGlobals.h"
#include "platform/Clock.h"
#include "platform/Headless.h"
#include "platform/OutsideText.h"
#include "platform/Paths.h"
#include "platform/TestSwitchValue.h"

namespace {

// Game time at the start of a headless run; any value works, this one is not 0.
constexpr std::uint32_t kHeadlessStartMs = 0x1000;

HeadlessSettings settings;
std::uint32_t framesRun = 0;
// Set only by this file's own close requests: it stops a second close message, and a close the
// game reports while it is still false is counted as the player's quit.
bool closeRequested = false;
bool playerQuit = false;
bool dumpFailed = false;

constexpr const char* kFrameLimitSwitch = "VELMORA_FRAME_LIMIT";
constexpr const char* kDumpFramesSwitch = "VELMORA_DUMP_FRAMES";
constexpr const char* kMemoryEverySwitch = "VELMORA_MEMORY_EVERY";
constexpr const char* kDumpAudioSwitch = "VELMORA_DUMP_AUDIO";
constexpr const char* kDumpFolderSwitch = "VELMORA_DUMP_DIR";

// Frames count from 1 (the first frame run) in an unsigned 32-bit counter.
constexpr std::uint32_t kLastFrame = std::numeric_limits<std::uint32_t>::max();
// Built once and reused in every refusal line, so the stated range always matches the bounds
// passed to ReadWholeNumber.
const std::string kFrameRange = "from 1 to " + std::to_string(kLastFrame);

// A switch counting frames (0 when it is unset or empty, or refused).
std::uint32_t ReadFrameCount(const char* variable, std::vector<std::string>& refusals)
{
    const std::string text = plat::SwitchText(variable);
    if (text.empty())
        return 0;
    if (const auto frames = plat::ReadWholeNumber(text, 1, kLastFrame))
        return *frames;
    refusals.push_back(plat::SwitchRefusal(variable, text, "not a whole number of frames " + kFrameRange));
    return 0;
}

// The frame numbers of a list split by commas; none when any is refused.
std::set<std::uint32_t> ReadFrameList(const char* variable, std::vector<std::string>& refusals)
{
    const std::string text = plat::SwitchText(variable);
    std::set<std::uint32_t> frames;
    if (text.empty())
        return frames;
    std::size_t start = 0;
    for (;;) {
        // When no comma remains, find returns npos and min clamps it to the text's end, so the
        // last item runs to the end. For "3,60", the first item is "3" (comma at 1), then "60"
        // (comma clamped to 4), and the loop returns {3, 60}.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        const auto frame = plat::ReadWholeNumber(item, 1, kLastFrame);
        if (!frame) {
            refusals.push_back(plat::SwitchRefusal(
                variable, text, "not frame numbers " + kFrameRange + " split by commas (\"" + item + "\" is not one)"));
            // One bad item drops the whole list, so no frames are dumped.
            return {};
        }
        // A set, so a repeated frame number is dumped once.
        frames.insert(*frame);
        if (comma == text.size())
            return frames;
        start = comma + 1;
    }
}

void EndRunForFailedDump()
{
    dumpFailed = true;
    // Together with the check at the frame limit, this posts at most one close message per run.
    if (!closeRequested) {
        closeRequested = true;
        PostCloseMessage();
    }
}

} // namespace

HeadlessSettings ReadHeadlessSettings(std::vector<std::string>& refusals)
{
    HeadlessSettings read;
    read.virtualClock = plat::IsHeadless();
    read.frameLimit = ReadFrameCount(kFrameLimitSwitch, refusals);
    read.dumpFrames = ReadFrameList(kDumpFramesSwitch, refusals);
    read.memoryEvery = ReadFrameCount(kMemoryEverySwitch, refusals);
    const std::string audio = plat::SwitchText(kDumpAudioSwitch);
    if (!audio.empty())
        read.audioDumpPath = plat::ResolvePath(audio);
    const std::string folder = plat::SwitchText(kDumpFolderSwitch);
    read.dumpFolder = plat::ResolvePath(folder.empty() ? "FrameDumps" : folder);
    return read;
}

bool StartHeadlessRun()
{
    std::vector<std::string> refusals; // named before start-up
    settings = ReadHeadlessSettings(refusals);
    framesRun = 0;
    closeRequested = false;
    playerQuit = false;
    dumpFailed = false;
    // Without a virtual clock, no audio is started, but frame limits and dumps still apply after
    // each frame.
    if (!settings.virtualClock)
        return true;
    // Game time: only the frame loop moves the clock, and the sound follows it.
    plat::UseGameTimeClock(kHeadlessStartMs);
    return StartHeadlessAudio(kHeadlessStartMs, settings.audioDumpPath);
}

void AfterHeadlessFrame()
{
    ++framesRun;
    // Mixes the samples of exactly the game time that has passed since the last mix.
    if (settings.virtualClock && !MixHeadlessAudio(plat::NowMs()))
        EndRunForFailedDump();
    // Once a dump has failed the run is ending: no more are tried.
    if (settings.dumpFrames.count(framesRun) != 0 && D3DDevice != nullptr && !dumpFailed) {
        char name[32];
        // Pads to five digits, so frame 3 becomes "frame00003.png". Larger numbers widen the name,
        // which still fits in 32 bytes.
        std::snprintf(name, sizeof name, "frame%05u.png", framesRun);
        const std::filesystem::path file = settings.dumpFolder / name;
        std::string why;
        if (!DumpPresentedFrame(D3DDevice, file, &why)) {
            std::fprintf(stderr, "Velmora: could not write the dump of frame %u to %s: %s\n", framesRun,
                         plat::OutsideText(file).Shown().c_str(), why.c_str());
            EndRunForFailedDump();
        }
    }
    // With an interval of 60, lines print after frames 60, 120 and so on.
    if (settings.memoryEvery != 0 && framesRun % settings.memoryEvery == 0) {
        std::printf("Velmora: heap in use after frame %u: %zu bytes\n", framesRun, HeapBytesInUse());
        std::fflush(stdout);
    }
    // Uses >= so the limit still triggers after a close request was skipped; frames that run
    // before the loop ends keep counting.
    if (settings.frameLimit != 0 && framesRun >= settings.frameLimit && !closeRequested) {
        closeRequested = true;
        PostCloseMessage();
    }
}

std::uint32_t HeadlessFrameCount()
{
    return framesRun;
}

bool HeadlessDumpFailed()
{
    return dumpFailed;
}

void NoteCloseRequest()
{
    if (!closeRequested)
        playerQuit = true;
}

void ReportHeadlessEnd()
{
    if (!settings.virtualClock)
        return;
    const char* why = "the main loop ended";
    // An error outranks a failed dump, which outranks a quit, so the most serious cause is the one
    // reported.
    if (ErrorFlag)
        why = "an error was reported";
    else if (dumpFailed)
        why = "a dump could not be written";
    else if (playerQuit)
        why = "the player quit";
    else if (closeRequested)
        why = "the frame limit was reached";
    std::printf("Velmora: the run ended after frame %u: %s\n", framesRun, why);
    std::fflush(stdout);
}

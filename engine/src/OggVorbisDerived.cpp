/*
 * Streams Ogg Vorbis files through looping sound buffers split into four quarters, with one worker
 * thread per stream refilling the quarter ahead of the play cursor as each quarter mark fires. The
 * host's calls change host-only state, set atomics, then hand a command to the worker: the worker
 * signals Ready in the handshake group while it waits for one and Ack once it takes it, and the
 * host waits for these with time limits. A worker starts with the first Load or Play, opens and
 * prepares its tune, and ends on quit or on a tune it cannot open; a later call joins it and
 * starts another. Fades live on the host side and are stepped by UpdateFades once a frame.
 */
#include "OggVorbisDerived.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>

#include "SoundDevice.h"
#include "StreamQuarters.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

using engine::kFadeIn;
using engine::kFadeNone;
using engine::kFadeOut;
using engine::kSilentVolume;
using plat::EventGroup;

using namespace engine;

namespace {

enum Command {
    kCommandPlay = kCommandQuit + 1,
    kCommandResume = kCommandQuit + 2,
    kCommandSeek = kCommandQuit + 3,
    kCommandLoad = kCommandQuit + 4
};
// The mask of commands the worker waits on in TakeCommand.
constexpr std::uint32_t kCommandAll = 0b11111;
// Ready: the worker waits for a command. Ack: it took one.
enum Handshake { kReady = 0, kAck = 1 };

constexpr std::uint32_t kReplyMs = 5000;
constexpr std::uint32_t kLoadReplyMs = 10000;
constexpr std::uint32_t kWaitTimedOut = 0x102;
// A repeat count of kEndless is never counted down, so the file repeats for ever.
constexpr int kEndless = INT_MAX;
constexpr int kScratchBytes = 4096;
// Load refuses a path longer than this.
constexpr std::size_t kMaxPathChars = 259;
constexpr int kMaxLoopPairs = 2;
// Decode errors in a row after which the rest of the file counts as lost.
constexpr int kMaxDecodeErrors = 32;
constexpr std::uint32_t kPauseSettleMs = 200;
constexpr std::uint32_t kStopSettleMs = 50;

// Opens the Ogg Vorbis file at `path` into `decoder`, which then owns it;
// only a regular file, so that a FIFO in its place holds nothing up.
bool OpenOggFile(const std::string& path, OggVorbis_File* decoder)
{
    plat::UniqueFile file = plat::OpenRegularFileForReading(path);
    // On failure the file stays with the UniqueFile; on success release hands it to the decoder,
    // and ov_clear closes it later.
    if (!file || ov_open_callbacks(file.get(), decoder, nullptr, 0, OV_CALLBACKS_DEFAULT) < 0)
        return false;
    file.release();
    return true;
}

std::int64_t MsToSamples(double ms, int rate)
{
    // Truncates: 1500 ms at 44100 Hz gives 66150 samples.
    return static_cast<std::int64_t>(ms / 1000.0 * rate);
}

} // namespace

struct COggVorbisDerived::OggStream {
    struct Tune {
        std::string path;
        std::int64_t startSample = 0;
        int loopPairs = 0;
        std::int64_t loopStart[kMaxLoopPairs]{};
        std::int64_t loopEnd[kMaxLoopPairs]{};
        bool prepareOnOpen = false;
        bool waitForStop = false;
    };

    std::shared_ptr<plat::SoundBuffer> buffer;
    std::thread worker;
    EventGroup wake{kQuarterMarks};
    EventGroup commands{0};
    // Ready starts signalled, so a stream whose worker never started passes AwaitReady at once.
    EventGroup handshake{0, 1u << kReady};

    // Written by the host while the worker waits for a command, read by the worker when it opens.
    std::mutex tuneMutex;
    // The tune the next open uses; the worker copies it into open under tuneMutex.
    Tune tune;

    // Shared between the host and the worker.
    std::atomic<double> seekTargetMs{0.0};
    std::atomic<int> repeatCount{kEndless};
    std::atomic<std::int32_t> effectiveVolume{engine::kNoVolume};
    // The quarter mark the worker waits for next; PlaceCursorAtNextQuarter also reads it on the
    // host thread.
    std::atomic<int> expected{kFirstMark};
    std::atomic<bool> stopped{true};
    // StartOggStream starts the buffer only while this is true.
    std::atomic<bool> playOnStart{true};
    std::atomic<bool> startWaited{false};
    std::atomic<bool> threadEnded{false};
    // True from Load until a Play or Seek; a Resume meanwhile goes through Play from the start
    // sample.
    std::atomic<bool> needsStart{true};
    std::atomic<bool> dataEnded{false};

    // Host thread only.
    engine::BufferFade fade;
    bool playing = false;
    bool pausedPlaying = false;
    bool loaded = false;
    std::int32_t tableVolume = engine::kNoVolume;
    int setLevel = 0;
    double volumeScale = 1.0;
    double lengthMs = 0.0;

    // Worker only.
    Tune open;
    OggVorbis_File decoder{};
    bool decoderOpen = false;
    // The quarter mark after which the last data has played; -1 while data remains.
    int endMark = -1;
    int loopPair = 0;
    // After the data ends, one quarter of silence is written so the buffer does not replay stale
    // sound before the end mark stops it.
    bool silencePending = false;
    bool prepared = false;
    // True when a Seek did the prepare, which only a Resume reuses; a Play prepares again from the
    // start sample.
    bool preparedBySeek = false;
    bool decodedSinceStart = false;
    std::vector<char> scratch = std::vector<char>(kScratchBytes);
    std::vector<std::uint8_t> quarter; // decoded before it goes into the buffer
    // Decoded bytes still in scratch that did not fit the last quarter, taken first by the next
    // decode.
    std::size_t carryOffset = 0;
    std::size_t carryBytes = 0;
};

COggVorbisDerived::COggVorbisDerived()
{
    ++engine::SoundUserCount();
}

COggVorbisDerived::~COggVorbisDerived()
{
    ReleaseStreams();
    engine::ReleaseSharedSoundDevice();
}

void COggVorbisDerived::ReleaseStreams()
{
    // All workers are asked to quit before any is joined, so they wind down side by side.
    for (auto& stream : streams_)
        AskWorkerToQuit(stream->worker, stream->wake, stream->commands);
    for (auto& stream : streams_) {
        if (stream->worker.joinable())
            stream->worker.join();
    }
    streams_.clear();
    initialised_ = false;
}

Zeph::HResult COggVorbisDerived::Init(unsigned streamCount, unsigned bufferBytes, bool software,
                                      bool strictNotifications, int channels, int sampleRate)
{
    strictNotifications_ = strictNotifications;
    const Zeph::HResult created = engine::CreateSharedSoundDevice();
    if (created < 0)
        return created;
    // Existing streams go before the checks, so a refused Init leaves none and initialised_ false.
    ReleaseStreams();
    const plat::PcmFormat format{channels, sampleRate, 16};
    const std::uint32_t quarter = bufferBytes / 4;
    // The buffer splits into four quarters, each a whole number of frames: with 16-bit stereo's
    // 4-byte frames, 88200 bytes give 22050 and are refused, 176400 give 44100 and are kept.
    if (!format.IsSupported() || quarter == 0 || quarter % static_cast<std::uint32_t>(format.BlockAlign()) != 0)
        return -1;
    bufferBytes_ = bufferBytes;
    quarterBytes_ = quarter;
    channels_ = channels;
    sampleRate_ = sampleRate;
    try {
        for (unsigned i = 0; i < streamCount; ++i) {
            auto stream = std::make_unique<OggStream>();
            stream->buffer = plat::SoundBuffer::Create(engine::SoundMixer(), format, bufferBytes);
            if (stream->buffer == nullptr) {
                // Streams already made are dropped, so Init leaves all streams or none.
                streams_.clear();
                return Zeph::kResultFail;
            }
            stream->quarter.resize(quarter);
            SetQuarterMarks(*stream->buffer, stream->wake, quarter);
            streams_.push_back(std::move(stream));
        }
    } catch (const std::bad_alloc&) {
        streams_.clear();
        return -1;
    }
    if (software)
        engine::StartSilentMixBuffer();
    initialised_ = true;
    // A non-negative result from creating the device is passed on as Init's result.
    return created;
}

// ---------------------------------------------------------------------------
COggVorbisDerived::OggStream* COggVorbisDerived::Find(int stream)
{
    // Null before Init, after a refused Init, and for an index out of range.
    if (!initialised_ || stream < 0 || static_cast<std::size_t>(stream) >= streams_.size())
        return nullptr;
    return streams_[static_cast<std::size_t>(stream)].get();
}

void COggVorbisDerived::ReapEndedWorker(OggStream& stream)
{
    engine::ReapEndedWorker(stream.worker, stream.threadEnded, *stream.buffer, stream.wake, stream.stopped);
}

// The worker takes commands only while stopped. One paused by PauseAll or
// left waiting after its data ended would never come for the command: it is
// stopped first, as every command implies. A worker that ended (it could not
// open or prepare its tune) leaves Ready signalled too, and would never take
// the command: it is joined here, so the caller starts a new one or gives up
// at once instead of waiting out the reply.
bool COggVorbisDerived::AwaitReady(OggStream& stream, std::uint32_t timeoutMs)
{
    // Ready unsignalled means the worker is playing or paused; it is stopped so it comes back for
    // a command.
    if (!stream.handshake.IsSignalled(kReady)) {
        stream.pausedPlaying = false;
        stream.playOnStart.store(false);
        stream.buffer->Stop();
        stream.wake.Signal(kWakeStop);
    }
    if (!stream.handshake.Wait(kReady, timeoutMs))
        return false;
    // A worker that ended also signals Ready; reaping it here lets the caller see that no joinable
    // worker is left.
    ReapEndedWorker(stream);
    return true;
}

bool COggVorbisDerived::StartWorker(OggStream& stream)
{
    // Cleared before the thread runs so a reap does not take the new worker for an ended one; set
    // again when no thread can be made.
    stream.threadEnded.store(false);
    try {
        stream.worker = std::thread(&COggVorbisDerived::OggStreamThread, this, std::ref(stream));
    } catch (const std::system_error&) {
        stream.threadEnded.store(true);
        return false;
    }
    return true;
}

std::int32_t COggVorbisDerived::ScaledVolume(const OggStream& stream, std::int32_t tableVolume) const
{
    if (!engine::IsValidVolume(tableVolume) || stream.volumeScale == 1.0)
        return tableVolume;
    // A scale of zero, below zero or NaN makes the stream silent.
    if (!(stream.volumeScale > 0.0))
        return kSilentVolume;
    // The level's amplitude times the tune's scale is turned back into a volume by the same
    // logarithmic rule.
    const double scaled =
        -(engine::DecibelFactor * std::log10(1.0 / (engine::VolumeToAmplitude(tableVolume) * stream.volumeScale)));
    const auto volume = static_cast<std::int32_t>(std::clamp(std::trunc(scaled), -10000.0, 0.0));
    // Truncated, clamped to -10000..0, and never louder than the level's own table volume nor
    // below silence.
    return std::max(std::min(volume, tableVolume), kSilentVolume);
}

void COggVorbisDerived::SetStreamLevel(OggStream& stream, int level, bool store)
{
    // With store set, level indexes the table, and callers pass only checked levels; without it
    // only the scale changed and the stored table volume is rescaled.
    if (store) {
        stream.setLevel = level;
        stream.tableVolume = engine::VolumeLevelTable[level];
    }
    stream.effectiveVolume.store(ScaledVolume(stream, stream.tableVolume));
}

bool COggVorbisDerived::Load(int index, const Zeph::OggTuneDef* tuneDef, bool prepareOnOpen, bool waitForStop)
{
    OggStream* stream = Find(index);
    if (stream == nullptr || tuneDef == nullptr || tuneDef->path == nullptr ||
        std::strlen(tuneDef->path) > kMaxPathChars)
        return false;
    if (stream->playing)
        Stop(index);
    ReapEndedWorker(*stream);
    if (!AwaitReady(*stream, kLoadReplyMs))
        return false;

    // Looked at here, so a file that cannot play fails the load itself and
    // its length is known without asking the worker.
    OggStream::Tune tune;
    tune.path = plat::ResolvePath(tuneDef->path).string();
    OggVorbis_File probe{};
    if (!OpenOggFile(tune.path, &probe))
        return false;
    const vorbis_info* info = ov_info(&probe, -1);
    // Channels and rate must match Init's, since the buffer's format is fixed there.
    const bool formatFits = info != nullptr && info->channels == channels_ && info->rate == sampleRate_;
    const ogg_int64_t total = ov_pcm_total(&probe, -1);
    ov_clear(&probe);
    if (!formatFits || total <= 0)
        return false;

    tune.startSample = MsToSamples(tuneDef->startMs, sampleRate_);
    // The start must lie inside the file: 0 <= startSample < total.
    if (tune.startSample < 0 || tune.startSample >= total)
        return false;
    tune.loopPairs = std::clamp<int>(tuneDef->loopPairCount, 0, kMaxLoopPairs);
    for (int pair = 0; pair < tune.loopPairs; ++pair) {
        // Every pair takes the descriptor's one loop start and end; each must keep start < end <=
        // total, or the load fails.
        tune.loopStart[pair] = MsToSamples(tuneDef->loopStartMs, sampleRate_);
        tune.loopEnd[pair] = MsToSamples(tuneDef->loopEndMs, sampleRate_);
        if (tune.loopStart[pair] < 0 || tune.loopStart[pair] >= tune.loopEnd[pair] || tune.loopEnd[pair] > total)
            return false;
    }
    tune.prepareOnOpen = prepareOnOpen;
    tune.waitForStop = waitForStop;

    stream->volumeScale = tuneDef->volumeScale;
    SetStreamLevel(*stream, stream->setLevel, false);
    // Example: 441000 samples at 44100 Hz give 10000 ms.
    stream->lengthMs = static_cast<double>(total) / sampleRate_ * 1000.0;
    {
        std::lock_guard lock(stream->tuneMutex);
        stream->tune = std::move(tune);
    }
    // Each load resets the repeat count, so SetLoopCount must follow Load to take effect.
    stream->repeatCount.store(kEndless);
    stream->needsStart.store(true);
    stream->stopped.store(true);
    stream->startWaited.store(false);
    stream->dataEnded.store(false);
    stream->fade.mode = kFadeNone;
    stream->loaded = true;

    if (stream->worker.joinable()) {
        stream->handshake.Reset(kAck);
        stream->wake.Reset(kWakeStop);
        // Ack comes once the worker takes the command, before it reopens the file; an open that
        // fails there ends the worker, which the next call reaps.
        stream->commands.Signal(kCommandLoad);
        return stream->handshake.Wait(kAck, kLoadReplyMs);
    }
    // A new worker opens the tune itself and signals Ready when it first waits for a command.
    stream->handshake.Reset(kReady);
    if (!StartWorker(*stream)) {
        // Ready is restored so a later AwaitReady does not wait out its limit for a worker that
        // never ran.
        stream->handshake.Signal(kReady);
        return false;
    }
    return true;
}

void COggVorbisDerived::SetLoopCount(int index, int repeats)
{
    if (OggStream* stream = Find(index))
        stream->repeatCount.store(repeats);
}

// Play and Resume start over: a playing stream stops first. Null when the
// stream is not loaded, its level is silence or its worker does not answer.
COggVorbisDerived::OggStream* COggVorbisDerived::StoppedForStart(int index)
{
    OggStream* stream = Find(index);
    if (stream == nullptr || !stream->loaded)
        return nullptr;
    if (stream->playing)
        Stop(index);
    ReapEndedWorker(*stream);
    // A stream whose stored table volume is silence is not started at all.
    if (stream->tableVolume == kSilentVolume || !AwaitReady(*stream, kReplyMs))
        return nullptr;
    return stream;
}

void COggVorbisDerived::Play(int index)
{
    OggStream* stream = StoppedForStart(index);
    if (stream == nullptr)
        return;
    // The flags are set before the command, since the worker reads them while it starts.
    stream->stopped.store(false);
    stream->playOnStart.store(true);
    stream->startWaited.store(false);
    stream->needsStart.store(false);
    stream->dataEnded.store(false);
    stream->fade.mode = kFadeNone;
    stream->handshake.Reset(kAck);
    if (stream->worker.joinable()) {
        // A stop left in the wake group would halt the new start at once.
        stream->wake.Reset(kWakeStop);
    } else {
        // A new worker first opens the tune, then takes the Play command signalled below.
        stream->handshake.Reset(kReady);
        if (!StartWorker(*stream)) {
            stream->handshake.Signal(kReady);
            return;
        }
    }
    stream->playing = true;
    stream->commands.Signal(kCommandPlay);
    stream->handshake.Wait(kAck, kReplyMs);
}

void COggVorbisDerived::Resume(int index)
{
    OggStream* stream = StoppedForStart(index);
    if (stream == nullptr)
        return;
    // Nothing played since the load, or no worker: the stream starts from its start sample through
    // Play.
    if (stream->needsStart.load() || !stream->worker.joinable()) {
        stream->buffer->SetVolume(stream->effectiveVolume.load());
        Play(index);
        return;
    }
    stream->handshake.Reset(kAck);
    stream->playing = true;
    stream->stopped.store(false);
    stream->playOnStart.store(true);
    stream->dataEnded.store(false);
    stream->wake.Reset(kWakeStop);
    // ResumeOggStream goes on from the cursor, or from the prepared seek position after a Seek.
    stream->commands.Signal(kCommandResume);
    stream->handshake.Wait(kAck, kReplyMs);
}

std::int32_t COggVorbisDerived::FadeStartVolume(OggStream& stream, int fromLevel)
{
    const std::int32_t current = stream.buffer->Volume();
    // Mid-fade, a new fade starts from the buffer's current volume, so the sound does not jump.
    if (stream.fade.mode != kFadeNone && engine::IsValidVolume(current))
        return current;
    return std::max(ScaledVolume(stream, engine::VolumeLevelTable[fromLevel]), kSilentVolume);
}

Zeph::HResult COggVorbisDerived::Fade(int index, int fromLevel, int toLevel, unsigned ms, bool keep)
{
    OggStream* stream = Find(index);
    if (stream == nullptr || !engine::IsValidLevel(fromLevel) || !engine::IsValidLevel(toLevel))
        return Zeph::kResultFail;
    const std::int32_t start = FadeStartVolume(*stream, fromLevel);
    const std::int32_t target = std::max(ScaledVolume(*stream, engine::VolumeLevelTable[toLevel]), kSilentVolume);
    // A fade here never stops the stream, even down to silence.
    engine::BeginFade(stream->fade, start, target, 0, engine::FadeSteps(ms), kFadeIn);
    // keep makes toLevel the stored level, so later volume computations use it.
    if (keep)
        SetStreamLevel(*stream, toLevel, true);
    // The start volume applies at once; UpdateFades moves it on from the next frame.
    return stream->buffer->SetVolume(start) ? Zeph::kResultOk : Zeph::kResultFail;
}

void COggVorbisDerived::ResumeWithFade(int index, int toLevel, unsigned ms, bool keep)
{
    OggStream* stream = Find(index);
    if (stream == nullptr)
        return;
    Fade(index, 0, toLevel, ms, keep);
    if (!stream->playing)
        Resume(index);
}

Zeph::HResult COggVorbisDerived::FadeOut(int index, int fromLevel, unsigned ms, bool keep)
{
    OggStream* stream = Find(index);
    if (stream == nullptr || !engine::IsValidLevel(fromLevel))
        return Zeph::kResultFail;
    const std::int32_t start = FadeStartVolume(*stream, fromLevel);
    engine::BeginFade(stream->fade, start, kSilentVolume, 0, engine::FadeSteps(ms), kFadeOut);
    if (keep)
        SetStreamLevel(*stream, 0, true);
    return stream->buffer->SetVolume(start) ? Zeph::kResultOk : Zeph::kResultFail;
}

void COggVorbisDerived::FadeOutAll(int fromLevel, unsigned ms)
{
    for (std::size_t i = 0; i < streams_.size(); ++i) {
        // Only playing streams fade; their stored levels stay as they were.
        if (streams_[i]->playing)
            FadeOut(static_cast<int>(i), fromLevel, ms, false);
    }
}

void COggVorbisDerived::UpdateFades()
{
    for (std::size_t i = 0; i < streams_.size(); ++i) {
        OggStream& stream = *streams_[i];
        if (stream.fade.mode == kFadeNone)
            continue;
        const engine::FadeTick tick = engine::StepFade(stream.fade);
        stream.buffer->SetVolume(tick.volume);
        // When StepFade asks for a stop, Stop also clears the fade mode, so the stream is not
        // stepped again.
        if (tick.stopBuffer)
            Stop(static_cast<int>(i));
    }
}

void COggVorbisDerived::Stop(int index)
{
    OggStream* stream = Find(index);
    if (stream == nullptr)
        return;
    ReapEndedWorker(*stream);
    if (stream->playing) {
        // playOnStart is cleared before the wake so a start the worker is still preparing leaves
        // the buffer stopped.
        stream->playOnStart.store(false);
        stream->buffer->Stop();
        stream->wake.Signal(kWakeStop);
    }
    stream->playing = false;
    stream->pausedPlaying = false;
    stream->fade.mode = kFadeNone;
}

bool COggVorbisDerived::SetVolume(int index, int level)
{
    OggStream* stream = Find(index);
    if (stream == nullptr || !engine::IsValidLevel(level))
        return false;
    SetStreamLevel(*stream, level, true);
    // During a fade-out only the stored level changes; the fade runs on to silence.
    if (stream->fade.mode == kFadeOut)
        return true;
    if (!stream->buffer->SetVolume(stream->effectiveVolume.load()))
        return false;
    if (stream->fade.mode == kFadeIn)
        stream->fade.mode = kFadeNone;
    return true;
}

bool COggVorbisDerived::GetVolume(int index, long* volume)
{
    OggStream* stream = Find(index);
    if (stream == nullptr || volume == nullptr)
        return false;
    *volume = stream->buffer->Volume();
    return true;
}

int COggVorbisDerived::GetVolumeLevel(int index)
{
    OggStream* stream = Find(index);
    // Returns the scaled volume in effect, not the level index; silence for an unknown stream.
    return stream == nullptr ? kSilentVolume : stream->effectiveVolume.load();
}

double COggVorbisDerived::GetLengthMs(int index)
{
    OggStream* stream = Find(index);
    return stream == nullptr ? 0.0 : stream->lengthMs;
}

std::uint32_t COggVorbisDerived::Seek(int index, double ms)
{
    OggStream* stream = Find(index);
    if (stream == nullptr || !stream->loaded)
        return kWaitTimedOut;
    // A playing stream stops, takes the new position and goes on from there.
    const bool wasPlaying = stream->playing && !stream->dataEnded.load();
    if (stream->playing)
        Stop(index);
    // A worker that ended has nothing open to seek in; the next Play or Load starts one.
    if (!AwaitReady(*stream, kReplyMs) || !stream->worker.joinable())
        return kWaitTimedOut;
    stream->handshake.Reset(kAck);
    stream->seekTargetMs.store(ms);
    // needsStart is cleared so the Resume below, or a later one, plays from the seek point rather
    // than the start sample.
    stream->needsStart.store(false);
    // The worker comes back for the next command after preparing, wherever it stood.
    stream->wake.Signal(kWakeStop);
    stream->commands.Signal(kCommandSeek);
    if (!stream->handshake.Wait(kAck, kReplyMs))
        return kWaitTimedOut;
    // Resume finds preparedBySeek and starts from the prepared position.
    if (wasPlaying)
        Resume(index);
    // 0 on success; every failure gives kWaitTimedOut.
    return 0;
}

bool COggVorbisDerived::IsPlaying(int index)
{
    OggStream* stream = Find(index);
    // A stream whose last repeat has played out is no longer playing.
    return stream != nullptr && stream->playing && !stream->dataEnded.load();
}

bool COggVorbisDerived::IsFading(int index)
{
    OggStream* stream = Find(index);
    return stream != nullptr && stream->fade.mode != kFadeNone;
}

bool COggVorbisDerived::IsAnyFading()
{
    for (auto& stream : streams_) {
        if (stream->fade.mode != kFadeNone)
            return true;
    }
    return false;
}

void COggVorbisDerived::RestoreBuffers()
{
    if (!initialised_)
        return;
    for (std::size_t i = 0; i < streams_.size(); ++i) {
        OggStream& stream = *streams_[i];
        if (!stream.buffer->IsLost())
            continue;
        // A lost buffer is restored, stopped and cleared to zeros, so nothing of its old content
        // plays.
        stream.buffer->Restore();
        Stop(static_cast<int>(i));
        engine::ClearSoundBuffer(*stream.buffer, 0);
    }
}

void COggVorbisDerived::PauseAll(bool resume)
{
    if (!initialised_)
        return;
    plat::SleepMs(kPauseSettleMs);
    for (auto& stream : streams_) {
        if (!resume) {
            // A second pause with no resume between finds playing false and clears pausedPlaying,
            // so the next resume starts nothing.
            stream->pausedPlaying = stream->playing;
            // The worker is not told: it keeps waiting for quarter marks, which do not come while
            // the buffer is stopped.
            if (stream->playing) {
                stream->playOnStart.store(false);
                stream->playing = false;
                stream->buffer->Stop();
            }
        } else if (stream->pausedPlaying) {
            stream->playOnStart.store(true);
            stream->playing = true;
            PlaceCursorAtNextQuarter(*stream);
            stream->buffer->Play(true);
        }
    }
}

void COggVorbisDerived::Release()
{
    // The object is freed; the caller must not use it afterwards.
    delete this;
}

plat::SoundBuffer* COggVorbisDerived::BufferOf(int index)
{
    OggStream* stream = Find(index);
    return stream == nullptr ? nullptr : stream->buffer.get();
}

bool COggVorbisDerived::WorkersIdle()
{
    for (auto& stream : streams_) {
        if (!IsWorkerIdle(stream->worker, stream->threadEnded, stream->wake, stream->commands))
            return false;
    }
    return true;
}

// When the cursor ran past the quarter the worker expects to start next
// (its mark unseen), it goes back to that quarter's start.
void COggVorbisDerived::PlaceCursorAtNextQuarter(OggStream& stream)
{
    // Example: expected one past kFirstMark gives next = 2 quarters, and a cursor anywhere in that
    // quarter goes back to its start; three past gives 4 quarters, which for a buffer of exactly
    // four quarters wraps to 0.
    std::uint32_t next =
        static_cast<std::uint32_t>(std::min(stream.expected.load() - kFirstMark, 3) + 1) * quarterBytes_;
    if (next >= bufferBytes_)
        next = 0;
    const std::uint32_t position = stream.buffer->Position();
    if (position >= next && position - next < quarterBytes_)
        stream.buffer->SetPosition(next);
}

// ---------------------------------------------------------------------------
// The worker.

int COggVorbisDerived::TakeCommand(OggStream& stream)
{
    // Ready tells the host that the worker waits for a command.
    stream.handshake.Signal(kReady);
    const int command = stream.commands.WaitAny(kCommandAll, EventGroup::kInfinite);
    // Reset as soon as taken: a command signalled after this stays for the next take.
    if (command == kCommandPlay || command == kCommandResume) {
        // Play and Resume clear each other, so one left over does not restart the stream after the
        // other has run.
        stream.commands.Reset(kCommandPlay);
        stream.commands.Reset(kCommandResume);
    } else if (command == kCommandSeek || command == kCommandLoad) {
        stream.commands.Reset(command);
    }
    // Ready is reset before Ack, so a host woken by Ack does not find a stale Ready.
    stream.handshake.Reset(kReady);
    stream.handshake.Signal(kAck);
    return command;
}

// Takes commands until one sets the stream going again; false ends the worker.
bool COggVorbisDerived::ActOnCommands(OggStream& stream, bool dataEnded)
{
    for (;;) {
        switch (TakeCommand(stream)) {
        case kCommandPlay:
            return StartOggStream(stream, false);
        case kCommandResume:
            // Resume after the data ended starts nothing; true keeps the worker, which waits for
            // its next wake.
            return dataEnded || ResumeOggStream(stream);
        case kCommandSeek:
            return PrepareOggStream(stream, true);
        case kCommandLoad:
            // Load reopens and goes back for the next command without starting.
            CloseOggStream(stream);
            if (!OpenOggStream(stream))
                return false;
            continue;
        // Quit and a failed wait end the worker.
        default:
            return false;
        }
    }
}

void COggVorbisDerived::OggStreamThread(OggStream& stream)
{
    // A tune that cannot open, or a first command that fails, ends the worker before the loop.
    bool running = OpenOggStream(stream) && ActOnCommands(stream, false);
    while (running) {
        int wake = stream.wake.WaitAny(kWakeAll, EventGroup::kInfinite);
        if (wake == kWakeQuit || wake < 0)
            break;
        if (wake == kWakeStop) {
            stream.buffer->Stop();
            stream.stopped.store(true);
            if (stream.open.waitForStop && !stream.preparedBySeek)
                WaitBufferStopped(stream);
            running = ActOnCommands(stream, false);
            continue;
        }
        // A mark out of order: one more look with no wait, then a resynchronisation unless strict
        // notifications are on.
        if (wake != stream.expected.load()) {
            int again = stream.wake.WaitAny(kWakeAll, 0);
            // Nothing more yet, or a stop: the loop goes round again without writing data.
            if (again == kWakeStop || again == EventGroup::kTimedOut)
                continue;
            if (again != stream.expected.load()) {
                if (strictNotifications_ || again == kWakeQuit)
                    break;
                // Behind by more than a mark: go on from the latest mark
                // seen that lies before the expected one.
                int latest =
                    std::max(wake < stream.expected.load() ? wake : -1, again < stream.expected.load() ? again : -1);
                // Drains every pending quarter mark, keeping the latest that lies before the
                // expected one.
                for (;;) {
                    again = stream.wake.WaitAny(kQuarterMarks, 0);
                    if (again == EventGroup::kTimedOut)
                        break;
                    if (again < stream.expected.load())
                        latest = std::max(latest, again);
                }
                // No usable mark: keep waiting for the expected one.
                if (latest < 0)
                    continue;
                stream.expected.store(latest);
            }
            wake = stream.expected.load();
        }
        // expected moves on before the data is written, so the next mark is checked against it.
        stream.expected.store(NextMark(wake));
        if (wake == stream.endMark) {
            // The last data has played.
            stream.buffer->Stop();
            stream.stopped.store(true);
            stream.dataEnded.store(true);
            running = ActOnCommands(stream, true);
            continue;
        }
        // After the mark at the end of quarter q the cursor plays q + 1: decode q + 2.
        const int quarter = (wake + 1) % 4;
        // After the end only one quarter of silence is written; later marks write nothing until
        // the end mark.
        if (stream.endMark == -1)
            DecodeOggQuarter(stream, quarter);
        else if (stream.silencePending)
            FillOggSilence(stream, quarter);
    }
    // This cleanup runs on every way out of the loop, quit or failure.
    stream.buffer->Stop();
    if (stream.buffer->IsLost())
        stream.buffer->Restore();
    CloseOggStream(stream);
    stream.stopped.store(true);
    // Ended before Ready: a host woken by Ready sees that no worker takes its command.
    stream.threadEnded.store(true);
    stream.handshake.Signal(kReady);
}

bool COggVorbisDerived::OpenOggStream(OggStream& stream)
{
    stream.prepared = false;
    stream.preparedBySeek = false;
    {
        std::lock_guard lock(stream.tuneMutex);
        // Copied under tuneMutex, so a Load writing the next tune does not race this open.
        stream.open = stream.tune;
    }
    if (!OpenOggFile(stream.open.path, &stream.decoder))
        return false;
    // Set before the format check, so a refused file is still cleared by CloseOggStream when the
    // worker ends.
    stream.decoderOpen = true;
    const vorbis_info* info = ov_info(&stream.decoder, -1);
    // The file may have changed since the host looked at it.
    if (info == nullptr || info->channels != channels_ || info->rate != sampleRate_)
        return false;
    if (stream.open.prepareOnOpen)
        return PrepareOggStream(stream, false);
    return true;
}

void COggVorbisDerived::CloseOggStream(OggStream& stream)
{
    if (stream.decoderOpen) {
        stream.decoderOpen = false;
        ov_clear(&stream.decoder);
    }
}

bool COggVorbisDerived::PrepareOggStream(OggStream& stream, bool fromSeek)
{
    // Each prepare starts clean: first mark expected, no end, no carry, silence still owed, first
    // loop pair.
    stream.expected.store(kFirstMark);
    stream.endMark = -1;
    stream.carryBytes = 0;
    stream.carryOffset = 0;
    stream.silencePending = true;
    stream.loopPair = 0;
    // Quarters 0 and 1 are refilled: the buffer must not play them meanwhile.
    stream.buffer->Stop();
    ResetQuarterMarks(stream.wake);
    // The buffer takes the stream's current effective volume on every prepare; a refused volume
    // fails the prepare.
    if (!stream.decoderOpen || !stream.buffer->SetVolume(stream.effectiveVolume.load()))
        return false;
    const ogg_int64_t total = ov_pcm_total(&stream.decoder, -1);
    const std::int64_t target =
        fromSeek ? MsToSamples(stream.seekTargetMs.load(), sampleRate_) : stream.open.startSample;
    // The target is clamped into the file, so a seek past the end lands on the last sample.
    // Example: 12000 ms at 44100 Hz asks for sample 529200.
    if (ov_pcm_seek(&stream.decoder, std::clamp<std::int64_t>(target, 0, std::max<ogg_int64_t>(total - 1, 0))) != 0)
        return false;
    stream.decodedSinceStart = false;
    // Quarters 0 and 1 hold data before the buffer plays; quarter 2 follows in StartOggStream and
    // quarter 3 on the first mark.
    DecodeOggQuarter(stream, 0);
    FillNextQuarter(stream, 1);
    stream.prepared = true;
    stream.preparedBySeek = fromSeek;
    return true;
}

bool COggVorbisDerived::StartOggStream(OggStream& stream, bool keep)
{
    // Data prepared on open is reused by a Play; data prepared by a Seek only by a Resume (keep).
    // A Play after a Seek prepares again from the start sample.
    if (!(stream.prepared && (keep || !stream.preparedBySeek)) && !PrepareOggStream(stream, false))
        return false;
    stream.prepared = false;
    stream.preparedBySeek = false;
    if (stream.playOnStart.load()) {
        // Starts from the buffer's first byte, where quarter 0 was written.
        stream.buffer->SetPosition(0);
        if (!stream.buffer->Play(true))
            return false;
        stream.startWaited.store(true);
        WaitForStreamStart(stream.wake);
    }
    // Quarter 2 is filled while quarter 0 plays.
    FillNextQuarter(stream, 2);
    return true;
}

bool COggVorbisDerived::ResumeOggStream(OggStream& stream)
{
    if (stream.preparedBySeek)
        return StartOggStream(stream, true);
    PlaceCursorAtNextQuarter(stream);
    if (!stream.buffer->Play(true))
        return false;
    // A start that skipped the wait because playOnStart was false is waited for here, once.
    if (!stream.startWaited.load()) {
        stream.startWaited.store(true);
        WaitForStreamStart(stream.wake);
    }
    return true;
}

// Quarters 1 and 2 of a start: decoded while data remains, else silence once.
void COggVorbisDerived::FillNextQuarter(OggStream& stream, int quarter)
{
    if (stream.endMark == -1)
        DecodeOggQuarter(stream, quarter);
    else if (stream.silencePending)
        FillOggSilence(stream, quarter);
}

void COggVorbisDerived::DecodeOggQuarter(OggStream& stream, int quarter)
{
    std::uint8_t* bytes = stream.quarter.data();
    const std::size_t size = quarterBytes_;
    // The carry from the last read goes in first; reads happen only once it is used up, since each
    // read overwrites scratch.
    std::size_t filled = std::min(stream.carryBytes, size);
    std::memcpy(bytes, stream.scratch.data() + stream.carryOffset, filled);
    stream.carryOffset += filled;
    stream.carryBytes -= filled;
    const long frameBytes = channels_ * 2;
    int errors = 0;
    auto endHere = [&] { stream.endMark = kFirstMark + quarter; };
    while (filled < size) {
        long want = kScratchBytes;
        if (stream.open.loopPairs > 0) {
            const ogg_int64_t position = ov_pcm_tell(&stream.decoder);
            const std::int64_t loopEnd = stream.open.loopEnd[stream.loopPair];
            // Back to the loop start with the overshoot: loopStart 1000, loopEnd 5000 and position
            // 5010 seek to 1010.
            if (position >= loopEnd) {
                // Back to the loop start, keeping any overshoot.
                if (ov_pcm_seek(&stream.decoder, position + stream.open.loopStart[stream.loopPair] - loopEnd) != 0) {
                    endHere();
                    break;
                }
                // Pairs take turns: with two, the next loop end checked is the other pair's.
                stream.loopPair = (stream.loopPair + 1) % stream.open.loopPairs;
                continue;
            }
            // Reads stop at the loop end, so no sample past it is played.
            want = static_cast<long>(std::min<std::int64_t>(want, (loopEnd - position) * frameBytes));
        }
        int section = 0;
        // Little-endian, 16-bit, signed samples, matching the 16-bit PCM format set in Init.
        const long got = ov_read(&stream.decoder, stream.scratch.data(), static_cast<int>(want), 0, 2, 1, &section);
        if (got > 0) {
            errors = 0;
            stream.decodedSinceStart = true;
            const std::size_t taken = std::min(static_cast<std::size_t>(got), size - filled);
            std::memcpy(bytes + filled, stream.scratch.data(), taken);
            filled += taken;
            // The part of this read beyond the quarter is kept in scratch for the next quarter.
            if (taken < static_cast<std::size_t>(got)) {
                stream.carryOffset = taken;
                stream.carryBytes = static_cast<std::size_t>(got) - taken;
            }
            continue;
        }
        if (got < 0) {
            // A gap in the stream is skipped; one that never ends ends the sound.
            if (++errors < kMaxDecodeErrors)
                continue;
            endHere();
            break;
        }
        // End of the file: once more from the start while repeats remain. A
        // pass that gave nothing would give nothing again.
        if (!stream.decodedSinceStart) {
            endHere();
            break;
        }
        const int repeats = stream.repeatCount.load();
        if (repeats != kEndless) {
            // Example: repeats 1 plays the file twice: the first end stores 0 and goes on, the
            // second stores -1 and ends; repeats 0 plays it once.
            stream.repeatCount.store(repeats - 1);
            if (repeats - 1 < 0) {
                endHere();
                break;
            }
        }
        // Each repeat begins at the tune's start sample, not at the loop start.
        if (ov_pcm_seek(&stream.decoder, stream.open.startSample) != 0) {
            endHere();
            break;
        }
        stream.decodedSinceStart = false;
    }
    // The part of the quarter the data did not fill is silence; endMark tells the worker when it
    // has played.
    std::memset(bytes + filled, 0, size - filled);
    stream.buffer->Write(static_cast<std::uint32_t>(quarter) * quarterBytes_, bytes, quarterBytes_);
}

void COggVorbisDerived::FillOggSilence(OggStream& stream, int quarter)
{
    // Cleared so the silence is written once per end.
    stream.silencePending = false;
    stream.buffer->FillRange(static_cast<std::uint32_t>(quarter) * quarterBytes_, quarterBytes_, 0);
}

void COggVorbisDerived::WaitBufferStopped(OggStream& stream)
{
    // One short settle when the buffer still plays, with no retry.
    if (stream.buffer->IsPlaying())
        plat::SleepMs(kStopSettleMs);
}

Zeph::COggVorbis* CreateOggVorbis()
{
    // Null when allocation fails; Release deletes the object.
    return new (std::nothrow) COggVorbisDerived();
}

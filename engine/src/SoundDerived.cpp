/*
 * Plays pack entries as streamed sound on a number of channels, with two streams per channel so a
 * new entry can start on one while the other fades out. Each stream owns a looping buffer split
 * into four quarters and a worker thread that refills quarters from the pack as the buffer's
 * quarter marks arrive, then writes silence once the data runs out. The host thread sets the
 * shared atomics and signals play, resume, stop or quit, and the worker takes these in
 * TakeCommand. Fades advance only when UpdateFades is called, and a finished fade-out stops its
 * stream.
 */
#include "SoundDerived.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "SoundDevice.h"
#include "StreamQuarters.h"

using engine::kFadeIn;
using engine::kFadeNone;
using engine::kFadeOut;
using engine::kSilentVolume;
using plat::EventGroup;

using namespace engine;

namespace {

// Commands: quit, play, resume (manual reset); the kept command byte uses the same numbers.
enum SoundStreamCommand { kSoundCommandPlay = kCommandQuit + 1, kSoundCommandResume = kCommandQuit + 2 };
// Mask of the command events the worker waits on.
constexpr std::uint32_t kSoundCommandsAll = 0b111;

} // namespace

// One streamed voice: its looping buffer, its worker thread, the marks the buffer signals into
// `wake`, and the commands the host sends.
struct CSoundDerived::SoundStream {
    engine::BufferFade fade; // host thread
    std::shared_ptr<plat::SoundBuffer> buffer;
    std::thread worker;
    EventGroup wake{kQuarterMarks};
    EventGroup commands{0};

    // Worker only.
    int expected = kFirstMark;
    // The mark that ends the quarter holding the last data; it stays -1 until the entry's last
    // read.
    int endMark = -1;
    // The entry's byte length, so reads stop there rather than at the end of its last whole word.
    std::uint32_t entrySize = 0;
    std::uint32_t bytesRead = 0;
    int entry = -1;
    // Set at each start and cleared once a quarter has been filled with silence after the data, so
    // later marks write nothing.
    bool silencePending = false;
    std::vector<unsigned char> scratch;

    // Shared between the host and the worker.
    std::atomic<int> entryToPlay{-1};
    // The last entry given to Play; Resume restores it into entryToPlay.
    std::atomic<int> rememberedEntry{-1};
    // The host's last command, used by TakeCommand when it takes a kept command without waiting.
    std::atomic<int> command{kSoundCommandPlay};
    // Set by the worker whenever its buffer stops; PauseAll leaves stopped streams alone.
    std::atomic<bool> stopped{true};
    // Whether a start or resume should set the buffer playing. Fade-out, pause and stop can clear
    // it, so a start still in progress stays silent.
    std::atomic<bool> playOnStart{true};
    // Whether the worker has already waited for the buffer to start since the last Play, so a
    // Resume waits only once.
    std::atomic<bool> startWaited{false};
    // Set by the worker as it exits, so the host can join it and start a new one.
    std::atomic<bool> threadEnded{false};
    // Whether the host has given this stream something to play; fade-outs skip inactive streams.
    bool active = false; // host thread
};

// Counts itself as a user of the shared sound device, which the destructor releases.
CSoundDerived::CSoundDerived()
{
    ++engine::SoundUserCount();
}

CSoundDerived::~CSoundDerived()
{
    ReleaseStreams();
    engine::ReleaseSharedSoundDevice();
}

// Every worker is asked to quit before any is joined, so they wind down together rather than one
// after another. Afterwards no channel is valid until Init runs again.
void CSoundDerived::ReleaseStreams()
{
    for (auto& array : streams_) {
        for (auto& stream : array)
            AskWorkerToQuit(stream->worker, stream->wake, stream->commands);
    }
    for (auto& array : streams_) {
        for (auto& stream : array) {
            if (stream->worker.joinable())
                stream->worker.join();
        }
        array.clear();
    }
    currentStream_.clear();
    channelCount_ = 0;
    initialised_ = false;
}

Zeph::HResult CSoundDerived::Init(unsigned channelCount, int pack, unsigned bufferBytes, unsigned fadeMs, bool software,
                                  int channels, int sampleRate, int bitsPerSample)
{
    const Zeph::HResult created = engine::CreateSharedSoundDevice();
    if (created < 0)
        return created;
    // Any earlier streams are torn down, so a second Init replaces them.
    ReleaseStreams();
    const plat::PcmFormat format{channels, sampleRate, bitsPerSample};
    // For example, 16384 buffer bytes give 4096-byte quarters, which suit 16-bit stereo with
    // 4-byte frames. 1000 bytes give 250, which is not a multiple of 4, so Init fails.
    const std::uint32_t quarter = bufferBytes / 4;
    // Quarters are read as whole words of the entry and hold whole frames.
    if (!format.IsSupported() || quarter == 0 || quarter % 4 != 0 ||
        quarter % static_cast<std::uint32_t>(format.BlockAlign()) != 0)
        return -1;
    const engine::PackIndexRecord* record = engine::FindPack(pack);
    if (record == nullptr)
        return -1;

    bufferBytes_ = bufferBytes;
    quarterBytes_ = quarter;
    fadeSteps_ = engine::FadeSteps(fadeMs);
    // Silence is 0 for 16-bit samples, which are signed, and 128 for 8-bit samples, which are
    // unsigned.
    silence_ = bitsPerSample == 16 ? 0 : 128;
    try {
        pack_ = *record;
        // Each channel starts on stream 1, so its first Play switches it to stream 0.
        currentStream_.assign(channelCount, 1);
        for (auto& array : streams_) {
            for (unsigned c = 0; c < channelCount; ++c) {
                auto stream = std::make_unique<SoundStream>();
                stream->buffer = plat::SoundBuffer::Create(engine::SoundMixer(), format, bufferBytes);
                if (stream->buffer == nullptr)
                    return Zeph::kResultFail;
                stream->buffer->Fill(silence_);
                SetQuarterMarks(*stream->buffer, stream->wake, quarter);
                stream->scratch.resize(quarter + 4);
                array.push_back(std::move(stream));
            }
        }
    } catch (const std::bad_alloc&) {
        ReleaseStreams();
        return -1;
    }
    channelCount_ = channelCount;
    if (software)
        engine::StartSilentMixBuffer();
    initialised_ = true;
    // On success Init returns the device's own result.
    return created;
}

// ---------------------------------------------------------------------------
bool CSoundDerived::ValidChannel(int channel) const
{
    return initialised_ && channel >= 0 && static_cast<unsigned>(channel) < channelCount_;
}

CSoundDerived::SoundStream* CSoundDerived::Current(int channel)
{
    // currentStream_ picks which of the channel's two streams is current; callers check the
    // channel first.
    return streams_[currentStream_[static_cast<std::size_t>(channel)]][static_cast<std::size_t>(channel)].get();
}

void CSoundDerived::ReapEndedWorker(SoundStream& stream)
{
    engine::ReapEndedWorker(stream.worker, stream.threadEnded, *stream.buffer, stream.wake, stream.stopped);
}

// A stop cancels play and resume commands given before it (a Resume while
// the stream still played would otherwise restart it after the stop); the
// command byte a cross-fade left stays for the worker to take.
void CSoundDerived::StopStream(SoundStream& stream)
{
    if (!stream.stopped.load())
        stream.playOnStart.store(false);
    stream.buffer->Stop();
    stream.commands.Reset(kSoundCommandPlay);
    stream.commands.Reset(kSoundCommandResume);
    // The worker handles the stop on waking: it stops the buffer, marks the stream stopped and
    // waits in TakeCommand.
    stream.wake.Signal(kWakeStop);
}

void CSoundDerived::Play(int channel, int entry)
{
    if (!ValidChannel(channel))
        return;
    FadeOut(channel);
    // With the master volume silent nothing new starts, though the fade-out above still happens.
    if (masterVolume_.load() == kSilentVolume)
        return;
    int& current = currentStream_[static_cast<std::size_t>(channel)];
    // Switching streams makes the cross-fade: the stream just faded keeps fading while the entry
    // starts on the other.
    current ^= 1;
    SoundStream& stream = *Current(channel);
    stream.active = true;
    // Every field is set before the worker is signalled or started, so it reads this entry when it
    // wakes.
    stream.startWaited.store(false);
    stream.entryToPlay.store(entry);
    stream.rememberedEntry.store(entry);
    stream.command.store(kSoundCommandPlay);
    // A worker that ended on its own is joined first, so a live worker is signalled and an ended
    // one is replaced.
    ReapEndedWorker(stream);
    if (stream.worker.joinable()) {
        stream.commands.Signal(kSoundCommandPlay);
        return;
    }
    stream.threadEnded.store(false);
    try {
        stream.worker = std::thread(&CSoundDerived::SoundStreamThread, this, std::ref(stream));
    } catch (const std::system_error&) {
        // When no thread could be made, the stream counts as having no worker.
        stream.threadEnded.store(true);
    }
}

void CSoundDerived::Resume(int channel)
{
    if (!ValidChannel(channel) || masterVolume_.load() == kSilentVolume)
        return;
    SoundStream& stream = *Current(channel);
    stream.active = true;
    // Resume replays the entry last given to Play, even after a fade-out cleared entryToPlay.
    // Without a live worker only the fields change.
    stream.entryToPlay.store(stream.rememberedEntry.load());
    stream.command.store(kSoundCommandResume);
    if (stream.worker.joinable() && !stream.threadEnded.load())
        stream.commands.Signal(kSoundCommandResume);
}

// Before any volume is set the stream fades up to full level: the master
// amplitude is still 1.0, and the target stays within the buffer's volumes.
void CSoundDerived::FadeIn(int channel)
{
    if (!ValidChannel(channel))
        return;
    SoundStream& stream = *Current(channel);
    const engine::FadeStart start =
        engine::ReverseOrStart(stream.fade, kFadeOut, stream.buffer->Volume(), kSilentVolume, fadeSteps_);
    const std::int32_t target = engine::SetOrFullVolume(masterVolume_.load());
    engine::BeginFade(stream.fade, start.volume, target, start.step, fadeSteps_, kFadeIn);
    stream.buffer->SetVolume(start.volume);
    Resume(channel);
}

void CSoundDerived::FadeOutStream(SoundStream& stream)
{
    ReapEndedWorker(stream);
    if (!stream.active || stream.fade.mode == kFadeOut)
        return;
    const std::int32_t master = masterVolume_.load();
    // The fade starts from the master volume once one has been set, otherwise from the buffer's
    // own volume.
    const std::int32_t from = engine::IsValidVolume(master) ? master : stream.buffer->Volume();
    const engine::FadeStart start =
        engine::ReverseOrStart(stream.fade, kFadeIn, stream.buffer->Volume(), from, fadeSteps_);
    // A start the worker has not finished will leave the buffer stopped.
    stream.playOnStart.store(false);
    engine::BeginFade(stream.fade, start.volume, kSilentVolume, start.step, fadeSteps_, kFadeOut);
    stream.buffer->SetVolume(start.volume);
}

void CSoundDerived::FadeOut(int channel)
{
    if (!ValidChannel(channel))
        return;
    for (auto& array : streams_) {
        SoundStream& stream = *array[static_cast<std::size_t>(channel)];
        FadeOutStream(stream);
        // This is cleared on both streams, so when the fade ends they become inactive unless Play
        // hands one a new entry.
        stream.entryToPlay.store(-1);
    }
}

void CSoundDerived::Stop(int channel)
{
    if (!ValidChannel(channel))
        return;
    for (auto& array : streams_) {
        SoundStream& stream = *array[static_cast<std::size_t>(channel)];
        ReapEndedWorker(stream);
        // Cleared before the stop is signalled: the worker reads it on waking.
        stream.active = false;
        stream.entryToPlay.store(-1);
        StopStream(stream);
    }
}

void CSoundDerived::FadeOutAll()
{
    for (unsigned c = 0; c < channelCount_; ++c)
        FadeOut(static_cast<int>(c));
}

void CSoundDerived::UpdateFades()
{
    for (auto& array : streams_) {
        for (auto& stream : array) {
            if (stream->fade.mode == kFadeNone)
                continue;
            // Each call advances every fade by one step. When a fade-out ends, the stream is
            // stopped and stays active only if Play has since given it an entry, which the worker
            // then takes at once.
            const engine::FadeTick tick = engine::StepFade(stream->fade);
            stream->buffer->SetVolume(tick.volume);
            if (!tick.stopBuffer)
                continue;
            ReapEndedWorker(*stream);
            StopStream(*stream);
            stream->active = stream->entryToPlay.load() != -1;
        }
    }
}

bool CSoundDerived::SetVolume(int level)
{
    // The level indexes VolumeLevelTable; an invalid level changes nothing.
    if (!engine::IsValidLevel(level))
        return false;
    const std::int32_t volume = engine::VolumeLevelTable[level];
    for (auto& array : streams_) {
        for (auto& stream : array) {
            // A stream fading out keeps fading to silence; a stream fading in stops fading and
            // takes the new volume at once.
            if (stream->fade.mode == kFadeOut)
                continue;
            // If a buffer refuses, the master volume is left as it was, though earlier buffers may
            // already hold the new volume.
            if (!stream->buffer->SetVolume(volume))
                return false;
            if (stream->fade.mode == kFadeIn)
                stream->fade.mode = kFadeNone;
        }
    }
    masterVolume_.store(volume);
    return true;
}

bool CSoundDerived::GetVolume(int channel, long* volume)
{
    if (!ValidChannel(channel) || volume == nullptr)
        return false;
    *volume = Current(channel)->buffer->Volume();
    return true;
}

bool CSoundDerived::IsAnyFading()
{
    for (auto& array : streams_) {
        for (auto& stream : array) {
            if (stream->fade.mode != kFadeNone)
                return true;
        }
    }
    return false;
}

void CSoundDerived::RestoreBuffers()
{
    if (!initialised_)
        return;
    for (auto& array : streams_) {
        for (std::size_t c = 0; c < array.size(); ++c) {
            if (!array[c]->buffer->IsLost())
                continue;
            // A lost buffer is restored, and its whole channel is stopped, both streams included.
            array[c]->buffer->Restore();
            Stop(static_cast<int>(c));
        }
    }
}

void CSoundDerived::PauseAll(bool resume)
{
    if (!initialised_)
        return;
    for (auto& array : streams_) {
        for (auto& stream : array) {
            if (stream->stopped.load())
                continue;
            // playOnStart follows the pause, so a start the worker is still making obeys it too.
            stream->playOnStart.store(resume);
            if (resume)
                stream->buffer->Play(true);
            else
                stream->buffer->Stop();
        }
    }
}

void CSoundDerived::Release()
{
    // The object deletes itself, so the caller must not use it afterwards.
    delete this;
}

plat::SoundBuffer* CSoundDerived::BufferOf(int array, int channel)
{
    // Only arrays 0 and 1 exist; any other number gives null.
    if (array < 0 || array > 1 || !ValidChannel(channel))
        return nullptr;
    return streams_[array][static_cast<std::size_t>(channel)]->buffer.get();
}

bool CSoundDerived::WorkersIdle()
{
    for (auto& array : streams_) {
        for (auto& stream : array) {
            if (!IsWorkerIdle(stream->worker, stream->threadEnded, stream->wake, stream->commands))
                return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// The worker.

// Waits for the host's next command after a stop or the end of the data.
// The stop that led here is reset before the wait, and a taken command
// before its fields are read, so a signal given meanwhile is never lost.
// After a stop with an entry waiting (a cross-fade) the kept command is taken
// at once; at the end of the data the worker always waits.
int CSoundDerived::TakeCommand(SoundStream& stream, bool dataEnded)
{
    stream.wake.Reset(kWakeStop);
    for (;;) {
        const bool takeKept = !dataEnded && stream.entryToPlay.load() != -1;
        const int taken = stream.commands.WaitAny(kSoundCommandsAll, takeKept ? 0 : EventGroup::kInfinite);
        stream.commands.Reset(kSoundCommandPlay);
        stream.commands.Reset(kSoundCommandResume);
        // A zero-length wait times out when no new command was signalled, and the kept command is
        // then used.
        const int command = taken == EventGroup::kTimedOut ? stream.command.load() : taken;
        // A play with no entry left goes back to waiting, this time without a time limit, since
        // entryToPlay is now -1.
        if (command != kSoundCommandPlay || stream.entryToPlay.load() != -1)
            return command;
    }
}

void CSoundDerived::SoundStreamThread(SoundStream& stream)
{
    // The first entry starts at once; a false result ends the worker.
    bool running = StartStreamEntry(stream, stream.entryToPlay.load());
    while (running) {
        int wake = stream.wake.WaitAny(kWakeAll, EventGroup::kInfinite);
        // A quit or a failed wait ends the loop.
        if (wake == kWakeQuit || wake < 0)
            break;
        if (wake == kWakeStop) {
            stream.buffer->Stop();
            stream.stopped.store(true);
            const int command = TakeCommand(stream, false);
            if (command == kSoundCommandPlay)
                running = StartStreamEntry(stream, stream.entryToPlay.load());
            else if (command == kSoundCommandResume)
                running = ResumeStream(stream);
            else
                running = false;
            continue;
        }
        // A mark out of order is checked once more without waiting. If the expected mark is also
        // set it is taken, a stop or nothing pending goes round again, and anything else ends the
        // worker.
        if (wake != stream.expected) {
            const int again = stream.wake.WaitAny(kWakeAll, 0);
            if (again == stream.expected)
                wake = again;
            else if (again == kWakeStop || again == EventGroup::kTimedOut)
                continue;
            else
                break;
        }
        stream.expected = NextMark(wake);
        if (wake == stream.endMark) {
            // The last data has played.
            stream.buffer->Stop();
            stream.stopped.store(true);
            // At the end of the data a play starts the next entry, a resume keeps the worker
            // waiting, and anything else ends it.
            const int command = TakeCommand(stream, true);
            if (command == kSoundCommandPlay)
                running = StartStreamEntry(stream, stream.entryToPlay.load());
            else if (command != kSoundCommandResume)
                running = false;
            continue;
        }
        // After the mark at the end of quarter q the cursor plays q + 1: refill q + 2.
        const int quarter = (wake + 1) % 4;
        // Once the data is used up, one quarter of silence is written, and later marks write
        // nothing.
        if (stream.bytesRead < stream.entrySize)
            running = FillStreamQuarter(stream, quarter);
        else if (stream.silencePending)
            FillStreamSilence(stream, quarter);
    }
    // On exit the buffer is stopped and, if lost, restored, and the stream is marked ended so the
    // host can join the worker.
    stream.buffer->Stop();
    if (stream.buffer->IsLost())
        stream.buffer->Restore();
    stream.stopped.store(true);
    stream.threadEnded.store(true);
}

bool CSoundDerived::StartStreamEntry(SoundStream& stream, int entry)
{
    // Each start takes the master volume, replacing whatever a fade left.
    stream.buffer->SetVolume(masterVolume_.load());
    // An entry the pack does not have plays nothing.
    if (!engine::IsEntryReadable(pack_, entry))
        return true;
    const auto e = static_cast<std::size_t>(entry);
    stream.entry = entry;
    // The byte length, not the stored words, bounds the reads.
    stream.entrySize = pack_.byteLengths[e];
    stream.bytesRead = 0;
    stream.expected = kFirstMark;
    stream.endMark = -1;
    stream.stopped.store(false);
    stream.playOnStart.store(true);
    stream.silencePending = true;
    // Quarters 0 and 1 are refilled: the buffer must not play them meanwhile.
    stream.buffer->Stop();
    // Marks left over from the last entry would be taken for this one's.
    ResetQuarterMarks(stream.wake);

    // Quarters 0 and 1 hold the start of the entry before play begins at position 0.
    if (!FillStreamQuarter(stream, 0) || !FillNextQuarter(stream, 1))
        return false;
    // A fade-out or stop may have cleared playOnStart while the first quarters were read; the
    // buffer then stays stopped.
    if (stream.playOnStart.load()) {
        stream.buffer->SetPosition(0);
        if (!stream.buffer->Play(true))
            return false;
        WaitForStart(stream);
    }
    return FillNextQuarter(stream, 2);
}

// Quarters 1 and 2 of a start: data while there is some, else silence.
bool CSoundDerived::FillNextQuarter(SoundStream& stream, int quarter)
{
    if (stream.bytesRead < stream.entrySize)
        return FillStreamQuarter(stream, quarter);
    FillStreamSilence(stream, quarter);
    return true;
}

void CSoundDerived::WaitForStart(SoundStream& stream)
{
    // This is recorded before the wait, so a later Resume does not wait again.
    stream.startWaited.store(true);
    WaitForStreamStart(stream.wake);
}

bool CSoundDerived::ResumeStream(SoundStream& stream)
{
    // A resume plays on from wherever the buffer stopped, without refilling.
    stream.stopped.store(false);
    stream.playOnStart.store(true);
    if (!stream.buffer->Play(true))
        return false;
    if (!stream.startWaited.load())
        WaitForStart(stream);
    return true;
}

bool CSoundDerived::FillStreamQuarter(SoundStream& stream, int quarter)
{
    // For example, with 4096-byte quarters a 10000-byte entry reads 4096, 4096 and then 1808
    // bytes. That last read reaches the entry size, so its quarter's mark becomes endMark.
    const std::uint32_t size = std::min(quarterBytes_, stream.entrySize - stream.bytesRead);
    // The quarter that takes the last data: its end mark ends the sound.
    if (stream.bytesRead + size == stream.entrySize)
        stream.endMark = kFirstMark + quarter;
    // Every read is unscrambled at its own word position in the entry.
    const std::uint32_t firstWord = stream.bytesRead / 4;
    // The count rounds up to whole words: 1809 bytes read 453 words (1812 bytes), and the memset
    // below turns the 3 bytes past the data into silence.
    const std::uint32_t words = (size + 3) / 4;
    if (!engine::ReadEntryWords(pack_, stream.entry, firstWord, words, stream.scratch.data()))
        return false;
    std::memset(stream.scratch.data() + size, silence_, quarterBytes_ - size);
    // The whole quarter is written, so everything after the last data is silence.
    if (!stream.buffer->Write(static_cast<std::uint32_t>(quarter) * quarterBytes_, stream.scratch.data(),
                              quarterBytes_))
        return false;
    // Counted only after the write succeeds.
    stream.bytesRead += size;
    return true;
}

void CSoundDerived::FillStreamSilence(SoundStream& stream, int quarter)
{
    stream.silencePending = false;
    stream.buffer->FillRange(static_cast<std::uint32_t>(quarter) * quarterBytes_, quarterBytes_, silence_);
}

Zeph::CSound* CreateSound()
{
    // Returns null rather than throwing when memory runs out.
    return new (std::nothrow) CSoundDerived();
}

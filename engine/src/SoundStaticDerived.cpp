/*
 * Plays short sounds, each decoded whole from a WAV entry of a pack into kBuffersPerSound buffers,
 * so one sound can overlap itself. Init opens the shared device and makes empty records; Load with
 * create then fills a record, after which Play, the fades and Stop act on it. A buffer is marked
 * busy when it starts and is marked free only when its stop notification is taken from the
 * record's event group, so a stop clears busy later, not at once. A buffer that fails to play is
 * recovered, or else its sound is disabled until it is loaded again.
 */
#include "SoundStaticDerived.h"

#include <algorithm>
#include <new>

#include "PackIndex.h"
#include "SoundDevice.h"
#include "WavEntry.h"

using engine::BufferFade;
using engine::kFadeIn;
using engine::kFadeNone;
using engine::kFadeOut;
using engine::kSilentVolume;

CSoundStaticDerived::CSoundStaticDerived()
{
    // Every object counts as a user of the shared device from construction, matched by the release
    // in the destructor, even if Init never runs.
    ++engine::SoundUserCount();
}

CSoundStaticDerived::~CSoundStaticDerived()
{
    // Buffers are stopped and dropped before the device may close.
    for (auto& record : sounds_)
        ReleaseBuffers(*record);
    sounds_.clear();
    engine::ReleaseSharedSoundDevice();
}

Zeph::HResult CSoundStaticDerived::Init(int soundCount, int pack, unsigned fadeMs, bool software)
{
    const Zeph::HResult created = engine::CreateSharedSoundDevice();
    // Any negative result from the device is passed back unchanged.
    if (created < 0)
        return created;
    // This check comes after the device is opened, so a bad count still leaves the device open.
    if (soundCount < 0)
        return Zeph::kResultFail;
    pack_ = pack;
    fadeMs_ = fadeMs;
    fadeSteps_ = engine::FadeSteps(fadeMs);
    software_ = software;

    // A second Init drops every earlier record and its buffers.
    for (auto& record : sounds_)
        ReleaseBuffers(*record);
    sounds_.clear();
    try {
        sounds_.reserve(static_cast<std::size_t>(soundCount));
        for (int i = 0; i < soundCount; ++i)
            sounds_.push_back(std::make_unique<StaticSound>());
    } catch (const std::bad_alloc&) {
        // Out of memory leaves no records, so every index is then out of range.
        sounds_.clear();
        return Zeph::kResultFail;
    }
    if (software_)
        engine::StartSilentMixBuffer();
    initialised_ = true;
    return created;
}

// ---------------------------------------------------------------------------
CSoundStaticDerived::StaticSound* CSoundStaticDerived::Find(int sound)
{
    if (sound < 0 || static_cast<std::size_t>(sound) >= sounds_.size())
        return nullptr;
    return sounds_[static_cast<std::size_t>(sound)].get();
}

CSoundStaticDerived::StaticSound* CSoundStaticDerived::Playable(int sound)
{
    StaticSound* record = Find(sound);
    if (record == nullptr || !record->loaded || record->disabled)
        return nullptr;
    return record;
}

void CSoundStaticDerived::ReleaseBuffers(StaticSound& record)
{
    for (int b = 0; b < kBuffersPerSound; ++b) {
        if (record.buffers[b] != nullptr && record.busy[b])
            record.buffers[b]->Stop();
        record.buffers[b].reset();
        // Reset so that a stop signalled for the old buffer cannot free a buffer made later at the
        // same index.
        record.stopEvents.Reset(b);
        record.busy[b] = false;
        record.pausedBusy[b] = false;
        record.fades[b].mode = kFadeNone;
    }
    // disabled is left as it is here; MakeBuffers clears it.
    record.current = 0;
    record.loaded = false;
}

bool CSoundStaticDerived::MakeBuffers(StaticSound& record, const plat::PcmFormat& format, std::uint32_t bytes)
{
    // Loading a sound again replaces its buffers.
    ReleaseBuffers(record);
    record.disabled = false;
    // Only buffer 0 is made from the format; the others are duplicates of it, and Load writes data
    // into buffer 0 alone.
    record.buffers[0] = plat::SoundBuffer::Create(engine::SoundMixer(), format, bytes);
    for (int b = 0; b < kBuffersPerSound; ++b) {
        if (b > 0 && record.buffers[0] != nullptr)
            record.buffers[b] = record.buffers[0]->Duplicate();
        if (record.buffers[b] == nullptr ||
            !record.buffers[b]->SetNotifications({{plat::SoundBuffer::kStopOffset, &record.stopEvents, b}})) {
            ReleaseBuffers(record);
            return false;
        }
    }
    return true;
}

bool CSoundStaticDerived::Load(int sound, int entry, bool loop, bool create)
{
    StaticSound* record = Find(sound);
    if (record == nullptr)
        return false;
    // Without create (the refill after a lost buffer), the stored entry and loop flag are kept,
    // the buffers are reused and loaded is not touched.
    if (create) {
        record->entry = entry;
        record->looping = loop;
    }
    const engine::PackIndexRecord* pack = engine::FindPack(pack_);
    if (pack == nullptr || !engine::CheckEntryReadable(*pack, entry))
        return false;
    const auto e = static_cast<std::size_t>(entry);
    std::vector<unsigned char> data;
    try {
        // The entry is read in whole words, wordLengths × 4 bytes, and then parsed with its exact
        // byte length.
        data.resize(static_cast<std::size_t>(pack->wordLengths[e]) * 4);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!engine::ReadEntryWords(*pack, entry, 0, pack->wordLengths[e], data.data()))
        return false;
    const auto wav = engine::ReadWavEntry(data.data(), pack->byteLengths[e]);
    if (!wav) {
        engine::NoteUndecodableEntry(*pack, entry, "a WAV sound");
        return false;
    }

    // The buffers are sized to the WAV's data bytes, so a fresh load fits them.
    if (create && !MakeBuffers(*record, wav->format, wav->dataBytes))
        return false;
    plat::SoundBuffer* first = record->buffers[0].get();
    if (first == nullptr)
        return false;
    if (!first->Write(0, data.data() + wav->dataOffset, wav->dataBytes))
        return false; // more data than the buffer holds
    if (create)
        record->loaded = true;
    return true;
}

// ---------------------------------------------------------------------------
void CSoundStaticDerived::ReapStoppedBuffers(StaticSound& record)
{
    for (int i = 0; i < kBuffersPerSound; ++i) {
        // Timeout 0: a signalled stop is taken without waiting. At most kBuffersPerSound are taken
        // per call, and a negative result means none is left.
        const int stopped = record.stopEvents.WaitAny((1u << kBuffersPerSound) - 1, 0);
        if (stopped < 0)
            return;
        record.busy[stopped] = false;
    }
}

bool CSoundStaticDerived::StartBuffer(int sound, int buffer)
{
    StaticSound& record = *sounds_[static_cast<std::size_t>(sound)];
    // RecoverSound may restore the buffer and play it after all, but this call still answers
    // false.
    if (!record.buffers[buffer]->Play(record.looping)) {
        RecoverSound(sound, buffer, true);
        return false;
    }
    record.busy[buffer] = true;
    return true;
}

void CSoundStaticDerived::Play(int sound)
{
    StaticSound* record = Playable(sound);
    if (record == nullptr || volume_ == kSilentVolume)
        return;
    // Only one stopped buffer is reaped here, without waiting.
    const int stopped = record->stopEvents.WaitAny((1u << kBuffersPerSound) - 1, 0);
    if (stopped >= 0)
        record->busy[stopped] = false;

    const auto freeBuffer = std::find(record->busy.begin(), record->busy.end(), false);
    int buffer = static_cast<int>(freeBuffer - record->busy.begin());
    if (freeBuffer == record->busy.end()) {
        // When every buffer is busy, a one-shot sound is dropped, while a looping one is stopped
        // and restarted on buffer 0.
        if (!record->looping)
            return;
        Stop(sound);
        // The stop just signalled buffer 0's event; reaped later it would
        // mark the buffer free while it plays again.
        record->stopEvents.Reset(0);
        buffer = 0;
    }
    plat::SoundBuffer& chosen = *record->buffers[buffer];
    // Before any SetVolume the object's volume is no valid volume and this fails.
    if (!chosen.SetVolume(volume_) || !chosen.SetPosition(0))
        return;
    // current records the buffer last started, which FadeIn and PlayOnCurrentBuffer use.
    if (StartBuffer(sound, buffer))
        record->current = buffer;
}

void CSoundStaticDerived::PlayOnCurrentBuffer(int sound)
{
    StaticSound* record = Playable(sound);
    // Before any SetVolume the buffer plays as it stands; only level 0 keeps it quiet.
    if (record == nullptr || volume_ == kSilentVolume)
        return;
    // Plays from wherever the buffer's position stands, without rewinding it, and at the buffer's
    // own volume.
    StartBuffer(sound, record->current);
}

// Before any volume is set the fade rises to full level, as the stream's does.
void CSoundStaticDerived::FadeIn(int sound)
{
    StaticSound* record = Playable(sound);
    if (record == nullptr)
        return;
    // Reaped first so that busy matches the buffers that have already stopped.
    ReapStoppedBuffers(*record);
    plat::SoundBuffer& buffer = *record->buffers[record->current];
    BufferFade& fade = record->fades[record->current];
    const bool reversing = fade.mode == kFadeOut;
    // A reversed fade-out goes on from the fading buffer's own volume (not buffer 0's), so a sound
    // that plays on a later buffer turns round without a jump in level.
    const engine::FadeStart start = engine::ReverseOrStart(fade, kFadeOut, buffer.Volume(), kSilentVolume, fadeSteps_);
    // A fresh fade-in rises from silence at step 0 to the set volume. Reversing a fade-out that is
    // at step 3 of 8 resumes at step 5 from the buffer's present volume, and the buffer, still
    // playing, is not started again.
    engine::BeginFade(fade, start.volume, engine::SetOrFullVolume(volume_), start.step, fadeSteps_, kFadeIn);
    buffer.SetVolume(start.volume);
    if (!reversing)
        PlayOnCurrentBuffer(sound);
}

void CSoundStaticDerived::FadeOut(int sound)
{
    StaticSound* record = Playable(sound);
    if (record == nullptr)
        return;
    ReapStoppedBuffers(*record);
    // Each fresh fade-out starts from the object's volume (full before any SetVolume) and falls to
    // silence. Buffers that are not busy or are already fading out are left alone.
    const std::int32_t from = engine::SetOrFullVolume(volume_);
    for (int b = 0; b < kBuffersPerSound; ++b) {
        BufferFade& fade = record->fades[b];
        if (!record->busy[b] || fade.mode == kFadeOut)
            continue;
        plat::SoundBuffer& buffer = *record->buffers[b];
        // A reversed fade-in goes on from this buffer's own volume (not buffer 0's), so a buffer that
        // was still fading in turns round without a jump in level.
        const engine::FadeStart start = engine::ReverseOrStart(fade, kFadeIn, buffer.Volume(), from, fadeSteps_);
        engine::BeginFade(fade, start.volume, kSilentVolume, start.step, fadeSteps_, kFadeOut);
        buffer.SetVolume(start.volume);
    }
}

void CSoundStaticDerived::FadeOutAll()
{
    for (std::size_t s = 0; s < sounds_.size(); ++s) {
        // Only loaded records are faded; FadeOut itself also skips disabled ones.
        if (sounds_[s]->loaded)
            FadeOut(static_cast<int>(s));
    }
}

void CSoundStaticDerived::UpdateFades()
{
    for (auto& record : sounds_) {
        for (int b = 0; b < kBuffersPerSound; ++b) {
            BufferFade& fade = record->fades[b];
            if (fade.mode == kFadeNone || record->buffers[b] == nullptr)
                continue;
            // Every running fade advances, but the volume is written only to a busy buffer. A
            // finished fade-out stops the buffer, and busy clears when that stop is reaped.
            const engine::FadeTick tick = engine::StepFade(fade);
            if (record->busy[b])
                record->buffers[b]->SetVolume(tick.volume);
            if (tick.stopBuffer)
                record->buffers[b]->Stop();
        }
    }
}

void CSoundStaticDerived::Stop(int sound)
{
    StaticSound* record = Find(sound);
    if (record == nullptr || record->disabled)
        return;
    // Every fade is cancelled, even on idle buffers; the busy flags stay set until the stop events
    // are reaped.
    for (int b = 0; b < kBuffersPerSound; ++b) {
        if (record->busy[b] && record->buffers[b] != nullptr)
            record->buffers[b]->Stop();
        record->fades[b].mode = kFadeNone;
    }
}

// ---------------------------------------------------------------------------
bool CSoundStaticDerived::SetVolume(int level)
{
    if (!engine::IsValidLevel(level))
        return false;
    // Level 0 gives kSilentVolume, which Play and PlayOnCurrentBuffer treat as muted.
    const std::int32_t volume = engine::VolumeLevelTable[level];
    for (auto& record : sounds_) {
        if (record->disabled)
            continue;
        for (int b = 0; b < kBuffersPerSound; ++b) {
            BufferFade& fade = record->fades[b];
            // A buffer fading out keeps fading to silence; a fade-in is cancelled because the
            // buffer jumps straight to the new volume.
            if (record->buffers[b] == nullptr || fade.mode == kFadeOut)
                continue;
            // A failing buffer ends the call: volume_ stays as it was, while buffers already set
            // keep the new volume.
            if (!record->buffers[b]->SetVolume(volume))
                return false;
            if (fade.mode == kFadeIn)
                fade.mode = kFadeNone;
        }
    }
    volume_ = volume;
    return true;
}

bool CSoundStaticDerived::GetVolume(int sound, long* volume)
{
    // The volume is read from buffer 0 alone, whichever buffer is playing.
    StaticSound* record = Find(sound);
    if (record == nullptr || record->disabled || record->buffers[0] == nullptr || volume == nullptr)
        return false;
    *volume = record->buffers[0]->Volume();
    return true;
}

bool CSoundStaticDerived::IsAnyFading()
{
    for (auto& record : sounds_) {
        // Disabled records are checked too, though DisableSound clears their fades.
        for (const BufferFade& fade : record->fades) {
            if (fade.mode != kFadeNone)
                return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
void CSoundStaticDerived::RestoreBuffers()
{
    if (!initialised_)
        return;
    for (std::size_t s = 0; s < sounds_.size(); ++s) {
        StaticSound& record = *sounds_[s];
        // Only buffer 0 is checked for loss; the sound is refilled but not replayed.
        if (record.loaded && !record.disabled && record.buffers[0]->IsLost())
            RecoverSound(static_cast<int>(s), 0, false);
    }
}

void CSoundStaticDerived::PauseAll(bool resume)
{
    if (!initialised_)
        return;
    for (std::size_t s = 0; s < sounds_.size(); ++s) {
        StaticSound& record = *sounds_[s];
        if (!record.loaded || record.disabled)
            continue;
        ReapStoppedBuffers(record);
        // The loop ends early if a restart failed and disabled the sound.
        for (int b = 0; b < kBuffersPerSound && !record.disabled; ++b) {
            if (!resume) {
                // pausedBusy remembers which buffers were playing, so resuming restarts only
                // those.
                record.pausedBusy[b] = record.busy[b];
                if (record.busy[b])
                    record.buffers[b]->Stop();
            } else if (record.pausedBusy[b]) {
                StartBuffer(static_cast<int>(s), b);
            }
        }
    }
}

void CSoundStaticDerived::RecoverSound(int sound, int buffer, bool replay)
{
    StaticSound& record = *sounds_[static_cast<std::size_t>(sound)];
    // The only failure the mixer reports is a lost buffer: restore and refill it.
    if (!record.buffers[0]->IsLost()) {
        DisableSound(record);
        return;
    }
    // Only buffer 0 is restored; Load without create then writes the entry's data into it again.
    record.buffers[0]->Restore();
    if (!Load(sound, record.entry, record.looping, false)) {
        DisableSound(record);
        return;
    }
    if (!replay)
        return;
    // The buffer that failed is the one replayed, and it becomes current.
    if (!record.buffers[buffer]->Play(record.looping)) {
        DisableSound(record);
        return;
    }
    record.busy[buffer] = true;
    record.current = buffer;
}

void CSoundStaticDerived::DisableSound(StaticSound& record)
{
    for (int b = 0; b < kBuffersPerSound; ++b) {
        if (record.busy[b])
            record.buffers[b]->Stop();
        record.busy[b] = false;
        record.fades[b].mode = kFadeNone;
    }
    // disabled stays set until Load with create makes new buffers; until then Playable, Stop,
    // SetVolume, GetVolume, RestoreBuffers and PauseAll skip the sound.
    record.disabled = true;
}

void CSoundStaticDerived::Release()
{
    // The object deletes itself; the caller's pointer must not be used afterwards.
    delete this;
}

plat::SoundBuffer* CSoundStaticDerived::BufferOf(int sound, int buffer)
{
    StaticSound* record = Find(sound);
    if (record == nullptr || buffer < 0 || buffer >= kBuffersPerSound)
        return nullptr;
    return record->buffers[buffer].get();
}

bool CSoundStaticDerived::IsBusy(int sound, int buffer)
{
    StaticSound* record = Find(sound);
    return record != nullptr && buffer >= 0 && buffer < kBuffersPerSound && record->busy[buffer];
}

Zeph::CSoundStatic* CreateSoundStatic()
{
    // nothrow: this gives null when allocation fails, instead of throwing.
    return new (std::nothrow) CSoundStaticDerived();
}

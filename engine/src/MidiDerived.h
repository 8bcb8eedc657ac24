// Background music from Standard MIDI Files: a fixed number of songs, each
// read by a loader thread of its own, at most one played at a time by the
// player thread; the caller's thread signals the player and steps the fades
// once a frame.
//
// Hand-over between the threads: the command for the player and its idle
// state live under one mutex with a condition variable; the flags the
// sequencer polls between wait slices (playing, volume, volume changed) are
// atomics. The caller's thread touches a song's events only while the player
// is idle or busy with another song, and after joining the song's loader.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <mutex>
#include <thread>
#include <vector>

#include "MidiOutput.h"
#include "MidiSequencer.h"
#include "MidiSong.h"
#include "TuneFile.h"
#include "Zeph.h"

class CMidiDerived final : public Zeph::CMidi {
public:
    using OutputFactory = std::function<std::unique_ptr<midi::MidiOutput>()>;
    // How a loader reads an opened tune (midi::ReadTuneBytes); tests give a slow one.
    using TuneReader = std::function<bool(std::FILE* file, const std::string& name, const std::atomic<bool>& cancelled,
                                          std::vector<std::uint8_t>& bytes)>;

    // The output is opened by Init: the system's synthesizer unless a factory is given.
    CMidiDerived();
    explicit CMidiDerived(OutputFactory openOutput, TuneReader readTune = midi::ReadTuneBytes);
    ~CMidiDerived();
    CMidiDerived(const CMidiDerived&) = delete;
    CMidiDerived& operator=(const CMidiDerived&) = delete;

    bool Init(int songCount, bool raiseTimerResolution) override;
    void UpdateFade() override;
    bool Load(int song, const Zeph::BgmTuneDef* tune) override;
    void Play(int song) override;
    void Stop(int song) override;
    void Resume(int song) override;
    void SetVolume(int level) override;
    void Fade(int song, int fromLevel, int toLevel, unsigned ms, bool keepAsSetLevel) override;
    void ResumeWithFade(int song, int toLevel, unsigned ms, bool keepAsSetLevel) override;
    void Pause(bool resume) override;
    bool IsFading() override;
    void FadeOut(unsigned ms) override;
    bool IsPlaying(int song) override;
    void Release() override;

    // For tests and the host's diagnostics.
    midi::MidiOutput* Output() { return output_.get(); }
    double Volume() const { return signals_.volume.load(); }
    int Level() const { return level_; }
    bool SongFailed(int song) const;
    // Waits until the player has stopped and has nothing to do.
    bool WaitForPlayerIdle();

    static constexpr std::size_t kPathBufferSize = 128;
    static constexpr int kMaxSongs = 256;
    // The longest the caller's thread waits for the player or a loader.
    static constexpr std::uint32_t kWaitLimitMs = 5000;

private:
    enum class Command { None, Play, Resume, Quit };

    // The sequencer's view of the shared flags.
    struct PlayerSignals final : midi::SequencerLink {
        std::atomic<bool> playing{false};      // MidiPlaying
        std::atomic<double> volume{1.0};       // MidiVolume
        std::atomic<bool> volumeChanged{true}; // MidiVolumeChanged

        bool KeepPlaying() override { return playing.load(std::memory_order_acquire); }
        double Volume() override { return volume.load(std::memory_order_acquire); }
        bool TakeVolumeChange() override { return volumeChanged.exchange(false, std::memory_order_acq_rel); }
        void MarkVolumeChanged() override { volumeChanged.store(true, std::memory_order_release); }
    };

    struct SongSlot {
        midi::MidiSong song;
        std::thread loader;
        bool loading = false;                // under mutex_: the loader has not ended yet
        std::atomic<bool> cancelLoad{false}; // the loader stops between two blocks
    };

    enum class FadeMode { None, Fading, FadingToStop };

    bool ValidSong(int song) const;
    // Waits for the song's loader to end, at most kWaitLimitMs (on game time
    // in headless runs); false when it is still reading.
    bool AwaitLoader(int song);
    bool WaitForLoaderEnd(SongSlot& slot);
    // Hands the opened tune to a loader thread; false when none can be started.
    bool StartLoader(SongSlot& slot, plat::UniqueFile file, const std::string& name);
    // The loader thread's body: reads and parses the tune into the song's
    // events, or marks the song failed.
    void MidiLoaderThread(SongSlot* slot, plat::UniqueFile file, std::string name);
    void ResumeSong(int song, bool keepVolume);
    void StartSong(int song, Command command, bool keepVolume);
    void SetLevelVolume(int level);
    void SetAmplitude(double amplitude);
    // Clears playing and any command not yet taken; the sequencer stops within one slice.
    void RequestStop();
    bool StopPlayerAndWait();
    bool EnsurePlayerThread();
    void Post(Command command, int song);
    // The player thread's body: plays the song each command names until told to quit.
    void MidiPlayerThread();

    OutputFactory openOutput_;
    TuneReader readTune_;
    std::unique_ptr<midi::MidiOutput> output_; // MidiOutHandle
    std::vector<std::unique_ptr<SongSlot>> songs_;
    PlayerSignals signals_;

    // Shared with the player thread, under mutex_.
    std::mutex mutex_;
    std::condition_variable changed_;
    Command pending_ = Command::None; // MidiControlEvents: quit, play, resume
    int pendingSong_ = 0;
    bool idle_ = true;        // MidiIdleEvent
    bool playerEnded_ = true; // MidiPlayerEnded
    std::thread player_;

    // The caller's thread only.
    int currentSong_ = 0; // MidiCurrentSong
    int level_ = 10;      // MidiLevel
    FadeMode fadeMode_ = FadeMode::None;
    FadeMode savedFadeMode_ = FadeMode::None;
    double fadeStart_ = 0.0;
    double fadeTarget_ = 0.0;
    double fadeDelta_ = 0.0;
    unsigned fadeStep_ = 0;
    unsigned fadeSteps_ = 0;
    bool wasPlaying_ = false;
};

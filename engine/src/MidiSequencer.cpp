/*
 * Plays one song's event list on a MIDI output in real time. PlayMidiSequence picks where to
 * begin, then for each event waits its delta in slices, polling the SequencerLink for a stop and
 * for a volume change to resend, and sends the event; the end of the list wraps to the loop start.
 * All play state lives in the song's PlayState, so a later resume goes on from the place StopAt
 * kept. Time spent sending is counted as lag and paid back from later waits.
 */
#include "MidiSequencer.h"

#include <algorithm>
#include <limits>

#include "MidiResetMessages.h"
#include "platform/Clock.h"

namespace midi {
namespace {

constexpr double kDefaultTempoMs = 500.0;
constexpr std::uint8_t kSustainController = 64;
constexpr std::uint8_t kAllSoundOffController = 120;

} // namespace

Sequencer::Sequencer(MidiSong& song, MidiOutput& output, SequencerLink& link)
    : song_(song), list_(song.events), state_(song.play), output_(output), link_(link)
{
}

void Sequencer::PlayMidiSequence(bool fromResume)
{
    // Tempo restarts at 500 ms per quarter note on each start and resume; a chase or the song's
    // own tempo events set it again.
    state_.tempoMs = kDefaultTempoMs;
    state_.lag = 0;
    // hasLooped survives a resume so ChaseToEvent knows whether to replay the whole song first.
    if (!fromResume)
        state_.hasLooped = false;
    if (list_.sendResets) {
        SendLong(GmSystemOn().data(), static_cast<std::uint32_t>(GmSystemOn().size()));
        SendLong(GsReset().data(), static_cast<std::uint32_t>(GsReset().size()));
    }
    // The channel volumes go out once at the start whatever happened before,
    // so a volume set while the player was idle is never lost.
    link_.MarkVolumeChanged();

    const MidiEvent* event = nullptr;
    bool skipNextWait = false;
    if (fromResume && state_.keptPlace != nullptr) {
        event = ChaseToEvent(state_.keptPlace);
        if (event == nullptr)
            event = list_.first;
        else if (event->delta != 0)
            skipNextWait = true; // the rest of the interrupted wait is still in the song
    } else if (list_.firstNote != nullptr) {
        event = SkipToFirstNote(skipNextWait);
    } else {
        event = list_.first;
    }
    // Sends every channel volume unless a chase has just sent them and taken the flag.
    SendChannelVolumes(false, false);

    bool wrapped = false;
    std::uint64_t passMs = 0;
    for (;;) {
        if (event == nullptr) {
            // A pass that took no time, or a song with no events at all (its
            // file failed to load), waits silently until it is stopped.
            if ((wrapped && passMs == 0) || list_.loopStart == nullptr) {
                Park();
                return StopAt(list_.loopStart);
            }
            wrapped = true;
            passMs = 0;
            event = list_.loopStart;
            // Without a loop point each pass skips the lead-in again and begins at the first note.
            if (list_.noLoopPoint)
                event = SkipToFirstNote(skipNextWait);
            else
                state_.hasLooped = true;
        }
        if (event->delta != 0) {
            if (skipNextWait)
                skipNextWait = false;
            else
                state_.wait = TicksToMs(event->delta);
            passMs += state_.wait;
            // Sending time is paid back from this wait: lag 5 and wait 20 leave wait 15 and lag 0;
            // lag 30 and wait 20 leave wait 0 and lag 10.
            const std::uint32_t paid = std::min(state_.lag, state_.wait);
            state_.lag -= paid;
            state_.wait -= paid;
            // The event whose wait was cut short is kept, so a resume plays it after the rest of
            // that wait.
            if (!WaitSlices())
                return StopAt(event);
        }
        if (!link_.KeepPlaying())
            return StopAt(event);
        SendChannelVolumes(true, false);
        SendEvent(*event);
        event = event->next;
    }
}

std::uint32_t Sequencer::TicksToMs(std::uint32_t ticks) const
{
    // Each wait is cut to whole milliseconds by itself; the fractions left over
    // are not carried to the next event.
    const double exact = ticks * state_.tempoMs / list_.division;
    return static_cast<std::uint32_t>(std::min(exact, static_cast<double>(std::numeric_limits<std::uint32_t>::max())));
}

bool Sequencer::WaitSlices()
{
    while (state_.wait != 0) {
        // A 40 ms wait runs as slices of 16, 16 and 8, with a stop check and a volume send after
        // each.
        const std::uint32_t slice = std::min(state_.wait, kWaitSliceMs);
        plat::SleepMsWhile(slice, [this] { return link_.KeepPlaying(); });
        state_.wait -= slice;
        if (!link_.KeepPlaying())
            return false;
        SendChannelVolumes(false, true);
    }
    return true;
}

void Sequencer::Park()
{
    while (link_.KeepPlaying()) {
        plat::SleepMsWhile(kWaitSliceMs, [this] { return link_.KeepPlaying(); });
        SendChannelVolumes(false, false);
    }
}

void Sequencer::StopAt(const MidiEvent* due)
{
    // A note-off for every note on every channel, 2048 messages in all.
    for (std::uint8_t channel = 0; channel < kChannelCount; ++channel)
        for (std::uint8_t note = 0; note < kNoteCount; ++note)
            output_.ShortMessage(PackShortMessage(0x80 | channel, note, 0));
    // Notes held by the sustain pedal or still ringing out stop too.
    for (std::uint8_t channel = 0; channel < kChannelCount; ++channel) {
        output_.ShortMessage(PackShortMessage(0xB0 | channel, kSustainController, 0));
        output_.ShortMessage(PackShortMessage(0xB0 | channel, kAllSoundOffController, 0));
    }
    state_.keptPlace = due;
}

const MidiEvent* Sequencer::SkipToFirstNote(bool& skipNextWait)
{
    const MidiEvent* event = ChaseToEvent(list_.firstNote);
    if (event == nullptr)
        return list_.first;
    // The lead-in is not waited for: wait is zeroed and, with skipNextWait set, that zero stands
    // in for the first note's delta.
    state_.wait = 0;
    if (event->delta != 0)
        skipNextWait = true;
    return event;
}

const MidiEvent* Sequencer::ChaseToEvent(const MidiEvent* target)
{
    for (auto& channel : state_.notes)
        channel.fill(0);
    // With fullChase after a loop, pass 0 replays the whole song and pass 1 runs from the loop
    // start to the target, so state set late in the song carries into the loop; otherwise one pass
    // runs from the first event.
    int pass = (song_.tune.fullChase && state_.hasLooped) ? 0 : 1;
    const MidiEvent* event = list_.first;
    for (;;) {
        if (event == nullptr) {
            if (pass == 1)
                return nullptr;
            pass = 1;
            event = list_.loopStart;
            continue;
        }
        if (pass == 1 && event == target)
            break;
        ChaseEvent(*event);
        event = event->next;
    }
    SendChannelVolumes(false, false);
    // Notes held at the target are struck again at their recorded velocity.
    for (std::uint8_t channel = 0; channel < kChannelCount; ++channel)
        for (std::uint8_t note = 0; note < kNoteCount; ++note)
            if (state_.notes[channel][note] != 0)
                output_.ShortMessage(PackShortMessage(0x90 | channel, note, state_.notes[channel][note]));
    return target;
}

void Sequencer::ChaseEvent(const MidiEvent& event)
{
    const std::uint8_t kind = event.status & 0xF0;
    const std::uint8_t channel = event.status & 0x0F;
    if (event.IsMeta()) {
        if (event.data1 == kMetaTempo)
            SetTempo(event);
    } else if (event.IsSysEx()) {
        // A SysEx marked to skip is not sent; the engine's own reset pair stands in for it.
        if (event.data1 == 0)
            SendLong(event.data, event.length);
    } else if (kind == 0x80) {
        state_.notes[channel][event.data1 & 0x7F] = 0;
    } else if (kind == 0x90) {
        // A note-on of velocity 0 clears the note as a note-off does.
        state_.notes[channel][event.data1 & 0x7F] = event.data2;
    } else {
        SendChannelMessage(event);
    }
}

void Sequencer::SendEvent(const MidiEvent& event)
{
    if (event.IsSysEx()) {
        if (event.data1 == 0) {
            const std::uint32_t before = plat::NowMs();
            SendLong(event.data, event.length);
            state_.lag += plat::NowMs() - before;
        }
    } else if (event.IsMeta()) {
        if (event.data1 == kMetaTempo)
            SetTempo(event);
    } else {
        SendChannelMessage(event);
    }
}

void Sequencer::SendChannelMessage(const MidiEvent& event)
{
    if (event.IsController(kLoopController))
        return; // a loop mark, not a message
    if (event.IsController(kVolumeController))
        SendScaledVolume(event);
    else
        output_.ShortMessage(PackShortMessage(event.status, event.data1, event.data2));
}

void Sequencer::SetTempo(const MidiEvent& event)
{
    if (event.data == nullptr || event.length < 3)
        return;
    // Three bytes of microseconds per quarter note: 0x07A120, which is 500000 µs, gives 500 ms.
    state_.tempoMs = (event.data[0] * 65536 + event.data[1] * 256 + event.data[2]) / 1000.0;
}

std::uint8_t Sequencer::ScaledVolume(std::uint8_t channelVolume)
{
    // Example: channel volume 100, link volume 0.5 and volumeScale 1.0 give 50; results are
    // clamped to 0..127 and truncated.
    const double scaled = channelVolume * link_.Volume() * song_.tune.volumeScale;
    return static_cast<std::uint8_t>(std::clamp(scaled, 0.0, 127.0));
}

void Sequencer::SendScaledVolume(const MidiEvent& event)
{
    const std::uint8_t channel = event.status & 0x0F;
    // The unscaled value is kept so a later volume change rescales from the file's value.
    state_.channelVolumes[channel] = event.data2;
    output_.ShortMessage(PackShortMessage(event.status, kVolumeController, ScaledVolume(event.data2)));
}

void Sequencer::SendChannelVolumes(bool addToLag, bool takeFromWait)
{
    // With no wait left the change stays pending, not taken, so the send before the next event
    // handles it and charges its time to lag instead.
    if (takeFromWait && state_.wait == 0)
        return;
    if (!link_.TakeVolumeChange())
        return;
    const std::uint32_t before = plat::NowMs();
    for (std::uint8_t channel = 0; channel < kChannelCount; ++channel)
        output_.ShortMessage(
            PackShortMessage(0xB0 | channel, kVolumeController, ScaledVolume(state_.channelVolumes[channel])));
    const std::uint32_t spent = plat::NowMs() - before;
    if (addToLag)
        state_.lag += spent;
    if (takeFromWait)
        state_.wait -= std::min(state_.wait, spent);
}

void Sequencer::SendLong(const std::uint8_t* bytes, std::uint32_t length)
{
    if (bytes == nullptr || length == 0)
        return;
    // A message the output refuses is skipped.
    (void)output_.LongMessage(std::span<const std::uint8_t>(bytes, length));
}

} // namespace midi

/*
 * Turns the bytes of a Standard MIDI File into one linked list of events held by an EventList.
 * ReadMidiFile checks the header and has a TrackParser read each "MTrk" chunk into a chain of its
 * own. It then keeps a lone track as parsed, or has MergeTracks interleave all chains by absolute
 * tick while applying the tune's start, loop and end markers. Every node and kept byte block lives
 * in the EventList, so the pointers between them stay valid as long as the list does. Any
 * malformed part refuses the whole file.
 */
#include "MidiFileReader.h"

#include "MidiByteCursor.h"
#include "MidiResetMessages.h"

namespace midi {
namespace {

// Marks the meta types whose data may have any length, for which ReadMeta skips the length check.
constexpr std::uint32_t kAnyLength = 0xFFFFFFFF;

// The data length each accepted meta type must have; false for a type that is not accepted.
bool RequiredMetaLength(std::uint8_t type, std::uint32_t& length)
{
    if ((type >= 0x01 && type <= 0x09) || type == 0x7F)
        length = kAnyLength;
    else if (type == 0x00 || type == 0x59)
        length = 2;
    else if (type == 0x20 || type == 0x21)
        length = 1;
    else if (type == kMetaEndOfTrack)
        length = 0;
    else if (type == kMetaTempo)
        length = 3;
    else if (type == 0x54)
        length = 5;
    else if (type == 0x58)
        length = 4;
    else
        return false;
    return true;
}

// A reset in the file: with replace-resets the engine sends its own pair and
// skips this one; otherwise the file's resets go out as they come.
void MarkResetSysEx(const TuneSettings& tune, EventList& list, MidiEvent& event)
{
    if (tune.replaceResets) {
        list.sendResets = true;
        event.data1 = 1;
    } else {
        // A file without any reset keeps the EventList's default of true, so the engine's own pair
        // still goes out.
        list.sendResets = false;
    }
}

class TrackParser {
public:
    TrackParser(std::span<const std::uint8_t> track, const TuneSettings& tune, EventList& list)
        : cursor_(track), tune_(tune), list_(list)
    {
    }

    // The track's first event, or null when the track is refused.
    MidiEvent* Parse()
    {
        // Nodes come from the list's deque, whose elements never move as more are added, so the
        // next pointers stay valid.
        MidiEvent* head = list_.NewEvent();
        MidiEvent* event = head;
        for (;;) {
            if (!ReadEvent(*event))
                return nullptr;
            if (event->IsEndOfTrack())
                return head;
            MidiEvent* next = list_.NewEvent();
            event->next = next;
            // The event after a controller 111 becomes the loop start; a later one overrides an
            // earlier one.
            if (event->IsController(kLoopController)) {
                list_.loopStart = next;
                list_.noLoopPoint = false;
            }
            previous_ = event;
            event = next;
        }
    }

private:
    bool ReadEvent(MidiEvent& event)
    {
        std::uint8_t status = 0;
        if (!cursor_.ReadVarLen(event.delta) || !cursor_.ReadByte(status))
            return false;
        if ((status & 0x80) == 0) {
            // Running status: the last channel status of this track carries on.
            if (runningStatus_ == 0)
                return false;
            status = runningStatus_;
            // StepBack gives back the byte just read, which is the first data byte, for
            // ReadChannelMessage to read again.
            cursor_.StepBack();
        }
        event.status = status;
        if (status == 0xF0)
            return ReadSysEx(event);
        if (status == 0xFF)
            return ReadMeta(event);
        // SysEx and meta events leave the running status as it was; any other system status is
        // refused.
        if (status > 0xF0)
            return false;
        runningStatus_ = status;
        return ReadChannelMessage(event);
    }

    bool ReadChannelMessage(MidiEvent& event)
    {
        const std::uint8_t kind = event.status & 0xF0;
        if (!cursor_.ReadByte(event.data1))
            return false;
        // Program change and channel pressure carry one data byte; every other channel message
        // carries two.
        if (kind == 0xC0 || kind == 0xD0)
            return true;
        if (!cursor_.ReadByte(event.data2))
            return false;
        // Mono mode on (controller 126) right after omni off (124) on channel 2
        // carries one byte more in the tunes this reader was made for.
        if (event.status == 0xB1 && event.data1 == 0x7E && event.data2 == 0 && previous_ != nullptr &&
            previous_->status == 0xB1 && previous_->data1 == 0x7C && previous_->data2 == 0) {
            if (!cursor_.ReadByte(event.extra))
                return false;
        }
        if (event.IsNoteOn() && list_.firstNote == nullptr)
            list_.firstNote = &event;
        return true;
    }

    bool ReadSysEx(MidiEvent& event)
    {
        std::uint32_t length = 0;
        std::span<const std::uint8_t> body;
        if (!cursor_.ReadVarLen(length) || !cursor_.Take(length, body))
            return false;
        std::vector<std::uint8_t> message;
        message.reserve(body.size() + 1);
        // Stored with its 0xF0 so the sequencer sends one whole message; a 5-byte body gives
        // length 6.
        message.push_back(0xF0);
        message.insert(message.end(), body.begin(), body.end());
        event.length = static_cast<std::uint32_t>(message.size());
        if (IsResetSysEx(message))
            MarkResetSysEx(tune_, list_, event);
        event.data = list_.Keep(std::move(message));
        return true;
    }

    bool ReadMeta(MidiEvent& event)
    {
        std::uint32_t required = 0;
        std::span<const std::uint8_t> body;
        if (!cursor_.ReadByte(event.data1) || !RequiredMetaLength(event.data1, required) ||
            !cursor_.ReadVarLen(event.length))
            return false;
        // A meta event whose length breaks its type's rule refuses the file: a tempo event of
        // length 4 fails here.
        if (required != kAnyLength && event.length != required)
            return false;
        if (!cursor_.Take(event.length, body))
            return false;
        // Only tempo data is kept; other meta bodies are stepped over and their data pointer stays
        // null.
        if (event.data1 == kMetaTempo)
            event.data = list_.Keep(std::vector<std::uint8_t>(body.begin(), body.end()));
        return true;
    }

    ByteCursor cursor_;
    const TuneSettings& tune_;
    EventList& list_;
    const MidiEvent* previous_ = nullptr;
    std::uint8_t runningStatus_ = 0;
};

// One "MTrk" chunk, read only within its stated length.
MidiEvent* ParseMidiFile(ByteCursor& file, const TuneSettings& tune, EventList& list)
{
    std::uint32_t length = 0;
    std::span<const std::uint8_t> body;
    // The parser sees only this chunk's span, so a track running past its stated length fails
    // instead of reading into the next chunk.
    if (!file.ReadTag("MTrk") || !file.ReadBigEndian32(length) || length == 0 || !file.Take(length, body))
        return nullptr;
    return TrackParser(body, tune, list).Parse();
}

bool ReadHeader(ByteCursor& file, EventList& list)
{
    std::uint32_t length = 0;
    // A division of 0 is refused because TicksToMs divides by it.
    return file.ReadTag("MThd") && file.ReadBigEndian32(length) && length == 6 && file.ReadBigEndian16(list.format) &&
           file.ReadBigEndian16(list.trackCount) && file.ReadBigEndian16(list.division) && list.trackCount != 0 &&
           list.division != 0;
}

} // namespace

bool ReadMidiFile(std::span<const std::uint8_t> bytes, const TuneSettings& tune, EventList& list)
{
    list = EventList{};
    // An end marker of 0 would cut every event away.
    if (tune.endMarker == 0)
        return false;
    ByteCursor file(bytes);
    if (!ReadHeader(file, list))
        return false;
    std::vector<MidiEvent*> tracks;
    for (int i = 0; i < list.trackCount; ++i) {
        MidiEvent* track = ParseMidiFile(file, tune, list);
        if (track == nullptr)
            return false;
        tracks.push_back(track);
    }
    // Markers count merged events, so a lone track also goes through MergeTracks when any marker
    // is set.
    const bool anyMarker = tune.HasStartMarker() || tune.HasLoopMarker() || tune.HasEndMarker();
    list.first = (tracks.size() > 1 || anyMarker) ? MergeTracks(tracks, tune, list) : tracks.front();
    if (list.first == nullptr)
        return false;
    // Without a loop controller or a loop marker the whole song repeats from its first event.
    if (list.loopStart == nullptr)
        list.loopStart = list.first;
    return true;
}

MidiEvent* MergeTracks(const std::vector<MidiEvent*>& tracks, const TuneSettings& tune, EventList& list)
{
    // The landmarks set by the track parser follow per-track order; they are found again in merged
    // order.
    list.loopStart = nullptr;
    list.firstNote = nullptr;
    list.noLoopPoint = true;
    std::vector<MidiEvent*> current = tracks;
    std::vector<std::uint32_t> trackTime(tracks.size(), 0);
    std::uint32_t lastTime = 0;
    MidiEvent* head = nullptr;
    MidiEvent* tail = nullptr;
    for (std::int64_t index = 0;; ++index) {
        // The end marker is an exclusive count: endMarker 100 keeps events 0 to 99.
        if (tune.HasEndMarker() && index == tune.endMarker)
            break;
        int chosen = -1;
        std::uint32_t chosenTime = 0;
        for (std::size_t t = 0; t < current.size(); ++t) {
            if (current[t] == nullptr || current[t]->IsEndOfTrack())
                continue;
            const std::uint32_t due = trackTime[t] + current[t]->delta;
            // Strict less-than: on equal due times the lower-numbered track goes first.
            // End-of-track events are never chosen, so they drop out of the merged list.
            if (chosen < 0 || due < chosenTime) {
                chosen = static_cast<int>(t);
                chosenTime = due;
            }
        }
        if (chosen < 0)
            break;
        MidiEvent* event = current[chosen];
        current[chosen] = event->next;

        // tail is the event merged just before, so the one after a controller 111 becomes the loop
        // start, a later one overriding it.
        if (tail != nullptr && tail->IsController(kLoopController) && !tune.HasLoopMarker()) {
            list.loopStart = event;
            list.noLoopPoint = false;
        }
        if (tune.HasLoopMarker() && list.loopStart == nullptr && index == tune.loopMarker) {
            list.loopStart = event;
            list.noLoopPoint = false;
        }
        if (list.firstNote == nullptr) {
            if (tune.HasStartMarker() ? index == tune.startMarker : event->IsNoteOn())
                list.firstNote = event;
        }
        // Deltas become absolute per track, then relative to the last merged event. Example: track
        // 0 at ticks 0 and 96 and track 1 at tick 48 merge as deltas 0, 48, 48.
        trackTime[chosen] += event->delta;
        event->delta = trackTime[chosen] - lastTime;
        lastTime = trackTime[chosen];

        if (tail == nullptr)
            head = event;
        else
            tail->next = event;
        tail = event;
    }
    // Cuts the link from the last event taken to whatever followed it in its own track.
    if (tail != nullptr)
        tail->next = nullptr;
    return head;
}

} // namespace midi

/*
 * Turns a score into the bytes of a format 1 MIDI file, reads timing and notes back from such
 * bytes, and holds the fingerprint and file helpers for them. On the way out, events are gathered
 * with absolute ticks, sorted, turned into deltas and wrapped in chunks, with a tempo track in
 * front of the parts. On the way in, both readers go through ReadTempoTrack first, since it alone
 * yields the tick length and the place where the note tracks begin. Writer and reader share
 * KEEP_MARKER, which marks the tick where the kept span starts.
 */
#include "MidiFile.h"

#include "Random.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace Beatclash::Content {
namespace {

// MIDI variable-length number: groups of seven bits, highest first, with the top bit set on every
// byte but the last. The groups are collected lowest first and then pushed in reverse. 480 is 3 *
// 128 + 96, so it becomes 83 60 in hex.
void PutVariable(std::string& out, std::uint32_t value) {
    // 32 bits in groups of seven need at most five bytes.
    char bytes[5];
    int count = 0;
    bytes[count++] = static_cast<char>(value & 0x7F);
    while (value >>= 7) bytes[count++] = static_cast<char>((value & 0x7F) | 0x80);
    while (count) out.push_back(bytes[--count]);
}

// Writes only the lowest bytes of the value; whatever lies above the given width is dropped.
void PutBigEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// One track event at an absolute tick; TrackBytes turns ticks into the deltas that MIDI stores.
struct Event {
    std::int64_t tick;
    int order;  // at the same tick: set-up first, then note-offs, then note-ons
    std::string bytes;
};

// The length field counts the body alone, not the eight bytes of id and length; both readers add
// those 8 back. The id must have four characters.
std::string Chunk(const char* id, const std::string& body) {
    std::string out(id, 4);
    PutBigEndian(out, static_cast<std::uint32_t>(body.size()), 4);
    return out + body;
}

// Takes the events in any order, as a copy it can sort. With the bytes as the last key, events of
// equal tick and order come out in byte order rather than in the order they were pushed, so the
// output does not depend on how the caller built the list.
std::string TrackBytes(std::vector<Event> events, std::int64_t endTick) {
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return std::tie(a.tick, a.order, a.bytes) < std::tie(b.tick, b.order, b.bytes);
    });
    std::string body;
    std::int64_t now = 0;
    for (const auto& event : events) {
        PutVariable(body, static_cast<std::uint32_t>(event.tick - now));
        body += event.bytes;
        now = event.tick;
    }
    // Silence after the last event is kept by delaying the end mark until endTick, so tracks of
    // differing content end together.
    PutVariable(body, static_cast<std::uint32_t>(std::max<std::int64_t>(0, endTick - now)));
    // The explicit length 3 is needed because the last byte is zero, where a plain C string would
    // stop.
    body += std::string("\xFF\x2F\x00", 3);
    return Chunk("MTrk", body);
}

std::string Meta(int type, const std::string& data) {
    std::string bytes{'\xFF', static_cast<char>(type)};
    PutVariable(bytes, static_cast<std::uint32_t>(data.size()));
    return bytes + data;
}

// Data bytes are cut to seven bits, since a set top bit would mark a status byte.
std::string Message(int status, int a, int b) {
    return {static_cast<char>(status), static_cast<char>(a & 0x7F), static_cast<char>(b & 0x7F)};
}

}  // namespace

std::string WriteMidi(const Score& score, const std::vector<Part>& parts) {
    std::string file;
    std::string header;
    PutBigEndian(header, 1, 2);  // format 1
    // One more than the parts, for the tempo track written ahead of them.
    PutBigEndian(header, static_cast<std::uint32_t>(parts.size() + 1), 2);
    PutBigEndian(header, TICKS_PER_BEAT, 2);
    file += Chunk("MThd", header);

    std::vector<Event> tempo;
    tempo.push_back({0, 0, Meta(0x03, score.name)});
    std::string microseconds;
    // Tempo is stored as microseconds per beat in three bytes: at 150 bpm that is 400000, or 06 1A
    // 80 in hex.
    PutBigEndian(microseconds, static_cast<std::uint32_t>(60000000 / score.bpm), 3);
    tempo.push_back({0, 0, Meta(0x51, microseconds)});
    // The denominator is stored as a power of two, so 2 means quarter notes; then come 24 MIDI
    // clocks per click and 8 thirty-second notes per quarter.
    tempo.push_back({0, 0, Meta(0x58, std::string{static_cast<char>(score.meter), 2, 24, 8})});
    if (score.keepFromTick > 0) tempo.push_back({score.keepFromTick, 0, Meta(0x06, KEEP_MARKER)});
    file += TrackBytes(tempo, score.endTick);

    for (const Part& part : parts) {
        std::vector<Event> events;
        const int channel = part.channel & 0x0F;
        events.push_back({0, 0, Meta(0x03, part.name)});
        events.push_back(
            {0, 0, std::string{static_cast<char>(0xC0 | channel), static_cast<char>(part.program & 0x7F)}});
        events.push_back({0, 0, Message(0xB0 | channel, 7, part.volume)});
        events.push_back({0, 0, Message(0xB0 | channel, 10, part.pan)});
        events.push_back({0, 0, Message(0xB0 | channel, 91, part.reverb)});
        // Each section's level; a loop's second cycle repeats the first one's.
        const std::size_t barSlots = score.bars.size() * (score.keepFromTick > 0 ? 2 : 1);
        // -1 differs from any real level, so the first bar sends its expression. After that only
        // changes are sent: a loop with bars at 90, 90, 100 gives events at slots 0, 2, 3 and 5,
        // the one at 3 restoring 90 for the second cycle.
        int expression = -1;
        for (std::size_t k = 0; k < barSlots; ++k) {
            const Bar& bar = score.bars[k % score.bars.size()];
            if (bar.expression == expression) continue;
            expression = bar.expression;
            events.push_back(
                {static_cast<std::int64_t>(k) * score.TicksPerBar(), 0, Message(0xB0 | channel, 11, expression)});
        }
        for (const NoteEvent& note : part.notes) {
            // A note may end exactly on endTick; its note-off then still comes before the end
            // mark.
            if (note.tick + note.duration > score.endTick) {
                throw std::logic_error("a note of " + part.name + " lasts past the end of the song");
            }
            events.push_back({note.tick, 2, Message(0x90 | channel, note.pitch, note.velocity)});
            // Order 1 puts this ahead of a note-on at the same tick, so a repeated pitch is
            // released before it is struck again rather than cut off at once.
            events.push_back({note.tick + note.duration, 1, Message(0x80 | channel, note.pitch, 0)});
        }
        file += TrackBytes(std::move(events), score.endTick);
    }
    return file;
}

namespace {

// What the readers need from the first track; one tempo holds for the whole file. keepTick stays 0
// when there is no marker.
struct TempoTrack {
    double secondsPerTick = 0;
    std::int64_t keepTick = 0, endTick = 0;
    std::size_t trackEnd = 0;  // where the next track starts
};

// Throws on a damaged header or first track instead of returning partial timing.
TempoTrack ReadTempoTrack(const std::string& bytes) {
    auto u32 = [&](std::size_t p) {
        if (p + 4 > bytes.size()) throw std::runtime_error("MIDI file cut short");
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes[p + i]);
        return value;
    };
    if (bytes.compare(0, 4, "MThd") != 0) throw std::runtime_error("not a MIDI file");
    const std::size_t headerEnd = 8 + u32(4);
    // The division is read from bytes 12 and 13, so the header must reach at least 14; a longer
    // one is skipped by its own length.
    if (headerEnd > bytes.size() || headerEnd < 14) throw std::runtime_error("MIDI file cut short");
    const int division = (static_cast<std::uint8_t>(bytes[12]) << 8) | static_cast<std::uint8_t>(bytes[13]);
    // A set top bit means SMPTE time, which has no ticks per beat.
    if (division <= 0 || division & 0x8000) throw std::runtime_error("MIDI file without ticks per beat");
    if (bytes.compare(headerEnd, 4, "MTrk") != 0) throw std::runtime_error("MIDI file without a track");
    const std::size_t end = std::min(bytes.size(), headerEnd + 8 + u32(headerEnd + 4));

    // The first track holds the tempo, the keep marker and the end: meta events only.
    std::size_t p = headerEnd + 8;
    std::int64_t tick = 0, keepTick = 0, endTick = -1;
    // The MIDI default of 120 bpm, used until a tempo event replaces it.
    double microsecondsPerBeat = 500000;
    auto variable = [&]() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            if (p >= end) throw std::runtime_error("MIDI file cut short");
            const auto byte = static_cast<std::uint8_t>(bytes[p++]);
            value = (value << 7) | (byte & 0x7F);
            if (!(byte & 0x80)) return value;
        }
        throw std::runtime_error("bad MIDI length");
    };
    while (p < end && endTick < 0) {
        tick += variable();
        if (p + 2 > end || static_cast<std::uint8_t>(bytes[p]) != 0xFF)
            throw std::runtime_error("tempo track holds more than meta events");
        const int type = static_cast<std::uint8_t>(bytes[p + 1]);
        p += 2;
        const std::uint32_t length = variable();
        if (p + length > end) throw std::runtime_error("MIDI file cut short");
        const std::string data = bytes.substr(p, length);
        p += length;
        if (type == 0x51 && length == 3) {
            microsecondsPerBeat = (static_cast<std::uint8_t>(data[0]) << 16) |
                                  (static_cast<std::uint8_t>(data[1]) << 8) | static_cast<std::uint8_t>(data[2]);
        } else if (type == 0x06 && data == KEEP_MARKER) {
            keepTick = tick;
        } else if (type == 0x2F) {
            endTick = tick;
        }
    }
    if (endTick < 0) throw std::runtime_error("MIDI track without an end");
    // Returns the end of the chunk by its stated length, not the reading position, so bytes after
    // the end mark are passed over.
    return {microsecondsPerBeat / 1e6 / division, keepTick, endTick, end};
}

}  // namespace

MidiSpan ReadMidiSpan(const std::string& bytes) {
    const TempoTrack tempo = ReadTempoTrack(bytes);
    return {static_cast<double>(tempo.keepTick) * tempo.secondsPerTick,
            static_cast<double>(tempo.endTick) * tempo.secondsPerTick};
}

// Collects the notes of all tracks after the first into one list ordered by start time. Each event
// must carry its own status byte, as TrackBytes writes them; a data byte in that place throws.
std::vector<MidiNote> ReadMidiNotes(const std::string& bytes) {
    const TempoTrack tempo = ReadTempoTrack(bytes);
    auto u32 = [&](std::size_t p) {
        if (p + 4 > bytes.size()) throw std::runtime_error("MIDI file cut short");
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes[p + i]);
        return value;
    };
    const double secondsPerTick = tempo.secondsPerTick;
    std::vector<MidiNote> notes;
    std::size_t p = tempo.trackEnd;
    while (p + 8 <= bytes.size() && bytes.compare(p, 4, "MTrk") == 0) {
        const std::size_t end = std::min(bytes.size(), p + 8 + u32(p + 4));
        std::size_t q = p + 8;
        std::int64_t tick = 0;
        // Holds indexes rather than pointers because notes may reallocate as it grows. Channel 2
        // with pitch 60 gives the key 572.
        std::vector<std::pair<int, std::size_t>> sounding;  // (channel << 8 | pitch, note index)
        auto variable = [&]() {
            std::uint32_t value = 0;
            for (int i = 0; i < 4; ++i) {
                if (q >= end) throw std::runtime_error("MIDI file cut short");
                const auto byte = static_cast<std::uint8_t>(bytes[q++]);
                value = (value << 7) | (byte & 0x7F);
                if (!(byte & 0x80)) return value;
            }
            throw std::runtime_error("bad MIDI length");
        };
        while (q < end) {
            tick += variable();
            if (q >= end) throw std::runtime_error("MIDI file cut short");
            const int status = static_cast<std::uint8_t>(bytes[q++]);
            if (status == 0xFF) {
                if (q >= end) throw std::runtime_error("MIDI file cut short");
                const int type = static_cast<std::uint8_t>(bytes[q++]);
                // variable() moves q past the length bytes first, then the length itself is added
                // to skip the data.
                q += variable();
                if (type == 0x2F) break;
                continue;
            }
            const int kind = status & 0xF0, channel = status & 0x0F;
            // Program change and channel pressure carry one data byte; the other channel messages
            // carry two.
            const std::size_t size = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
            if (q + size > end || status < 0x80) throw std::runtime_error("bad MIDI event");
            const int pitch = static_cast<std::uint8_t>(bytes[q]);
            const int velocity = size > 1 ? static_cast<std::uint8_t>(bytes[q + 1]) : 0;
            q += size;
            const double seconds = static_cast<double>(tick) * secondsPerTick;
            const int key = channel << 8 | pitch;
            if (kind == 0x90 && velocity > 0) {
                sounding.emplace_back(key, notes.size());
                // The end equals the start until a note-off is found, so a note never released
                // keeps zero length.
                notes.push_back({seconds, seconds, channel});
            } else if (kind == 0x80 || kind == 0x90) {
                auto on = std::find_if(sounding.begin(), sounding.end(), [&](const auto& s) { return s.first == key; });
                if (on != sounding.end()) {
                    notes[on->second].end = seconds;
                    sounding.erase(on);
                }
            }
        }
        p = end;
    }
    // Sorting has to wait until here, as the indexes in sounding refer to the unsorted order.
    std::sort(notes.begin(), notes.end(), [](const MidiNote& a, const MidiNote& b) { return a.start < b.start; });
    return notes;
}

// The hash of the instrumental is fed into that of the voices, so one value depends on both texts
// and on their order.
std::string RenderFingerprint(const std::string& instrumentalMidi, const std::string& voicesMidi) {
    const std::uint64_t hash = HashText(voicesMidi, HashText(instrumentalMidi));
    static const char* digits = "0123456789abcdef";
    std::string text(16, '0');
    // Highest four bits first: i = 0 shifts by 60, i = 15 by 0. Leading zeros stay, so the text
    // always has 16 digits.
    for (int i = 0; i < 16; ++i) text[i] = digits[(hash >> (60 - 4 * i)) & 0xF];
    return text;
}

// Binary mode keeps the bytes free of newline translation. An empty file gives an empty string,
// while one that cannot be opened throws.
std::string ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Leaves a file with equal contents untouched, so its modification time stays as it was.
void WriteFileIfChanged(const std::string& path, const std::string& bytes) {
    {
        std::ifstream existing(path, std::ios::binary);
        if (existing) {
            std::ostringstream old;
            old << existing.rdbuf();
            if (old.str() == bytes) return;
        }
    }
    auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, for which there is no directory to create.
    if (!parent.empty()) std::filesystem::create_directories(parent);
    // Written beside the target and renamed at the end, so a failed write throws while the old
    // file is still in place. The inner scope closes the stream, flushing it before the rename.
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + temporary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + temporary);
    }
    std::filesystem::rename(temporary, path);
}

}  // namespace Beatclash::Content

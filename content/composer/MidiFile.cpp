#include "MidiFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <tuple>

namespace Beatclash::Content {
namespace {

void PutVariable(std::string& out, std::uint32_t value) {
    char bytes[5];
    int count = 0;
    bytes[count++] = static_cast<char>(value & 0x7F);
    while (value >>= 7) bytes[count++] = static_cast<char>((value & 0x7F) | 0x80);
    while (count) out.push_back(bytes[--count]);
}

void PutBigEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

struct Event {
    std::int64_t tick;
    int order;  // at the same tick: set-up first, then note-offs, then note-ons
    std::string bytes;
};

std::string Chunk(const char* id, const std::string& body) {
    std::string out(id, 4);
    PutBigEndian(out, static_cast<std::uint32_t>(body.size()), 4);
    return out + body;
}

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
    PutVariable(body, static_cast<std::uint32_t>(std::max<std::int64_t>(0, endTick - now)));
    body += std::string("\xFF\x2F\x00", 3);
    return Chunk("MTrk", body);
}

std::string Meta(int type, const std::string& data) {
    std::string bytes{'\xFF', static_cast<char>(type)};
    PutVariable(bytes, static_cast<std::uint32_t>(data.size()));
    return bytes + data;
}

std::string Message(int status, int a, int b) {
    return {static_cast<char>(status), static_cast<char>(a & 0x7F), static_cast<char>(b & 0x7F)};
}

}  // namespace

std::string WriteMidi(const Score& score, const std::vector<Part>& parts) {
    std::string file;
    std::string header;
    PutBigEndian(header, 1, 2);  // format 1
    PutBigEndian(header, static_cast<std::uint32_t>(parts.size() + 1), 2);
    PutBigEndian(header, TICKS_PER_BEAT, 2);
    file += Chunk("MThd", header);

    std::vector<Event> tempo;
    tempo.push_back({0, 0, Meta(0x03, score.name)});
    std::string microseconds;
    PutBigEndian(microseconds, static_cast<std::uint32_t>(60000000 / score.bpm), 3);
    tempo.push_back({0, 0, Meta(0x51, microseconds)});
    tempo.push_back({0, 0, Meta(0x58, std::string{static_cast<char>(score.meter), 2, 24, 8})});
    file += TrackBytes(tempo, score.endTick);

    for (const Part& part : parts) {
        std::vector<Event> events;
        const int channel = part.channel & 0x0F;
        events.push_back({0, 0, Meta(0x03, part.name)});
        events.push_back({0, 0, std::string{static_cast<char>(0xC0 | channel), static_cast<char>(part.program & 0x7F)}});
        events.push_back({0, 0, Message(0xB0 | channel, 7, part.volume)});
        events.push_back({0, 0, Message(0xB0 | channel, 10, part.pan)});
        events.push_back({0, 0, Message(0xB0 | channel, 91, part.reverb)});
        for (const NoteEvent& note : part.notes) {
            if (note.tick + note.duration > score.endTick) {
                throw std::logic_error("a note of " + part.name + " lasts past the end of the song");
            }
            events.push_back({note.tick, 2, Message(0x90 | channel, note.pitch, note.velocity)});
            events.push_back({note.tick + note.duration, 1, Message(0x80 | channel, note.pitch, 0)});
        }
        file += TrackBytes(std::move(events), score.endTick);
    }
    return file;
}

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
    if (!parent.empty()) std::filesystem::create_directories(parent);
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

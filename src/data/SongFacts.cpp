#include "data/SongFacts.h"

#include "chart/KRTSong.h"
#include "data/DataSong.h"
#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace Beatclash::Data {
namespace {

// Two notes this close are struck together (a chord).
constexpr double CHORD_MS = 20.0;
// The same lane again this soon is a jack: the hardest repeat for one finger.
constexpr double JACK_MS = 220.0;
// The peak rate is the most notes in a window this long.
constexpr double PEAK_WINDOW_MS = 4000.0;

}  // namespace

std::vector<ChartNote> ReadChartNotes(const std::string& chartText, int* bpm) {
    std::vector<ChartNote> notes;
    try {
        const KRTSong chart(chartText);
        if (bpm) *bpm = static_cast<int>(chart.Bpm());
        for (const auto& section : chart.Sections) {
            for (const auto& note : section->Notes) {
                // Lanes 0-3 belong to the side the section names, higher lanes to the other one.
                const int type = static_cast<int>(note->Type);
                const bool firstLanes = type <= 3;
                notes.push_back({note->Time.ToDouble(), type % 4, std::max(0.0, note->Length.ToDouble()),
                                 firstLanes == section->MustHitSection()});
            }
        }
    } catch (const std::exception&) {
        return {};
    }
    std::stable_sort(notes.begin(), notes.end(),
                     [](const ChartNote& a, const ChartNote& b) { return a.timeMs < b.timeMs; });
    return notes;
}

int RateChartLevel(const std::vector<ChartNote>& notes) {
    std::vector<const ChartNote*> mine;
    for (const ChartNote& note : notes) {
        if (note.player) mine.push_back(&note);
    }
    if (mine.empty()) return 0;
    // Rates are over the time the player actually plays, so long rests do not hide a hard part.
    const double span = std::max(1000.0, mine.back()->timeMs - mine.front()->timeMs + 1000.0);
    const double average = static_cast<double>(mine.size()) * 1000.0 / span;
    std::size_t peakCount = 0;
    for (std::size_t first = 0, last = 0; first < mine.size(); ++first) {
        while (last < mine.size() && mine[last]->timeMs < mine[first]->timeMs + PEAK_WINDOW_MS) ++last;
        peakCount = std::max(peakCount, last - first);
    }
    const double peak = static_cast<double>(peakCount) * 1000.0 / PEAK_WINDOW_MS;

    int chords = 0, jacks = 0, holds = 0;
    std::array<double, 4> lastInLane{-1e9, -1e9, -1e9, -1e9};
    for (std::size_t i = 0; i < mine.size(); ++i) {
        const ChartNote& note = *mine[i];
        if (i > 0 && note.timeMs - mine[i - 1]->timeMs < CHORD_MS) ++chords;
        const int lane = std::clamp(note.lane, 0, 3);
        if (note.timeMs - lastInLane[lane] < JACK_MS) ++jacks;
        lastInLane[lane] = note.timeMs;
        if (note.holdMs > 0.0) ++holds;
    }
    const double count = static_cast<double>(mine.size());
    // Notes a second carry most of the weight; chords and jacks make the same rate harder,
    // holds (one press kept down) a little.
    const double rate = 0.6 * average + 0.4 * peak;
    const double patterns = 1.0 + 0.8 * chords / count + 0.8 * jacks / count + 0.15 * holds / count;
    const double score = rate * patterns;
    // A relaxed chart plays about one note a second, a frantic one about seven.
    const int level = static_cast<int>(std::lround(1.0 + (score - 0.8) * 1.5));
    return std::clamp(level, 1, 10);
}

double FindChorusStart(const std::vector<ChartNote>& notes, double lengthSeconds, double windowSeconds) {
    const double windowMs = windowSeconds * 1000.0;
    double bestStart = 0.0;
    std::size_t bestCount = 0;
    for (std::size_t first = 0, last = 0; first < notes.size(); ++first) {
        while (last < notes.size() && notes[last].timeMs < notes[first].timeMs + windowMs) ++last;
        if (last - first > bestCount) {
            bestCount = last - first;
            bestStart = notes[first].timeMs / 1000.0;
        }
    }
    if (lengthSeconds > 0.0) bestStart = std::min(bestStart, std::max(0.0, lengthSeconds - windowSeconds));
    return std::max(0.0, bestStart);
}

std::string FormatSongLength(double seconds) {
    if (!(seconds > 0.0)) return "-:--";
    const long whole = static_cast<long>(std::floor(seconds));
    char text[24];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

namespace {

std::optional<std::vector<SongFacts>>& Table() {
    static std::optional<std::vector<SongFacts>> table;
    return table;
}

SongFacts Work(int idSong) {
    SongFacts facts;
    const std::string audio = DataSong::GetSongByID(idSong);
    if (!audio.empty()) {
        if (const auto clip = Platform::Resources::LoadAudioClip(audio)) facts.lengthSeconds = clip->Length();
    }
    std::vector<ChartNote> chorusChart;
    const TypePlay types[] = {TypePlay::Easy, TypePlay::Normal, TypePlay::Hard};
    for (TypePlay type : types) {
        const auto text = DataSong::GetJsonFile(idSong, type);
        if (!text) continue;
        int bpm = 0;
        std::vector<ChartNote> notes = ReadChartNotes(*text, &bpm);
        facts.level[static_cast<std::size_t>(type)] = RateChartLevel(notes);
        // The tempo and the chorus come from the normal chart, else the first one there is.
        if (type == TypePlay::Normal || facts.bpm == 0) {
            facts.bpm = bpm;
            chorusChart = std::move(notes);
        }
    }
    facts.chorusStartSeconds = FindChorusStart(chorusChart, facts.lengthSeconds, SongFactsTable::PREVIEW_SECONDS);
    return facts;
}

}  // namespace

const SongFacts& SongFactsTable::Of(int idSong) {
    static const SongFacts none;
    auto& table = Table();
    if (!table) {
        table.emplace();
        const int count = DataSong::Count();
        for (int id = 0; id < count; ++id) table->push_back(Work(id));
    }
    if (idSong < 0 || idSong >= static_cast<int>(table->size())) return none;
    return (*table)[static_cast<std::size_t>(idSong)];
}

const SongFacts& SongFactsTable::Of(const std::string& nameSong) {
    static const SongFacts none;
    const auto& list = DataSong::GetListSongConfig();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].nameSong == nameSong) return Of(static_cast<int>(i));
    }
    return none;
}

void SongFactsTable::Unload() { Table().reset(); }

}  // namespace Beatclash::Data

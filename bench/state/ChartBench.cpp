// Reading and writing a chart of 10,000 notes.
#include "base/Log.h"
#include "chart/KRTSong.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// 625 sections of 16 notes: fractional times, all eight lanes, a hold every fifth note.
std::string TenThousandNoteChart() {
    std::string text = R"({"song":{"player2":"rival","player1":"hero","speed":2.4,"needsVoices":true,)"
                       R"("song":"bench","bpm":150,"sections":625,"notes":[)";
    int note = 0;
    for (int section = 0; section < 625; ++section) {
        // JSON allows no trailing comma, so the separator is written before every section except
        // the first; the notes below do the same.
        if (section > 0) text += ',';
        text += R"({"mustHitSection":)";
        text += section % 2 == 0 ? "true" : "false";
        text += R"(,"typeOfSection":0,"lengthInSteps":16,"sectionNotes":[)";
        for (int i = 0; i < 16; ++i, ++note) {
            if (i > 0) text += ',';
            // Each entry is time, lane and hold length: note 13 becomes [1300.3,5,0] and note 15
            // becomes [1500.5,7,300.5].
            text += '[' + std::to_string(note * 100) + '.' + std::to_string(note % 10) + ',' +
                    std::to_string(note % 8) + ',' + (note % 5 == 0 ? "300.5" : "0") + ']';
        }
        text += "]}";
    }
    // Closes the inner song object, then repeats tempo and section count at the top level with an
    // empty list, so the notes stand in the inner object only.
    text += R"(]},"bpm":150,"sections":625,"notes":[]})";
    return text;
}

void BM_ParseChart10kNotes(benchmark::State& state) {
    // Keeps messages below a warning out of the timed loop.
    Beatclash::Platform::SetLogLevel(Beatclash::Platform::LogLevel::Warning);
    const std::string text = TenThousandNoteChart();
    std::size_t notes = 0;
    for (auto _ : state) {
        Beatclash::KRTSong song(text);
        // Reset on every pass, so the check after the loop sees one parse's count and a parser
        // that drops notes reports an error instead of a good time.
        notes = 0;
        for (const auto& section : song.Sections) notes += section->Notes.size();
        benchmark::DoNotOptimize(notes);
    }
    if (notes != 10000) state.SkipWithError("the chart did not hold 10,000 notes");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseChart10kNotes)->Unit(benchmark::kMillisecond);

void BM_WriteChart10kNotes(benchmark::State& state) {
    Beatclash::Platform::SetLogLevel(Beatclash::Platform::LogLevel::Warning);
    // Parsed once, outside the loop, so only the writing is timed.
    Beatclash::KRTSong song(TenThousandNoteChart());
    for (auto _ : state) benchmark::DoNotOptimize(song.CompileSong());
}
BENCHMARK(BM_WriteChart10kNotes)->Unit(benchmark::kMillisecond);

}  // namespace

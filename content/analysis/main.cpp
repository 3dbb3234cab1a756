// beatclash-measure: figures of rendered songs and themes, one JSON line each.
//
//   beatclash-measure song SONG.song INST.ogg VOICES.ogg
//   beatclash-measure loop THEME.song THEME.ogg
//   beatclash-measure charts SONG.song...   (the figures of each song's three charts)
//   beatclash-measure distances DIR...      (how alike each two songs' mixes and Voices stems
//                                            sound; each DIR holds a song's Inst.ogg and Voices.ogg)
#include "AudioMeasures.h"
#include "ChartBuilder.h"
#include "ChartMeasures.h"
#include "Composer.h"
#include "Mastering.h"
#include "ScoreMeasures.h"
#include "engine/audio/AudioClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <numeric>

namespace {

using namespace Beatclash::Content;

// Reads the whole file into memory and lets the audio clip decode it. A failed decode becomes an
// exception that names the path, which main prints before it exits with 1.
Stereo Decode(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto clip = Beatclash::Platform::AudioClip::Decode(bytes, path);
    if (!clip) throw std::runtime_error("cannot decode " + path);
    // A frame is one sample per channel, hence the factor of two. The samples are copied out
    // because the clip goes away with this function.
    return Stereo(clip->Samples(), clip->Samples() + clip->Frames() * 2);
}

// Rounds to the nearest multiple of `unit`: 1.2345 with 0.01 becomes 123 units, so 1.23. The
// product is still binary, so a printed figure can show a tail such as 0.30000000000000004.
double Round(double value, double unit) { return std::round(value / unit) * unit; }
// Amplitude to decibels: 0.5 gives about -6.02. Zero gets the same -200 floor as the RMS measures,
// since minus infinity has no form in JSON.
double Db(double value) { return value > 0 ? 20 * std::log10(value) : -200; }

// Composes the score again from the description and takes bar and note times from it. The two
// audio files must therefore be renders of that same description, or the windows and arrows
// measured here do not line up with the sound.
nlohmann::ordered_json MeasureSong(const std::string& description, const std::string& inst, const std::string& voices) {
    const SongDescription song = LoadSongDescription(description);
    const Score score = Compose(song);
    const Stereo instrumental = Decode(inst), sung = Decode(voices);
    const Stereo mix = MixOf(instrumental, sung);
    const auto a = MeasureLevel(instrumental), v = MeasureLevel(sung), m = MeasureLevel(mix);

    // The densest check of timing uses the Hard chart; its player times stay in ms, while the
    // onsets are in seconds, as ShareNearOnsets expects them.
    const auto notes = SelectChartNotes(score, Difficulty::Hard);
    std::vector<double> player;
    for (const ChartNote& note : notes) {
        if (note.singer == Singer::Player) player.push_back(note.time);
    }
    // Onsets come from the voices alone here, so a drum hit cannot stand in for a sung note. The
    // last figure of this function repeats the test against the mix.
    const std::vector<double> onsets = DetectOnsets(sung);
    const AnswerEcho echo = MeasureAnswerEcho(score);
    const double seconds = static_cast<double>(m.frames) / MEASURE_RATE;

    nlohmann::ordered_json out;
    out["name"] = song.name;
    out["seconds"] = Round(seconds, 0.01);
    out["composedSeconds"] = Round(score.LengthSeconds(), 0.01);
    out["playerArrowsNearOnset30ms"] = Round(ShareNearOnsets(player, onsets, 30), 0.001);
    out["playerArrowsNearOnset60ms"] = Round(ShareNearOnsets(player, onsets, 60), 0.001);
    out["fourBarSpanDb"] = Round(FourBarLoudnessSpanDb(mix, score), 0.1);
    std::string blocks, levels;
    // The letter is picked by the enum's numeric value, so this string has to follow the order of
    // Block and needs a letter for a new value.
    for (const Bar& bar : score.bars) blocks += "ivcbLo"[static_cast<int>(bar.block)];
    for (double level : FourBarLevelsDb(mix, score))
        levels += std::to_string(static_cast<int>(std::lround(level))) + " ";
    out["blocks"] = blocks;
    out["fourBarLevelsDb"] = levels;
    out["answerBarsSameRhythm"] = Round(static_cast<double>(echo.sameRhythm) / echo.answerBars, 0.001);
    out["answerBarsSameNotes"] = Round(static_cast<double>(echo.sameNotes) / echo.answerBars, 0.001);
    // The last element is the latest arrow of either side, given that the notes are in time order.
    out["tailAfterLastArrowS"] = Round(seconds - notes.back().time / 1000.0, 0.01);
    out["silentTailS"] = Round(SilentTailSeconds(mix, -60), 0.01);
    out["dcInst"] = Round(a.dc, 1e-5);
    out["dcVoices"] = Round(v.dc, 1e-5);
    // A difference of two levels in dB is a ratio: a mix at half the target RMS shows as -6.02.
    out["loudnessVsTargetDb"] = Round(Db(m.rms) - Db(TARGET_RMS), 0.01);
    // The stems are checked beside the mix because opposite signs can cancel in the sum, leaving a
    // stem with a higher peak than the mix.
    out["peakDbfs"] = Round(Db(std::max({a.peak, v.peak, m.peak})), 0.01);
    // The singers against each other and against the band, over the windows where each sings.
    const auto opponentWindows = SingerWindows(score, Singer::Opponent);
    const auto playerWindows = SingerWindows(score, Singer::Player);
    const double opponentDb = RmsOverWindowsDb(sung, opponentWindows);
    const double playerDb = RmsOverWindowsDb(sung, playerWindows);
    out["playerOverOpponentDb"] = Round(playerDb - opponentDb, 0.01);
    // The band is measured over the singer's own windows, so passages where the singer is silent
    // do not weigh in. A positive figure means the voice is the louder one.
    out["playerOverBandDb"] = Round(playerDb - RmsOverWindowsDb(instrumental, playerWindows), 0.01);
    out["opponentOverBandDb"] = Round(opponentDb - RmsOverWindowsDb(instrumental, opponentWindows), 0.01);
    out["monoLossInstDb"] = Round(MonoLossDb(instrumental), 0.01);
    out["monoLossVoicesDb"] = Round(MonoLossDb(sung), 0.01);
    out["hardPlayerArrowsNearMixOnset30ms"] = Round(ShareNearOnsets(player, DetectOnsets(mix), 30), 0.001);
    return out;
}

nlohmann::ordered_json MeasureLoop(const std::string& description, const std::string& theme) {
    const SongDescription song = LoadSongDescription(description);
    const Score score = Compose(song);
    const Stereo loop = Decode(theme);
    const auto level = MeasureLevel(loop);
    // The time of the tick one bar in is the length of a bar. A bar of 2000 ms is 96000 frames;
    // the value stays fractional so that later bar lines do not drift by rounding.
    const double barFrames = score.TickToMs(score.TicksPerBar()) * MEASURE_RATE / 1000.0;
    nlohmann::ordered_json out;
    out["name"] = song.name;
    out["seconds"] = Round(static_cast<double>(level.frames) / MEASURE_RATE, 0.001);
    // A loop cut exactly at its bar lines comes out as a whole number here.
    out["bars"] = Round(static_cast<double>(level.frames) / barFrames, 0.001);
    out["seamJump100msDb"] = Round(SeamJumpDb(loop, 0.1), 0.01);
    out["seamJump500msDb"] = Round(SeamJumpDb(loop, 0.5), 0.01);
    // The same 0.1 s window as the first seam figure, so the jumps inside the loop give a scale to
    // judge the seam by: a seam no larger than these is no more noticeable in level than an
    // ordinary bar line.
    const auto lines = BarLineJumpsDb(loop, barFrames, 0.1);
    out["barLineJump100msDbMax"] = Round(*std::max_element(lines.begin(), lines.end()), 0.01);
    out["barLineJump100msDbMean"] = Round(std::accumulate(lines.begin(), lines.end(), 0.0) / lines.size(), 0.01);
    out["dc"] = Round(level.dc, 1e-5);
    out["loudnessVsTargetDb"] = Round(Db(level.rms) - Db(TARGET_RMS), 0.01);
    out["peakDbfs"] = Round(Db(level.peak), 0.01);
    return out;
}

nlohmann::ordered_json MeasureCharts(const std::string& description) {
    const SongDescription song = LoadSongDescription(description);
    const Score score = Compose(song);
    nlohmann::ordered_json out;
    out["name"] = song.name;
    out["bpm"] = song.bpm;
    // Zero marks that no difficulty has been measured yet, and the step is then reported as 0.
    // With 200 arrows followed by 300, the second step is 1.5, so the order of DIFFICULTIES
    // decides what is compared with what.
    int previous = 0;
    for (Difficulty difficulty : DIFFICULTIES) {
        const ChartFigures f = MeasureChart(score, SelectChartNotes(score, difficulty));
        nlohmann::ordered_json chart;
        chart["arrows"] = f.arrows;
        chart["stepOverEasier"] = previous ? Round(static_cast<double>(f.arrows) / previous, 0.01) : 0.0;
        chart["chordShare"] = Round(f.chordShare, 0.001);
        chart["playerArrowsPerSongS"] = Round(f.playerArrowsPerSecond, 0.01);
        chart["jacksUnder150ms"] = f.jacksUnder150Ms;
        chart["barsWithPlayerArrows"] = Round(f.barsWithPlayerArrows, 0.001);
        chart["breakdownArrowsPerBar"] = Round(f.breakdownArrowsPerBar, 0.01);
        chart["breakdownFewestInABar"] = f.breakdownFewestInABar;
        chart["contourShare"] = Round(f.contourShare, 0.001);
        chart["oneStepFullJumps"] = f.oneStepFullJumps;
        chart["repeatsInOneLane"] = f.repeatsInOneLane;
        chart["repeatedPitches"] = f.repeatedPitches;
        const TurnEndings endings = MeasureTurnEndings(score, SelectChartNotes(score, difficulty));
        chart["turnEndings"] = {{"hold", endings.hold},
                                {"chord", endings.chord},
                                {"run", endings.run},
                                {"rest", endings.rest},
                                {"other", endings.other}};
        // Indexed by the enum's numeric value, so the names must keep the order of Difficulty.
        static const char* names[] = {"easy", "normal", "hard"};
        out[names[static_cast<int>(difficulty)]] = chart;
        previous = f.arrows;
    }
    return out;
}

// One line per pair of songs, the closest Voices stems first.
void MeasureDistances(const std::vector<std::string>& dirs) {
    // Both lists run parallel to `dirs`. Only the profiles are kept, so the decoded audio of one
    // song is released before the next is read.
    std::vector<SoundProfile> mixes, voices;
    for (const std::string& dir : dirs) {
        const Stereo instrumental = Decode(dir + "/Inst.ogg"), sung = Decode(dir + "/Voices.ogg");
        mixes.push_back(MeasureSoundProfile(MixOf(instrumental, sung)));
        voices.push_back(MeasureSoundProfile(sung));
    }
    // Trailing slashes go first, or "songs/neon/" would give an empty name instead of "neon".
    // Without a slash, find_last_of returns npos, which wraps to 0 when one is added, and the
    // whole string is returned.
    auto name = [&](std::size_t i) {
        std::string dir = dirs[i];
        while (!dir.empty() && dir.back() == '/') dir.pop_back();
        return dir.substr(dir.find_last_of('/') + 1);
    };
    std::vector<nlohmann::ordered_json> lines;
    for (std::size_t i = 0; i < dirs.size(); ++i) {
        // Starting after i gives each pair once and no song against itself: four songs make six
        // lines.
        for (std::size_t j = i + 1; j < dirs.size(); ++j) {
            nlohmann::ordered_json line;
            line["a"] = name(i);
            line["b"] = name(j);
            line["voicesDistanceDb"] = Round(ProfileDistanceDb(voices[i], voices[j]), 0.01);
            line["mixDistanceDb"] = Round(ProfileDistanceDb(mixes[i], mixes[j]), 0.01);
            lines.push_back(line);
        }
    }
    // Sorts by the rounded figure, so pairs equal to 0.01 dB come in no particular order.
    std::sort(lines.begin(), lines.end(), [](const auto& x, const auto& y) {
        return x["voicesDistanceDb"].template get<double>() < y["voicesDistanceDb"].template get<double>();
    });
    for (const auto& line : lines) std::cout << line.dump() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    // Exit codes: 0 for success, 1 for an exception, 2 for an unknown command or a wrong number of
    // arguments, which match no branch and fall through to the usage text.
    try {
        if (command == "song" && argc == 5) {
            std::cout << MeasureSong(argv[2], argv[3], argv[4]).dump() << "\n";
            return 0;
        }
        if (command == "charts" && argc >= 3) {
            // Prints a song as soon as it is measured, so the lines before a failing one are
            // already out.
            for (int i = 2; i < argc; ++i) std::cout << MeasureCharts(argv[i]).dump() << "\n";
            return 0;
        }
        // At least two directories, since one alone has no pair.
        if (command == "distances" && argc >= 4) {
            MeasureDistances(std::vector<std::string>(argv + 2, argv + argc));
            return 0;
        }
        if (command == "loop" && argc == 4) {
            std::cout << MeasureLoop(argv[2], argv[3]).dump() << "\n";
            return 0;
        }
    } catch (const std::exception& error) {
        std::cerr << "beatclash-measure: " << error.what() << "\n";
        return 1;
    }
    std::cerr << "usage: beatclash-measure song SONG.song INST.ogg VOICES.ogg\n"
                 "       beatclash-measure loop THEME.song THEME.ogg\n"
                 "       beatclash-measure charts SONG.song...\n"
                 "       beatclash-measure distances DIR...\n";
    return 2;
}

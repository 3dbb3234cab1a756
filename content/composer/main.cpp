// beatclash-compose: writes a song's MIDI files, its three charts, or a summary of it.
//
//   beatclash-compose midi SONG INST.mid VOICES.mid
//   beatclash-compose charts SONG DIR
//   beatclash-compose summary SONG...
//   beatclash-compose score SONG          (the sung melody, bar by bar, for reading)
//   beatclash-compose fingerprint INST.mid VOICES.mid
//                                         (the hash of a song's MIDI bytes, which its renders carry)
//   beatclash-compose master INST.raw VOICES.raw VOICES.mid INST.wav VOICES.wav RATE
//                                         (cleans, levels and cuts a song's two rendered tracks)
//   beatclash-compose master-loop INST.raw VOICES.raw VOICES.mid OUT.wav RATE
//                                         (the same for a loop, written as one track)
#include "ChartBuilder.h"
#include "Composer.h"
#include "Mastering.h"
#include "MidiFile.h"
#include "SongDescription.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <iostream>

namespace {

using namespace Beatclash::Content;

// Returns 2 so that a wrongly formed command line can be told apart from a command that ran and
// failed, for which main returns 1.
int Usage() {
    std::cerr << "usage: beatclash-compose midi SONG INST.mid VOICES.mid\n"
                 "       beatclash-compose charts SONG DIR\n"
                 "       beatclash-compose summary SONG...\n"
                 "       beatclash-compose score SONG\n"
                 "       beatclash-compose fingerprint INST.mid VOICES.mid\n"
                 "       beatclash-compose master INST.raw VOICES.raw VOICES.mid INST.wav VOICES.wav RATE\n"
                 "       beatclash-compose master-loop INST.raw VOICES.raw VOICES.mid OUT.wav RATE\n";
    return 2;
}

// Gathers one song's figures in insertion order, which ordered_json keeps when dumped. The score
// must have at least one bar, because the lift is read from the final one.
nlohmann::ordered_json Summary(const SongDescription& song, const Score& score) {
    nlohmann::ordered_json out;
    out["name"] = song.name;
    out["bpm"] = song.bpm;
    out["key"] = song.key.Describe();
    out["style"] = song.style;
    out["bars"] = score.bars.size();
    // Scaling before and after the rounding keeps two decimals: 93.4567 becomes 9345.67, then
    // 9346, then 93.46.
    out["seconds"] = std::round(score.LengthSeconds() * 100) / 100;
    out["melodyNotes"] = score.melody.size();
    out["lastChorusLift"] = score.bars.back().lift;
    for (Difficulty difficulty : DIFFICULTIES) {
        auto notes = SelectChartNotes(score, difficulty);
        int holds = 0, player = 0;
        // With fewer than two notes no gap is measured, and this starting value is what closestMs
        // reports.
        double closest = 1e9;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            // Comparisons add as 0 or 1, so both counters come out of the same pass; a note with
            // any positive length counts as a hold.
            holds += notes[i].length > 0;
            player += notes[i].singer == Singer::Player;
            // Measures neighbours in list order regardless of singer, so a change from one singer
            // to the other counts too.
            if (i > 0) closest = std::min(closest, notes[i].time - notes[i - 1].time);
        }
        // Indexed by the enum's numeric value, so the order here has to follow that of Difficulty.
        static const char* names[] = {"easy", "normal", "hard"};
        out[names[static_cast<int>(difficulty)]] = {{"notes", notes.size()},
                                                    {"player", player},
                                                    {"holds", holds},
                                                    {"closestMs", std::round(closest * 10) / 10},
                                                    {"speed", ChartSpeed(song, difficulty)}};
    }
    return out;
}

// Names a MIDI pitch with middle C as C4: 70 gives 70 % 12 = 10, "Bb", and 70 / 12 - 1 = 4, so
// "Bb4". The spelling is fixed whatever the song's key, and the pitch must not be negative, as the
// remainder indexes the table.
std::string PitchName(int pitch) {
    static const char* names[] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
    return names[pitch % 12] + std::to_string(pitch / 12 - 1);
}

void PrintScore(const Score& score) {
    // Matches no bar index, so the first note opens a bar heading.
    int bar = -1;
    for (const MelodyNote& note : score.melody) {
        // A heading is printed only when the bar changes, so bars without sung notes do not
        // appear, and the singer shown is that of the bar's first note.
        if (note.bar != bar) {
            bar = note.bar;
            std::cout << "\nbar " << bar << " " << score.bars[bar].chord.numeral << " "
                      << (note.singer == Singer::Opponent ? "opponent" : "player") << ":";
        }
        // Position comes from the unswung grid, with beats counted from 1 and sixteenths from 0.
        // In a meter of 4, step 22 leaves 22 % 16 = 6, printed as "2.2".
        std::int64_t within = note.step % score.StepsPerBar();
        std::cout << " " << within / STEPS_PER_BEAT + 1 << "." << within % STEPS_PER_BEAT << "="
                  << PitchName(note.event.pitch) << "/" << note.lengthSteps;
    }
    std::cout << "\n";
}

}  // namespace

// Picks the command by name and argument count together, so a known name with the wrong count
// falls through to the usage text. Exceptions derived from std::exception end in exit code 1.
int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    try {
        if (command == "midi" && argc == 5) {
            SongDescription song = LoadSongDescription(argv[2]);
            Score score = Compose(song);
            WriteFileIfChanged(argv[3], WriteMidi(score, score.instrumental));
            WriteFileIfChanged(argv[4], WriteMidi(score, score.voices));
            return 0;
        }
        if (command == "charts" && argc == 4) {
            SongDescription song = LoadSongDescription(argv[2]);
            // The charts are composed afresh rather than read from the MIDI files, so they fit the
            // music only as long as Compose gives the same score for the same description.
            Score score = Compose(song);
            std::filesystem::path dir = argv[3];
            for (Difficulty difficulty : DIFFICULTIES) {
                WriteFileIfChanged((dir / ChartFileName(song.name, difficulty)).string(),
                                   WriteChartJson(score, song, difficulty));
            }
            return 0;
        }
        if (command == "fingerprint" && argc == 4) {
            std::cout << RenderFingerprint(ReadFileBytes(argv[2]), ReadFileBytes(argv[3])) << "\n";
            return 0;
        }
        if (command == "master" && argc == 8) {
            // std::stoi throws when RATE does not start with a number, which the handler below
            // reports like other failures.
            MasterSong(argv[2], argv[3], argv[4], argv[5], argv[6], std::stoi(argv[7]));
            return 0;
        }
        if (command == "master-loop" && argc == 7) {
            MasterLoop(argv[2], argv[3], argv[4], argv[5], std::stoi(argv[6]));
            return 0;
        }
        if (command == "score" && argc == 3) {
            PrintScore(Compose(LoadSongDescription(argv[2])));
            return 0;
        }
        // Takes one or more songs, each printed as a single line of JSON. A song that fails stops
        // the run, with the lines before it already printed.
        if (command == "summary") {
            for (int i = 2; i < argc; ++i) {
                SongDescription song = LoadSongDescription(argv[i]);
                std::cout << Summary(song, Compose(song)).dump() << "\n";
            }
            return 0;
        }
    } catch (const std::exception& error) {
        std::cerr << "beatclash-compose: " << error.what() << "\n";
        return 1;
    }
    return Usage();
}

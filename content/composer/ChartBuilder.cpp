/*
 * Turns the composed melody into a chart's arrows and writes them as JSON. SelectChartNotes goes
 * through the melody once, thinning it by the difficulty's rules and setting directions and hold
 * lengths; WriteChartJson then sorts the arrows into one section per bar. Each arrow keeps its
 * melody index, through which later notes look up the step and phrase marks of those already
 * chosen.
 */
#include "ChartBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Beatclash::Content {
namespace {

struct Rules {
    int maxLevel;
    int minSteps;   // least distance between two arrows, in steps of the unswung grid ...
    double minMs;   // ... and in milliseconds (both must hold)
    int holdSteps;  // notes written at least this many sixteenths long become holds
};

// Easy's distance of one beat is the stricter rule up to about 133 bpm, where a beat lasts 450 ms;
// in faster songs the time limit decides. Normal's two limits meet at 150 bpm, where half a beat
// lasts 200 ms.
Rules RulesFor(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy:
            return {0, STEPS_PER_BEAT, 450, 7};
        case Difficulty::Normal:
            return {1, STEPS_PER_BEAT / 2, 200, 6};
        default:
            return {2, 0, 0, 5};
    }
}

double Round3(double value) { return std::round(value * 1000.0) / 1000.0; }

int Mod(int value, int modulus) { return ((value % modulus) + modulus) % modulus; }

}  // namespace

std::vector<ChartNote> SelectChartNotes(const Score& score, Difficulty difficulty) {
    const Rules rules = RulesFor(difficulty);
    const double beatMs = score.MsPerBeat();
    const double stepMs = beatMs / STEPS_PER_BEAT;
    std::vector<ChartNote> chosen;
    for (std::size_t i = 0; i < score.melody.size(); ++i) {
        const MelodyNote& note = score.melody[i];
        if (note.level > rules.maxLevel) continue;
        ChartNote arrow;
        arrow.time = Round3(score.TickToMs(note.event.tick));
        // Equal scale degrees get equal arrows. Mod keeps negative degrees in 0 to 3, so -1 gives
        // 3.
        arrow.direction = Mod(note.degree, 4);
        arrow.singer = note.singer;
        arrow.bar = note.bar;
        arrow.melodyIndex = static_cast<int>(i);
        // Counted on the grid too, so swing, which draws some notes closer, thins no more.
        auto crowds = [&](const ChartNote& previous) {
            return note.step - score.melody[previous.melodyIndex].step < rules.minSteps ||
                   arrow.time - previous.time < rules.minMs;
        };
        // A phrase's last note, the one it comes to rest on, makes way for no other.
        while (note.phraseEnd && !chosen.empty() && crowds(chosen.back()) &&
               !score.melody[chosen.back().melodyIndex].phraseStart) {
            // Earlier arrows go until there is room, but the first note of a phrase is kept. If
            // that one still crowds, the check below drops the ending note instead.
            chosen.pop_back();
        }
        if (!chosen.empty()) {
            ChartNote& previous = chosen.back();
            if (crowds(previous)) continue;
            if (previous.length > 0 && arrow.time - (previous.time + previous.length) < GAP_AFTER_HOLD_MS) {
                // A hold that runs into this arrow, whoever sings it, is cut to end
                // GAP_AFTER_HOLD_MS before it. With less than a step left it becomes a tap.
                previous.length = Round3(arrow.time - GAP_AFTER_HOLD_MS - previous.time);
                if (previous.length < stepMs) previous.length = 0;
            }
        }
        // At 120 bpm a step is 125 ms, so a note lasting 6 even steps, 750 ms, is held for 625.
        if (note.lengthSteps >= rules.holdSteps) {
            // The hold lets go a sixteenth before the sung note ends.
            double length = Round3(score.TickToMs(note.event.tick + note.event.duration) - arrow.time - stepMs);
            bool repeatsHold = std::any_of(chosen.rbegin(), chosen.rend(), [&](const ChartNote& other) {
                return other.singer == arrow.singer && other.direction == arrow.direction && other.length > 0 &&
                       arrow.time - other.time <= HOLD_REPEAT_MS;
            });
            if (length >= stepMs && !repeatsHold) arrow.length = length;
        }
        chosen.push_back(arrow);
    }
    return chosen;
}

double ChartSpeed(const SongDescription& song, Difficulty difficulty) {
    int index = static_cast<int>(difficulty);
    if (song.speeds) return (*song.speeds)[index];
    // At 150 bpm and index 1 this is 1.1 + 60 / 220 + 0.3 = 1.673, rounded to the nearest
    // twentieth: 1.65. Speeds given in the description are used unrounded.
    double base = 1.1 + (song.bpm - 90) / 220.0;
    return std::round((base + 0.3 * index) * 20.0) / 20.0;
}

std::string ChartFileName(const std::string& name, Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy:
            return name + "-easy.json";
        case Difficulty::Normal:
            return name + ".json";
        default:
            return name + "-hard.json";
    }
}

std::string WriteChartJson(const Score& score, const SongDescription& song, Difficulty difficulty) {
    using Json = nlohmann::ordered_json;
    const auto notes = SelectChartNotes(score, difficulty);
    std::vector<Json> sections;
    for (const Bar& bar : score.bars) {
        Json section;
        section["mustHitSection"] = bar.singer == Singer::Player;
        section["typeOfSection"] = 0;
        section["lengthInSteps"] = score.StepsPerBar();
        section["sectionNotes"] = Json::array();
        section["bpm"] = score.bpm;
        section["changeBPM"] = false;
        sections.push_back(section);
    }
    for (const ChartNote& note : notes) {
        const Bar& bar = score.bars[note.bar];
        // Lanes 0 to 3 belong to the section's own singer and 4 to 7 to the other: an opponent's
        // note of direction 2 in a player's bar gets lane 6.
        bool playerLanes = (note.singer == Singer::Player) == (bar.singer == Singer::Player);
        int lane = note.direction + (playerLanes ? 0 : 4);
        sections[note.bar]["sectionNotes"].push_back(Json::array({note.time, lane, note.length}));
    }

    Json chart;
    chart["player2"] = song.opponent;
    chart["player1"] = "hero";
    chart["speed"] = ChartSpeed(song, difficulty);
    chart["needsVoices"] = true;
    chart["sectionLengths"] = Json::array();
    chart["song"] = song.name;
    chart["notes"] = Json::array();
    chart["bpm"] = score.bpm;
    chart["sections"] = sections.size();

    // Written by hand around the section list so that each section sits on its own line.
    std::string head = chart.dump();
    // The list must still be empty and the dump unindented for this text to be found. A quote
    // inside a name is escaped by dump, so only the key itself can match. The sections then take
    // the place of the empty list, between the two halves of the head.
    const std::string marker = "\"notes\":[]";
    auto at = head.find(marker);
    std::string text = "{\"song\":";
    text.append(head, 0, at);
    text += "\"notes\":[\n";
    for (std::size_t i = 0; i < sections.size(); ++i) {
        text += sections[i].dump();
        text += i + 1 < sections.size() ? ",\n" : "\n";
    }
    text += "]";
    text.append(head, at + marker.size());
    text += ",\"bpm\":" + std::to_string(score.bpm) + ",\"sections\":" + std::to_string(sections.size()) +
            ",\"notes\":[]}\n";
    return text;
}

}  // namespace Beatclash::Content

#include "ChartBuilder.h"

#include <nlohmann/json.hpp>

#include "Random.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Beatclash::Content {
namespace {

struct Rules {
    int maxLevel;
    int minSteps;   // least distance between two arrows, in steps of the unswung grid ...
    double minMs;   // ... and in milliseconds (both must hold)
    int holdSteps;  // notes written at least this many sixteenths long become holds
};

Rules RulesFor(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Easy:
            return {0, STEPS_PER_BEAT, 300, 7};
        case Difficulty::Normal:
            return {1, STEPS_PER_BEAT / 2, 100, 6};
        default:
            return {2, 0, 0, 5};
    }
}

// Each difficulty is a real step up from the one below: this many times its arrows, or as
// near as the tune allows.
constexpr double STEP_TARGET = 1.5;
constexpr double STEP_LOW = 1.45;
constexpr double STEP_HIGH = 1.95;
// Arrows under this far apart in one lane of one side are a jack, a quick repeat of one key.
constexpr double JACK_MS = 150.0;
// Chords, as a share of a chart's arrows.
constexpr double HARD_CHORDS = 0.05;
constexpr double NORMAL_CHORDS = 0.02;

double Round3(double value) { return std::round(value * 1000.0) / 1000.0; }

// How much a note carries the tune, lower first: a phrase's first and last notes, then
// downbeats, the other strong beats, the weak beats, the off-beat eighths and the sixteenths.
// The breakdown's few long notes all count as much as a phrase's ends, so that it keeps every
// one it can. The fraction spreads the thinning of one kind of note over the whole song.
double Importance(const Score& score, const MelodyNote& note) {
    const std::int64_t within = note.step % STEPS_PER_BEAT;
    const std::int64_t beat = (note.step % score.StepsPerBar()) / STEPS_PER_BEAT;
    double rank = 0;
    if (note.phraseStart || note.phraseEnd || score.bars[note.bar].block == Block::Breakdown)
        rank = 0;
    else if (within == 0 && beat == 0)
        rank = 1;
    else if (within == 0 && (note.lengthSteps >= STEPS_PER_BEAT || (score.meter == 4 && beat == 2)))
        rank = 2;
    else if (within == 0)
        rank = 3;
    else if (within == 2)
        rank = 4;
    else
        rank = 5;
    const std::uint64_t hash = HashText(std::to_string(note.step), 0x9e3779b97f4a7c15ull);
    return rank + static_cast<double>(hash % 1000) / 1000.0;
}

// The arrows of one difficulty: the sung notes no more important than `threshold` that keep
// the difficulty's distances, in time order, with the holds their long notes give.
std::vector<ChartNote> Pick(const Score& score, const Rules& rules, double threshold) {
    const double beatMs = score.MsPerBeat();
    const double stepMs = beatMs / STEPS_PER_BEAT;
    std::vector<ChartNote> chosen;
    for (std::size_t i = 0; i < score.melody.size(); ++i) {
        const MelodyNote& note = score.melody[i];
        if (note.level > rules.maxLevel || Importance(score, note) > threshold) continue;
        ChartNote arrow;
        arrow.time = Round3(score.TickToMs(note.event.tick));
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
            chosen.pop_back();
        }
        if (!chosen.empty()) {
            ChartNote& previous = chosen.back();
            if (crowds(previous)) continue;
            if (previous.length > 0 && arrow.time - (previous.time + previous.length) < GAP_AFTER_HOLD_MS) {
                previous.length = Round3(arrow.time - GAP_AFTER_HOLD_MS - previous.time);
                if (previous.length < stepMs) previous.length = 0;
            }
        }
        if (note.lengthSteps >= rules.holdSteps) {
            // The hold lets go a sixteenth before the sung note ends.
            arrow.length = Round3(score.TickToMs(note.event.tick + note.event.duration) - arrow.time - stepMs);
            if (arrow.length < stepMs) arrow.length = 0;
        }
        chosen.push_back(arrow);
    }
    return chosen;
}

// The largest threshold whose pick has at most `target` arrows (the pick grows with it).
double ThresholdFor(const Score& score, const Rules& rules, std::size_t target) {
    double low = 0, high = 6;
    if (Pick(score, rules, high).size() <= target) return high;
    for (int i = 0; i < 24; ++i) {
        const double middle = (low + high) / 2;
        (Pick(score, rules, middle).size() <= target ? low : high) = middle;
    }
    return low;
}

// Lanes for one phrase of one side: higher notes further right within the phrase's range,
// each move between two notes in the direction of the pitch where the four lanes allow, a
// step to the next scale degree never thrown from one outer lane to the other, and a
// repeated pitch moving to a neighbouring lane rather than repeating a key too quickly.
void AssignLanes(const Score& score, std::vector<ChartNote>& notes, const std::vector<std::size_t>& phrase,
                 Difficulty difficulty) {
    if (phrase.empty()) return;
    int low = 1000, high = -1000;
    for (std::size_t i : phrase) {
        const int pitch = score.melody[notes[i].melodyIndex].event.pitch;
        low = std::min(low, pitch);
        high = std::max(high, pitch);
    }
    auto ideal = [&](std::size_t i) {
        const int pitch = score.melody[notes[i].melodyIndex].event.pitch;
        return high > low ? 3.0 * (pitch - low) / (high - low) : 1.5;
    };
    constexpr double BLOCKED = 1e6;
    auto move = [&](std::size_t from, std::size_t to, int a, int b) {
        const MelodyNote& x = score.melody[notes[from].melodyIndex];
        const MelodyNote& y = score.melody[notes[to].melodyIndex];
        const int pitch = y.event.pitch - x.event.pitch;
        const int lane = b - a;
        const double gap = notes[to].time - (notes[from].time + notes[from].length);
        if (std::abs(y.degree - x.degree) == 1 && std::abs(lane) == 3) return BLOCKED;
        if (lane == 0 && gap < JACK_MS) return BLOCKED;
        if (pitch == 0) {
            if (lane == 0) return difficulty == Difficulty::Normal ? 3.0 : 0.4;
            return 0.15 * std::abs(lane);
        }
        double cost = 0;
        if (lane == 0)
            cost = 1.0;
        else if ((lane > 0) != (pitch > 0))
            cost = 1.6;
        const int steps = std::min(3, std::abs(y.degree - x.degree));
        return cost + 0.15 * std::abs(std::abs(lane) - steps);
    };
    const std::size_t count = phrase.size();
    std::vector<std::array<double, 4>> cost(count);
    std::vector<std::array<int, 4>> from(count);
    for (int lane = 0; lane < 4; ++lane) cost[0][lane] = 0.5 * std::abs(lane - ideal(phrase[0]));
    for (std::size_t k = 1; k < count; ++k) {
        for (int lane = 0; lane < 4; ++lane) {
            cost[k][lane] = BLOCKED * 4;
            for (int before = 0; before < 4; ++before) {
                const double total = cost[k - 1][before] + move(phrase[k - 1], phrase[k], before, lane);
                if (total < cost[k][lane]) {
                    cost[k][lane] = total;
                    from[k][lane] = before;
                }
            }
            cost[k][lane] += 0.5 * std::abs(lane - ideal(phrase[k]));
        }
    }
    int lane =
        static_cast<int>(std::min_element(cost[count - 1].begin(), cost[count - 1].end()) - cost[count - 1].begin());
    for (std::size_t k = count; k-- > 0;) {
        notes[phrase[k]].direction = lane;
        if (k > 0) lane = from[k][lane];
    }
}

void AssignAllLanes(const Score& score, std::vector<ChartNote>& notes, Difficulty difficulty) {
    for (Singer singer : {Singer::Opponent, Singer::Player}) {
        std::vector<std::size_t> phrase;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            if (notes[i].singer != singer) continue;
            if (score.melody[notes[i].melodyIndex].phraseStart && !phrase.empty()) {
                AssignLanes(score, notes, phrase, difficulty);
                phrase.clear();
            }
            phrase.push_back(i);
        }
        AssignLanes(score, notes, phrase, difficulty);
    }
}

// Whether a hold is an accent a chord may sit on: it starts a phrase, ends one or falls on a
// downbeat.
bool IsAccent(const Score& score, const MelodyNote& note) {
    return note.phraseStart || note.phraseEnd || note.step % score.StepsPerBar() == 0;
}

// Adds a second arrow beside some holds on accents. The added arrow is a tap written before
// its hold, so the game, which never cuts a hold but cuts a tap that comes when another arrow
// is already there, keeps both. The chords are spread evenly over the accents.
std::vector<ChartNote> AddChords(const Score& score, const std::vector<ChartNote>& notes, double share) {
    std::vector<std::size_t> accents, others;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (notes[i].length <= 0) continue;
        (IsAccent(score, score.melody[notes[i].melodyIndex]) ? accents : others).push_back(i);
    }
    const std::size_t wanted = static_cast<std::size_t>(std::lround(share * static_cast<double>(notes.size())));
    // A tune with few long accents lends its other holds, spread the same way.
    if (accents.size() < wanted) {
        const std::size_t lend = std::min(others.size(), wanted - accents.size());
        for (std::size_t k = 0; k < lend; ++k) accents.push_back(others[(2 * k + 1) * others.size() / (2 * lend)]);
        std::sort(accents.begin(), accents.end());
    }
    std::vector<bool> chord(notes.size(), false);
    for (std::size_t k = 0; k < wanted && k < accents.size(); ++k) {
        chord[accents[(2 * k + 1) * accents.size() / (2 * std::min(wanted, accents.size()))]] = true;
    }
    std::vector<ChartNote> out;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (chord[i]) {
            ChartNote partner = notes[i];
            partner.length = 0;
            partner.chordPartner = true;
            // The lane furthest from the hold's, but not the lane of the side's arrow just
            // before when that one is close.
            int blocked = -1;
            for (std::size_t j = i; j-- > 0;) {
                if (notes[j].singer != notes[i].singer) continue;
                if (notes[i].time - notes[j].time < JACK_MS) blocked = notes[j].direction;
                break;
            }
            int best = -1;
            for (int lane = 0; lane < 4; ++lane) {
                if (lane == notes[i].direction || lane == blocked) continue;
                if (best < 0 || std::abs(lane - notes[i].direction) > std::abs(best - notes[i].direction)) best = lane;
            }
            partner.direction = best;
            out.push_back(partner);
        }
        out.push_back(notes[i]);
    }
    return out;
}

}  // namespace

std::vector<ChartNote> SelectChartNotes(const Score& score, Difficulty difficulty) {
    const Rules easy = RulesFor(Difficulty::Easy), normal = RulesFor(Difficulty::Normal),
                hard = RulesFor(Difficulty::Hard);
    const std::size_t hardCount = Pick(score, hard, 6).size();
    const std::size_t normalFull = Pick(score, normal, 6).size();
    const std::size_t easyFull = Pick(score, easy, 6).size();
    // Normal aims at a step under hard, easy at a step under normal; a tune with few quick
    // notes thins easy and normal further rather than let a step shrink.
    double normalTarget = std::min<double>(normalFull, hardCount / STEP_TARGET);
    double easyTarget = std::min<double>(easyFull, normalTarget / STEP_TARGET);
    if (easyTarget * STEP_HIGH < normalTarget) normalTarget = easyTarget * STEP_HIGH;
    if (normalTarget * STEP_LOW > hardCount) normalTarget = hardCount / STEP_LOW;
    std::vector<ChartNote> notes;
    switch (difficulty) {
        case Difficulty::Easy:
            notes = Pick(score, easy, ThresholdFor(score, easy, static_cast<std::size_t>(easyTarget)));
            break;
        case Difficulty::Normal:
            notes = Pick(score, normal, ThresholdFor(score, normal, static_cast<std::size_t>(normalTarget)));
            break;
        default:
            notes = Pick(score, hard, 6);
            break;
    }
    // A hold never starts this soon after another hold head of the same side and lane; the
    // later one is a tap then.
    AssignAllLanes(score, notes, difficulty);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (notes[i].length <= 0) continue;
        for (std::size_t j = i; j-- > 0;) {
            if (notes[i].time - notes[j].time > HOLD_REPEAT_MS) break;
            if (notes[j].singer == notes[i].singer && notes[j].direction == notes[i].direction && notes[j].length > 0) {
                notes[i].length = 0;
                break;
            }
        }
    }
    if (difficulty == Difficulty::Easy) return notes;
    return AddChords(score, notes, difficulty == Difficulty::Hard ? HARD_CHORDS : NORMAL_CHORDS);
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

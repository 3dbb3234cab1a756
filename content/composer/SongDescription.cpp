/*
 * Reads a song description in two passes: the first splits the text into key and value pairs, the
 * second takes the known keys out one by one, checks each value and fills a SongDescription.
 * Whatever is still in the map afterwards is an unknown field. The checks here throw
 * std::runtime_error, so the first fault met ends the parse. The order of the second pass matters:
 * style before the swing override, key before the progressions, verse before the bridge.
 */
#include "SongDescription.h"

#include "Random.h"
#include "StyleBook.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace Beatclash::Content {
namespace {

// Also strips '\r', which std::getline leaves at the end of a line with Windows endings. Text made
// of blanks alone gives an empty string.
std::string Trim(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// std::stod stops at the first character it cannot use, so the count it reports is compared with
// the full length: "120bpm" converts 3 of 6 characters and is refused. Both bounds are inclusive.
double ParseNumber(const std::string& value, const std::string& field, double low, double high) {
    std::size_t used = 0;
    double number = 0;
    try {
        number = std::stod(value, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != value.size()) throw std::runtime_error(field + " must be a number: " + value);
    if (number < low || number > high) {
        std::ostringstream message;
        message << field << " must lie between " << low << " and " << high << ": " << value;
        throw std::runtime_error(message.str());
    }
    return number;
}

// The test is on the parsed value, not its spelling: 120.0 is accepted as 120, while 120.5 is
// refused.
int ParseInteger(const std::string& value, const std::string& field, int low, int high) {
    double number = ParseNumber(value, field, low, high);
    if (number != static_cast<int>(number)) throw std::runtime_error(field + " must be a whole number: " + value);
    return static_cast<int>(number);
}

// -1 lies outside the 0 to 127 range, so it cannot be mistaken for a real program. The voices and
// the drum kit go through ParseInteger instead and cannot be "none".
int ParseProgram(const std::string& value, const std::string& field) {
    if (value == "none") return -1;
    return ParseInteger(value, field, 0, 127);
}

bool ValidName(const std::string& name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

}  // namespace

SongDescription ParseSongDescription(const std::string& text) {
    std::map<std::string, std::pair<std::string, int>> fields;  // value and line number
    std::istringstream lines(text);
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        // '#' starts a comment at the line start or after a space; "F# minor" keeps its sharp.
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
                line.resize(i);
                break;
            }
        }
        line = Trim(line);
        if (line.empty()) continue;
        // Splits at the first colon only, so "title: Act 2: Night" keeps "Act 2: Night" as its
        // value.
        auto colon = line.find(':');
        if (colon == std::string::npos) {
            throw std::runtime_error("line " + std::to_string(lineNumber) + ": expected \"key: value\"");
        }
        std::string key = Trim(line.substr(0, colon));
        std::string value = Trim(line.substr(colon + 1));
        if (fields.count(key)) {
            throw std::runtime_error("line " + std::to_string(lineNumber) + ": " + key + " given twice");
        }
        fields[key] = {value, lineNumber};
    }

    // Hands out a value and removes its entry, which is what lets the check at the end treat
    // leftovers as unknown. The value is copied first because erase invalidates the iterator.
    auto take = [&](const std::string& key) -> std::optional<std::string> {
        auto found = fields.find(key);
        if (found == fields.end()) return std::nullopt;
        std::string value = found->second.first;
        fields.erase(found);
        return value;
    };
    auto require = [&](const std::string& key) {
        auto value = take(key);
        if (!value || value->empty()) throw std::runtime_error("missing " + key);
        return *value;
    };

    SongDescription song;
    // Hashes the raw text, comments and spacing included, so an edit that changes no field still
    // alters what is hashed.
    song.seed = HashText(text);
    song.name = require("name");
    if (!ValidName(song.name)) throw std::runtime_error("name must be lower-case letters, digits or '-': " + song.name);
    song.title = take("title").value_or(song.name);
    song.bpm = ParseInteger(require("tempo"), "tempo", 90, 200);
    song.key = ParseKey(require("key"));
    song.style = require("style");
    const Style* style = FindStyle(song.style);
    if (!style) throw std::runtime_error("unknown style: " + song.style);
    song.meter = style->meter;
    // Only a default: the optional swing field below replaces it.
    song.swing = style->swing;
    song.lengthSeconds = ParseNumber(require("length"), "length", 60, 150);
    if (auto v = take("energy")) song.energy = ParseNumber(*v, "energy", 0, 1);
    if (auto v = take("swing")) song.swing = ParseNumber(*v, "swing", 0, 1);
    if (auto v = take("phrase-bars")) {
        song.phraseBars = ParseInteger(*v, "phrase-bars", 1, 4);
        if (song.phraseBars == 3) throw std::runtime_error("phrase-bars must be 1, 2 or 4");
    }
    if (auto v = take("loop")) {
        if (*v != "yes" && *v != "no") throw std::runtime_error("loop must be yes or no");
        song.loop = *v == "yes";
    }
    song.verse = ParseProgression(require("verse"), song.key);
    song.chorus = ParseProgression(require("chorus"), song.key);
    // Without a bridge the verse chords are copied, so the verse must already be parsed.
    if (auto v = take("bridge"))
        song.bridge = ParseProgression(*v, song.key);
    else
        song.bridge = song.verse;

    song.opponentVoice = ParseInteger(require("opponent-voice"), "opponent-voice", 0, 127);
    song.playerVoice = ParseInteger(require("player-voice"), "player-voice", 0, 127);
    if (auto v = take("opponent-octave")) song.opponentOctave = ParseInteger(*v, "opponent-octave", -2, 1);
    if (auto v = take("player-octave")) song.playerOctave = ParseInteger(*v, "player-octave", -2, 1);
    song.chords = ParseProgram(require("chords"), "chords");
    song.bass = ParseProgram(require("bass"), "bass");
    if (auto v = take("pad")) song.pad = ParseProgram(*v, "pad");
    if (auto v = take("arp")) song.arp = ParseProgram(*v, "arp");
    if (auto v = take("drums")) song.drumKit = ParseInteger(*v, "drums", 0, 127);
    if (auto v = take("opponent")) {
        if (!ValidName(*v)) throw std::runtime_error("opponent must be a lower-case id: " + *v);
        song.opponent = *v;
    }
    if (auto v = take("speed")) {
        std::istringstream in(*v);
        // Filled in the order easy, normal, hard, and assigned to the song only once all three
        // parse and no fourth word follows.
        std::array<double, 3> speeds{};
        std::string word, extra;
        for (double& speed : speeds) {
            if (!(in >> word)) throw std::runtime_error("speed needs three numbers (easy normal hard)");
            speed = ParseNumber(word, "speed", 0.5, 4);
        }
        if (in >> extra) throw std::runtime_error("speed needs three numbers (easy normal hard)");
        song.speeds = speeds;
    }

    // The map is sorted by key, so of several unknown fields the alphabetically first is reported,
    // which need not be the one nearest the top.
    if (!fields.empty()) {
        const auto& [key, where] = *fields.begin();
        throw std::runtime_error("line " + std::to_string(where.second) + ": unknown field " + key);
    }
    return song;
}

SongDescription LoadSongDescription(const std::string& path) {
    // Binary mode keeps the bytes as stored, so the seed comes from the same text on platforms
    // that would otherwise translate line endings.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << file.rdbuf();
    // The parser knows no file name, so its messages are rethrown with the path in front. An empty
    // file arrives as empty text and fails with "missing name".
    try {
        return ParseSongDescription(text.str());
    } catch (const std::exception& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}

}  // namespace Beatclash::Content

// The styles a song can be written in: drum grooves, bass and accompaniment figures, and how
// busy the sung melody is. Patterns are one bar long, one character per sixteenth.
//
// Drum lines: 'X' accent, 'x' normal, 'o' soft, 'g' ghost, '.' nothing.
// Bass lines: a chord member per onset ('R' root, '3' third, '5' fifth, '6' sixth, '8' octave,
//   'W' a walking chord tone, 'A' a step leading to the next bar's root), '-' holds, '.' rests.
// Accompaniment: 'X'/'x' strike the chord, 'a' plays its next arpeggio note, '-' holds, '.' rests.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace Beatclash::Content {

// The rhythm cells a sung melody is built from, one beat (four sixteenths) each.
enum class Cell {
    Quarter,
    Eighths,
    DottedEighth,
    SixteenthsEighth,
    EighthSixteenths,
    FourSixteenths,
    Offbeat,
    Hold,
    Rest,
    Pickup
};
constexpr int CELL_COUNT = 10;
// Onset shape of a cell: 'x' a new note, '-' the previous note goes on, '.' silence.
const char* CellShape(Cell cell);

enum class Voicing { Close, Power };

struct DrumLine {
    int note;  // General MIDI percussion key
    std::string pattern;
};

struct Style {
    std::string name;
    int meter = 4;
    double swing = 0;  // default swing of the style
    std::vector<DrumLine> verseDrums, chorusDrums;
    std::vector<std::string> verseBass, chorusBass;  // cycle bar by bar
    std::vector<std::string> verseComp, chorusComp;
    std::string arp;  // figure of the optional arpeggio part
    Voicing voicing = Voicing::Close;
    std::array<double, CELL_COUNT> calmCells{}, busyCells{};  // melody cell weights
};

const Style* FindStyle(const std::string& name);
std::vector<std::string> StyleNames();

}  // namespace Beatclash::Content

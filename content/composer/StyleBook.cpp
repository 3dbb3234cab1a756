/*
 * Holds the built-in styles as a table of one-bar patterns and melody weights, and looks them up
 * by name. BuildStyles writes the table out, Styles builds it once on first use and keeps it, and
 * FindStyle and StyleNames both read that single copy. The rhythm cells that the weights refer to
 * have their onset shapes here too. The table is constant once built, so a style pointer handed
 * out stays valid while the program runs.
 */
#include "StyleBook.h"

namespace Beatclash::Content {
namespace {

// General MIDI percussion keys used below.
constexpr int KICK = 36, RIM = 37, SNARE = 38, CLAP = 39, CLOSED_HAT = 42, PEDAL_HAT = 44, OPEN_HAT = 46, CRASH2 = 57,
              RIDE = 51, CHINA = 52, TAMBOURINE = 54, SHAKER = 70, TRIANGLE = 81, COWBELL = 56;

//                                   Q   EE   DS  SSE  ESS SSSS  OFF HOLD REST PICK
constexpr std::array<double, 10> CALM{4.0, 3.0, 1.0, 0.0, 0.5, 0.0, 0.5, 1.5, 0.5, 0.3};
// The columns follow the order of the Cell enum, here and in the weight lists written out inside
// the other styles; reordering the enum would silently give each weight to another cell. The
// balance lies in the proportions: Quarter has 4.0 of CALM's total of 11.3, but only 2.0 of BUSY's
// 15.2.
constexpr std::array<double, 10> BUSY{2.0, 4.0, 2.0, 1.5, 2.0, 1.0, 1.0, 0.6, 0.3, 0.8};

// Each entry is filled by position, in the order the Style struct declares its members: verse
// before chorus for drums, bass and accompaniment, then the arpeggio, the voicing, and calm before
// busy weights. A member added in the middle of Style shifts everything after it. A pattern has
// meter times 4 characters, so 16 in four and 12 in three. The notes below count these steps from
// 0, which puts the beats on 0, 4, 8 and 12.
std::vector<Style> BuildStyles() {
    std::vector<Style> styles;

    // The chorus bass ends its bar with 'A' on step 14, leading into the next bar's root; the
    // verse bass has no such step. This is the style that uses the shared CALM and BUSY weights.
    styles.push_back({"pop",
                      4,
                      0,
                      {{KICK, "x.......x.x....."}, {SNARE, "....x.......x..."}, {CLOSED_HAT, "x.o.x.o.x.o.x.o."}},
                      {{KICK, "x.....x.x.x....."},
                       {SNARE, "....X.......X..."},
                       {CLOSED_HAT, "x.x.x.x.x.x.x.x."},
                       {TAMBOURINE, "....x.......x..."}},
                      {"R-----R-R---5---"},
                      {"R-R---R-R-R-5-A-"},
                      {"X---x---X---x---"},
                      {"X--x--x-X--x--x-"},
                      "a-a-a-a-a-a-a-a-",
                      Voicing::Close,
                      CALM,
                      BUSY});

    // In the chorus the open hat takes over the eighths of the closed one, and the bass repeats
    // the root up to step 10, then rises through the fifth on 12 to the octave on 14.
    styles.push_back({"rock",
                      4,
                      0,
                      {{KICK, "x.....x.x......."}, {SNARE, "....X.......X..."}, {CLOSED_HAT, "x.x.x.x.x.x.x.x."}},
                      {{KICK, "x.....x.x.x...x."}, {SNARE, "....X.......X..."}, {OPEN_HAT, "x.x.x.x.x.x.x.x."}},
                      {"R-R-R-R-R-R-R-R-"},
                      {"R-R-R-R-R-R-5-8-"},
                      {"X-------X---x-x-"},
                      {"X-X-X-X-X-X-X-X-"},
                      "a-a-a-a-a-a-a-a-",
                      Voicing::Power,
                      {3.0, 4.0, 1.0, 0.0, 0.5, 0.0, 0.5, 1.5, 0.5, 0.3},
                      {1.5, 5.0, 1.5, 1.0, 1.5, 0.7, 1.0, 0.8, 0.3, 0.6}});

    // The verse bass plays on steps 2, 6, 10 and 14, between the kicks on the beats. The chorus
    // closed hat is silent on those same four steps, where the open hat strikes, so the two hats
    // do not sound together.
    styles.push_back({"electro",
                      4,
                      0,
                      {{KICK, "x...x...x...x..."}, {CLAP, "....x.......x..."}, {CLOSED_HAT, "..x...x...x...x."}},
                      {{KICK, "X...x...X...x..."},
                       {CLAP, "....X.......X..."},
                       {OPEN_HAT, "..x...x...x...x."},
                       {CLOSED_HAT, "xo.oxo.oxo.oxo.o"}},
                      {"..R-..R-..R-..R-"},
                      {"R.R...R.R.R...R8"},
                      {"..x...x...x...x."},
                      {"..X...X...X...X."},
                      "a.a.a.a.a.a.a.a.",
                      Voicing::Close,
                      {3.0, 3.0, 1.0, 0.3, 0.5, 0.0, 1.5, 1.2, 0.5, 0.6},
                      {1.5, 3.5, 2.0, 2.0, 1.5, 1.2, 2.0, 0.6, 0.3, 1.2}});

    // Verse and chorus share bass and accompaniment; the lift comes from a kick on step 8, one
    // more ghost snare, the tambourine and the busier weights. The bass rests on step 8, so that
    // added kick falls in its gap.
    styles.push_back({"funk",
                      4,
                      0,
                      {{KICK, "x..x..x...x..x.."}, {SNARE, "....X..g.g..X..g"}, {CLOSED_HAT, "xoxoxoxoxoxoxoxo"}},
                      {{KICK, "x..x..x.x.x..x.."},
                       {SNARE, "....X..g.g..X.gg"},
                       {CLOSED_HAT, "xoxoxoxoxoxoxoxo"},
                       {TAMBOURINE, "..x...x...x...x."}},
                      {"R--8..R-.R5-8-R."},
                      {"R--8..R-.R5-8-R."},
                      {"..x.x..x..x.x..x"},
                      {"..x.x..x..x.x..x"},
                      "a.a.a.a.a.a.a.a.",
                      Voicing::Close,
                      {2.5, 3.0, 2.0, 0.5, 1.0, 0.0, 2.0, 1.0, 0.6, 1.0},
                      {1.0, 3.0, 2.5, 2.5, 2.5, 1.2, 2.0, 0.5, 0.4, 1.5}});

    // A swing of 0.8 moves the off-beat eighth from tick 240 to 240 * (1 + 0.8 / 3) = 304 of the
    // 480 in a beat. The cells with an onset on the second or fourth sixteenth have weight 0, and
    // the patterns too strike only on even steps. The accompaniment has two strings, a figure two
    // bars long; the other styles repeat a single bar.
    styles.push_back({"swing",
                      4,
                      0.8,
                      {{RIDE, "x...x.x.x...x.x."},
                       {PEDAL_HAT, "....x.......x..."},
                       {KICK, "o.......o......."},
                       {SNARE, "..........g....."}},
                      {{RIDE, "X...x.x.X...x.x."},
                       {PEDAL_HAT, "....x.......x..."},
                       {KICK, "o...o...o...o..."},
                       {SNARE, "......g.....g.g."}},
                      {"R---W---W---A---"},
                      {"R---W---W---A---"},
                      {"X-----x.........", "..x.....x-----.."},
                      {"X-----x.........", "..x.....x-----.."},
                      "a-a-a-a-a-a-a-a-",
                      Voicing::Close,
                      {3.0, 3.5, 0.0, 0.0, 0.0, 0.0, 2.0, 1.5, 0.6, 0.0},
                      {1.5, 5.0, 0.0, 0.0, 0.0, 0.0, 2.5, 0.8, 0.4, 0.0}});

    // The verse has no kick on the first beat: kick and rim fall together on step 8, the third
    // beat, and the chorus adds the kick on step 0. A swing of 0.3 puts the off-beat eighth on
    // tick 264 instead of 240.
    styles.push_back({"reggae",
                      4,
                      0.3,
                      {{KICK, "........x......."}, {RIM, "........x......."}, {CLOSED_HAT, "x.x.x.x.x.x.x.x."}},
                      {{KICK, "x.......x......."},
                       {SNARE, "........X......."},
                       {CLOSED_HAT, "x.x.x.x.x.x.x.x."},
                       {RIM, "....x.......x..."}},
                      {"R-----.-R-5-..A-"},
                      {"R-----.-R-5-..A-"},
                      {"....x.......x..."},
                      {"....x.x.....x.x."},
                      "a.a.a.a.a.a.a.a.",
                      Voicing::Close,
                      {3.0, 3.0, 1.0, 0.0, 0.5, 0.0, 1.5, 1.5, 0.8, 0.5},
                      {2.0, 4.0, 1.5, 1.0, 1.5, 0.5, 2.0, 0.8, 0.5, 0.8}});

    // The parts interlock by step: the accompaniment strikes with the rim on 0, 3, 6, 10 and 13,
    // and the bass plays with the kick on 0, 6, 8 and 14. A change to one line of a pair needs the
    // same change in the other to keep them together.
    styles.push_back({"bossa",
                      4,
                      0,
                      {{RIM, "x..x..x...x..x.."}, {KICK, "x.....x.x.....x."}, {SHAKER, "xoxoxoxoxoxoxoxo"}},
                      {{RIM, "x..x..x...x..x.."},
                       {KICK, "x.....x.x.....x."},
                       {SHAKER, "xoxoxoxoxoxoxoxo"},
                       {CLOSED_HAT, "x.o.x.o.x.o.x.o."}},
                      {"R-----5-R-----5-"},
                      {"R-----5-R-----5-"},
                      {"x-.x-.x-..x-.x-."},
                      {"x-.x-.x-..x-.x-."},
                      "a-a-a-a-a-a-a-a-",
                      Voicing::Close,
                      {3.0, 3.0, 1.5, 0.0, 0.5, 0.0, 1.5, 1.5, 0.6, 0.5},
                      {2.0, 3.5, 2.0, 1.0, 1.5, 0.3, 2.0, 1.0, 0.4, 1.0}});

    // The verse chords answer the bass on the second and fourth beats. In the chorus the bass
    // moves to all four beats and the chords to the off-beat eighths between them.
    styles.push_back({"march",
                      4,
                      0,
                      {{SNARE, "x.ggx.x.x.ggx.x."}, {KICK, "x.......x......."}, {CRASH2, "....o.......o..."}},
                      {{SNARE, "x.ggx.x.xxggx.x."}, {KICK, "x...x...x...x..."}, {CRASH2, "....x.......x..."}},
                      {"R-------5-------"},
                      {"R---5---R---5---"},
                      {"....x-......x-.."},
                      {"..x-..x-..x-..x-"},
                      "a-a-a-a-a-a-a-a-",
                      Voicing::Close,
                      {4.0, 3.5, 1.5, 0.0, 0.5, 0.0, 0.2, 1.5, 0.5, 0.0},
                      {2.5, 4.5, 2.5, 1.0, 1.5, 0.6, 0.4, 0.8, 0.3, 0.2}});

    // With a meter of 3, the patterns are 3 * 4 = 12 characters long. The verse bass holds its
    // root through the whole bar while the chords strike on the second and third beats, steps 4
    // and 8.
    styles.push_back(
        {"waltz",
         3,
         0,
         {{KICK, "x..........."}, {RIM, "....o...o..."}, {CLOSED_HAT, "x...x...x..."}},
         {{KICK, "x..........."}, {SNARE, "....x...x..."}, {CLOSED_HAT, "x.o.x.o.x.o."}, {TRIANGLE, "x..........."}},
         {"R-----------"},
         {"R-------5---"},
         {"....x---x---"},
         {"....x---x---"},
         "a-a-a-a-a-a-",
         Voicing::Close,
         {4.0, 3.0, 1.0, 0.0, 0.5, 0.0, 0.3, 2.0, 0.4, 0.0},
         {2.5, 4.0, 1.5, 1.0, 1.5, 0.5, 0.6, 1.0, 0.3, 0.3}});

    // The accompaniment uses 'a', so it plays the chord as single arpeggio notes on the eighths
    // instead of striking it whole. The separate arpeggio part moves at half that rate, one note
    // per beat. Held notes weigh more in the calm melody than in any other style, 2.5.
    styles.push_back({"ballad",
                      4,
                      0,
                      {{KICK, "x.......x......."}, {RIM, "....x.......x..."}, {CLOSED_HAT, "o.g.o.g.o.g.o.g."}},
                      {{KICK, "x.....x.x......."}, {SNARE, "....x.......x..."}, {CLOSED_HAT, "x.o.x.o.x.o.x.o."}},
                      {"R-------5-------"},
                      {"R-------R---5---"},
                      {"a-a-a-a-a-a-a-a-"},
                      {"a-a-a-a-a-a-a-a-"},
                      "a---a---a---a---",
                      Voicing::Close,
                      {4.0, 2.5, 1.0, 0.0, 0.3, 0.0, 0.5, 2.5, 0.8, 0.3},
                      {3.0, 3.5, 1.5, 0.8, 1.0, 0.3, 1.0, 1.5, 0.5, 0.6}});

    // The chorus doubles the kick from 8 to 16 strokes a bar and swaps the closed hat for a soft
    // china on the beats, while bass and chords stay as in the verse.
    styles.push_back({"metal",
                      4,
                      0,
                      {{KICK, "x.x.x.x.x.x.x.x."}, {SNARE, "....X.......X..."}, {CLOSED_HAT, "x.x.x.x.x.x.x.x."}},
                      {{KICK, "xxxxxxxxxxxxxxxx"}, {SNARE, "....X.......X..."}, {CHINA, "o...o...o...o..."}},
                      {"R-R-R-R-R-R-R-R-"},
                      {"R-R-R-R-R-R-R-R-"},
                      {"X-X-X-X-X-X-X-X-"},
                      {"X-X-X-X-X-X-X-X-"},
                      "a-a-a-a-a-a-a-a-",
                      Voicing::Power,
                      {3.0, 4.0, 1.0, 0.0, 0.5, 0.0, 0.5, 1.5, 0.5, 0.2},
                      {1.5, 5.0, 1.5, 1.0, 1.5, 1.0, 0.8, 0.8, 0.3, 0.5}});

    // The snare strikes on steps 2, 6, 10 and 14, halfway between the kicks, so kick and snare
    // alternate in eighths.
    styles.push_back({"punk",
                      4,
                      0,
                      {{KICK, "x...x...x...x..."}, {SNARE, "..X...X...X...X."}, {CLOSED_HAT, "x.x.x.x.x.x.x.x."}},
                      {{KICK, "x...x...x...x..."}, {SNARE, "..X...X...X...X."}, {RIDE, "x.x.x.x.x.x.x.x."}},
                      {"R-R-R-R-R-R-R-R-"},
                      {"R-R-R-R-R-R-R-R-"},
                      {"X-X-X-X-X-X-X-X-"},
                      {"X-X-X-X-X-X-X-X-"},
                      "a-a-a-a-a-a-a-a-",
                      Voicing::Power,
                      {4.0, 4.0, 0.5, 0.0, 0.3, 0.0, 0.5, 1.5, 0.5, 0.0},
                      {2.5, 5.0, 1.0, 0.6, 1.0, 0.5, 0.8, 1.0, 0.3, 0.2}});

    // The chorus bass rests on the first sixteenth of each beat, where the kick strikes, and fills
    // the other three. Chords are struck once and held for the bar, so the movement comes from the
    // arpeggio, which has a note on all 16 steps.
    styles.push_back({"trance",
                      4,
                      0,
                      {{KICK, "x...x...x...x..."}, {OPEN_HAT, "..x...x...x...x."}, {CLAP, "....x.......x..."}},
                      {{KICK, "X...x...X...x..."},
                       {OPEN_HAT, "..x...x...x...x."},
                       {CLAP, "....X.......X..."},
                       {CLOSED_HAT, "xo.oxo.oxo.oxo.o"}},
                      {"..R-..R-..R-..R-"},
                      {".RRR.RRR.RRR.RRR"},
                      {"X---------------"},
                      {"X---------------"},
                      "aaaaaaaaaaaaaaaa",
                      Voicing::Close,
                      {3.0, 3.0, 1.5, 0.3, 0.5, 0.0, 1.0, 1.5, 0.5, 0.6},
                      {1.5, 3.5, 2.0, 2.0, 2.0, 1.5, 1.5, 0.7, 0.3, 1.0}});

    // The clap falls once a bar, on step 8, instead of on the second and fourth beats, which makes
    // the pulse feel half as fast at the same tempo.
    styles.push_back({"halftime",
                      4,
                      0,
                      {{KICK, "x......x..x....."}, {CLAP, "........X......."}, {CLOSED_HAT, "x.x.x.x.x.x.x.x."}},
                      {{KICK, "x......x..x...x."},
                       {CLAP, "........X......."},
                       {CLOSED_HAT, "xoxoxoxoxoxoxxxo"},
                       {OPEN_HAT, "......x.......x."}},
                      {"R-----------.-5-"},
                      {"R-----------.-5-"},
                      {"X---------------"},
                      {"X-------x-------"},
                      "a.a.a.a.a.a.a.a.",
                      Voicing::Close,
                      {3.0, 3.0, 1.5, 0.3, 0.8, 0.0, 1.0, 1.5, 0.6, 0.6},
                      {1.5, 3.0, 2.0, 2.5, 2.5, 1.5, 1.5, 0.8, 0.4, 1.2}});

    // The bass changes note with the verse kick, on steps 0 and 10. The chorus adds a kick on step
    // 11 and ghost snares on 7, 9 and 15.
    styles.push_back({"breakbeat",
                      4,
                      0,
                      {{KICK, "x.........x....."}, {SNARE, "....X.......X..."}, {CLOSED_HAT, "x.x.x.x.x.x.x.x."}},
                      {{KICK, "x.........xx...."}, {SNARE, "....X..g.g..X..g"}, {CLOSED_HAT, "xoxoxoxoxoxoxoxo"}},
                      {"R-------..R-----"},
                      {"R-------..R-----"},
                      {"X---------------"},
                      {"X---------------"},
                      "a.a.a.a.a.a.a.a.",
                      Voicing::Close,
                      {3.0, 3.5, 1.0, 0.3, 0.8, 0.0, 1.0, 1.5, 0.5, 0.4},
                      {1.5, 4.0, 1.5, 1.5, 2.0, 1.0, 1.2, 0.8, 0.3, 0.8}});

    // Full swing puts the off-beat eighth on tick 320, two thirds of the 480 in a beat. As in the
    // swing style, cells with an onset on the second or fourth sixteenth have weight 0, and the
    // patterns keep to even steps.
    styles.push_back({"shuffle",
                      4,
                      1.0,
                      {{KICK, "x.......x......."}, {SNARE, "....x.......x..."}, {CLOSED_HAT, "x.x.x.x.x.x.x.x."}},
                      {{KICK, "x.....x.x......."},
                       {SNARE, "....X.......X..."},
                       {RIDE, "x.x.x.x.x.x.x.x."},
                       {COWBELL, "o...o...o...o..."}},
                      {"R-3-5-6-8-6-5-3-"},
                      {"R-3-5-6-8-6-5-3-"},
                      {"..x-..x-..x-..x-"},
                      {"..x-..x-..x-..x-"},
                      "a-a-a-a-a-a-a-a-",
                      Voicing::Close,
                      {3.0, 4.0, 0.0, 0.0, 0.0, 0.0, 1.5, 1.5, 0.6, 0.0},
                      {1.5, 5.0, 0.0, 0.0, 0.0, 0.0, 2.0, 0.8, 0.4, 0.0}});

    return styles;
}

// A function-local static is built on the first call, and C++ guarantees that this happens once
// even with several threads. The vector never changes afterwards, which FindStyle relies on when
// it returns a pointer into it.
const std::vector<Style>& Styles() {
    static const std::vector<Style> styles = BuildStyles();
    return styles;
}

}  // namespace

// Indexed by the enum's value, so the strings must stay in the order of Cell. Each covers one beat
// of four sixteenths: "x--x" is a note of three sixteenths followed by one of a single sixteenth.
// Hold has no onset of its own and only lengthens the note before it, whereas Rest is silent.
const char* CellShape(Cell cell) {
    static const char* shapes[CELL_COUNT] = {"x---", "x-x-", "x--x", "xxx-", "x-xx",
                                             "xxxx", "..x-", "----", "....", "...x"};
    return shapes[static_cast<int>(cell)];
}

// The match is exact and case-sensitive, and nullptr means there is no such style, which
// ParseSongDescription turns into an error. The loop must bind by reference: the address of a copy
// would dangle after the return.
const Style* FindStyle(const std::string& name) {
    for (const auto& style : Styles()) {
        if (style.name == name) return &style;
    }
    return nullptr;
}

// Names come in the order BuildStyles adds them, not sorted.
std::vector<std::string> StyleNames() {
    std::vector<std::string> names;
    for (const auto& style : Styles()) names.push_back(style.name);
    return names;
}

}  // namespace Beatclash::Content

/*
 * Checks how key names and chord numerals are read and how scale degrees become pitches. Key text
 * goes through ParseKey, and the resulting Key either answers degree questions itself or is handed
 * to ParseNumeral, which needs it to place a chord. Degrees count from 0 at the tonic and pitch
 * classes run from 0 at C to 11 at B. Malformed text must throw std::runtime_error.
 */
#include "MusicTheory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace Beatclash::Content {
namespace {

TEST(MusicTheory, ParsesKeysWithSharpsFlatsAndModes) {
    struct Case {
        const char* text;
        int tonic;
        Mode mode;
        int thirdPc;
    };
    const Case cases[] = {
        {"C major", 0, Mode::Major, 4},   {"F# minor", 6, Mode::Minor, 9},          {"Bb major", 10, Mode::Major, 2},
        {"E dorian", 4, Mode::Dorian, 7}, {"A mixolydian", 9, Mode::Mixolydian, 1}, {"Cb major", 11, Mode::Major, 3},
    };
    for (const auto& c : cases) {
        Key key = ParseKey(c.text);
        EXPECT_EQ(key.tonic, c.tonic) << c.text;
        EXPECT_EQ(key.mode, c.mode) << c.text;
        // Degree 2 is the third of the scale, so it shows that the mode took effect and that the
        // sum wraps: Cb major has tonic 11, and 11 + 4 = 15 gives pitch class 3.
        EXPECT_EQ(key.PitchClassOfDegree(2), c.thirdPc) << c.text;
    }
    for (const char* bad : {"H major", "C", "C major extra", "C lydian-ish", "C#x minor"}) {
        EXPECT_THROW(ParseKey(bad), std::runtime_error) << bad;
    }
}

TEST(MusicTheory, DegreesMapToPitchesAcrossOctaves) {
    Key key = ParseKey("D major");
    EXPECT_EQ(key.PitchOfDegree(0, 62), 62);
    EXPECT_EQ(key.PitchOfDegree(7, 62), 74);
    EXPECT_EQ(key.PitchOfDegree(-1, 62), 61);  // C# below
    EXPECT_EQ(key.PitchOfDegree(-7, 62), 50);
    // Negative degrees must round down to the octave below: -8 is two octaves down plus degree 6,
    // so 62 - 24 + 11 = 49.
    EXPECT_EQ(key.PitchOfDegree(-8, 62), 49);
    EXPECT_EQ(key.PitchOfDegree(9, 62), 78);  // F# an octave up
}

TEST(MusicTheory, NumeralsBuildDiatonicAndAlteredChords) {
    struct Case {
        const char* key;
        const char* numeral;
        std::vector<int> pcs;
        // These are scale degrees, unlike the pitch classes in pcs: in A minor, degree 6 is G.
        std::vector<int> avoid;
    };
    const Case cases[] = {
        {"C major", "I", {0, 4, 7}, {}},
        {"C major", "vi", {9, 0, 4}, {}},
        {"C major", "vii\xC2\xB0", {11, 2, 5}, {}},
        {"C major", "V7", {7, 11, 2, 5}, {}},
        {"A minor", "V", {4, 8, 11}, {6}},  // major V: G# replaces G, so the melody avoids G
        {"A minor", "v", {4, 7, 11}, {}},
        {"A minor", "iio", {11, 2, 5}, {}},
        {"C major", "iv", {5, 8, 0}, {5}},  // borrowed minor iv: the melody avoids A
    };
    for (const auto& c : cases) {
        Chord chord = ParseNumeral(c.numeral, ParseKey(c.key));
        EXPECT_EQ(chord.pitchClasses, c.pcs) << c.key << " " << c.numeral;
        EXPECT_EQ(chord.avoidDegrees, c.avoid) << c.key << " " << c.numeral;
        for (int degree : c.avoid) EXPECT_FALSE(chord.IsMelodyChordTone(degree));
    }
    for (const char* bad : {"VIII", "iV", "X", "", "I9"}) {
        EXPECT_THROW(ParseNumeral(bad, ParseKey("C major")), std::runtime_error) << bad;
    }
}

}  // namespace
}  // namespace Beatclash::Content

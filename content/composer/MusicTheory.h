// Keys, scales and chords: the harmony every part of a song is written against.
// Melodies work in scale degrees (0 = tonic, 7 = the tonic an octave up, negatives below),
// so "a step" always means the next note of the key.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace Beatclash::Content {

enum class Mode { Major, Minor, Dorian, Mixolydian };

struct Key {
    int tonic = 0;  // pitch class, 0 = C
    Mode mode = Mode::Major;
    std::array<int, 7> steps{};  // semitones above the tonic of each degree

    // Pitch class (0-11) of any scale degree.
    int PitchClassOfDegree(int degree) const;
    // MIDI pitch of a scale degree counted from a tonic at MIDI pitch `tonicPitch`.
    int PitchOfDegree(int degree, int tonicPitch) const;
    // True when the pitch class belongs to the scale.
    bool InScale(int pitchClass) const;
    std::string Describe() const;
};

// Parses "C major", "F# minor", "Bb dorian", "D mixolydian"; throws std::runtime_error.
Key ParseKey(const std::string& text);

// Degree class 0-6 of any degree.
int DegreeClass(int degree);

struct Chord {
    std::string numeral;            // as written, e.g. "V7"
    int root = 0;                   // degree class of the root
    std::vector<int> pitchClasses;  // root, third, fifth (and seventh), as sounded
    std::vector<int> melodyTones;   // degree classes the melody may treat as chord tones
    std::vector<int> avoidDegrees;  // degree classes that clash with an altered chord tone

    bool IsMelodyChordTone(int degree) const;
    bool Avoids(int degree) const;
};

// Parses a roman numeral in a key: I ii iii IV V vi vii° (upper case = major third, lower
// case = minor third, a trailing ° or o = diminished fifth, a trailing 7 adds the diatonic
// seventh). A numeral whose quality differs from the scale's own chord alters the third, as
// the major V of a minor key does. Throws std::runtime_error on anything else.
Chord ParseNumeral(const std::string& numeral, const Key& key);

// Splits "I V vi IV" into chords.
std::vector<Chord> ParseProgression(const std::string& text, const Key& key);

}  // namespace Beatclash::Content

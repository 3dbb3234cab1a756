/*
 * Turns key names and roman numerals into numbers the rest of the composer can reckon with.
 * ParseKey fills a Key with its tonic and scale steps, and the Key methods map scale degrees to
 * pitches from those. ParseNumeral needs such a Key: it compares the chord the numeral asks for
 * with the scale's own notes and sorts the degrees into those a melody may rest on and those that
 * clash. ParseProgression does this word by word.
 */
#include "MusicTheory.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace Beatclash::Content {
namespace {

// Semitones above the tonic. Dorian is minor with its sixth raised from 8 to 9; mixolydian is
// major with its seventh lowered from 11 to 10.
constexpr std::array<int, 7> MAJOR{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> MINOR{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> DORIAN{0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> MIXOLYDIAN{0, 2, 4, 5, 7, 9, 10};

// The % operator keeps the sign of a negative value, so the modulus is added and taken again: -1
// by 7 gives 6.
int Mod(int value, int modulus) { return ((value % modulus) + modulus) % modulus; }

std::string Lower(std::string text) {
    // The character passes through unsigned char because tolower is undefined for negative values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

int DegreeClass(int degree) { return Mod(degree, 7); }

int Key::PitchClassOfDegree(int degree) const { return Mod(tonic + steps[DegreeClass(degree)], 12); }

int Key::PitchOfDegree(int degree, int tonicPitch) const {
    // Negative degrees must round down, while integer division rounds toward zero. Degrees -1 to
    // -7 give octave -1 and -8 gives -2. In C major from pitch 60, degree -1 is 60 - 12 + 11 = 59.
    int octave = (degree >= 0) ? degree / 7 : -((-degree + 6) / 7);
    return tonicPitch + 12 * octave + steps[DegreeClass(degree)];
}

bool Key::InScale(int pitchClass) const {
    for (int step : steps) {
        if (Mod(tonic + step, 12) == Mod(pitchClass, 12)) return true;
    }
    return false;
}

std::string Key::Describe() const {
    // The tonic indexes this table directly, so it must be 0 to 11, as ParseKey leaves it. The
    // modes below must follow the order of the enum.
    static const char* names[] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
    static const char* modes[] = {"major", "minor", "dorian", "mixolydian"};
    return std::string(names[tonic]) + " " + modes[static_cast<int>(mode)];
}

Key ParseKey(const std::string& text) {
    std::istringstream in(text);
    std::string note, modeName, extra;
    in >> note >> modeName;
    // Exactly two words are accepted; a successful third read means trailing text.
    if (note.empty() || modeName.empty() || (in >> extra)) {
        throw std::runtime_error("key must be a note and a mode, like \"F# minor\": " + text);
    }
    static const int letters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') throw std::runtime_error("unknown key note: " + note);
    int pitch = letters[letter - 'A'];
    // Only later characters count as accidentals, so a leading b is the note B and "bb" is B flat.
    // Accidentals may repeat.
    for (std::size_t i = 1; i < note.size(); ++i) {
        if (note[i] == '#')
            ++pitch;
        else if (note[i] == 'b')
            --pitch;
        else
            throw std::runtime_error("unknown key note: " + note);
    }
    Key key;
    // Brings notes that cross the octave back into range: Cb gives -1, which becomes 11.
    key.tonic = Mod(pitch, 12);
    modeName = Lower(modeName);
    if (modeName == "major") {
        key.mode = Mode::Major;
        key.steps = MAJOR;
    } else if (modeName == "minor") {
        key.mode = Mode::Minor;
        key.steps = MINOR;
    } else if (modeName == "dorian") {
        key.mode = Mode::Dorian;
        key.steps = DORIAN;
    } else if (modeName == "mixolydian") {
        key.mode = Mode::Mixolydian;
        key.steps = MIXOLYDIAN;
    } else
        throw std::runtime_error("unknown mode: " + modeName);
    return key;
}

bool Chord::IsMelodyChordTone(int degree) const {
    return std::find(melodyTones.begin(), melodyTones.end(), DegreeClass(degree)) != melodyTones.end();
}

bool Chord::Avoids(int degree) const {
    return std::find(avoidDegrees.begin(), avoidDegrees.end(), DegreeClass(degree)) != avoidDegrees.end();
}

// Suffixes are peeled off from the end, the 7 first, so the diminished sign must stand before it,
// as in "vii°7". What remains must be a plain numeral in a single case.
Chord ParseNumeral(const std::string& numeral, const Key& key) {
    std::string body = numeral;
    bool seventh = false, diminished = false;
    if (!body.empty() && body.back() == '7') {
        seventh = true;
        body.pop_back();
    }
    if (body.size() >= 2 && body.compare(body.size() - 2, 2, "\xC2\xB0") == 0) {  // UTF-8 degree sign
        diminished = true;
        body.resize(body.size() - 2);
    } else if (!body.empty() && body.back() == 'o') {
        diminished = true;
        body.pop_back();
    }
    static const char* romans[] = {"i", "ii", "iii", "iv", "v", "vi", "vii"};
    std::string lower = Lower(body);
    int root = -1;
    for (int i = 0; i < 7; ++i) {
        if (lower == romans[i]) root = i;
    }
    // An empty body also fails here, which makes reading body[0] below valid.
    if (root < 0) throw std::runtime_error("unknown chord numeral: " + numeral);
    bool upper = std::isupper(static_cast<unsigned char>(body[0])) != 0;
    for (char c : body) {
        if ((std::isupper(static_cast<unsigned char>(c)) != 0) != upper) {
            throw std::runtime_error("chord numeral mixes cases: " + numeral);
        }
    }

    Chord chord;
    chord.numeral = numeral;
    chord.root = root;
    int rootPc = key.PitchClassOfDegree(root);
    int thirdPc = key.PitchClassOfDegree(root + 2);
    int fifthPc = key.PitchClassOfDegree(root + 4);
    // Semitones above the root: the numeral's case picks the third and the diminished sign the
    // fifth, whatever the scale holds.
    int wantThird = upper ? 4 : 3;
    int wantFifth = diminished ? 6 : 7;
    auto interval = [&](int pc) { return Mod(pc - rootPc, 12); };

    chord.pitchClasses.push_back(rootPc);
    chord.melodyTones.push_back(root);
    // The chord sounds the wanted note even outside the scale, but then the scale's own degree is
    // one to avoid. For V in A minor the root is E (4) and the wanted third G# (8); the scale has
    // G (7), so degree 6 goes into avoidDegrees.
    auto addTone = [&](int degreeOffset, int diatonicPc, int wanted) {
        int degree = DegreeClass(root + degreeOffset);
        int sounded = Mod(rootPc + wanted, 12);
        chord.pitchClasses.push_back(sounded);
        if (sounded == diatonicPc)
            chord.melodyTones.push_back(degree);
        else
            chord.avoidDegrees.push_back(degree);  // the scale's own note would clash
    };
    addTone(2, thirdPc, wantThird);
    addTone(4, fifthPc, wantFifth);
    if (seventh) {
        int seventhPc = key.PitchClassOfDegree(root + 6);
        // The wanted interval is measured from the scale's own seventh, so the two agree and the
        // seventh counts as a melody tone. V7 in C major has root 7 and seventh 5, an interval of
        // 10.
        addTone(6, seventhPc, interval(seventhPc));
    }
    return chord;
}

std::vector<Chord> ParseProgression(const std::string& text, const Key& key) {
    std::istringstream in(text);
    std::vector<Chord> chords;
    // One bad numeral throws and discards the whole progression.
    for (std::string word; in >> word;) chords.push_back(ParseNumeral(word, key));
    if (chords.empty()) throw std::runtime_error("empty chord progression");
    return chords;
}

}  // namespace Beatclash::Content

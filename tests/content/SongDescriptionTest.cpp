/*
 * Checks how the text of a song description becomes a SongDescription: the fields read, the
 * defaults filled in, the faults refused and the seed derived. The tests share one accepted text,
 * MINIMAL, and append, replace or remove lines in it, so that a failure points at the line that
 * was changed. A refused text must throw std::runtime_error with a message that names the fault.
 */
#include "SongDescription.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Beatclash::Content {
namespace {

// Ends with a newline so that tests can append further fields directly. The key line holds two #
// signs, of which only the second starts a comment; the tonic of 6 in the first test shows that
// the sharp survived.
const std::string MINIMAL =
    "name: test-song\n"
    "tempo: 120\n"
    "key: F# minor   # the sharp is not a comment\n"
    "style: pop\n"
    "length: 80\n"
    "verse: i VI III VII\n"
    "chorus: VI VII i i\n"
    "opponent-voice: 80\n"
    "player-voice: 81\n"
    "chords: 0\n"
    "bass: 33\n";

TEST(SongDescription, ReadsFieldsAndDefaults) {
    SongDescription song = ParseSongDescription(MINIMAL + "pad: none\narp: 98\nspeed: 1.2 1.5 2\n");
    EXPECT_EQ(song.name, "test-song");
    EXPECT_EQ(song.title, "test-song");
    EXPECT_EQ(song.bpm, 120);
    EXPECT_EQ(song.key.tonic, 6);
    EXPECT_EQ(song.meter, 4);
    EXPECT_EQ(song.verse.size(), 4u);
    EXPECT_EQ(song.bridge.size(), song.verse.size());  // the bridge defaults to the verse
    // The word none is stored as -1, because 0 is an instrument number in its own right, as the
    // chords line of MINIMAL shows.
    EXPECT_EQ(song.pad, -1);
    EXPECT_EQ(song.arp, 98);
    ASSERT_TRUE(song.speeds.has_value());
    EXPECT_DOUBLE_EQ((*song.speeds)[2], 2.0);
}

TEST(SongDescription, TheStyleSetsMeterAndSwing) {
    std::string waltz = MINIMAL;
    // The count 10 is the exact length of "style: pop", so the newline after it stays in place.
    waltz.replace(waltz.find("style: pop"), 10, "style: waltz");
    EXPECT_EQ(ParseSongDescription(waltz).meter, 3);
    std::string swing = MINIMAL;
    swing.replace(swing.find("style: pop"), 10, "style: swing");
    EXPECT_GT(ParseSongDescription(swing).swing, 0.5);
    // A swing given in the text wins over the one that the style brings along.
    EXPECT_DOUBLE_EQ(ParseSongDescription(swing + "swing: 0.2\n").swing, 0.2);
}

TEST(SongDescription, RejectsFaultyDescriptionsNamingTheFault) {
    // Removes one whole line, from the field's name through its newline. The field must be present
    // in MINIMAL: otherwise find returns npos and erase throws std::out_of_range.
    auto without = [](const std::string& field) {
        std::string text = MINIMAL;
        auto at = text.find(field + ":");
        text.erase(at, text.find('\n', at) - at + 1);
        return text;
    };
    struct Case {
        std::string text;
        std::string message;
    };
    // A field is taken out before a faulty value is appended, since a second line for it would be
    // refused as given twice. Numbers such as 89 and 201 lie just outside the limits, to pin down
    // where these are.
    const Case cases[] = {
        {without("tempo"), "missing tempo"},
        {MINIMAL + "tempo: 120\n", "tempo given twice"},
        {without("tempo") + "tempo: 89\n", "tempo must lie between"},
        {without("tempo") + "tempo: 201\n", "tempo must lie between"},
        {without("length") + "length: 151\n", "length must lie between"},
        {without("style") + "style: polka\n", "unknown style"},
        {without("name") + "name: Bad Name\n", "name must be"},
        {MINIMAL + "colour: blue\n", "unknown field colour"},
        {MINIMAL + "just words\n", "expected \"key: value\""},
        {without("chords") + "chords: 128\n", "chords must lie between"},
        {without("verse") + "verse: I IX\n", "unknown chord numeral"},
        {MINIMAL + "speed: 1 2\n", "speed needs three numbers"},
        {MINIMAL + "phrase-bars: 3\n", "phrase-bars must be 1, 2 or 4"},
    };
    for (const auto& c : cases) {
        try {
            ParseSongDescription(c.text);
            // Reached only when the parser accepted the text. An exception of another type is not
            // caught below and fails the test as well.
            ADD_FAILURE() << "accepted a description that should fail with: " << c.message;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << "got \"" << error.what() << "\", wanted \"" << c.message << "\"";
        }
    }
}

TEST(SongDescription, TheSeedFollowsTheWholeText) {
    EXPECT_EQ(ParseSongDescription(MINIMAL).seed, ParseSongDescription(MINIMAL).seed);
    // The added line is only a comment and changes no field, yet it must give another seed; this
    // lets a song be composed anew without altering its settings.
    EXPECT_NE(ParseSongDescription(MINIMAL).seed, ParseSongDescription(MINIMAL + "# another take\n").seed);
}

}  // namespace
}  // namespace Beatclash::Content

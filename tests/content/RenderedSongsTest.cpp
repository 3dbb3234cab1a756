// The rendered songs and themes of the build (build/assets), decoded as the game decodes them:
// a stale render (its fingerprint or length is another score's), a song with dead air at its end, a stem with DC or peaks, a flat song, unbalanced singers, a stem that cancels in mono, player
// arrows the mix gives no onset for or a theme that jumps at its seam fails here.
#include "AudioMeasures.h"
#include "ChartBuilder.h"
#include "Composer.h"
#include "Mastering.h"
#include "MidiFile.h"
#include "SongFiles.h"
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <future>
#include <iterator>

namespace Beatclash::Content {
namespace {

namespace fs = std::filesystem;
using Testing::AllSongs;

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The fingerprint the renderer tagged a file with, against the one of the score's MIDI files.
void ExpectRenderedFrom(const fs::path& ogg, const Score& score, const std::string& what) {
    EXPECT_EQ(VorbisComment(ReadFile(ogg), "source"),
              RenderFingerprint(WriteMidi(score, score.instrumental), WriteMidi(score, score.voices)))
        << what << " is stale: rebuild to render it again";
}

Stereo Decode(const fs::path& path) {
    const std::string text = ReadFile(path);
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    auto clip = Platform::AudioClip::Decode(bytes, path.string());
    if (!clip) return {};
    return Stereo(clip->Samples(), clip->Samples() + clip->Frames() * 2);
}

double Db(double value) { return 20 * std::log10(value); }

// What every finished track keeps to, song stem or theme.
void ExpectClean(const Stereo& samples, const std::string& what) {
    const LevelStats level = MeasureLevel(samples);
    EXPECT_LT(level.dc, 0.001) << what << ": DC offset";
    EXPECT_LE(level.peak, PEAK_LIMIT) << what << ": peak " << Db(level.peak) << " dBFS";
}

std::vector<std::string> SongNames() {
    std::vector<std::string> names;
    for (const auto& song : AllSongs()) names.push_back(song.description.name);
    return names;
}

// One test per song, so that the decoding spreads over the test runner's jobs.
class RenderedSong : public testing::TestWithParam<std::string> {};

TEST_P(RenderedSong, IsCleanLevelledAndEndsOnItsFinalHit) {
    for (const auto& song : AllSongs()) {
        const std::string& name = song.description.name;
        if (name != GetParam()) continue;
        const fs::path dir = fs::path(BEATCLASH_BINARY_DIR) / "assets/Song" / name;
        const Stereo instrumental = Decode(dir / "Inst.ogg"), voices = Decode(dir / "Voices.ogg");
        ASSERT_FALSE(instrumental.empty()) << name << ": no rendered instrumental";
        ASSERT_FALSE(voices.empty()) << name << ": no rendered voices";
        ExpectRenderedFrom(dir / "Inst.ogg", song.score, name + " instrumental");
        ExpectRenderedFrom(dir / "Voices.ogg", song.score, name + " voices");
        EXPECT_EQ(instrumental.size(), voices.size()) << name << ": the stems differ in length";

        // A render of another take or of an older composer is another length: the one the
        // MIDI file gives, frame for frame.
        const MidiSpan span = ReadMidiSpan(WriteMidi(song.score, song.score.voices));
        EXPECT_EQ(instrumental.size() / 2, static_cast<std::size_t>(std::lround(span.end * MEASURE_RATE)))
            << name << " is stale: rebuild to render it again";
        const double seconds = static_cast<double>(instrumental.size() / 2) / MEASURE_RATE;

        const Stereo mix = MixOf(instrumental, voices);
        ExpectClean(instrumental, name + " instrumental");
        ExpectClean(voices, name + " voices");
        ExpectClean(mix, name + " mix");
        EXPECT_NEAR(Db(MeasureLevel(mix).rms), Db(TARGET_RMS), 2.0) << name << ": loudness";

        const double lastArrow = SelectChartNotes(song.score, Difficulty::Hard).back().time / 1000.0;
        EXPECT_LE(seconds - lastArrow, 3.0) << name << ": music after the last arrow";
        EXPECT_LT(SilentTailSeconds(mix, -60), 0.3) << name << ": silence at the end";
        EXPECT_GT(RmsDb(mix, std::lround((lastArrow + 0.7) * MEASURE_RATE), MEASURE_RATE / 4), -30.0)
            << name << ": no final hit after the last arrow";
        EXPECT_GE(FourBarLoudnessSpanDb(mix, song.score), 6.0) << name << ": too even from section to section";

        // The singers match each other, neither sinks under the band, and nothing cancels in mono.
        const auto opponent = SingerWindows(song.score, Singer::Opponent);
        const auto player = SingerWindows(song.score, Singer::Player);
        const double opponentDb = RmsOverWindowsDb(voices, opponent), playerDb = RmsOverWindowsDb(voices, player);
        EXPECT_LE(std::abs(playerDb - opponentDb), 2.0) << name << ": player over opponent " << playerDb - opponentDb;
        EXPECT_GE(playerDb - RmsOverWindowsDb(instrumental, player), -3.0) << name << ": player under the band";
        EXPECT_LT(MonoLossDb(instrumental), 1.0) << name << ": instrumental lost in mono";
        EXPECT_LT(MonoLossDb(voices), 1.0) << name << ": voices lost in mono";

        // The player hears when to press: an onset in the whole mix near each hard arrow of theirs.
        std::vector<double> arrows;
        for (const ChartNote& note : SelectChartNotes(song.score, Difficulty::Hard)) {
            if (note.singer == Singer::Player) arrows.push_back(note.time);
        }
        const double heard = ShareNearOnsets(arrows, DetectOnsets(mix), 30);
        EXPECT_GE(heard, 0.9) << name << ": only " << 100 * heard
                              << "% of the player's hard arrows are heard in the mix";
    }
}

INSTANTIATE_TEST_SUITE_P(Songs, RenderedSong, testing::ValuesIn(SongNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// No two songs' singers sound as alike as the two most alike songs do as a whole.
TEST(RenderedSongs, NoTwoSingerStemsSoundMoreAlikeThanTheClosestTwoMixes) {
    struct Profiles {
        std::string name;
        SoundProfile mix, voices;
    };
    std::vector<std::future<Profiles>> measuring;
    for (const auto& song : AllSongs()) {
        const std::string name = song.description.name;
        measuring.push_back(std::async(std::launch::async, [name] {
            const fs::path dir = fs::path(BEATCLASH_BINARY_DIR) / "assets/Song" / name;
            const Stereo instrumental = Decode(dir / "Inst.ogg"), voices = Decode(dir / "Voices.ogg");
            return Profiles{name, MeasureSoundProfile(MixOf(instrumental, voices)), MeasureSoundProfile(voices)};
        }));
    }
    std::vector<Profiles> songs;
    for (auto& profiles : measuring) songs.push_back(profiles.get());
    ASSERT_GE(songs.size(), 2u);
    double closestMixes = 1e9;
    std::string closestPair;
    for (std::size_t i = 0; i < songs.size(); ++i) {
        ASSERT_FALSE(songs[i].mix.meanDb.empty()) << songs[i].name << ": no rendered song";
        for (std::size_t j = i + 1; j < songs.size(); ++j) {
            const double distance = ProfileDistanceDb(songs[i].mix, songs[j].mix);
            if (distance < closestMixes) {
                closestMixes = distance;
                closestPair = songs[i].name + "-" + songs[j].name;
            }
        }
    }
    for (std::size_t i = 0; i < songs.size(); ++i) {
        for (std::size_t j = i + 1; j < songs.size(); ++j) {
            EXPECT_GT(ProfileDistanceDb(songs[i].voices, songs[j].voices), closestMixes)
                << songs[i].name << " and " << songs[j].name << ": the singers sound closer than the mixes of "
                << closestPair;
        }
    }
}

TEST(RenderedThemes, AreWholeBarsThatLoopWithoutAJump) {
    for (const auto& [description, clip] :
         {std::pair{"music-home", "MusicHome"}, {"music-game-over", "MusicGameOver"}}) {
        const Score score = Compose(
            LoadSongDescription(std::string(BEATCLASH_SOURCE_DIR) + "/content/themes/" + description + ".song"));
        const fs::path file = fs::path(BEATCLASH_BINARY_DIR) / "assets/Sounds" / (std::string(clip) + ".ogg");
        const Stereo loop = Decode(file);
        ASSERT_FALSE(loop.empty()) << clip;
        ExpectRenderedFrom(file, score, clip);
        // One cycle of the MIDI file's bars, frame for frame.
        const MidiSpan span = ReadMidiSpan(WriteMidi(score, score.voices));
        const auto frames = std::lround(span.end * MEASURE_RATE) - std::lround(span.keepFrom * MEASURE_RATE);
        EXPECT_EQ(static_cast<long>(loop.size() / 2), frames) << clip << " is stale: rebuild to render it again";
        const double barFrames = static_cast<double>(frames) / static_cast<double>(score.bars.size());
        ExpectClean(loop, clip);
        EXPECT_NEAR(Db(MeasureLevel(loop).rms), Db(TARGET_RMS), 2.0) << clip << ": loudness";
        EXPECT_LE(SeamJumpDb(loop, 0.5), 3.0) << clip << ": level jump at the seam";
        // Right at a downbeat the level always leaps; the seam leaps no more than the bar
        // lines inside the loop do.
        const auto lines = BarLineJumpsDb(loop, barFrames, 0.1);
        ASSERT_FALSE(lines.empty());
        EXPECT_LE(SeamJumpDb(loop, 0.1), *std::max_element(lines.begin(), lines.end()))
            << clip << ": the seam stands out";
        EXPECT_GT(RmsDb(loop, static_cast<std::int64_t>(loop.size() / 2) - MEASURE_RATE / 10, MEASURE_RATE / 10), -40.0)
            << clip << " fades out instead of running on into its start";
    }
}

}  // namespace
}  // namespace Beatclash::Content

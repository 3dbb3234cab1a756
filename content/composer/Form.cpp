#include "Form.h"

#include <algorithm>
#include <cmath>

namespace Beatclash::Content {
namespace {

struct BlockPlan {
    Block block;
    int pairs;
    int firstPair = 0;  // which of the section's tunes it starts with
};

const std::vector<Chord>& ProgressionOf(const SongDescription& song, Block block) {
    switch (block) {
        case Block::Chorus:
        case Block::LastChorus:
            return song.chorus;
        case Block::Breakdown:
            return song.bridge;
        default:
            return song.verse;
    }
}

double BlockEnergy(double energy, Block block) {
    double value = energy;
    switch (block) {
        case Block::Verse:
            value -= 0.15;
            break;
        case Block::Chorus:
            value += 0.15;
            break;
        case Block::LastChorus:
            value += 0.3;
            break;
        case Block::Breakdown:
            value -= 0.35;
            break;
        default:
            value -= 0.2;
            break;
    }
    return std::clamp(value, 0.0, 1.0);
}

// The level of a section, as MIDI expression for every part: the breakdown drops well below
// the verses, and the last chorus is the loudest. A loop stays nearly level, so its end and
// start meet at one loudness.
int BlockExpression(Block block, bool loop) {
    if (loop) return block == Block::Chorus ? 127 : 118;
    switch (block) {
        case Block::Intro:
            return 100;
        case Block::Verse:
            return 104;
        case Block::Chorus:
            return 116;
        case Block::Breakdown:
            return 84;
        default:
            return 127;
    }
}

// Verses and choruses in turn, two pairs each; a song then drops into its breakdown and ends
// on its last chorus (`variant` picks one of three plans). A loop starts and ends inside one verse, so no change of section falls
// on its seam.
std::vector<BlockPlan> PlanBlocks(int pairs, bool loop, int variant) {
    std::vector<BlockPlan> plan;
    if (loop) {
        // The verse's second pair opens the loop; its first pair closes it, leading round.
        plan.push_back({Block::Verse, 1, 1});
        for (int left = pairs - 2, i = 0; left > 0; ++i) {
            const int take = std::min(left, 2);
            plan.push_back({i % 2 ? Block::Verse : Block::Chorus, take});
            left -= take;
        }
        if (plan.back().block == Block::Verse && plan.size() > 1)
            ++plan.back().pairs;
        else
            plan.push_back({Block::Verse, 1});
        return plan;
    }
    // Songs differ in their plan: verse first; straight from the intro into a chorus; or a
    // short breakdown after the first chorus as well.
    const int breakdown = pairs >= 9 ? 2 : 1;
    const int last = pairs >= 6 ? 2 : 1;
    const bool chorusFirst = variant == 1;
    const bool earlyBreakdown = variant == 2 && pairs - breakdown - last >= 5;
    for (int left = pairs - breakdown - last - earlyBreakdown, i = 0; left > 0; ++i) {
        const int take = std::min(left, 2);
        plan.push_back({(i % 2 == 1) != chorusFirst ? Block::Chorus : Block::Verse, take});
        left -= take;
        // Only between choruses and verses, never straight before the last breakdown.
        if (earlyBreakdown && i == 1 && left > 0) plan.push_back({Block::Breakdown, 1});
    }
    plan.push_back({Block::Breakdown, breakdown});
    plan.push_back({Block::LastChorus, last});
    return plan;
}

}  // namespace

Form PlanForm(const SongDescription& song, const Score& timing) {
    Form form;
    form.phraseBars = song.phraseBars > 0 ? song.phraseBars : (song.bpm < 150 ? 2 : 4);
    const int phraseBars = form.phraseBars;
    const double barSeconds = timing.TickToMs(timing.TicksPerBar()) / 1000.0;

    // The intro gives the player at least three seconds before the first arrow; a loop has
    // none, nor an ending.
    int introBars = 0;
    if (!song.loop) {
        introBars = std::max(2, static_cast<int>(std::ceil(3.0 / barSeconds)));
        if (introBars % 2) ++introBars;
    }
    const int outroBars = song.loop ? 0 : 1;
    int totalBars = static_cast<int>(std::lround(song.lengthSeconds / barSeconds));
    int pairs = std::max(2, static_cast<int>(std::lround((totalBars - introBars - outroBars) / (2.0 * phraseBars))));
    const std::vector<BlockPlan> plan = PlanBlocks(pairs, song.loop, static_cast<int>(song.seed % 3));
    // About a third of the songs change key for their last chorus and end in the new key: a
    // whole tone up in major keys, a semitone up in the others.
    const bool major = song.key.mode == Mode::Major || song.key.mode == Mode::Mixolydian;
    const int lift = !song.loop && (song.seed / 3) % 3 == 0 ? (major ? 2 : 1) : 0;

    auto addBar = [&](Block block, Singer singer, const Chord& chord, double energy) {
        Bar bar;
        bar.index = static_cast<int>(form.bars.size());
        bar.startTick = bar.index * timing.TicksPerBar();
        bar.block = block;
        bar.singer = singer;
        bar.chord = chord;
        bar.energy = energy;
        bar.expression = BlockExpression(block, song.loop);
        if (block == Block::LastChorus || block == Block::Outro) bar.lift = lift;
        form.bars.push_back(bar);
        return bar.index;
    };

    for (int i = 0; i < introBars; ++i) {
        addBar(Block::Intro, Singer::None, song.verse[i % song.verse.size()], BlockEnergy(song.energy, Block::Intro));
    }
    for (const BlockPlan& block : plan) {
        const auto& chords = ProgressionOf(song, block.block);
        double energy = BlockEnergy(song.energy, block.block);
        int barInBlock = block.firstPair * 2 * phraseBars;
        int first = static_cast<int>(form.bars.size());
        for (int pair = block.firstPair; pair < block.firstPair + block.pairs; ++pair) {
            for (Singer singer : {Singer::Opponent, Singer::Player}) {
                Phrase phrase;
                phrase.singer = singer;
                phrase.firstBar = static_cast<int>(form.bars.size());
                phrase.bars = phraseBars;
                phrase.block = block.block;
                phrase.pairInBlock = pair;
                form.phrases.push_back(phrase);
                for (int i = 0; i < phraseBars; ++i, ++barInBlock) {
                    addBar(block.block, singer, chords[barInBlock % chords.size()], energy);
                }
            }
        }
        form.bars[first].blockStart = true;
        form.bars.back().blockEnd = true;
    }
    Chord home = ParseNumeral(song.key.mode == Mode::Major || song.key.mode == Mode::Mixolydian ? "I" : "i", song.key);
    for (int i = 0; i < outroBars; ++i)
        addBar(Block::Outro, Singer::None, home, BlockEnergy(song.energy, Block::Outro));
    return form;
}

}  // namespace Beatclash::Content

#include "Form.h"

#include <algorithm>
#include <cmath>

namespace Beatclash::Content {
namespace {

struct BlockPlan {
    Block block;
    int pairs;
};

const std::vector<Chord>& ProgressionOf(const SongDescription& song, Block block) {
    switch (block) {
        case Block::Chorus: return song.chorus;
        case Block::Bridge: return song.bridge;
        default: return song.verse;
    }
}

double BlockEnergy(double energy, Block block, bool lastChorus) {
    double value = energy;
    if (block == Block::Verse) value -= 0.15;
    if (block == Block::Chorus) value += lastChorus ? 0.25 : 0.15;
    if (block == Block::Intro || block == Block::Outro) value -= 0.2;
    return std::clamp(value, 0.0, 1.0);
}

}  // namespace

Form PlanForm(const SongDescription& song, const Score& timing) {
    Form form;
    form.phraseBars = song.phraseBars > 0 ? song.phraseBars : (song.bpm < 150 ? 2 : 4);
    const int phraseBars = form.phraseBars;
    const double barSeconds = timing.TickToMs(timing.TicksPerBar()) / 1000.0;

    // The intro gives the player at least three seconds before the first arrow.
    int introBars = std::max(2, static_cast<int>(std::ceil(3.0 / barSeconds)));
    if (introBars % 2) ++introBars;
    const int outroBars = 2;
    int totalBars = static_cast<int>(std::lround(song.lengthSeconds / barSeconds));
    int pairs = std::max(2, static_cast<int>(std::lround(
                                (totalBars - introBars - outroBars) / (2.0 * phraseBars))));

    // Verse, chorus, verse, chorus, bridge, chorus, chorus, ... until the pairs are used up.
    static const Block pattern[] = {Block::Verse, Block::Chorus, Block::Verse, Block::Chorus,
                                    Block::Bridge, Block::Chorus, Block::Chorus, Block::Verse};
    std::vector<BlockPlan> plan;
    for (int left = pairs, i = 0; left > 0; ++i) {
        Block block = pattern[i % std::size(pattern)];
        int take = std::min(left, block == Block::Bridge ? 1 + (left % 2) : 2);
        plan.push_back({block, take});
        left -= take;
    }
    int lastChorus = -1;
    for (int i = 0; i < static_cast<int>(plan.size()); ++i) {
        if (plan[i].block == Block::Chorus) lastChorus = i;
    }

    auto addBar = [&](Block block, Singer singer, const Chord& chord, double energy) {
        Bar bar;
        bar.index = static_cast<int>(form.bars.size());
        bar.startTick = bar.index * timing.TicksPerBar();
        bar.block = block;
        bar.singer = singer;
        bar.chord = chord;
        bar.energy = energy;
        form.bars.push_back(bar);
        return bar.index;
    };

    for (int i = 0; i < introBars; ++i) {
        addBar(Block::Intro, Singer::None, song.verse[i % song.verse.size()],
               BlockEnergy(song.energy, Block::Intro, false));
    }
    for (int b = 0; b < static_cast<int>(plan.size()); ++b) {
        const auto& chords = ProgressionOf(song, plan[b].block);
        double energy = BlockEnergy(song.energy, plan[b].block, b == lastChorus);
        int barInBlock = 0;
        int first = static_cast<int>(form.bars.size());
        for (int pair = 0; pair < plan[b].pairs; ++pair) {
            for (Singer singer : {Singer::Opponent, Singer::Player}) {
                Phrase phrase;
                phrase.singer = singer;
                phrase.firstBar = static_cast<int>(form.bars.size());
                phrase.bars = phraseBars;
                phrase.block = plan[b].block;
                phrase.pairInBlock = pair;
                form.phrases.push_back(phrase);
                for (int i = 0; i < phraseBars; ++i, ++barInBlock) {
                    addBar(plan[b].block, singer, chords[barInBlock % chords.size()], energy);
                }
            }
        }
        form.bars[first].blockStart = true;
        form.bars.back().blockEnd = true;
    }
    Chord home = ParseNumeral(song.key.mode == Mode::Major || song.key.mode == Mode::Mixolydian ? "I" : "i",
                              song.key);
    for (int i = 0; i < outroBars; ++i) {
        addBar(Block::Outro, Singer::None, home, BlockEnergy(song.energy, Block::Outro, false));
    }
    return form;
}

}  // namespace Beatclash::Content

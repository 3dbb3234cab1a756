// The sung melody: every opponent phrase is a tune built from rhythm cells and chord tones,
// and the player's answer echoes its rhythm and shape before resolving home.
#pragma once

#include "Form.h"
#include "Random.h"
#include "Score.h"
#include "SongDescription.h"
#include "StyleBook.h"

#include <vector>

namespace Beatclash::Content {

// Lowest and highest degree a singer uses, relative to its own tonic.
constexpr int MELODY_LOW_DEGREE = -3;
constexpr int MELODY_HIGH_DEGREE = 8;

// MIDI pitch of a singer's tonic: the key's tonic from middle C up, moved by whole octaves.
int SingerTonicPitch(const Key& key, int octaveShift);

std::vector<MelodyNote> WriteMelody(const SongDescription& song, const Style& style, const Form& form,
                                    const Score& timing, Random random);

}  // namespace Beatclash::Content

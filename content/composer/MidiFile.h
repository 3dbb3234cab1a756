// Standard MIDI files (format 1): a tempo track, then one track per part.
#pragma once

#include "Score.h"

#include <string>
#include <vector>

namespace Beatclash::Content {

// The bytes of a MIDI file holding `parts`, ending at the score's end tick.
std::string WriteMidi(const Score& score, const std::vector<Part>& parts);

// Writes `bytes` to `path` unless the file already holds exactly them, so an unchanged
// song keeps its timestamp and is not rendered again. Throws std::runtime_error on failure.
void WriteFileIfChanged(const std::string& path, const std::string& bytes);

}  // namespace Beatclash::Content

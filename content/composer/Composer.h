// Turns a song description into a complete score. The description's text seeds every random
// choice, so the same description always gives the same notes.
#pragma once

#include "Score.h"
#include "SongDescription.h"

namespace Beatclash::Content {

Score Compose(const SongDescription& song);

}  // namespace Beatclash::Content

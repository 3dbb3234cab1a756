/*
 * Caps malloc at two arenas through mallopt(), whose result is ignored.
 */
#include "platform/AllocatorTuning.h"

#include <malloc.h>

namespace Beatclash::Platform {

void TuneAllocator() { mallopt(M_ARENA_MAX, 2); }

}  // namespace Beatclash::Platform

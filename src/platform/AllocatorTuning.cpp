/*
 * Caps glibc malloc at two arenas and fixes its mmap threshold.
 */
#include "platform/AllocatorTuning.h"

#include <malloc.h>

namespace Beatclash::Platform {

void TuneAllocator() {
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

}  // namespace Beatclash::Platform

// The C allocator's settings for the whole process, made once at start before any thread runs.
#pragma once

namespace Beatclash::Platform {

// Threads share two malloc arenas instead of one each: the audio and picture worker threads
// allocate little, but every arena of its own keeps its freed memory resident (about 3 MB of
// a windowed battle's peak). Blocks of 128 KiB or more (picture rasters, decoded sounds, files
// read whole) always get pages of their own, given back when freed: left to itself the
// allocator raises that bound to the largest block freed so far, and the next rasters then
// come from the heap, whose freed gaps stay resident (about 5 MB at a resting hub).
void TuneAllocator();

}  // namespace Beatclash::Platform

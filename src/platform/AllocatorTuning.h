// The C allocator's settings for the whole process, made once at start before any thread runs.
#pragma once

namespace Beatclash::Platform {

// Threads share two malloc arenas instead of one each: the audio and picture worker threads
// allocate little, but every arena of its own keeps its freed memory resident (about 3 MB of
// a windowed battle's peak).
void TuneAllocator();

}  // namespace Beatclash::Platform

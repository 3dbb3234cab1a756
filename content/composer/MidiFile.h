// Standard MIDI files (format 1): a tempo track, then one track per part.
#pragma once

#include "Score.h"

#include <string>
#include <vector>

namespace Beatclash::Content {

// The bytes of a MIDI file holding `parts`, ending at the score's end tick.
std::string WriteMidi(const Score& score, const std::vector<Part>& parts);

// Marks where the kept audio of a loop starts (the MIDI holds two cycles; see Score).
inline const std::string KEEP_MARKER = "keep";

// The stretch of a MIDI file the renderer keeps, in seconds: from the keep marker (or the
// start) to the end of the tempo track.
struct MidiSpan {
    double keepFrom = 0;
    double end = 0;
};

// Reads the span of a file written by WriteMidi. Throws std::runtime_error on a malformed file.
MidiSpan ReadMidiSpan(const std::string& bytes);

// A note of a MIDI file written by WriteMidi, in seconds from its start.
struct MidiNote {
    double start = 0, end = 0;
    int channel = 0;
};

// Every note of every track after the tempo track. Throws std::runtime_error on a malformed
// file.
std::vector<MidiNote> ReadMidiNotes(const std::string& bytes);

// The hash (16 hex digits) of a song's two MIDI files: the renderer writes it into the OGG
// files it encodes, so a render can be told from one of other notes.
std::string RenderFingerprint(const std::string& instrumentalMidi, const std::string& voicesMidi);

// A whole file's bytes. Throws std::runtime_error when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// Writes `bytes` to `path` unless the file already holds exactly them, so an unchanged
// song keeps its timestamp and is not rendered again. Throws std::runtime_error on failure.
void WriteFileIfChanged(const std::string& path, const std::string& bytes);

}  // namespace Beatclash::Content

// What must hold for any input to the chart reader: it either builds a song or fails with
// ChartError (any other exception escapes and counts as a crash); a song it builds writes
// text that reads back and writes the same again; and removing every note through the
// editing surface empties both lists of each section together.
#pragma once

#include "chart/KRTSong.h"

#include <string>
#include <string_view>

namespace Beatclash::ChartFuzz {

// Returns false when a property is broken; failures to read are fine.
inline bool CheckChartInput(std::string_view text) {
    std::string once;
    try {
        KRTSong song(text);
        once = song.CompileSong();
        for (const auto& section : song.Sections) {
            while (!section->Notes.empty()) {
                const auto note = section->Notes.back();
                section->ModifyNote(note.get(), note);
                section->RemoveNote(note.get());
            }
            if (!section->dataNote->sectionNotes || !section->dataNote->sectionNotes->empty()) return false;
        }
    } catch (const Json::ChartError&) {
        return true;
    }
    try {
        KRTSong again(once);
        return again.CompileSong() == once;
    } catch (const Json::ChartError&) {
        return false;  // the model must read what it wrote
    }
}

}  // namespace Beatclash::ChartFuzz

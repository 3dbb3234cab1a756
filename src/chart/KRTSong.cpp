/*
 * Loads a chart into editable sections and notes and writes it back. The song keeps two parallel
 * views: the JSON tree under dataRoot_ and the Sections wrappers, whose dataNote pointers share
 * the tree's nodes after loading. Edits through a section change its Notes and the JSON entry at
 * the same index. CompileSong lines the tree up with Sections and turns it into text, which
 * SaveSong puts on disk. Bad input and failed edits raise ChartError.
 */
#include "chart/KRTSong.h"

#include "base/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace Beatclash {

namespace {

constexpr const char* INDEX_OUT_OF_RANGE = "Index was out of range.";

}  // namespace

// ---- KRTNote ----

KRTSong::KRTNote::KRTNote(Json::Decimal time, const Json::Decimal& noteType, Json::Decimal length)
    : Time(std::move(time)), Type(NoteType::Left), Length(std::move(length)) {
    // A fraction is dropped, so a lane written as 2.0 goes back out as 2 once the note is
    // converted.
    const auto lane = noteType.TruncateToInt32();
    if (!lane) throw Json::ChartError("Note lane " + noteType.Text() + " is out of the integer range.");
    Type = static_cast<NoteType>(*lane);
}

// The order must match the indices the KRTSection constructor reads. Time and length keep their
// original text, which a copied Decimal carries along.
std::vector<Json::Decimal> KRTSong::KRTNote::ConvertToNote() const {
    return {Time, Json::Decimal(static_cast<int>(Type)), Length};
}

// ---- KRTSection ----

KRTSong::KRTSection::KRTSection(std::shared_ptr<Json::Note> prvDataNote) : dataNote(std::move(prvDataNote)) {
    if (!dataNote) throw Json::ChartError("Song Root is null.");
    if (!dataNote->sectionNotes) throw Json::ChartError("Section has no list of notes.");
    const auto& entries = *dataNote->sectionNotes;
    Notes.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        // Elements past the third are accepted but not copied into the KRTNote; they stay in the
        // JSON entry until ModifyNote replaces it.
        if (entry.size() < 3) {
            throw Json::ChartError("Note entry " + std::to_string(i) + " of a section has " +
                                   std::to_string(entry.size()) + " elements; it needs time, lane and length.");
        }
        // Notes[i] belongs to entry i, and the editing methods rely on that pairing.
        Notes.push_back(std::make_shared<KRTNote>(entry[0], entry[1], entry[2]));
    }
}

void KRTSong::KRTSection::AddNote(std::shared_ptr<KRTNote> newNote) {
    if (!newNote) throw Json::ChartError("NewNote is null.");
    if (!dataNote->sectionNotes) dataNote->sectionNotes.emplace();
    dataNote->sectionNotes->push_back(newNote->ConvertToNote());
    Notes.push_back(std::move(newNote));
}

std::shared_ptr<KRTSong::KRTNote> KRTSong::KRTSection::ModifyNote(const KRTNote* toModify,
                                                                  std::shared_ptr<KRTNote> newProperties) {
    if (toModify == nullptr) throw Json::ChartError("ToModify is null.");
    if (!newProperties) throw Json::ChartError("NewProperties is null.");
    // Found by address, so an equal copy of the note is not accepted.
    const auto at = std::find_if(Notes.begin(), Notes.end(), [&](const auto& n) { return n.get() == toModify; });
    const auto index = static_cast<std::size_t>(at - Notes.begin());
    // The index must exist in both lists before either is written, so a failure leaves both
    // unchanged.
    if (at == Notes.end() || !dataNote->sectionNotes || index >= dataNote->sectionNotes->size()) {
        throw Json::ChartError(INDEX_OUT_OF_RANGE);
    }
    (*dataNote->sectionNotes)[index] = newProperties->ConvertToNote();
    Notes[index] = newProperties;
    return newProperties;
}

// Matches on time and lane and ignores the length, so an equal note from outside the section works
// too. Times compare by value: 1000 matches 1000.0.
void KRTSong::KRTSection::RemoveNote(const KRTNote* removeNote) {
    if (removeNote == nullptr) throw Json::ChartError("RemoveNote is null.");
    const Json::Decimal lane(static_cast<int>(removeNote->Type));
    std::optional<std::size_t> found;
    if (dataNote->sectionNotes) {
        const auto& entries = *dataNote->sectionNotes;
        // Runs from the last index down to 0. With equal entries at 1 and 3, 3 is taken first,
        // then 1 replaces it if Notes[1] is the very object passed in.
        for (std::size_t i = entries.size(); i-- > 0;) {
            const auto& entry = entries[i];
            if (entry.size() < 2 || entry[0] != removeNote->Time || entry[1] != lane) continue;
            if (!found) found = i;  // the last match
            if (i < Notes.size() && Notes[i].get() == removeNote) {
                found = i;  // the note itself wins over an equal one
                break;
            }
        }
    }
    if (!found) throw Json::ChartError("Note not found!");
    auto& entries = *dataNote->sectionNotes;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(*found));
    // Both lists lose the same index to stay paired. This may destroy removeNote if Notes held the
    // last reference.
    if (*found < Notes.size()) Notes.erase(Notes.begin() + static_cast<std::ptrdiff_t>(*found));
}

// ---- KRTSong ----

KRTSong::KRTSong() : dataRoot_(std::make_unique<Json::Root>()) {
    dataRoot_->notes.emplace();
    dataRoot_->song = std::make_shared<Json::Song>(std::string(DEFAULT_PLAYER2), std::string(DEFAULT_PLAYER1), 1.0f,
                                                   false, std::string(DEFAULT_SONG_NAME), 0);
    dataRoot_->song->Notes.emplace();
}

KRTSong::KRTSong(std::string_view chartText) : KRTSong(Json::Root::Parse(chartText)) {}

KRTSong KRTSong::FromFile(const std::filesystem::path& filePath) { return KRTSong(Json::Song::LoadSong(filePath)); }

KRTSong::KRTSong(Json::Root root) : dataRoot_(std::make_unique<Json::Root>(std::move(root))) { BuildSections(); }

// Wraps the tree's sections without copying them. A null section throws from the KRTSection
// constructor.
void KRTSong::BuildSections() {
    if (!dataRoot_->song) throw Json::ChartError("Chart has no song.");
    if (!dataRoot_->song->Notes) throw Json::ChartError("Chart song has no list of sections.");
    const auto& sections = *dataRoot_->song->Notes;
    Sections.reserve(sections.size());
    for (const auto& section : sections) Sections.push_back(std::make_shared<KRTSection>(section));
}

// Sections keeps the caller's object itself, while the tree receives a newly built node. Both are
// appended, so lists of equal length stay paired.
void KRTSong::AddSection(std::shared_ptr<KRTSection> section) {
    if (!section) throw Json::ChartError("Section is null.");
    auto copy = std::make_shared<Json::Note>();
    copy->Bpm = Bpm();
    copy->ChangeBpm = false;
    copy->LengthInSteps = 16;
    copy->TypeOfSection = 0;
    copy->MustHitSection = section->MustHitSection();
    copy->sectionNotes.emplace();
    copy->sectionNotes->reserve(section->Notes.size());
    for (const auto& note : section->Notes) {
        if (note) copy->sectionNotes->push_back(note->ConvertToNote());
    }
    auto& notes = dataRoot_->song->Notes;
    if (!notes) notes.emplace();
    Sections.push_back(std::move(section));
    notes->push_back(std::move(copy));
}

std::string KRTSong::CompileSong() {
    using Platform::LogInfo;
    LogInfo("Compiling song with " + std::to_string(Sections.size()) + " sections.");
    auto& notes = dataRoot_->song->Notes;
    const std::size_t count = notes ? notes->size() : 0;
    // Runs over the tree's list, not over Sections. With three entries and two sections, index 2
    // logs a warning and keeps its node.
    for (std::size_t i = 0; i < count; ++i) {
        LogInfo("Section " + std::to_string(i));
        const char* error = nullptr;
        if (i >= Sections.size()) {
            error = INDEX_OUT_OF_RANGE;
        } else if (!Sections[i]) {
            error = "Section is null.";
        }
        if (error != nullptr) {
            Platform::LogWarning("Failed on section " + std::to_string(i) + "\n" + error);
            continue;
        }
        (*notes)[i] = Sections[i]->dataNote;
    }
    return dataRoot_->ToText();
}

void KRTSong::SaveSong(const std::filesystem::path& savePath) {
    // Compiled before any file is opened, so an exception here leaves the target untouched.
    const std::string text = CompileSong();
    Platform::LogInfo("Compiled! Saving to " + savePath.string());
    auto writeAll = [&text](const std::filesystem::path& file, std::ios::openmode mode) {
        std::ofstream out(file, std::ios::binary | mode);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();  // flushes: a full disk shows here, not only at the write
        // The stream keeps its error state, so this is false if the open, the write or the close
        // failed.
        return static_cast<bool>(out);
    };
    // A target that exists and is not a regular file (a pipe, a terminal, a device) is
    // written as it is: renaming over it would replace the device instead of writing to it.
    std::error_code ec;
    const auto status = std::filesystem::status(savePath, ec);
    // A missing target takes the temporary-file route. A folder enters this branch, fails to open
    // and throws.
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        if (!writeAll(savePath, std::ios::out))
            throw Json::ChartError("Chart cannot be written to " + savePath.string() + ".");
        return;
    }
    // Written beside the target and renamed over it, so a failed write leaves the old file.
    const std::filesystem::path temporary = savePath.string() + ".saving";
    // For song.json this writes song.json.saving in the same folder; truncating clears one left by
    // an interrupted save.
    if (!writeAll(temporary, std::ios::trunc)) {
        std::filesystem::remove(temporary, ec);
        throw Json::ChartError("Chart cannot be written to " + savePath.string() + ".");
    }
    // On POSIX systems this replaces an existing target in one step, so a reader meets the old
    // chart or the new one, not a half-written file.
    std::filesystem::rename(temporary, savePath, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        throw Json::ChartError("Chart cannot be written to " + savePath.string() + ": " + ec.message());
    }
}

}  // namespace Beatclash

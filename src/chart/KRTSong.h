// The song model the game plays from: a chart's sections, each with its notes, over the
// chart's data (dataRoot), with an editing surface that keeps both layers in step and can
// write the chart back. Errors are ChartError with short English messages.
#pragma once

#include "chart/ChartError.h"
#include "chart/Decimal.h"
#include "chart/Root.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Beatclash {

class KRTSong {
 public:
    // The character ids an empty chart names: the opponent's and the player's.
    static constexpr std::string_view DEFAULT_PLAYER2 = "rival";
    static constexpr std::string_view DEFAULT_PLAYER1 = "hero";
    static constexpr std::string_view DEFAULT_SONG_NAME = "noAduio";

    // The raw lane of a note: 0-3 the directions of one side, 4-7 the same directions of the
    // other side. Nothing limits a chart to these values.
    enum class NoteType : int { Left = 0, Down = 1, Up = 2, Right = 3, RLeft = 4, RDown = 5, RUp = 6, RRight = 7 };

    class KRTNote {
     public:
        // Type is the integer part of noteType; a lane outside the 32-bit range is an error.
        KRTNote(Json::Decimal time, const Json::Decimal& noteType, Json::Decimal length);

        // [Time, Type, Length] as a chart entry.
        std::vector<Json::Decimal> ConvertToNote() const;

        Json::Decimal Time;  // ms from the start of the song clock
        NoteType Type;
        Json::Decimal Length;  // hold length in ms; 0 for a tap
    };

    class KRTSection {
     public:
        // Fails with "Song Root is null." without a section object.
        explicit KRTSection(std::shared_ptr<Json::Note> prvDataNote);

        bool MustHitSection() const { return dataNote->MustHitSection; }
        void MustHitSection(bool value) { dataNote->MustHitSection = value; }

        void AddNote(std::shared_ptr<KRTNote> newNote);
        // Replaces toModify (found by identity) with newProperties and returns newProperties.
        std::shared_ptr<KRTNote> ModifyNote(const KRTNote* toModify, std::shared_ptr<KRTNote> newProperties);
        // Removes the entry whose time and lane equal removeNote's: the last such entry, or
        // the one that is removeNote itself when several match. The note at the same position
        // leaves Notes, so both lists stay in step.
        void RemoveNote(const KRTNote* removeNote);

        const std::shared_ptr<Json::Note> dataNote;
        std::vector<std::shared_ptr<KRTNote>> Notes;
    };

    // An empty chart.
    KRTSong();
    // Builds the model from chart text, as the battle does.
    explicit KRTSong(std::string_view chartText);
    // The same from a chart file.
    static KRTSong FromFile(const std::filesystem::path& filePath);

    KRTSong(KRTSong&&) = default;
    KRTSong& operator=(KRTSong&&) = default;

    const Json::Root& dataRoot() const { return *dataRoot_; }

    const std::optional<std::string>& SongName() const { return dataRoot_->song->SongSong; }
    void SongName(std::optional<std::string> value) { dataRoot_->song->SongSong = std::move(value); }
    std::int64_t Bpm() const { return dataRoot_->song->Bpm; }
    void Bpm(std::int64_t value) { dataRoot_->song->Bpm = value; }
    float Speed() const { return dataRoot_->song->Speed; }
    void Speed(float value) { dataRoot_->song->Speed = value; }
    bool NeedVoices() const { return dataRoot_->song->NeedsVoices; }
    void NeedVoices(bool value) { dataRoot_->song->NeedsVoices = value; }
    const std::optional<std::string>& Player1() const { return dataRoot_->song->Player1; }
    void Player1(std::optional<std::string> value) { dataRoot_->song->Player1 = std::move(value); }
    const std::optional<std::string>& Player2() const { return dataRoot_->song->Player2; }
    void Player2(std::optional<std::string> value) { dataRoot_->song->Player2 = std::move(value); }

    // Appends the section, and a copy of its data (with this song's bpm) to the chart.
    void AddSection(std::shared_ptr<KRTSection> section);

    // Puts every section's data back into the chart, logging its progress, and returns the
    // chart's text: what SaveSong writes.
    std::string CompileSong();
    // CompileSong(), then replaces the file at savePath with the text.
    void SaveSong(const std::filesystem::path& savePath);

    std::vector<std::shared_ptr<KRTSection>> Sections;

 private:
    explicit KRTSong(Json::Root root);
    void BuildSections();

    std::unique_ptr<Json::Root> dataRoot_;
};

}  // namespace Beatclash

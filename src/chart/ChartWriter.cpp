// Writes Root as one line of compact JSON: keys in their fixed order, null strings and
// lists as null, a section's "bpm" and "changeBPM" only when present, and every number of
// a note entry exactly as it was read.
#include "chart/Root.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <variant>

namespace Beatclash::Json {

namespace {

// Every value method appends one complete JSON value to the end of text, so the caller keeps the
// grammar: an opening brace, then Key and one value in turn, then the closing brace. Nothing is
// written twice or patched later, which makes the order of calls the order of keys.
class Writer {
 public:
    std::string text;

    // The comma goes before the key, so first must be true right after an opening brace and false
    // elsewhere. The name is not escaped; a name holding a quote or backslash would need Text
    // instead.
    void Key(std::string_view name, bool first = false) {
        if (!first) text += ',';
        text += '"';
        text += name;
        text += "\":";
    }
    void Text(const std::string& value) {
        // nlohmann escapes the text; bytes that are not UTF-8 become U+FFFD instead of throwing.
        text += nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    // A missing string and an empty one stay distinct: null for the first, a pair of quotes for
    // the second.
    void Text(const std::optional<std::string>& value) {
        if (value) {
            Text(*value);
        } else {
            text += "null";
        }
    }
    void Bool(bool value) { text += value ? "true" : "false"; }
    void Int(std::int64_t value) { text += std::to_string(value); }
    void Float(float value) {
        // JSON has no NaN or infinity; a speed that is not a number is written as 0. Negative
        // zero is written as 0 too: "-0" would read back as the integer 0 and lose its sign.
        if (!std::isfinite(value) || value == 0.0f) value = 0.0f;
        std::array<char, 32> buffer{};
        // to_chars ignores the locale and gives the shortest text that reads back to the same
        // float: 2.7f becomes 2.7, where going through double would show 2.700000047683716. It
        // writes no terminator, so result.ptr marks the end.
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        text.append(buffer.data(), result.ptr);
    }

    void AnyArray(const AnyValue::Array& values) {
        text += '[';
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0) text += ',';
            Any(values[i]);
        }
        text += ']';
    }

    // Recurses through AnyArray and itself, so call depth follows the nesting of the value. The
    // last branch takes whatever alternative is not named above it: a new alternative in AnyValue
    // needs its own branch, or it is treated as an object.
    void Any(const AnyValue& value) {
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, AnyValue::Null>) {
                    text += "null";
                } else if constexpr (std::is_same_v<T, bool>) {
                    Bool(v);
                } else if constexpr (std::is_same_v<T, AnyValue::Number>) {
                    text += v.text;
                } else if constexpr (std::is_same_v<T, std::string>) {
                    Text(v);
                } else if constexpr (std::is_same_v<T, AnyValue::Array>) {
                    AnyArray(v);
                } else {
                    text += '{';
                    // An object is walked as a sequence of name and value pairs, so its order and
                    // any repeated names survive. Names come from data and go through Text for
                    // escaping, unlike the fixed ones given to Key.
                    for (std::size_t i = 0; i < v.size(); ++i) {
                        if (i > 0) text += ',';
                        Text(v[i].first);
                        text += ':';
                        Any(v[i].second);
                    }
                    text += '}';
                }
            },
            value.Get());
    }

    void Section(const std::shared_ptr<Note>& section) {
        // A null section still takes its place in the list, so the sections after it keep their
        // positions.
        if (!section) {
            text += "null";
            return;
        }
        text += '{';
        Key("mustHitSection", true);
        Bool(section->MustHitSection);
        Key("typeOfSection");
        Int(section->TypeOfSection);
        Key("lengthInSteps");
        Int(section->LengthInSteps);
        Key("sectionNotes");
        // A missing list is written as null and an empty one as [].
        if (section->sectionNotes) {
            text += '[';
            bool firstEntry = true;
            for (const auto& entry : *section->sectionNotes) {
                if (!firstEntry) text += ',';
                firstEntry = false;
                text += '[';
                for (std::size_t i = 0; i < entry.size(); ++i) {
                    if (i > 0) text += ',';
                    text += entry[i].Text();
                }
                text += ']';
            }
            text += ']';
        } else {
            text += "null";
        }
        // Both tests ask whether the optional holds a value, not what it is: a bpm of 0 or a
        // changeBPM of false is still written.
        if (section->Bpm) {
            Key("bpm");
            Int(*section->Bpm);
        }
        if (section->ChangeBpm) {
            Key("changeBPM");
            Bool(*section->ChangeBpm);
        }
        text += '}';
    }

    void Sections(const std::optional<std::vector<std::shared_ptr<Note>>>& sections) {
        if (!sections) {
            text += "null";
            return;
        }
        text += '[';
        for (std::size_t i = 0; i < sections->size(); ++i) {
            if (i > 0) text += ',';
            Section((*sections)[i]);
        }
        text += ']';
    }

    void SongObject(const std::shared_ptr<Song>& song) {
        if (!song) {
            text += "null";
            return;
        }
        text += '{';
        Key("player2", true);
        Text(song->Player2);
        Key("player1");
        Text(song->Player1);
        Key("speed");
        Float(song->Speed);
        Key("needsVoices");
        Bool(song->NeedsVoices);
        Key("sectionLengths");
        if (song->SectionLengths) {
            AnyArray(*song->SectionLengths);
        } else {
            text += "null";
        }
        Key("song");
        Text(song->SongSong);
        Key("notes");
        Sections(song->Notes);
        Key("bpm");
        Int(song->Bpm);
        Key("sections");
        Int(song->Sections);
        text += '}';
    }
};

}  // namespace

// The root has its own bpm, sections and notes beside those inside the song object; each is
// written from its own field and neither is derived from the other.
std::string Root::ToText() const {
    Writer writer;
    writer.text += '{';
    writer.Key("song", true);
    writer.SongObject(song);
    writer.Key("bpm");
    writer.Int(bpm);
    writer.Key("sections");
    writer.Int(sections);
    writer.Key("notes");
    writer.Sections(notes);
    writer.text += '}';
    // text is a member of a local, so returning it without std::move would copy the whole chart.
    return std::move(writer.text);
}

}  // namespace Beatclash::Json

// Reads chart text into Root through nlohmann-json's event parser, straight into the typed
// fields: numbers keep the text they were written with, unknown keys are skipped without
// building anything, and every value of the wrong kind stops the read with a message that
// names where it was found.
#include "chart/ChartError.h"
#include "chart/Root.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace Beatclash::Json {

namespace {

using json = nlohmann::json;

// Values kept whole (the song's "sectionLengths") may nest at most this deep.
constexpr std::size_t MAX_KEPT_DEPTH = 256;

// One list serves all three object levels, because the same key means different things by level:
// "bpm" is RootBpm at the top, SongBpm inside the song and SectionBpm inside a section. Unknown
// ends in the default branches, which skip the value.
enum class Field {
    Unknown,
    RootSong,
    RootBpm,
    RootSections,
    RootNotes,
    SongPlayer2,
    SongPlayer1,
    SongSpeed,
    SongNeedsVoices,
    SongSectionLengths,
    SongSong,
    SongNotes,
    SongBpm,
    SongSections,
    SectionMustHit,
    SectionType,
    SectionLength,
    SectionNotes,
    SectionBpm,
    SectionChangeBpm,
};

struct FieldName {
    std::string_view name;
    Field field;
};
constexpr FieldName ROOT_FIELDS[] = {
    {"song", Field::RootSong}, {"bpm", Field::RootBpm}, {"sections", Field::RootSections}, {"notes", Field::RootNotes}};
constexpr FieldName SONG_FIELDS[] = {{"player2", Field::SongPlayer2},
                                     {"player1", Field::SongPlayer1},
                                     {"speed", Field::SongSpeed},
                                     {"needsVoices", Field::SongNeedsVoices},
                                     {"sectionLengths", Field::SongSectionLengths},
                                     {"song", Field::SongSong},
                                     {"notes", Field::SongNotes},
                                     {"bpm", Field::SongBpm},
                                     {"sections", Field::SongSections}};
constexpr FieldName SECTION_FIELDS[] = {{"mustHitSection", Field::SectionMustHit},
                                        {"typeOfSection", Field::SectionType},
                                        {"lengthInSteps", Field::SectionLength},
                                        {"sectionNotes", Field::SectionNotes},
                                        {"bpm", Field::SectionBpm},
                                        {"changeBPM", Field::SectionChangeBpm}};

// Compares names exactly, case included, so "BPM" is Unknown. The scan is linear, over tables of
// at most nine names.
template <std::size_t N>
Field Lookup(const FieldName (&fields)[N], std::string_view key) {
    for (const FieldName& f : fields) {
        if (f.name == key) return f.field;
    }
    return Field::Unknown;
}

// Names the container that is open. Value() picks the rule for the next value from the innermost
// one. A single Skip frame stands for a whole ignored subtree, while the other kinds open one
// frame per container.
enum class FrameKind {
    RootObject,
    SongObject,
    SectionObject,
    SectionList,
    EntryList,
    Entry,
    KeptArray,
    KeptObject,
    Skip
};

// An open container and the place its contents go. Of the pointers only the one that matches the
// kind is set, and none of them owns anything: they point into the Root being filled. They stay
// valid because a parent list grows only after the child's frame has been closed.
struct Frame {
    explicit Frame(FrameKind k) : kind(k) {}
    FrameKind kind;
    bool isObject = false;
    Field field = Field::Unknown;  // objects: the field named by the current key
    std::string key;               // objects: the current key
    std::size_t next = 0;          // arrays: index the next element will have
    // Kept arrays and objects use it differently: there it is the container's own nesting level, 0
    // for "sectionLengths" itself, and it does not change while the frame is open.
    std::size_t depth = 0;         // Skip: open containers still to close
    Song* song = nullptr;
    Note* section = nullptr;
    std::vector<std::shared_ptr<Note>>* sections = nullptr;
    std::vector<std::vector<Decimal>>* entries = nullptr;
    std::vector<Decimal>* entry = nullptr;
    AnyValue::Array* keptArray = nullptr;
    AnyValue::Object* keptObject = nullptr;
};

enum class Kind { Null, Boolean, Number, Text, Object, List };

std::string_view KindName(Kind kind) {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Boolean:
            return "a boolean";
        case Kind::Number:
            return "a number";
        case Kind::Text:
            return "text";
        case Kind::Object:
            return "an object";
        case Kind::List:
            return "a list";
    }
    return "a value";
}

// One value event: its kind, and the payload of scalars.
struct Event {
    // Both the number's view and the text pointer refer to strings owned by the caller, so an
    // event is good only for the duration of one Value() call. The text may be moved out, so it
    // can be read once.
    explicit Event(Kind k) : kind(k) {}
    Kind kind;
    bool boolean = false;
    std::string_view numberText;  // a number as written
    std::string* text = nullptr;
};

// Receives the parser's events and passes each value, an opening bracket included, to Value(),
// which acts on the innermost frame. A callback that returns false stops the parse, and error_
// then holds the reason.
class ChartSax final : public json::json_sax_t {
 public:
    explicit ChartSax(Root& root) : root_(root) {}

    const std::string& Error() const { return error_; }
    bool Finished() const { return finished_; }

    bool null() override { return Value(Event(Kind::Null)); }
    bool boolean(bool val) override {
        Event e(Kind::Boolean);
        e.boolean = val;
        return Value(e);
    }
    // The parser has already turned the integer into a number, so its text is made again here. An
    // integer too big for 64 bits arrives through number_float instead, with its digits intact.
    bool number_integer(number_integer_t val) override { return Number(std::to_string(val)); }
    bool number_unsigned(number_unsigned_t val) override { return Number(std::to_string(val)); }
    // The converted double is ignored: its binary rounding would change values that Decimal can
    // hold exactly, and 1.50 would lose its last zero.
    bool number_float(number_float_t, const string_t& s) override { return Number(s); }
    bool string(string_t& val) override {
        Event e(Kind::Text);
        e.text = &val;
        return Value(e);
    }
    bool binary(binary_t&) override { return Fail("Chart holds binary data."); }
    // The size argument is not used, as JSON text does not give a container's length before its
    // contents.
    bool start_object(std::size_t) override { return Value(Event(Kind::Object)); }
    bool start_array(std::size_t) override { return Value(Event(Kind::List)); }
    // A key belongs to the innermost open object, so the stack cannot be empty here. Its meaning
    // is looked up now and used when the value event follows.
    bool key(string_t& val) override {
        Frame& top = stack_.back();
        switch (top.kind) {
            case FrameKind::RootObject:
                top.field = Lookup(ROOT_FIELDS, val);
                break;
            case FrameKind::SongObject:
                top.field = Lookup(SONG_FIELDS, val);
                break;
            case FrameKind::SectionObject:
                top.field = Lookup(SECTION_FIELDS, val);
                break;
            default:
                break;
        }
        // Moved only after the lookup, which still needs the text. Path() and kept objects read
        // the key later; inside a skipped subtree nothing does, so it is dropped.
        if (top.kind != FrameKind::Skip) top.key = std::move(val);
        return true;
    }
    bool end_object() override { return End(); }
    bool end_array() override { return End(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        // A message already set by Fail() says more than the parser's own, so it is left in place.
        if (error_.empty()) error_ = ex.what();
        return false;
    }

 private:
    bool Number(const std::string& text) {
        Event e(Kind::Number);
        e.numberText = text;
        return Value(e);
    }

    // Returns false so that a caller can report and stop the parse in one statement. The first
    // message wins.
    bool Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }

    // Where the value now being read sits, as "song.notes[3].sectionNotes[2][1]".
    std::string Path() const {
        std::string path;
        for (const Frame& frame : stack_) {
            if (frame.kind == FrameKind::Skip) break;
            if (frame.isObject) {
                if (!path.empty()) path += '.';
                path += frame.key;
            } else {
                // Value() has already counted the current element, so its index is one less than
                // next: while the fourth section is read next is 4, which gives "[3]". Zero is
                // guarded because the subtraction is unsigned and would wrap.
                path += '[' + std::to_string(frame.next == 0 ? 0 : frame.next - 1) + ']';
            }
        }
        return path;
    }

    // The place comes from the stack as it stands, so this has to run before a frame is pushed for
    // the offending value. Text for the speed gives: Wrong kind of value at "song.speed": expected
    // a number, found text.
    bool WrongKind(std::string_view expected, Kind found) {
        return Fail("Wrong kind of value at \"" + Path() + "\": expected " + std::string(expected) + ", found " +
                    std::string(KindName(found)) + ".");
    }

    bool BadNumber(std::string_view text, std::string_view problem) {
        return Fail("Number " + std::string(text) + " at \"" + Path() + "\" " + std::string(problem) + ".");
    }

    // Goes through Decimal rather than the parser's own integer type, so whether a number is whole
    // depends on its value and not on which callback delivered it. The bounds are inclusive, and
    // out is written only on success.
    bool ReadInt64(const Event& e, std::int64_t& out, std::int64_t lowest, std::int64_t highest) {
        if (e.kind != Kind::Number) return WrongKind("a whole number", e.kind);
        const auto value = Decimal::Parse(e.numberText);
        if (!value) return BadNumber(e.numberText, "is out of range");
        if (!value->IsWhole()) return BadNumber(e.numberText, "is not a whole number");
        const auto whole = value->TruncateToInt64();
        if (!whole || *whole < lowest || *whole > highest) return BadNumber(e.numberText, "is out of range");
        out = *whole;
        return true;
    }

    bool ReadInt32(const Event& e, std::int32_t& out) {
        std::int64_t wide = 0;
        if (!ReadInt64(e, wide, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())) {
            return false;
        }
        // The bounds passed above make this cast lossless: 2147483648 has already been refused as
        // out of range.
        out = static_cast<std::int32_t>(wide);
        return true;
    }

    // Converts the text straight to float, since going through double first could round twice.
    bool ReadFloat(const Event& e, float& out) {
        if (e.kind != Kind::Number) return WrongKind("a number", e.kind);
        const char* begin = e.numberText.data();
        const char* end = begin + e.numberText.size();
        float value = 0.0f;
        const auto result = std::from_chars(begin, end, value);
        // The same code is returned for too large and too small, and value is left unset. Reading
        // again as double tells them apart: 1e39 is at least 1 and is refused, while 1e-50 is
        // below 1 and becomes zero. Numbers beyond the range of double do not get this far,
        // because the parser rejects them itself.
        if (result.ec == std::errc::result_out_of_range) {
            double wide = 0.0;
            std::from_chars(begin, end, wide);
            if (std::fabs(wide) >= 1.0) return BadNumber(e.numberText, "is too large for a float");
            // The sign survives, so -1e-50 reads as -0.0.
            value = std::signbit(wide) ? -0.0f : 0.0f;  // too small: it reads as zero
        } else if (result.ec != std::errc() || result.ptr != end) {
            return BadNumber(e.numberText, "cannot be read");
        }
        out = value;
        return true;
    }

    // Strict: null, 0 and 1 are refused, not converted.
    bool ReadBool(const Event& e, bool& out) {
        if (e.kind != Kind::Boolean) return WrongKind("a boolean", e.kind);
        out = e.boolean;
        return true;
    }

    // Null is accepted and means no text, which stays distinct from an empty string. Other text is
    // moved out of the parser's buffer without a copy.
    bool ReadText(Event& e, std::optional<std::string>& out) {
        if (e.kind == Kind::Null) {
            out.reset();
            return true;
        }
        if (e.kind != Kind::Text) return WrongKind("text", e.kind);
        out = std::move(*e.text);
        return true;
    }

    // Adding a frame may move the whole stack, so any Frame reference taken earlier, such as top
    // in Value(), must not be used afterwards. The returned reference lasts until the next push.
    Frame& Push(FrameKind kind, bool isObject) {
        Frame frame(kind);
        frame.isObject = isObject;
        stack_.push_back(std::move(frame));
        return stack_.back();
    }

    // A list of section objects (the song's or the top level's "notes").
    bool StartSectionList(const Event& e, std::optional<std::vector<std::shared_ptr<Note>>>& target) {
        // Null leaves no list at all, which is not the same as an empty list.
        if (e.kind == Kind::Null) {
            target.reset();
            return true;
        }
        if (e.kind != Kind::List) return WrongKind("a list of sections", e.kind);
        // Starts afresh, so if the key occurs twice the later list replaces the earlier one.
        target.emplace();
        Push(FrameKind::SectionList, false).sections = &*target;
        return true;
    }

    bool StartKept(const Event& e, std::size_t depth) {
        // Containers directly inside "sectionLengths" have depth 1, so 256 levels below it pass
        // and the next is refused. The limit also bounds the recursion when a kept AnyValue is
        // compared or destroyed.
        if (depth > MAX_KEPT_DEPTH) return Fail("Chart nesting is too deep at \"" + Path() + "\".");
        return e.kind == Kind::Object || e.kind == Kind::List;
    }

    // A value that is kept whole; containers open a frame that collects their elements.
    bool KeepValue(Event& e, std::size_t depth, AnyValue& slot) {
        // The slot must already sit in its final parent, because a container's frame keeps a
        // pointer into it until the container closes.
        switch (e.kind) {
            case Kind::Null:
                slot = AnyValue();
                return true;
            case Kind::Boolean:
                slot = AnyValue(e.boolean);
                return true;
            case Kind::Number:
                slot = AnyValue(AnyValue::Number{std::string(e.numberText)});
                return true;
            case Kind::Text:
                slot = AnyValue(std::move(*e.text));
                return true;
            case Kind::Object:
                if (!StartKept(e, depth)) return false;
                slot = AnyValue(AnyValue::Object{});
                // The pointer is taken after the assignment above, since assigning to the slot
                // replaces what the variant held.
                Push(FrameKind::KeptObject, true).keptObject = &std::get<AnyValue::Object>(slot.Get());
                stack_.back().depth = depth;
                return true;
            case Kind::List:
                if (!StartKept(e, depth)) return false;
                slot = AnyValue(AnyValue::Array{});
                Push(FrameKind::KeptArray, false).keptArray = &std::get<AnyValue::Array>(slot.Get());
                stack_.back().depth = depth;
                return true;
        }
        return false;
    }

    // A scalar needs no work. A container gets a frame with depth 1, counting itself, and Value()
    // and End() then only count brackets until it closes.
    bool SkipValue(const Event& e) {
        if (e.kind == Kind::Object || e.kind == Kind::List) Push(FrameKind::Skip, false).depth = 1;
        return true;
    }

    bool Value(Event e) {
        if (stack_.empty()) {
            // The stack is empty both before the top-level object opens and after it closes;
            // finished_ tells the two apart.
            if (finished_) return Fail("Chart text continues after its end.");
            if (e.kind != Kind::Object)
                return Fail("Chart is not a JSON object: found " + std::string(KindName(e.kind)) + ".");
            Push(FrameKind::RootObject, true);
            return true;
        }
        Frame& top = stack_.back();
        // Counted before the value is examined, so that an error in this element is reported with
        // its own index.
        if (!top.isObject && top.kind != FrameKind::Skip) ++top.next;
        switch (top.kind) {
            case FrameKind::Skip:
                // Nested containers raise the count without a new frame, so skipped content costs
                // no stack space however deep it goes.
                if (e.kind == Kind::Object || e.kind == Kind::List) ++top.depth;
                return true;
            case FrameKind::RootObject:
                return RootValue(top.field, e);
            case FrameKind::SongObject:
                return SongValue(*top.song, top.field, e);
            case FrameKind::SectionObject:
                return SectionValue(*top.section, top.field, e);
            case FrameKind::SectionList: {
                auto& list = *top.sections;
                if (e.kind == Kind::Null) {
                    // A null section stays in the list as an empty pointer, so later sections keep
                    // their positions. Code that walks the list has to check for it.
                    list.emplace_back();
                    return true;
                }
                if (e.kind != Kind::Object) return WrongKind("a section object", e.kind);
                list.push_back(std::make_shared<Note>());
                // The section lives on the heap, so this pointer does not depend on where the list
                // keeps its elements.
                Push(FrameKind::SectionObject, true).section = list.back().get();
                return true;
            }
            case FrameKind::EntryList: {
                if (e.kind != Kind::List) return WrongKind("a note entry (a list of numbers)", e.kind);
                top.entries->emplace_back();
                // Taken before the push, which may move top. The address holds because no further
                // entry is added until this one has closed.
                std::vector<Decimal>* entry = &top.entries->back();
                Push(FrameKind::Entry, false).entry = entry;
                return true;
            }
            case FrameKind::Entry: {
                // Entries are flat: null, text or a nested list inside one stops the read.
                if (e.kind != Kind::Number) return WrongKind("a number", e.kind);
                auto value = Decimal::Parse(e.numberText);
                if (!value) return BadNumber(e.numberText, "is out of the decimal range");
                top.entry->push_back(std::move(*value));
                return true;
            }
            case FrameKind::KeptArray: {
                // Copied out because KeepValue() may push and move the frame. The array reference
                // below is unaffected, as it refers to the kept value and not to the frame.
                const std::size_t depth = top.depth + 1;
                AnyValue::Array& array = *top.keptArray;
                array.emplace_back();
                return KeepValue(e, depth, array.back());
            }
            case FrameKind::KeptObject: {
                const std::size_t depth = top.depth + 1;
                AnyValue::Object& object = *top.keptObject;
                // Members are appended without looking for an equal key, so duplicates survive in
                // the order they were read. The key is copied, not moved, because Path() may still
                // need it.
                object.emplace_back(top.key, AnyValue());
                return KeepValue(e, depth, object.back().second);
            }
        }
        return false;
    }

    bool RootValue(Field field, Event& e) {
        switch (field) {
            case Field::RootSong:
                if (e.kind == Kind::Null) {
                    root_.song.reset();
                    return true;
                }
                if (e.kind != Kind::Object) return WrongKind("an object", e.kind);
                // A second "song" key starts a new song, and nothing from the first is carried
                // over.
                root_.song = std::make_shared<Song>();
                Push(FrameKind::SongObject, true).song = root_.song.get();
                return true;
            case Field::RootBpm:
                // Null is refused here, unlike for the song and the notes, because a plain integer
                // has no way to record it. If the key is absent, the field keeps the value Root
                // gave it.
                return ReadInt32(e, root_.bpm);
            case Field::RootSections:
                return ReadInt32(e, root_.sections);
            case Field::RootNotes:
                return StartSectionList(e, root_.notes);
            default:
                return SkipValue(e);
        }
    }

    bool SongValue(Song& song, Field field, Event& e) {
        // The full range of the type: the only limit on these numbers is that they fit in 64 bits.
        constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
        constexpr auto highest = std::numeric_limits<std::int64_t>::max();
        switch (field) {
            case Field::SongPlayer2:
                return ReadText(e, song.Player2);
            case Field::SongPlayer1:
                return ReadText(e, song.Player1);
            case Field::SongSpeed:
                return ReadFloat(e, song.Speed);
            case Field::SongNeedsVoices:
                return ReadBool(e, song.NeedsVoices);
            case Field::SongSectionLengths:
                if (e.kind == Kind::Null) {
                    song.SectionLengths.reset();
                    return true;
                }
                if (e.kind != Kind::List) return WrongKind("a list", e.kind);
                song.SectionLengths.emplace();
                // The frame keeps the default depth of 0, from which the nesting limit is counted.
                Push(FrameKind::KeptArray, false).keptArray = &*song.SectionLengths;
                return true;
            case Field::SongSong:
                return ReadText(e, song.SongSong);
            case Field::SongNotes:
                return StartSectionList(e, song.Notes);
            case Field::SongBpm:
                return ReadInt64(e, song.Bpm, lowest, highest);
            case Field::SongSections:
                return ReadInt64(e, song.Sections, lowest, highest);
            default:
                return SkipValue(e);
        }
    }

    bool SectionValue(Note& section, Field field, Event& e) {
        constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
        constexpr auto highest = std::numeric_limits<std::int64_t>::max();
        switch (field) {
            case Field::SectionMustHit:
                return ReadBool(e, section.MustHitSection);
            case Field::SectionType:
                return ReadInt64(e, section.TypeOfSection, lowest, highest);
            case Field::SectionLength:
                return ReadInt64(e, section.LengthInSteps, lowest, highest);
            case Field::SectionNotes:
                if (e.kind == Kind::Null) {
                    section.sectionNotes.reset();
                    return true;
                }
                if (e.kind != Kind::List) return WrongKind("a list of note entries", e.kind);
                section.sectionNotes.emplace();
                Push(FrameKind::EntryList, false).entries = &*section.sectionNotes;
                return true;
            case Field::SectionBpm: {
                if (e.kind == Kind::Null) {
                    section.Bpm.reset();
                    return true;
                }
                // Read into a local first, so the optional is filled only once the number has
                // proved good.
                std::int64_t bpm = 0;
                if (!ReadInt64(e, bpm, lowest, highest)) return false;
                section.Bpm = bpm;
                return true;
            }
            case Field::SectionChangeBpm: {
                if (e.kind == Kind::Null) {
                    section.ChangeBpm.reset();
                    return true;
                }
                bool change = false;
                if (!ReadBool(e, change)) return false;
                section.ChangeBpm = change;
                return true;
            }
            default:
                return SkipValue(e);
        }
    }

    bool End() {
        Frame& top = stack_.back();
        // Only Skip frames count down. For {"x": [1, [2]]} the depth goes 1, 2, 1, 0, and the
        // frame is removed at the last bracket. Kept frames also have a depth, but for them the
        // test stops at the kind and leaves it alone.
        if (top.kind == FrameKind::Skip && --top.depth > 0) return true;
        stack_.pop_back();
        // Only the top-level object's closing bracket empties the stack, so this marks a complete
        // chart.
        if (stack_.empty()) finished_ = true;
        return true;
    }

    // Filled in place while the text is read, so after a failure it holds whatever had been read
    // up to then.
    Root& root_;
    std::vector<Frame> stack_;
    std::string error_;
    bool finished_ = false;
};

}  // namespace

// Either returns a completely read chart or throws ChartError; a partly filled Root is discarded
// with the exception. The size is checked before any parsing starts.
Root Root::Parse(std::string_view chartText) {
    if (chartText.size() > MAX_BYTES) {
        throw ChartError("Chart text is larger than " + std::to_string(MAX_BYTES) + " bytes.");
    }
    Root root;
    ChartSax sax(root);
    // The last two arguments make the parser refuse text after the closing bracket and treat
    // comments as errors.
    const bool ok = json::sax_parse(chartText, &sax, json::input_format_t::json, true, false);
    if (!ok || !sax.Finished()) {
        // The fixed message covers a read that failed without leaving a reason in error_.
        throw ChartError(sax.Error().empty() ? std::string("Chart text cannot be read.") : sax.Error());
    }
    return root;
}

}  // namespace Beatclash::Json

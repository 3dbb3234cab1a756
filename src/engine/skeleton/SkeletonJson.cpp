/*
 * Turns the text of a skeleton file into SkeletonData, or into one error message that names the
 * offending place. The sections are read in a fixed order, because slots name bones, skins name
 * slots, and animations name bones, slots and events; each name is resolved to an index among the
 * items already stored. Small readers fetch single members, using a fallback when one is absent
 * and throwing when it has the wrong type. The throw is caught in ParseSkeletonJson, which then
 * returns no data at all.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Beatclash::Platform {

namespace {

using Json = nlohmann::json;

// A type of its own, so that the entry point can tell this parser's complete messages from the
// JSON library's exceptions.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Never returns, which the callers rely on: the code after a failed check runs only with good
// values. A message reads like: bone "arm": "x" is not a number.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw LoadError(where + ": " + what); }

// The result refers into the parsed document, so it must not outlive it.
const Json& Member(const Json& object, const char* key, const std::string& where) {
    if (!object.is_object() || !object.contains(key)) Fail(where, std::string("missing \"") + key + "\"");
    return object.at(key);
}

// The fallback stands in only for an absent key. An explicit null is present but no number, so it
// fails.
float Number(const Json& object, const char* key, float fallback, const std::string& where) {
    if (!object.contains(key)) return fallback;
    const Json& value = object.at(key);
    if (!value.is_number()) Fail(where, std::string("\"") + key + "\" is not a number");
    const float number = value.get<float>();
    // A number such as 1e300 is finite in the JSON document but too large for a float, so the
    // check is made after the conversion.
    if (!std::isfinite(number)) Fail(where, std::string("\"") + key + "\" is not finite");
    return number;
}

std::string Text(const Json& object, const char* key, const std::string& fallback, const std::string& where) {
    if (!object.contains(key)) return fallback;
    const Json& value = object.at(key);
    if (!value.is_string()) Fail(where, std::string("\"") + key + "\" is not a text");
    return value.get<std::string>();
}

// Absent and empty names fail alike, so no stored item has an empty name, and later lookups of an
// empty name always miss. A list item that is not an object has no members and is stopped here
// too.
std::string RequiredName(const Json& object, const std::string& where) {
    std::string name = Text(object, "name", "", where);
    if (name.empty()) Fail(where, "missing \"name\"");
    return name;
}

const Json& ArrayMember(const Json& object, const char* key, const std::string& where) {
    // Static because a reference is returned: an absent list must still refer to something that
    // outlives the call. Callers can then loop without testing for absence.
    static const Json empty = Json::array();
    if (!object.contains(key)) return empty;
    const Json& value = object.at(key);
    if (!value.is_array()) Fail(where, std::string("\"") + key + "\" is not a list");
    return value;
}

const Json& ObjectMember(const Json& object, const char* key, const std::string& where) {
    static const Json empty = Json::object();
    if (!object.contains(key)) return empty;
    const Json& value = object.at(key);
    if (!value.is_object()) Fail(where, std::string("\"") + key + "\" is not an object");
    return value;
}

// Returns -1 for any other character, which ParseColor turns into an error.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
SkeletonColor ParseColor(const Json& value, const std::string& where) {
    if (!value.is_string()) Fail(where, "colour is not a text");
    const std::string text = value.get<std::string>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        Fail(where, "colour \"" + text + "\" is not #rrggbb[aa]");
    }
    // Alpha starts at 1, so a colour of six digits is opaque.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Each round reads two digits after the '#': three rounds for a text of 7 characters, four for
    // 9. "#ff8000" gives 1, 128 / 255 (about 0.502) and 0, with alpha left at 1.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int high = HexDigit(text[1 + i * 2]), low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) Fail(where, "colour \"" + text + "\" is not #rrggbb[aa]");
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

SkeletonCurve ParseCurve(const Json& key, const std::string& where) {
    SkeletonCurve curve;
    // A key without a curve moves linearly to the next one.
    if (!key.contains("curve")) return curve;
    const Json& value = key.at("curve");
    if (value.is_string()) {
        const std::string kind = value.get<std::string>();
        if (kind == "linear") return curve;
        if (kind == "stepped") {
            curve.kind = SkeletonCurve::Kind::Stepped;
            return curve;
        }
        Fail(where, "unknown curve \"" + kind + "\"");
    }
    if (!value.is_array() || value.size() != 4) Fail(where, "a curve is \"linear\", \"stepped\" or [x1, y1, x2, y2]");
    float points[4];
    for (std::size_t i = 0; i < 4; ++i) {
        if (!value[i].is_number()) Fail(where, "curve point is not a number");
        points[i] = value[i].get<float>();
        if (!std::isfinite(points[i])) Fail(where, "curve point is not finite");
    }
    // Time must keep moving forward along the curve.
    if (points[0] < 0.0f || points[0] > 1.0f || points[2] < 0.0f || points[2] > 1.0f) {
        Fail(where, "curve x values must lie within 0..1");
    }
    // Only the x values are limited. A y outside 0..1 is accepted and lets the value overshoot:
    // with y2 = 1.5 it can pass the next key's value before settling on it.
    curve.kind = SkeletonCurve::Kind::Bezier;
    curve.x1 = points[0];
    curve.y1 = points[1];
    curve.x2 = points[2];
    curve.y2 = points[3];
    return curve;
}

// Checks one key's time against the one before it, which is 0 for the first. Equal times pass, and
// the later key then wins in KeyIndexAt. A missing time counts as 0, so it is accepted only while
// the keys before it are at 0 as well. The order matters because KeyIndexAt searches by halving.
float KeyTime(const Json& key, float previous, const std::string& where) {
    if (!key.is_object()) Fail(where, "a key is not an object");
    const float time = Number(key, "time", 0.0f, where);
    if (time < 0.0f) Fail(where, "negative time");
    if (time < previous) Fail(where, "keys are not in time order");
    return time;
}

// Reads the keys of a rotate, translate, scale or colour timeline. The target must already be a
// valid bone or slot index, as it is stored unchecked.
SkeletonTimeline ParseValueTimeline(const Json& keys, TimelineKind kind, int target, const std::string& where) {
    if (!keys.is_array()) Fail(where, "keys are not a list");
    SkeletonTimeline timeline;
    timeline.kind = kind;
    timeline.target = target;
    float previous = 0.0f;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string keyWhere = where + " key " + std::to_string(i);
        const Json& key = keys[i];
        SkeletonKeyframe frame;
        // KeyTime runs before the other readers because it also proves that the key is an object.
        frame.time = previous = KeyTime(key, previous, keyWhere);
        frame.curve = ParseCurve(key, keyWhere);
        // Bone members fall back to the value that changes nothing: 0 for an added angle or
        // offset, 1 for a factor. A scale key with only "x": 2 therefore stretches the bone along
        // x and keeps its y scale. A colour replaces the slot's, so it has no such neutral value
        // and must be given.
        switch (kind) {
            case TimelineKind::Rotate:
                frame.value[0] = Number(key, "angle", 0.0f, keyWhere);
                break;
            case TimelineKind::Translate:
                frame.value[0] = Number(key, "x", 0.0f, keyWhere);
                frame.value[1] = Number(key, "y", 0.0f, keyWhere);
                break;
            case TimelineKind::Scale:
                frame.value[0] = Number(key, "x", 1.0f, keyWhere);
                frame.value[1] = Number(key, "y", 1.0f, keyWhere);
                break;
            case TimelineKind::Color: {
                const SkeletonColor color = ParseColor(Member(key, "color", keyWhere), keyWhere);
                frame.value = {color.r, color.g, color.b, color.a};
                break;
            }
            // Attachment keys hold names and go through ParseAttachmentTimeline; the case only
            // completes the switch.
            case TimelineKind::Attachment:
                break;
        }
        timeline.keys.push_back(frame);
    }
    return timeline;
}

SkeletonTimeline ParseAttachmentTimeline(const Json& keys, int target, const std::string& where) {
    if (!keys.is_array()) Fail(where, "keys are not a list");
    SkeletonTimeline timeline;
    timeline.kind = TimelineKind::Attachment;
    timeline.target = target;
    float previous = 0.0f;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string keyWhere = where + " key " + std::to_string(i);
        SkeletonKeyframe frame;
        frame.time = previous = KeyTime(keys[i], previous, keyWhere);
        // Names cannot be blended, so the key holds until the next one.
        frame.curve.kind = SkeletonCurve::Kind::Stepped;
        // A missing name and a null one mean the same: from this key on the slot shows nothing,
        // stored as an empty text.
        const Json& name = keys[i].contains("name") ? keys[i].at("name") : Json();
        if (!name.is_null() && !name.is_string()) Fail(keyWhere, "\"name\" is not a text or null");
        // Both lists grow together, so an index from KeyIndexAt is valid in either.
        timeline.keys.push_back(frame);
        timeline.attachments.push_back(name.is_string() ? name.get<std::string>() : std::string());
    }
    return timeline;
}

// Reads the bones in file order, which becomes their index order. Until a bone's name is known,
// errors refer to it by its position.
void ParseBones(const Json& root, SkeletonData& data) {
    const Json& bones = Member(root, "bones", "skeleton");
    if (!bones.is_array() || bones.empty()) Fail("skeleton", "\"bones\" must list at least the root bone");
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const std::string where = "bone " + std::to_string(i);
        BoneData bone;
        bone.name = RequiredName(bones[i], where);
        const std::string named = "bone \"" + bone.name + "\"";
        if (data.FindBone(bone.name) >= 0) Fail(named, "defined twice");
        const std::string parent = Text(bones[i], "parent", "", named);
        if (i == 0 && !parent.empty()) Fail(named, "the first bone is the root and has no parent");
        if (i > 0) {
            if (parent.empty()) Fail(named, "only the first bone may lack a parent");
            // Only bones already stored can be found, so a parent always has a lower index and
            // neither a bone naming itself nor a cycle can get through. Listing "hand" before its
            // parent "arm" is an error even though both exist.
            bone.parent = data.FindBone(parent);
            if (bone.parent < 0) Fail(named, "parent \"" + parent + "\" is not defined before it");
        }
        bone.x = Number(bones[i], "x", 0.0f, named);
        bone.y = Number(bones[i], "y", 0.0f, named);
        bone.rotation = Number(bones[i], "rotation", 0.0f, named);
        bone.scaleX = Number(bones[i], "scaleX", 1.0f, named);
        bone.scaleY = Number(bones[i], "scaleY", 1.0f, named);
        data.bones.push_back(std::move(bone));
    }
}

// Slots are optional, and their order in the file is kept because it is the draw order.
void ParseSlots(const Json& root, SkeletonData& data) {
    const Json& slots = ArrayMember(root, "slots", "skeleton");
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::string where = "slot " + std::to_string(i);
        SlotData slot;
        slot.name = RequiredName(slots[i], where);
        const std::string named = "slot \"" + slot.name + "\"";
        if (data.FindSlot(slot.name) >= 0) Fail(named, "defined twice");
        const std::string bone = Text(slots[i], "bone", "", named);
        // A missing "bone" reads as an empty name, which no bone has, so it ends in the error
        // below.
        slot.bone = data.FindBone(bone);
        if (slot.bone < 0) Fail(named, "unknown bone \"" + bone + "\"");
        slot.attachment = Text(slots[i], "attachment", "", named);
        if (slots[i].contains("color")) slot.color = ParseColor(slots[i].at("color"), named);
        data.slots.push_back(std::move(slot));
    }
}

RegionAttachment ParseAttachment(const std::string& name, const Json& value, std::string_view imageFolder,
                                 const std::string& where) {
    if (!value.is_object()) Fail(where, "an attachment is not an object");
    RegionAttachment attachment;
    attachment.name = name;
    // A hidden attachment lets a skin show nothing where the default skin shows a picture.
    if (value.contains("hidden")) {
        if (!value.at("hidden").is_boolean() || !value.at("hidden").get<bool>()) Fail(where, "\"hidden\" must be true");
        // Returns with the image empty and the size 0, and ignores any other members; the checks
        // below apply to pictures only.
        return attachment;
    }
    const std::string image = Text(value, "image", "", where);
    if (image.empty()) Fail(where, "missing \"image\"");
    // The folder is put in front as it is, with no separator added, so it must end with its own
    // slash.
    attachment.image = std::string(imageFolder) + image;
    attachment.x = Number(value, "x", 0.0f, where);
    attachment.y = Number(value, "y", 0.0f, where);
    attachment.rotation = Number(value, "rotation", 0.0f, where);
    attachment.width = Number(value, "width", 0.0f, where);
    attachment.height = Number(value, "height", 0.0f, where);
    // Since the fallback is 0, this also makes both sizes required.
    if (attachment.width <= 0.0f || attachment.height <= 0.0f) Fail(where, "width and height must be positive");
    if (value.contains("region")) {
        const Json& region = value.at("region");
        float uv[4];
        if (!region.is_array() || region.size() != 4) Fail(where, "\"region\" is not [u0, v0, u1, v1]");
        for (std::size_t i = 0; i < 4; ++i) {
            if (!region[i].is_number()) Fail(where, "\"region\" is not [u0, v0, u1, v1]");
            uv[i] = region[i].get<float>();
            // Written as a negated range test so that a NaN, which fails every comparison, would
            // be refused as well.
            if (!(uv[i] >= 0.0f && uv[i] <= 1.0f)) Fail(where, "\"region\" values must lie within 0..1");
        }
        // Drawing divides by u1 - u0 and v1 - v0 to find the size of the whole picture, so neither
        // may be 0. A region with u from 0.5 to 0.75, drawn 50 pixels wide, asks for a picture 200
        // pixels wide.
        if (uv[0] >= uv[2] || uv[1] >= uv[3]) Fail(where, "\"region\" must have u0 < u1 and v0 < v1");
        attachment.u0 = uv[0];
        attachment.v0 = uv[1];
        attachment.u1 = uv[2];
        attachment.v1 = uv[3];
    }
    if (value.contains("pivot")) {
        const Json& pivot = value.at("pivot");
        if (!pivot.is_array() || pivot.size() != 2 || !pivot[0].is_number() || !pivot[1].is_number()) {
            Fail(where, "\"pivot\" is not [x, y]");
        }
        attachment.pivotX = pivot[0].get<float>();
        attachment.pivotY = pivot[1].get<float>();
        // The pivot is not held to 0..1: it may lie outside the picture, as long as it is finite.
        if (!std::isfinite(attachment.pivotX) || !std::isfinite(attachment.pivotY)) Fail(where, "pivot is not finite");
    }
    return attachment;
}

void ParseSkins(const Json& root, SkeletonData& data, std::string_view imageFolder) {
    const Json& skins = ArrayMember(root, "skins", "skeleton");
    for (std::size_t i = 0; i < skins.size(); ++i) {
        SkeletonSkin skin;
        skin.name = RequiredName(skins[i], "skin " + std::to_string(i));
        const std::string named = "skin \"" + skin.name + "\"";
        if (data.FindSkin(skin.name)) Fail(named, "defined twice");
        // Every skin gets one map for each slot, even for slots it does not mention, so a slot
        // index fits any skin. This needs the complete slot list, hence slots are read first.
        skin.slots.resize(data.slots.size());
        for (const auto& [slotName, attachments] : ObjectMember(skins[i], "attachments", named).items()) {
            const int slot = data.FindSlot(slotName);
            if (slot < 0) Fail(named, "unknown slot \"" + slotName + "\"");
            if (!attachments.is_object()) Fail(named + " slot \"" + slotName + "\"", "attachments are not an object");
            for (const auto& [attachmentName, value] : attachments.items()) {
                const std::string where = named + " slot \"" + slotName + "\" attachment \"" + attachmentName + "\"";
                skin.slots[static_cast<std::size_t>(slot)].emplace(
                    attachmentName, ParseAttachment(attachmentName, value, imageFolder, where));
            }
        }
        data.skins.push_back(std::move(skin));
    }
    // The default skin always exists and comes first, so lookups can fall back to it.
    const auto isDefault = [](const SkeletonSkin& skin) { return skin.name == "default"; };
    auto found = std::find_if(data.skins.begin(), data.skins.end(), isDefault);
    if (found == data.skins.end()) {
        // Without a default skin in the file, an empty one is put in front; DefaultSkin reads the
        // first element and needs the list not to be empty.
        SkeletonSkin empty;
        empty.name = "default";
        empty.slots.resize(data.slots.size());
        data.skins.insert(data.skins.begin(), std::move(empty));
    } else {
        // Moves the default skin to the front and keeps the others in order: a, b, default, c
        // becomes default, a, b, c. If it is first already, nothing moves.
        std::rotate(data.skins.begin(), found, found + 1);
    }
}

// Reads the event definitions. Animation keys refer to them by index, so the values given here are
// shared by all keys of the event.
void ParseEvents(const Json& root, SkeletonData& data) {
    const Json& events = ArrayMember(root, "events", "skeleton");
    for (std::size_t i = 0; i < events.size(); ++i) {
        EventData event;
        event.name = RequiredName(events[i], "event " + std::to_string(i));
        const std::string named = "event \"" + event.name + "\"";
        if (data.FindEvent(event.name) >= 0) Fail(named, "defined twice");
        event.intValue = static_cast<int>(Number(events[i], "int", 0.0f, named));
        event.floatValue = Number(events[i], "float", 0.0f, named);
        event.stringValue = Text(events[i], "string", "", named);
        data.events.push_back(std::move(event));
    }
}

// Reads one animation into a local and appends it as the last step, so the duplicate check sees
// only the animations before it.
void ParseAnimation(const Json& value, SkeletonData& data, std::size_t index) {
    SkeletonAnimation animation;
    animation.name = RequiredName(value, "animation " + std::to_string(index));
    const std::string named = "animation \"" + animation.name + "\"";
    if (data.FindAnimation(animation.name)) Fail(named, "defined twice");

    // The JSON library keeps object members sorted by key, so timelines are stored in name order,
    // bones before slots, whatever their order in the file.
    for (const auto& [boneName, timelines] : ObjectMember(value, "bones", named).items()) {
        const int bone = data.FindBone(boneName);
        const std::string where = named + " bone \"" + boneName + "\"";
        if (bone < 0) Fail(named, "unknown bone \"" + boneName + "\"");
        if (!timelines.is_object()) Fail(where, "timelines are not an object");
        for (const auto& [property, keys] : timelines.items()) {
            // Needs no starting value: each branch below either sets it or ends in Fail, which
            // does not return.
            TimelineKind kind;
            if (property == "rotate")
                kind = TimelineKind::Rotate;
            else if (property == "translate")
                kind = TimelineKind::Translate;
            else if (property == "scale")
                kind = TimelineKind::Scale;
            else
                Fail(where, "unknown timeline \"" + property + "\"");
            animation.timelines.push_back(ParseValueTimeline(keys, kind, bone, where + " " + property));
        }
    }
    for (const auto& [slotName, timelines] : ObjectMember(value, "slots", named).items()) {
        const int slot = data.FindSlot(slotName);
        const std::string where = named + " slot \"" + slotName + "\"";
        if (slot < 0) Fail(named, "unknown slot \"" + slotName + "\"");
        if (!timelines.is_object()) Fail(where, "timelines are not an object");
        for (const auto& [property, keys] : timelines.items()) {
            // Attachment keys carry names instead of numbers, so they have a parser of their own.
            if (property == "attachment") {
                animation.timelines.push_back(ParseAttachmentTimeline(keys, slot, where + " attachment"));
            } else if (property == "color") {
                animation.timelines.push_back(ParseValueTimeline(keys, TimelineKind::Color, slot, where + " color"));
            } else {
                Fail(where, "unknown timeline \"" + property + "\"");
            }
        }
    }
    const Json& events = ArrayMember(value, "events", named);
    // Starts again from 0, as events are ordered among themselves and not against the timelines.
    float previous = 0.0f;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string where = named + " event " + std::to_string(i);
        SkeletonEventKey key;
        key.time = previous = KeyTime(events[i], previous, where);
        const std::string eventName = Text(events[i], "name", "", where);
        key.event = data.FindEvent(eventName);
        if (key.event < 0) Fail(where, "unknown event \"" + eventName + "\"");
        animation.events.push_back(key);
    }

    // Keys are in time order, so the last one of each list is its latest.
    float lastKey = 0.0f;
    for (const auto& timeline : animation.timelines) {
        if (!timeline.keys.empty()) lastKey = std::max(lastKey, timeline.keys.back().time);
    }
    if (!animation.events.empty()) lastKey = std::max(lastKey, animation.events.back().time);
    // A set duration can only lengthen the animation. With the last key at 1.2 and the last event
    // at 1.5, a duration of 1 still gives 1.5, while 2 gives 2 and the final pose holds until
    // then. A negative one has no effect.
    animation.duration = std::max(lastKey, Number(value, "duration", 0.0f, named));
    data.animations.push_back(std::move(animation));
}

}  // namespace

// Reports bad content through the result's error text instead of an exception.
SkeletonLoadResult ParseSkeletonJson(std::string_view text, std::string_view imageFolder) {
    SkeletonLoadResult result;
    // The last argument turns off exceptions for broken syntax; the library then returns a
    // discarded value, tested below. Empty text ends up there too.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        result.error = "skeleton: not a JSON object";
        return result;
    }
    try {
        // Filled as a local and moved into the result only after the last section has passed, so
        // an error never leaves a half-read skeleton behind.
        SkeletonData data;
        data.name = Text(root, "name", "", "skeleton");
        ParseBones(root, data);
        ParseSlots(root, data);
        ParseSkins(root, data, imageFolder);
        ParseEvents(root, data);
        const Json& animations = ArrayMember(root, "animations", "skeleton");
        // Animations come last because their keys refer to bones, slots and events by name.
        for (std::size_t i = 0; i < animations.size(); ++i) ParseAnimation(animations[i], data, i);
        result.data = std::move(data);
    } catch (const LoadError& error) {
        result.error = error.what();
    } catch (const nlohmann::json::exception& error) {
        // Catches what the JSON library itself throws while values are read, so that it too
        // becomes an error text.
        result.error = std::string("skeleton: ") + error.what();
    }
    return result;
}

}  // namespace Beatclash::Platform

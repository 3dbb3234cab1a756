// The shared, read-only description of one skeletal character: bones with their set-up pose,
// slots in draw order, skins of attachments, events and keyframed animations. Loaded once from
// its JSON file (SkeletonJson.h) and shared by every Skeleton instance made from it.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Beatclash::Platform {

struct SkeletonColor {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    friend bool operator==(const SkeletonColor&, const SkeletonColor&) = default;
};

struct BoneData {
    std::string name;
    int parent = -1;  // index into SkeletonData::bones, always lower than this bone's own
    // Set-up pose, relative to the parent: position in skeleton units (y up), rotation in
    // degrees counter-clockwise, scale factors.
    float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the set-up pose; empty for none
    SkeletonColor color;
};

// A picture placed on a bone. The pivot is the point of the picture, as fractions of its
// width from the left and of its height from the top, that sits at (x, y) in bone space.
// A hidden attachment (no image) draws nothing: a skin uses it to remove a picture.
struct RegionAttachment {
    std::string name;
    std::string image;  // asset path of an SVG or PNG; empty when hidden
    float x = 0.0f, y = 0.0f, rotation = 0.0f;
    float width = 0.0f, height = 0.0f;
    float pivotX = 0.5f, pivotY = 0.5f;
    // The part of the picture shown, as fractions of its width and height from its top-left
    // (a region of a sheet of parts); the whole picture by default.
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
};

// A skin maps (slot, attachment name) to the attachment it shows. A slot asks its attachment
// by name from the skin in use first, then from the default skin, so a skin replaces only the
// pictures it names.
struct SkeletonSkin {
    std::string name;
    std::vector<std::map<std::string, RegionAttachment, std::less<>>> slots;  // one map per slot

    const RegionAttachment* Find(int slot, std::string_view attachmentName) const;
};

// How a value moves from one keyframe to the next.
struct SkeletonCurve {
    enum class Kind { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    // Bezier control points of the unit square, as in (x1, y1, x2, y2); x is time, y progress.
    float x1 = 0.0f, y1 = 0.0f, x2 = 1.0f, y2 = 1.0f;

    // Progress 0..1 of the value for the fraction `t` 0..1 of the time between two keys.
    float Evaluate(float t) const;
};

struct SkeletonKeyframe {
    float time = 0.0f;
    std::array<float, 4> value{};  // angle; x, y; or r, g, b, a
    SkeletonCurve curve;           // towards the next keyframe
};

enum class TimelineKind { Rotate, Translate, Scale, Color, Attachment };

// One animated property of one bone or slot. Bone values are relative to the set-up pose:
// an angle added to it, an offset added to it, a factor multiplying it. Colours and
// attachments replace the slot's.
struct SkeletonTimeline {
    TimelineKind kind = TimelineKind::Rotate;
    int target = 0;                        // bone index, or slot index for Color and Attachment
    std::vector<SkeletonKeyframe> keys;    // sorted by time
    std::vector<std::string> attachments;  // for Attachment: one name per key, empty for none

    // The value at `time`: the first key's before it, the last key's after it.
    std::array<float, 4> Evaluate(float time) const;
    // For Attachment timelines: the index of the key in force at `time`, or -1 before the first.
    int KeyIndexAt(float time) const;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

struct SkeletonEventKey {
    float time = 0.0f;
    int event = 0;  // index into SkeletonData::events
};

struct SkeletonAnimation {
    std::string name;
    float duration = 0.0f;  // seconds: the last key or event, unless the file sets it longer
    std::vector<SkeletonTimeline> timelines;
    std::vector<SkeletonEventKey> events;  // sorted by time
};

struct SkeletonData {
    std::string name;
    std::vector<BoneData> bones;      // parents before children; bone 0 is the root
    std::vector<SlotData> slots;      // in draw order, back to front
    std::vector<SkeletonSkin> skins;  // skins[0] is "default"
    std::vector<EventData> events;
    std::vector<SkeletonAnimation> animations;

    int FindBone(std::string_view boneName) const;  // -1 when missing
    int FindSlot(std::string_view slotName) const;
    int FindEvent(std::string_view eventName) const;
    const SkeletonSkin* FindSkin(std::string_view skinName) const;
    const SkeletonAnimation* FindAnimation(std::string_view animationName) const;
    // The duration in seconds of the named animation, or 0 when there is none by that name.
    float GetAnimationDuration(std::string_view animationName) const;
    const SkeletonSkin& DefaultSkin() const { return skins.front(); }
};

}  // namespace Beatclash::Platform

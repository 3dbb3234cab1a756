// One posable instance of a SkeletonData: the bones' current local pose and world transforms,
// the slots' current attachments and colours, the skin in use and the flips. Animations pose
// it (SkeletonAnimationState); the skeleton components draw it.
#pragma once

#include "engine/skeleton/SkeletonData.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace Beatclash::Platform {

// A 2D affine map: (x, y) -> (a x + b y + tx, c x + d y + ty).
struct SkeletonAffine {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    std::array<float, 2> Apply(float x, float y) const { return {a * x + b * y + tx, c * x + d * y + ty}; }
    SkeletonAffine operator*(const SkeletonAffine& inner) const;
};

struct BonePose {
    float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
};

struct SlotState {
    std::string_view attachmentName;               // points into the shared data; empty for none
    const RegionAttachment* attachment = nullptr;  // resolved through the skin; null draws nothing
    SkeletonColor color;
};

// One picture to draw, in skeleton space (y up). Corners follow the picture: top-left,
// top-right, bottom-right, bottom-left.
struct SkeletonQuad {
    const RegionAttachment* attachment = nullptr;
    std::array<std::array<float, 2>, 4> corners{};
    SkeletonColor color;
    int slot = 0;
};

class Skeleton {
 public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& SharedData() const { return data_; }

    std::vector<BonePose>& Bones() { return bones_; }
    const std::vector<BonePose>& Bones() const { return bones_; }
    std::vector<SlotState>& Slots() { return slots_; }
    const std::vector<SlotState>& Slots() const { return slots_; }

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    // The skin in use; null means the default skin alone. Returns false (and keeps the
    // current skin) when there is no skin of that name. Slots keep their attachment names,
    // so what they show switches to the new skin's pictures at once.
    bool SetSkin(std::string_view skinName);
    const SkeletonSkin* Skin() const { return skin_; }

    // Shows the named attachment in the slot (empty: shows nothing). Returns false when the
    // slot or the attachment (in the skin in use or the default skin) does not exist.
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);
    // Same for a slot index; used by attachment timelines, so no name lookup of the slot.
    bool SetSlotAttachment(int slot, std::string_view attachmentName);
    const RegionAttachment* FindAttachment(int slot, std::string_view attachmentName) const;

    void SetFlipX(bool flip) { flipX_ = flip; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    bool FlipX() const { return flipX_; }
    bool FlipY() const { return flipY_; }

    // Recomputes every bone's world transform from the local pose; call after posing.
    void UpdateWorldTransform();
    const SkeletonAffine& BoneWorld(int bone) const { return world_[static_cast<std::size_t>(bone)]; }

    // The visible attachments in draw order, from the last world transform. Reuses `out`'s
    // storage, so a frame allocates nothing once it has grown.
    void ComputeQuads(std::vector<SkeletonQuad>& out) const;

 private:
    void Resolve(SlotState& slot, int index) const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<BonePose> bones_;
    std::vector<SkeletonAffine> world_;
    std::vector<SlotState> slots_;
    const SkeletonSkin* skin_ = nullptr;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace Beatclash::Platform

/*
 * Holds one skeleton's current pose and turns it into quads to draw. Local bone poses and slot
 * states start from the shared data's set-up values and are then changed from outside.
 * UpdateWorldTransform combines the local poses down the bone tree, and ComputeQuads places each
 * slot's picture with the result, so a changed pose or flip does not show until
 * UpdateWorldTransform has run again.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>
#include <numbers>

namespace Beatclash::Platform {

namespace {

constexpr float DEGREES = std::numbers::pi_v<float> / 180.0f;

// Scales first, then rotates anticlockwise (y up), then moves. With rotation 90, scaleX 2 and
// position (5, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
SkeletonAffine LocalTransform(const BonePose& pose) {
    const float cosine = std::cos(pose.rotation * DEGREES), sine = std::sin(pose.rotation * DEGREES);
    return {cosine * pose.scaleX, -sine * pose.scaleY, sine * pose.scaleX, cosine * pose.scaleY, pose.x, pose.y};
}

}  // namespace

// The product applies inner first and this map second, so a parent stands on the left of its
// child.
SkeletonAffine SkeletonAffine::operator*(const SkeletonAffine& inner) const {
    return {a * inner.a + b * inner.c, a * inner.b + b * inner.d,        c * inner.a + d * inner.c,
            c * inner.b + d * inner.d, a * inner.tx + b * inner.ty + tx, c * inner.tx + d * inner.ty + ty};
}

// The data must not be null: its sizes are read in the initialiser list. The arrays match the data
// index for index from here on.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), bones_(data_->bones.size()), world_(data_->bones.size()), slots_(data_->slots.size()) {
    SetToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& bone = data_->bones[i];
        bones_[i] = {bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY};
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const SlotData& slot = data_->slots[i];
        slots_[i].color = slot.color;
        slots_[i].attachmentName = slot.attachment;
        // A name that is not found leaves a null attachment but keeps the name, so a later SetSkin
        // can still resolve it.
        Resolve(slots_[i], static_cast<int>(i));
    }
}

// The skin in use wins over the default skin, which fills in whatever it lacks.
const RegionAttachment* Skeleton::FindAttachment(int slot, std::string_view attachmentName) const {
    if (attachmentName.empty()) return nullptr;
    if (skin_) {
        if (const auto* found = skin_->Find(slot, attachmentName)) return found;
    }
    return data_->DefaultSkin().Find(slot, attachmentName);
}

void Skeleton::Resolve(SlotState& slot, int index) const {
    slot.attachment = FindAttachment(index, slot.attachmentName);
}

bool Skeleton::SetSkin(std::string_view skinName) {
    const SkeletonSkin* skin = data_->FindSkin(skinName);
    if (!skin) return false;
    skin_ = skin;
    for (std::size_t i = 0; i < slots_.size(); ++i) Resolve(slots_[i], static_cast<int>(i));
    return true;
}

bool Skeleton::SetSlotAttachment(int slot, std::string_view attachmentName) {
    // SetAttachment passes the slot lookup's result straight in, so a negative index is turned
    // down here.
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return false;
    SlotState& state = slots_[static_cast<std::size_t>(slot)];
    if (attachmentName.empty()) {
        state.attachmentName = {};
        state.attachment = nullptr;
        return true;
    }
    // Skips the lookup when the slot already shows this name. A null attachment does not count as
    // shown, so it is looked up again.
    if (state.attachment && state.attachmentName == attachmentName) return true;
    const RegionAttachment* found = FindAttachment(slot, attachmentName);
    if (!found) return false;
    // Keep the name from the shared data, never the caller's buffer.
    state.attachmentName = found->name;
    state.attachment = found;
    return true;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    return SetSlotAttachment(data_->FindSlot(slotName), attachmentName);
}

void Skeleton::UpdateWorldTransform() {
    const SkeletonAffine flip{flipX_ ? -1.0f : 1.0f, 0.0f, 0.0f, flipY_ ? -1.0f : 1.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const int parent = data_->bones[i].parent;
        // A parent must come before its children in the data, since its world transform has to be
        // from this pass. Root bones start from the flip, which thus mirrors the whole skeleton
        // about its origin.
        const SkeletonAffine& base = parent < 0 ? flip : world_[static_cast<std::size_t>(parent)];
        world_[i] = base * LocalTransform(bones_[i]);
    }
}

void Skeleton::ComputeQuads(std::vector<SkeletonQuad>& out) const {
    out.clear();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const SlotState& slot = slots_[i];
        const RegionAttachment* attachment = slot.attachment;
        // A slot with no picture or no opacity gives no quad, so a quad's position in the output
        // can differ from its slot index; the slot is stored in the quad.
        if (!attachment || attachment->image.empty() || slot.color.a <= 0.0f) continue;
        const SkeletonAffine place = world_[static_cast<std::size_t>(data_->slots[i].bone)] *
                                     LocalTransform({attachment->x, attachment->y, attachment->rotation, 1.0f, 1.0f});
        SkeletonQuad quad;
        quad.attachment = attachment;
        quad.color = slot.color;
        quad.slot = static_cast<int>(i);
        constexpr float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int c = 0; c < 4; ++c) {
            const float localX = (corners[c][0] - attachment->pivotX) * attachment->width;
            // Corners count down from the top while the skeleton's y points up, hence the reversed
            // subtraction. With a 10 by 20 picture and pivot (0.5, 0.5), corner (0, 0) lands at
            // (-5, 10), the top-left.
            const float localY = (attachment->pivotY - corners[c][1]) * attachment->height;
            quad.corners[static_cast<std::size_t>(c)] = place.Apply(localX, localY);
        }
        out.push_back(quad);
    }
}

}  // namespace Beatclash::Platform

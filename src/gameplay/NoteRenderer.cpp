/*
 * Picks a picture from the battle's art by the note's image and lane, and draws it with the
 * object's world matrix. The note is the source of all changing state; the renderer keeps only the
 * art and a cached pointer to the note. DrawnBox and DrawWorld use the same tests and the same
 * sliced size, so change them together or the box will no longer match the picture.
 */
#include "gameplay/NoteRenderer.h"

#include "engine/core/GameObject.h"
#include "gameplay/ArtSprite.h"
#include "gameplay/BattleArt.h"
#include "gameplay/NoteObject.h"

namespace Beatclash::GamePlay {

namespace {
const Platform::Sprite& PictureOf(const BattleArt& art, NoteImage image, int type) {
    // A type outside 0 to 3 falls back to lane 0, which keeps the index inside the art's arrays.
    const auto lane = static_cast<std::size_t>(type < 0 || type > 3 ? 0 : type);
    switch (image) {
        case NoteImage::Hold:
            return art.hold[lane];
        case NoteImage::HoldEnd:
            return art.holdEnd[lane];
        case NoteImage::HoldClick:
            return art.holdClick[lane];
        case NoteImage::HoldEndClick:
            return art.holdEndClick[lane];
        case NoteImage::EnemyArrow:
            return art.enemyArrow[lane];
        case NoteImage::EnemyHold:
            // The opponent's hold pictures are shared by the four lanes, so the lane is not used.
            return art.enemyHold;
        case NoteImage::EnemyHoldEnd:
            return art.enemyHoldEnd;
        case NoteImage::Arrow:
            break;
    }
    return art.arrow[lane];
}

bool IsHoldEnd(NoteImage image) {
    return image == NoteImage::HoldEnd || image == NoteImage::HoldEndClick || image == NoteImage::EnemyHoldEnd;
}
}  // namespace

NoteObject* NoteRenderer::Note() {
    if (!note_) note_ = GetGameObject().GetComponent<NoteObject>();
    return note_;
}

void NoteRenderer::LateUpdate() {
    // Copied every frame because the note works its order out again in its own Update.
    if (NoteObject* note = Note()) SetSortingOrder(note->sortingOrder);
}

std::optional<Platform::Rect> NoteRenderer::DrawnBox(const Platform::Matrix2D& view) const {
    // A const method cannot fill the cache, so it looks the note up itself until Note has run.
    const NoteObject* note = note_ ? note_ : GetGameObject().GetComponent<NoteObject>();
    if (!art_ || !note || !note->imageVisible) return std::nullopt;
    const Platform::Vec2 sliced =
        IsHoldEnd(note->image) ? Platform::Vec2{note->drawWidth, note->drawHeight} : Platform::Vec2{};
    return ArtSpriteBox(PictureOf(*art_, note->image, note->type), view * GetTransform().WorldMatrix(), sliced);
}

void NoteRenderer::DrawWorld(Platform::DrawContext& context) {
    NoteObject* note = Note();
    if (!art_ || !note || !note->imageVisible) return;
    const Platform::Sprite& sprite = PictureOf(*art_, note->image, note->type);
    const Platform::Vec2 sliced =
        IsHoldEnd(note->image) ? Platform::Vec2{note->drawWidth, note->drawHeight} : Platform::Vec2{};
    DrawArtSprite(context, sprite, GetTransform().WorldMatrix(), Platform::Color::White(), false, note->flipY, sliced);
}

}  // namespace Beatclash::GamePlay

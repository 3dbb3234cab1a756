// Draws a note object with the battle's art: the picture its state names (arrow, hold body
// or hold end, pressed or not, the player's or the opponent's) in its lane's colours, at the
// note's place and scale, a hold end sliced to its drawn size.
#pragma once

#include "engine/render/WorldRenderer.h"

namespace Beatclash::GamePlay {

struct BattleArt;
class NoteObject;

class NoteRenderer : public Platform::CloneableComponent<NoteRenderer, Platform::WorldRenderer> {
 public:
    explicit NoteRenderer(const BattleArt* art = nullptr) : art_(art) {}
    // A copy draws its own object's note.
    NoteRenderer(const NoteRenderer& other) : CloneableComponent(other), art_(other.art_) {}

    // Keeps the draw order the note asks for (holds under arrows, the opponent's over the player's).
    void LateUpdate() override;
    void DrawWorld(Platform::DrawContext& context) override;
    std::optional<Platform::Rect> DrawnBox(const Platform::Matrix2D& view) const override;

 private:
    NoteObject* Note();

    const BattleArt* art_;
    NoteObject* note_ = nullptr;
};

}  // namespace Beatclash::GamePlay

/*
 * Assembles the battle's characters as children of the stage. Each builder creates and places an
 * object, attaches a skeleton through AddSkeleton, adds the animation and behaviour components and
 * links the behaviour to its animations by pointer. How a skeleton reaches the screen is settled
 * at compile time: it is its own renderer if its class derives from WorldRenderer, otherwise a
 * CharacterRenderer on the same object forwards to it. RendererOf hides that choice from the code
 * that sets layers and sorting orders.
 */
#include "gameplay/BattleCharacters.h"

#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/render/WorldRenderer.h"
#include "engine/skeleton/SkeletonWorldComponent.h"
#include "gameplay/BattleArt.h"
#include "gameplay/Boy.h"
#include "gameplay/Enemy.h"
#include "gameplay/GirlBackground.h"

namespace Beatclash::GamePlay {

namespace {

using Platform::SkeletonWorldComponent;

// Whether the skeleton component draws itself in the world; when it does not, a small
// renderer on the same object draws it through the cameras.
// Skeleton units per world unit: a character about 330 units tall stands 2.75 units high,
// so two singers and the background character share the portrait stage.
constexpr float CHARACTER_PIXELS_PER_UNIT = 120.0f;

// Derived from the class itself, so AddSkeleton and RendererOf follow along if
// SkeletonWorldComponent gains or loses the WorldRenderer base.
constexpr bool SKELETON_DRAWS_ITSELF = std::is_base_of_v<Platform::WorldRenderer, SkeletonWorldComponent>;

// Looks the skeleton up on each call instead of keeping a pointer; without one it draws nothing
// and reports no box.
class CharacterRenderer : public Platform::CloneableComponent<CharacterRenderer, Platform::WorldRenderer> {
 public:
    void DrawWorld(Platform::DrawContext& context) override {
        if (auto* skeleton = GetGameObject().GetComponent<SkeletonWorldComponent>()) {
            skeleton->Draw(context.renderer, context.view);
        }
    }
    std::optional<Platform::Rect> DrawnBox(const Platform::Matrix2D& view) const override {
        const auto* skeleton = GetGameObject().GetComponent<SkeletonWorldComponent>();
        return skeleton ? skeleton->DrawnBox(view) : std::nullopt;
    }
};

// A template so that the branch not taken is never instantiated: in a plain function both would
// have to compile, and a skeleton that is no WorldRenderer could not be returned as one. Callers
// check for null, since a character may have no skeleton.
template <class Skeleton = SkeletonWorldComponent>
Platform::WorldRenderer* RendererOf(Platform::GameObject& object) {
    if constexpr (std::is_base_of_v<Platform::WorldRenderer, Skeleton>) {
        return object.GetComponent<Skeleton>();
    } else {
        return object.GetComponent<CharacterRenderer>();
    }
}

// A character without a skeleton (none in the catalogue) still stands on the stage, for the
// camera, and plays nothing.
void AddSkeleton(Platform::GameObject& object, const std::string& skeleton, int order, const std::string& skin = {}) {
    if (skeleton.empty()) return;
    auto& component = object.AddComponent<SkeletonWorldComponent>();
    component.skeletonName = skeleton;
    component.initialSkin = skin;
    component.pixelsPerUnit = CHARACTER_PIXELS_PER_UNIT;
    if constexpr (!SKELETON_DRAWS_ITSELF) object.AddComponent<CharacterRenderer>();
    if (Platform::WorldRenderer* renderer = RendererOf(object)) {
        renderer->SetLayer(STAGE_LAYER);
        renderer->SetSortingOrder(order);
    }
}

}  // namespace

void SetCharacterSortingOrder(Platform::GameObject& character, int order) {
    if (Platform::WorldRenderer* renderer = RendererOf(character)) renderer->SetSortingOrder(order);
    // The player's skeleton sits on the child "boyReal", not on the object MakeBoy builds the Boy
    // on, so the order has to reach the children. Every descendant with a renderer gets the same
    // value.
    for (std::size_t i = 0; i < character.ChildCount(); ++i) {
        if (Platform::GameObject* child = character.Child(i)) SetCharacterSortingOrder(*child, order);
    }
}

Enemy& MakeOpponent(Platform::GameObject& stage, const std::string& name, const std::string& skeleton,
                    Data::NameBoss nameBoss, Platform::Vec2 position, const std::string& skin) {
    Platform::GameObject& object = stage.CreateChild(name);
    object.transform.SetPosition(position);
    // Every opponent starts at ENEMY_SORTING_ORDER; a second one moves in front of the first only
    // through SetCharacterSortingOrder.
    AddSkeleton(object, skeleton, ENEMY_SORTING_ORDER, skin);
    auto& animation = object.AddComponent<EnemyAnimation>();
    auto& enemy = object.AddComponent<Enemy>();
    enemy.enemyAnim = &animation;
    enemy.nameBoss = nameBoss;
    return enemy;
}

Boy& MakeBoy(Platform::GameObject& stage, const std::string& skeleton, Platform::Vec2 position) {
    Platform::GameObject& object = stage.CreateChild("boy");
    object.transform.SetPosition(position);
    Platform::GameObject& real = object.CreateChild("boyReal");
    AddSkeleton(real, skeleton, BOY_SORTING_ORDER);
    auto& realAnimation = real.AddComponent<BoyAnimation>();
    Platform::GameObject& fake = object.CreateChild("boyFake");
    auto& fakeAnimation = fake.AddComponent<BoyAnimation>();
    auto& boy = object.AddComponent<Boy>();
    boy.boyReal = &realAnimation;
    boy.boyFake = &fakeAnimation;
    boy.boyAnimation = &realAnimation;
    return boy;
}

GirlBackground& MakeGirlBackground(Platform::GameObject& stage, const std::string& skeleton, Platform::Vec2 position,
                                   float scale) {
    Platform::GameObject& object = stage.CreateChild("girlBackground");
    object.transform.SetPosition(position);
    // Multiplies the size given by CHARACTER_PIXELS_PER_UNIT: at a scale of 0.8, a skeleton 330
    // units tall stands 2.2 world units high instead of 2.75.
    object.transform.SetLocalScale(scale);
    AddSkeleton(object, skeleton, GIRL_SORTING_ORDER);
    auto& girl = object.AddComponent<GirlBackground>();
    girl.girlAnim = &object.AddComponent<GirlAnimation>();
    return girl;
}

}  // namespace Beatclash::GamePlay

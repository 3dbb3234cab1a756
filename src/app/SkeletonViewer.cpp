// The skeleton viewer: `--skeleton NAME[:SKIN] [--animation ANIM]` shows one character on the
// night background, playing one animation on the game clock. Headless with --screenshot and
// --at it saves that moment; windowed, the arrow keys step through the animations (left,
// right) and the skins (up, down), and Escape quits.
#include "app/AppCommands.h"

#include "base/Log.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "engine/skeleton/SkeletonWorldComponent.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Beatclash::App {

namespace {

using Platform::Key;

// Skeleton units per world unit.
constexpr float PIXELS_PER_UNIT = 100.0f;
// The frame is 9:16; a character reaching sideways needs about 1.1 times its height across.
constexpr float FRAME_ASPECT = 9.0f / 16.0f;
constexpr float WIDTH_PER_HEIGHT = 1.1f;

struct Framing {
    float halfHeight, centreY;
};

// Frames the set-up pose: wide enough for the sing poses' outstretched arms.
Framing FrameCharacter(const std::shared_ptr<const Platform::SkeletonData>& data, std::string_view skin) {
    Platform::Skeleton skeleton(data);
    if (!skin.empty()) skeleton.SetSkin(skin);
    skeleton.SetSlotsToSetupPose();
    skeleton.UpdateWorldTransform();
    std::vector<Platform::SkeletonQuad> quads;
    skeleton.ComputeQuads(quads);
    float low = 0.0f, high = 1.0f;
    for (const auto& quad : quads) {
        for (const auto& corner : quad.corners) {
            low = std::min(low, corner[1]);
            high = std::max(high, corner[1]);
        }
    }
    const float height = high - low;
    const float half = std::max(height * 0.62f, height * WIDTH_PER_HEIGHT / (2.0f * FRAME_ASPECT));
    return {half / PIXELS_PER_UNIT, (low + height * 0.5f) / PIXELS_PER_UNIT};
}

// Animations the game plays once, shown the same way so their last pose holds.
bool PlaysOnce(std::string_view animation) { return animation == "lose" || animation == "animUnLock"; }

class SkeletonViewerControls : public Platform::CloneableComponent<SkeletonViewerControls> {
 public:
    Platform::SkeletonWorldComponent* skeleton = nullptr;

    void Update() override {
        if (!skeleton || !skeleton->GetSkeleton()) return;
        auto& input = Platform::Engine::Current().GetInput();
        if (input.GetKeyDown(Key::Escape)) Platform::Engine::Current().Quit(0);
        const auto& data = skeleton->GetSkeleton()->Data();
        if (input.GetKeyDown(Key::Right) || input.GetKeyDown(Key::Left)) {
            const int count = static_cast<int>(data.animations.size());
            const auto current = skeleton->CurrentAnimationName();
            int index = 0;
            for (int i = 0; i < count; ++i) {
                if (data.animations[static_cast<std::size_t>(i)].name == current) index = i;
            }
            index = (index + (input.GetKeyDown(Key::Right) ? 1 : count - 1)) % std::max(1, count);
            Play(data.animations[static_cast<std::size_t>(index)].name);
        }
        if (input.GetKeyDown(Key::Up) || input.GetKeyDown(Key::Down)) {
            const int count = static_cast<int>(data.skins.size());
            const auto* skin = skeleton->GetSkeleton()->Skin();
            int index = 0;
            for (int i = 0; i < count; ++i) {
                if (skin && &data.skins[static_cast<std::size_t>(i)] == skin) index = i;
            }
            index = (index + (input.GetKeyDown(Key::Up) ? 1 : count - 1)) % std::max(1, count);
            const std::string& name = data.skins[static_cast<std::size_t>(index)].name;
            skeleton->GetSkeleton()->SetSkin(name);
            skeleton->GetSkeleton()->SetSlotsToSetupPose();
            Platform::LogInfo("skeleton viewer: skin " + name);
        }
    }

    void Play(const std::string& animation) {
        skeleton->GetAnimationState()->SetAnimation(0, animation, !PlaysOnce(animation));
        Platform::LogInfo("skeleton viewer: animation " + animation);
    }
};

std::string Names(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

bool StartSkeletonViewer(const CommandLineOptions& options, Platform::Engine& engine) {
    const std::string& spec = options.skeleton.value_or("");
    const auto colon = spec.find(':');
    const std::string name = spec.substr(0, colon);
    const std::string skin = colon == std::string::npos ? std::string() : spec.substr(colon + 1);

    const auto data = Platform::LoadSkeleton(name);
    if (!data) {
        Platform::LogError("--skeleton: no skeleton \"" + name + "\"; there are: " + Names(Platform::ListSkeletons()));
        return false;
    }
    if (!skin.empty() && !data->FindSkin(skin)) {
        std::vector<std::string> skins;
        for (const auto& s : data->skins) skins.push_back(s.name);
        Platform::LogError("--skeleton: " + name + " has no skin \"" + skin + "\"; it has: " + Names(skins));
        return false;
    }
    std::string animation = options.animation.value_or("");
    if (animation.empty() && !data->animations.empty()) {
        animation = data->FindAnimation("idle") ? "idle" : data->animations[0].name;
    }
    if (!animation.empty() && !data->FindAnimation(animation)) {
        std::vector<std::string> animations;
        for (const auto& a : data->animations) animations.push_back(a.name);
        Platform::LogError("--animation: " + name + " has no animation \"" + animation +
                           "\"; it has: " + Names(animations));
        return false;
    }

    // Built in the persistent scene, which is live at once: the animation's time matches the
    // game clock's from the first frame, so --at S shows the pose at S seconds.
    auto& root = engine.Scenes().PersistentScene().CreateObject("skeletonViewer");
    auto& cameraObject = root.CreateChild("mainCamera");
    auto& camera = cameraObject.AddComponent<Platform::Camera>();
    const Framing framing = FrameCharacter(data, skin);
    camera.SetOrthographicSize(framing.halfHeight);
    cameraObject.transform.SetLocalPosition({0.0f, framing.centreY});

    auto& character = root.CreateChild(name);
    auto& skeleton = character.AddComponent<Platform::SkeletonWorldComponent>();
    skeleton.pixelsPerUnit = PIXELS_PER_UNIT;
    skeleton.skeletonData = data;
    skeleton.initialSkin = skin;
    skeleton.startingAnimation = animation;
    skeleton.startingLoop = !PlaysOnce(animation);
    if (!skeleton.Initialize()) return false;
    root.AddComponent<SkeletonViewerControls>().skeleton = &skeleton;
    Platform::LogInfo("skeleton viewer: " + name + (skin.empty() ? "" : " in " + skin) + ", animation " + animation);
    return true;
}

}  // namespace Beatclash::App

// A headless engine with its display, and one scene built by the test: the fixture the
// drawing and pointer tests share. Canvas points map to pixels of the 720x1280 frame as
// pixel = (x + 360, 640 - y).
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "DrawTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/display/Display.h"
#include "engine/ui/Canvas.h"

namespace Beatclash::Platform::DrawTest {

class DrawSceneFixture : public ::testing::Test {
 protected:
    DrawSceneFixture() : engine_(EngineConfig{}) { display_ = Display::Create(engine_, {.headless = true}); }

    // Builds the scene with `builder` and runs one frame so it is live.
    Scene& Build(std::function<void(Scene&)> builder) {
        engine_.Scenes().RegisterScene(0, "Test", std::move(builder));
        engine_.Scenes().LoadScene(0);
        engine_.RunFrame();
        return *engine_.Scenes().ActiveScene();
    }

    // A canvas root stretched over the reference canvas.
    static GameObject& MakeCanvas(Scene& scene, const char* name = "Canvas", int sortingOrder = 0) {
        GameObject& canvas = scene.CreateObject(name);
        canvas.AddComponent<Canvas>().SetSortingOrder(sortingOrder);
        canvas.AddComponent<RectTransform>().Stretch();
        return canvas;
    }

    // A child with a rect of `size` centred at canvas point `centre`.
    static GameObject& MakeRect(GameObject& parent, const char* name, Vec2 centre, Vec2 size) {
        GameObject& object = parent.CreateChild(name);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchoredPosition(centre);
        rect.SetSizeDelta(size);
        return object;
    }

    PixelImage DrawAndRead() {
        display_->DrawFrame();
        return display_->GetRenderer().ReadPixels();
    }

    static Rgba PixelAtCanvas(const PixelImage& frame, Vec2 canvas) {
        return frame.At(static_cast<int>(canvas.x + 360.0f), static_cast<int>(640.0f - canvas.y));
    }

    // Presses (and, with `release`, lifts in the next frame) the mouse at a canvas point.
    void Press(Vec2 canvas) {
        engine_.GetInput().PushPointer(MOUSE_POINTER, PointerPhase::Down, {canvas.x + 360.0f, 640.0f - canvas.y}, 0.0);
        engine_.RunFrame();
    }
    void Release(Vec2 canvas) {
        engine_.GetInput().PushPointer(MOUSE_POINTER, PointerPhase::Up, {canvas.x + 360.0f, 640.0f - canvas.y}, 0.0);
        engine_.RunFrame();
    }
    void Move(Vec2 canvas) {
        engine_.GetInput().PushPointer(MOUSE_POINTER, PointerPhase::Move, {canvas.x + 360.0f, 640.0f - canvas.y}, 0.0);
        engine_.RunFrame();
    }
    void Click(Vec2 canvas) {
        Press(canvas);
        Release(canvas);
    }

    Engine engine_;
    std::unique_ptr<Display> display_;
};

}  // namespace Beatclash::Platform::DrawTest

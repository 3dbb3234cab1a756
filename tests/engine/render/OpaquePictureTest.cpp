// Fully opaque pictures are copied without blending: they must still fade with their alpha,
// and a picture with any see-through pixel must keep showing what lies beneath them.
#include <gtest/gtest.h>

#include "DrawSceneFixture.h"
#include "engine/core/Camera.h"
#include "engine/render/SpriteRenderer.h"

using namespace Beatclash::Platform;
using namespace Beatclash::Platform::DrawTest;

namespace {

// The colour expected wherever the sprite lets the frame behind it through.
const Rgba BACKGROUND{0x22, 0x1b, 0x45, 255};

class OpaquePictures : public DrawSceneFixture {
 protected:
    // The pictures are written before a test body builds its scene, so their paths exist when a
    // sprite is given one.
    OpaquePictures() : assets_("opaque") {
        assets_.Write("red.svg", SolidSvg(40, 40, "#ff0000"));
        // A red frame round a see-through middle.
        assets_.Write("ring.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
                                  R"(<rect x="0" y="0" width="40" height="10" fill="#ff0000"/>)"
                                  R"(<rect x="0" y="30" width="40" height="10" fill="#ff0000"/></svg>)");
    }

    SpriteRenderer& BuildSprite(const char* path) {
        SpriteRenderer* sprite = nullptr;
        // The lambda fills the local pointer by reference, so it has to run before Build returns.
        // The sprite stays owned by its scene.
        Build([&](Scene& scene) {
            scene.CreateObject("mainCamera").AddComponent<Camera>();
            sprite = &scene.CreateObject("sprite").AddComponent<SpriteRenderer>();
            sprite->SetSprite(path);
        });
        return *sprite;
    }

    TemporaryAssets assets_;
};

}  // namespace

TEST_F(OpaquePictures, AnOpaquePictureCoversAndStillFades) {
    SpriteRenderer& sprite = BuildSprite("red.svg");
    EXPECT_EQ(DrawAndRead().At(360, 640), (Rgba{255, 0, 0, 255}));
    sprite.SetColor({1, 1, 1, 0.5f});
    // Each channel is halfway between red and BACKGROUND: (255 + 34) / 2 = 144.5, 27 / 2 = 13.5
    // and 69 / 2 = 34.5. The tolerance of 3 absorbs rounding.
    EXPECT_TRUE(Near(DrawAndRead().At(360, 640), Rgba{0x91, 0x0d, 0x22, 255}, 3)) << "half red over the background";
    // The same sprite is drawn again, so a blended state kept from the fade would show here.
    sprite.SetColor({1, 1, 1, 1});
    EXPECT_EQ(DrawAndRead().At(360, 640), (Rgba{255, 0, 0, 255})) << "back to opaque after the fade";
}

TEST_F(OpaquePictures, APictureWithHolesShowsWhatLiesBeneath) {
    BuildSprite("ring.svg");
    const auto frame = DrawAndRead();
    // The 40x40 picture is centred on (360, 640) and starts at row 620, so row 625 is inside the
    // top bar and row 640 in the gap between the bars.
    EXPECT_EQ(frame.At(360, 625), (Rgba{255, 0, 0, 255})) << "the frame's top bar";
    EXPECT_EQ(frame.At(360, 640), BACKGROUND) << "the see-through middle";
}

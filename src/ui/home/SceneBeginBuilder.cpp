/*
 * Creates the start-up scene's objects in one pass and hands the loading panel the two parts it
 * needs, the bar's fill and the text. Stretched objects follow their parent's size, while the
 * logo, title, bar and text have fixed sizes around its centre. Creation order matters among the
 * panel's children: the background comes first so that the rest are drawn over it.
 */
#include "ui/home/SceneBeginBuilder.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/home/PanelLoadingStartGame.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;

namespace {

constexpr Color INK = Color::FromHex(0x1d1a2e);

// Anchors the object to its parent's centre, so positions are offsets from there with y pointing
// up. It adds the RectTransform itself, so it is meant for an object that has none yet.
RectTransform& Place(GameObject& object, Vec2 position, Vec2 size) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchor({0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

}  // namespace

void BuildSceneBegin(Scene& scene) {
    GameObject& camera = scene.CreateObject("mainCamera");
    camera.AddComponent<Camera>().SetBackgroundColor(Color::FromHex(0x221b45));

    GameObject& canvas = scene.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>().Stretch();

    GameObject& panelObject = canvas.CreateChild("panelLoadingStartGame");
    panelObject.AddComponent<RectTransform>().Stretch();
    auto& panel = panelObject.AddComponent<PanelLoadingStartGame>();

    GameObject& background = panelObject.CreateChild("imgBackground");
    background.AddComponent<RectTransform>().Stretch();
    background.AddComponent<Image>().SetSprite("ui/loading/background.svg");

    GameObject& logo = panelObject.CreateChild("imgLogo");
    Place(logo, {0.0f, 250.0f}, {600.0f, 360.0f});
    auto& logoImage = logo.AddComponent<Image>();
    logoImage.SetSprite("ui/loading/logo.svg");
    // Keeps the picture's own proportions inside the 600 by 360 box instead of stretching it.
    logoImage.SetPreserveAspect(true);

    GameObject& title = panelObject.CreateChild("txtTitle");
    Place(title, {0.0f, 30.0f}, {680.0f, 130.0f});
    auto& titleText = title.AddComponent<Text>();
    titleText.SetText("BEATCLASH");
    titleText.SetFontSize(100.0f);
    titleText.SetColor(Color::FromHex(0xffd23d));
    titleText.SetOutline(7.0f, INK);
    titleText.SetAlignment(TextAnchor::MiddleCenter);

    GameObject& frame = panelObject.CreateChild("imgBarFrame");
    Place(frame, {0.0f, -190.0f}, {580.0f, 64.0f});
    frame.AddComponent<Image>().SetSprite("ui/loading/bar_frame.svg");

    GameObject& fill = frame.CreateChild("imgFill");
    // A child of the frame, so it is centred on it: 556 by 40 inside 580 by 64 leaves a rim of 12
    // on each side.
    Place(fill, {0.0f, 0.0f}, {556.0f, 40.0f});
    auto& fillImage = fill.AddComponent<Image>();
    fillImage.SetSprite("ui/loading/bar_fill.svg");
    fillImage.SetType(Image::Type::Filled);
    fillImage.SetFillMethod(FillMethod::Horizontal);
    fillImage.SetFillOrigin(FillOrigin::Left);
    // The bar starts empty and grows from the left as the amount rises towards 1.
    fillImage.SetFillAmount(0.0f);

    // Left-aligned from a fixed edge, so the word stays put while its dots count.
    GameObject& loading = panelObject.CreateChild("txtLoading");
    auto& loadingRect = Place(loading, {-112.0f, -262.0f}, {320.0f, 60.0f});
    // With the pivot on the left edge, x = -112 is where the text box begins, and its 320 units
    // run to 208.
    loadingRect.SetPivot({0.0f, 0.5f});
    auto& loadingText = loading.AddComponent<Text>();
    loadingText.SetFontSize(42.0f);
    loadingText.SetColor(Color::White());
    loadingText.SetOutline(4.0f, INK);
    loadingText.SetAlignment(TextAnchor::MiddleLeft);
    // Step 0 of the panel's own wording, so the text is right before the panel first changes it.
    loadingText.SetText(PanelLoadingStartGame::LoadingText(0));

    // Both pointers refer to components below the panel's own object, so they belong to the same
    // tree.
    panel.imgFill = &fillImage;
    panel.txtLoading = &loadingText;
}

}  // namespace Beatclash::UI::HomeUI

/*
 * Shows the keys of the four lanes until the player's first hit, then records that the guide was
 * seen. IsWanted answers whether a battle should have the guide, and BuildKeyGuide creates it
 * without asking that itself, so the caller has to check first. Update then polls the current
 * song's hit count, and the stored flag makes later IsWanted calls return false.
 */
#include "ui/gameplay/KeyGuide.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "gameplay/Song.h"
#include "persistence/CustomPlayerPrefs.h"

namespace Beatclash::UI::GamePlayUI {

using namespace Platform;

namespace {

constexpr Color GUIDE_GOLD = Color::FromHex(0xffd23d);
constexpr Color GUIDE_INK = Color::FromHex(0x1d1a2e);
constexpr float LANE_SPACING = 180.0f;  // the lane buttons' width: one column per lane

Text& GuideText(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, float fontSize, Color colour) {
    GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchor({0.5f, 0.5f});
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    auto& text = object.AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetColor(colour);
    text.SetOutline(3.0f, GUIDE_INK);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    return text;
}

}  // namespace

// The copy constructor copies the pointers as they are, so a clone would still refer to the
// original's texts. Each pointer is exchanged for its counterpart in the clone, or becomes null
// when the object was not cloned along with the guide.
void KeyGuide::OnCloned(const CloneMap& copies) {
    auto repoint = [&copies](GameObject*& object) {
        if (!object) return;
        auto found = copies.find(object);
        object = found != copies.end() ? found->second : nullptr;
    };
    repoint(line);
    for (GameObject*& lane : lanes) repoint(lane);
}

bool KeyGuide::IsWanted(const std::string& nameSong) {
    // The comparison is exact, so the song name must arrive in lower case. A key that was never
    // stored reads as 0, meaning not seen.
    return nameSong == SONG && CustomPlayerPrefs::GetInt(SEEN_KEY, 0) == 0;
}

void KeyGuide::Update() {
    const GamePlay::Song* song = GamePlay::Song::instance.Get();
    // No song yet, or no hit yet, leaves the guide up; misses alone do not dismiss it.
    if (!song || song->playerOneStats.hitNotes <= 0) return;
    CustomPlayerPrefs::SetInt(SEEN_KEY, 1);
    GetGameObject().SetActive(false);
}

// Returns null when the scene has no "battleCanvas", so the caller must allow for a battle without
// a guide.
KeyGuide* BuildKeyGuide(Scene& scene, const std::array<std::string, 4>& captions, bool downscroll) {
    GameObject* canvas = scene.Find("battleCanvas");
    if (!canvas) return nullptr;
    GameObject& object = canvas->CreateChild("objKeyGuide");
    object.AddComponent<RectTransform>().Stretch();
    auto& guide = object.AddComponent<KeyGuide>();
    // Without downscroll the guide hangs under the receptor row near the top, the captions
    // first; with it, it stands over the row near the bottom, the line first. Canvas units
    // from the centre; the lanes are the lane buttons' columns.
    const float laneY = downscroll ? -195.0f : 235.0f;
    const float lineY = downscroll ? -95.0f : 130.0f;
    GameObject& band = object.CreateChild("imgKeyGuideBand");
    auto& bandRect = band.AddComponent<RectTransform>();
    bandRect.SetAnchor({0.5f, 0.5f});
    // The band is centred halfway between captions and line: (235 + 130) / 2 = 182.5 without
    // downscroll, (-195 - 95) / 2 = -145 with it. Its height of 220 covers both 90-unit rows, so a
    // change to either row's position needs a look at the band too.
    bandRect.SetAnchoredPosition({0.0f, (laneY + lineY) * 0.5f});
    bandRect.SetSizeDelta({720.0f, 220.0f});
    auto& shade = band.AddComponent<Image>();
    shade.SetColor(Color{GUIDE_INK.r, GUIDE_INK.g, GUIDE_INK.b, 0.6f});
    shade.SetRaycastTarget(false);
    for (std::size_t lane = 0; lane < guide.lanes.size(); ++lane) {
        // Subtracting 1.5 centres four columns on zero: lanes 0 to 3 land at -270, -90, 90 and
        // 270.
        const float x = LANE_SPACING * (static_cast<float>(lane) - 1.5f);
        Text& caption =
            GuideText(object, "keyGuide" + std::to_string(lane), {x, laneY}, {176.0f, 90.0f}, 34.0f, GUIDE_GOLD);
        caption.SetText(captions[lane]);
        guide.lanes[lane] = &caption.GetGameObject();
    }
    Text& line = GuideText(object, "txtKeyGuide", {0.0f, lineY}, {680.0f, 90.0f}, 30.0f, Color::White());
    LocalizedText::Of(line).SetTerm("Press a lane's key as its arrow meets the outline", false);
    guide.line = &line.GetGameObject();
    return &guide;
}

}  // namespace Beatclash::UI::GamePlayUI

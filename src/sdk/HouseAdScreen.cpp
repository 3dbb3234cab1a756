/*
 * Draws the game's own advertising: full-screen cards, a medium rectangle, a consent form and a
 * banner strip painted outside the canvas. The objects are made on first use by Build, under one
 * persistent root, and stay inactive until asked for. OpenCard picks the next promotion and hands
 * it to the card, which then runs itself from Update: it counts real seconds, reads the captured
 * keys and reports back through its two callbacks. Card and consent form share the engine's key
 * capture, so whichever closes must leave it right for the other. The banner is drawn by a painter
 * hooked into the frame drawer.
 */
#include "sdk/HouseAdScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/display/FrameDrawer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Beatclash::Platform {

namespace {

// The backdrop of the card and the consent form; at alpha 0.94 the game behind stays just barely
// visible.
constexpr Color SHADE = Color{0.06f, 0.04f, 0.12f, 0.94f};
constexpr Color FRAME = Color::FromHex(0x2b2160);
constexpr Color GOLD = Color::FromHex(0xffd23d);
constexpr Color INK = Color::FromHex(0x1d1a2e);
constexpr Color BUTTON = Color::FromHex(0x3ec46d);
constexpr Color BUTTON_DARK = Color::FromHex(0x5a4f8c);

// Adds the RectTransform itself, so call it once per new object. The returned rect lets a caller
// adjust more, as the medium rectangle does with its pivot.
RectTransform& Place(GameObject& object, Vec2 position, Vec2 size, Vec2 anchor = {0.5f, 0.5f}) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchor(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// `term` is shown translated, in capitals unless `sentence`; empty: the text is set later.
Text& AddText(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, float fontSize, Color color,
              const std::string& term = "", bool sentence = false) {
    GameObject& object = parent.CreateChild(name);
    Place(object, position, size);
    auto& text = object.AddComponent<Text>();
    text.SetFont("DejaVuSans-Bold");
    text.SetFontSize(fontSize);
    text.SetColor(color);
    text.SetOutline(3.0f, INK);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetWrap(true);
    // Translated again whenever the language changes, in the language's font.
    if (!term.empty()) LocalizedText::Of(text).SetTerm(term, !sentence);
    return text;
}

// The label's name comes from the button's: "btnSkip" gives "txtSkip". The name therefore needs at
// least three characters, or substr throws. The font follows the height: an 84-unit button gets 84
// * 0.42 = 35.28.
GameObject& AddButton(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Color face,
                      const std::string& term) {
    GameObject& object = parent.CreateChild(name);
    Place(object, position, size);
    auto& image = object.AddComponent<Image>();
    image.SetColor(face);
    image.SetRaycastTarget(true);
    object.AddComponent<Button>();
    auto& label = AddText(object, "txt" + name.substr(3), {0, 0}, size, size.y * 0.42f, Color::White(), term);
    // Replaces the fixed size given by AddText, so the label follows its button's rect.
    label.GetGameObject().GetComponent<RectTransform>()->Stretch();
    return object;
}

// The sprite is left to the caller. The picture takes no presses itself; they go to what lies
// behind it.
Image& AddPicture(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject& object = parent.CreateChild(name);
    Place(object, position, size);
    auto& image = object.AddComponent<Image>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

// Finds the copy of a text through the object it sits on. A null text, or one whose object was not
// part of the cloning, gives null, which is why the card checks its pointers before use.
Text* Repoint(Text* text, const CloneMap& copies) {
    auto it = text ? copies.find(&text->GetGameObject()) : copies.end();
    return it != copies.end() ? it->second->GetComponent<Text>() : nullptr;
}

}  // namespace

// ---- the full-screen card ----

void HouseAdCard::Open(HouseCardKind kind, const HousePromotion& promotion, const AdFormatScript& script,
                       HouseCardCallbacks callbacks) {
    kind_ = kind;
    // The times are copied out, so the script need not outlive this call.
    showSeconds_ = script.showSeconds;
    rewardAfterSeconds_ = script.rewardAfterSeconds;
    elapsed_ = 0.0;
    rewardGiven_ = false;
    // No countdown value equals -1, so the ShowCountdown call below is sure to write the text,
    // even if the last card ended on the same number.
    shownSecond_ = -1;
    callbacks_ = std::move(callbacks);
    if (txtTitle) LocalizedText::Of(*txtTitle).SetTerm(promotion.title, promotion.titleValues);
    if (txtLine) LocalizedText::Of(*txtLine).SetTerm(promotion.line, false);
    if (imgArt) imgArt->SetSprite(promotion.picture);
    // Both buttons sit at the same place in the frame, so exactly one may be active: skip until
    // the reward is earned, close in every other case.
    if (btnSkip) btnSkip->SetActive(kind == HouseCardKind::Rewarded);
    if (btnClose) btnClose->SetActive(kind != HouseCardKind::Rewarded);
    open_ = true;
    GetGameObject().SetActive(true);
    // Moves the card behind its siblings in the order, so that it lies over the medium rectangle.
    GetGameObject().SetAsLastSibling();
    Engine::Current().GetInput().SetKeysCaptured(true);
    ShowCountdown();
}

// Ends the card once; a second call finds it closed and does nothing. `skipped` is passed on
// unchanged to the closed callback.
void HouseAdCard::Close(bool skipped) {
    if (!open_) return;
    // Cleared before the object is deactivated, so OnDisable does not take this for a teardown.
    open_ = false;
    Engine::Current().GetInput().SetKeysCaptured(false);
    GetGameObject().SetActive(false);
    // The callback is taken out and the rest cleared before it runs, because it may open the next
    // card at once. Clearing afterwards would wipe the new card's callbacks.
    auto closed = std::move(callbacks_.closed);
    callbacks_ = {};
    if (closed) closed(skipped);
}

void HouseAdCard::OnDisable() {
    // Taken down by its scene (the run ends): the keys go back to the game.
    if (open_ && Engine::HasCurrent()) Engine::Current().GetInput().SetKeysCaptured(false);
}

void HouseAdCard::Update() {
    if (!open_) return;
    Engine& engine = Engine::Current();
    // Unscaled time keeps the countdown going when the game's own time is slowed or stopped.
    elapsed_ += engine.GetClock().UnscaledDeltaTime();
    // Its own keys: Return takes what the card offers (close, or the reward once earned),
    // Escape leaves (a rewarded card without its reward).
    for (const KeyEvent& key : engine.GetInput().CapturedKeyEvents()) {
        if (!key.down || key.repeat) continue;
        const bool closable = kind_ != HouseCardKind::Rewarded || rewardGiven_;
        // On a rewarded card this counts as skipped only before the reward; afterwards, and on the
        // other kinds, it is a plain close.
        if (key.key == Key::Escape) return Close(!closable);
        if ((key.key == Key::Return || key.key == Key::Space) && closable) return Close(false);
    }
    if (kind_ == HouseCardKind::Rewarded) {
        if (!rewardGiven_ && elapsed_ >= rewardAfterSeconds_) {
            // Set before the callback so that the reward is given once per opening. The card then
            // stays up until the player closes it.
            rewardGiven_ = true;
            if (btnSkip) btnSkip->SetActive(false);
            if (btnClose) btnClose->SetActive(true);
            if (callbacks_.rewarded) callbacks_.rewarded();
        }
    } else if (elapsed_ >= showSeconds_) {
        // Returns at once, since a closed callback may already have opened this same card again
        // with fresh state.
        return Close(false);
    }
    ShowCountdown();
}

// Writes the text only when the shown value changes, not on each frame. `shownSecond_` holds that
// value, with 0 standing for the reward message; the countdown itself never goes below 1.
void HouseAdCard::ShowCountdown() {
    if (!txtCountdown) return;
    if (kind_ == HouseCardKind::Rewarded && rewardGiven_) {
        if (shownSecond_ != 0) LocalizedText::Of(*txtCountdown).SetTerm("Reward earned!");
        shownSecond_ = 0;
        return;
    }
    const double limit = kind_ == HouseCardKind::Rewarded ? rewardAfterSeconds_ : showSeconds_;
    // Rounds up, so with a limit of 5 the card starts at 5 and still shows 1 at 4.2 seconds (0.8
    // left). The floor of 1 matters when a card opens with a limit of zero.
    const int left = std::max(1, static_cast<int>(std::ceil(limit - elapsed_)));
    if (left == shownSecond_) return;
    shownSecond_ = left;
    LocalizedText::Of(*txtCountdown)
        .SetTerm(kind_ == HouseCardKind::Rewarded ? "Reward in {0}" : "Closes in {0}", {std::to_string(left)});
}

// A copied card must point at its own children, not at those of the original. It also starts
// closed and without callbacks, so it cannot answer for a card it did not open.
void HouseAdCard::OnCloned(const CloneMap& copies) {
    txtTitle = Repoint(txtTitle, copies);
    txtLine = Repoint(txtLine, copies);
    txtCountdown = Repoint(txtCountdown, copies);
    auto art = imgArt ? copies.find(&imgArt->GetGameObject()) : copies.end();
    imgArt = art != copies.end() ? art->second->GetComponent<Image>() : nullptr;
    auto skip = btnSkip ? copies.find(btnSkip) : copies.end();
    btnSkip = skip != copies.end() ? skip->second : nullptr;
    auto close = btnClose ? copies.find(btnClose) : copies.end();
    btnClose = close != copies.end() ? close->second : nullptr;
    callbacks_ = {};
    open_ = false;
}

// ---- the screen ----

std::vector<HousePromotion> HouseAdScreen::FeaturePromotions() {
    return {
        {"Spin the lucky wheel!",
         {},
         "Free spins every day: coins, hearts and skins to win!",
         "ui/ads/promo_wheel.svg"},
        {"Your daily gift is waiting", {}, "Come back each day for a bigger gift.", "ui/ads/promo_gift.svg"},
        {"New looks in the skin shop", {}, "Dress your singer for the next battle.", "ui/ads/promo_shop.svg"},
    };
}

// An empty list is replaced by the features, so `promotions_` always has an entry. Build's front()
// and OpenCard's modulo both rely on that.
HouseAdScreen::HouseAdScreen(Engine& engine, std::vector<HousePromotion> promotions)
    : engine_(engine), promotions_(promotions.empty() ? FeaturePromotions() : std::move(promotions)) {
    // The objects belong to the persistent scene; forget them if something tears them down.
    destroyListener_ = engine_.Scenes().AddDestroyListener([this](GameObject& object) {
        // Only the root is compared, as the other pointers lead to objects below it. With `root_`
        // null again, the next Build makes a new set.
        if (&object == root_) {
            root_ = nullptr;
            card_ = nullptr;
            banner_ = mrec_ = consent_ = nullptr;
        }
    });
}

HouseAdScreen::~HouseAdScreen() {
    // The listener and the painter both capture `this`, so they are taken back here. That is done
    // only while this screen's engine is still the current one; otherwise the engine is not
    // touched.
    if (Engine::HasCurrent() && &Engine::Current() == &engine_) {
        engine_.Scenes().RemoveDestroyListener(destroyListener_);
        if (drawer_) drawer_->SetLetterboxPainter({});
    }
}

void HouseAdScreen::Build() {
    // Every public call that shows or hides something comes through here first, so a repeat must
    // cost nothing.
    if (root_) return;
    GameObject& root = engine_.Scenes().PersistentScene().CreateObject("houseAds");
    root.AddComponent<Canvas>().SetSortingOrder(SORTING_ORDER);
    root.AddComponent<RectTransform>().Stretch();
    root_ = &root;

    // The medium rectangle: a 300x250 card at the top centre.
    GameObject& mrec = root.CreateChild("houseAdMrec");
    // Anchor and pivot are both at the top centre, so -24 puts the card's upper edge 24 units
    // below the top of the canvas.
    Place(mrec, {0.0f, -24.0f}, {MREC_WIDTH, MREC_HEIGHT}, {0.5f, 1.0f}).SetPivot({0.5f, 1.0f});
    mrec.AddComponent<Image>().SetColor(FRAME);
    // The rectangle keeps the first promotion for good; only the full-screen cards take turns.
    AddPicture(mrec, "imgArt", {0.0f, 28.0f}, {280.0f, 160.0f}).SetSprite(promotions_.front().picture);
    Text& mrecTitle = AddText(mrec, "txtTitle", {0.0f, -86.0f}, {280.0f, 60.0f}, 20.0f, GOLD);
    LocalizedText::Of(mrecTitle).SetTerm(promotions_.front().title, promotions_.front().titleValues);
    // Lands in the upper left corner: the card reaches from -150 to 150 across, and this label
    // from -146 to -106.
    AddText(mrec, "txtAd", {-126.0f, 106.0f}, {40.0f, 28.0f}, 16.0f, Color::White(), "Ad");
    mrec.SetActive(false);
    mrec_ = &mrec;

    // The banner has no picture on the canvas: it is painted in the bottom letterbox.
    GameObject& banner = root.CreateChild("houseAdBanner");
    banner.AddComponent<RectTransform>();
    banner.SetActive(false);
    banner_ = &banner;

    // The full-screen card.
    GameObject& cardObject = root.CreateChild("houseAdCard");
    cardObject.AddComponent<RectTransform>().Stretch();
    auto& shade = cardObject.AddComponent<Image>();
    shade.SetColor(SHADE);
    shade.SetRaycastTarget(true);  // every press lands on the card, none on the game below
    auto& card = cardObject.AddComponent<HouseAdCard>();
    GameObject& frame = cardObject.CreateChild("imgFrame");
    Place(frame, {0.0f, 0.0f}, {640.0f, 1060.0f});
    frame.AddComponent<Image>().SetColor(FRAME);
    AddText(frame, "txtAd", {-270.0f, 490.0f}, {70.0f, 40.0f}, 24.0f, Color::White(), "Ad");
    card.imgArt = &AddPicture(frame, "imgArt", {0.0f, 150.0f}, {540.0f, 540.0f});
    card.txtTitle = &AddText(frame, "txtTitle", {0.0f, -180.0f}, {580.0f, 120.0f}, 44.0f, GOLD);
    card.txtLine = &AddText(frame, "txtLine", {0.0f, -270.0f}, {560.0f, 80.0f}, 26.0f, Color::White());
    card.txtCountdown = &AddText(frame, "txtCountdown", {0.0f, -350.0f}, {560.0f, 60.0f}, 30.0f, Color::White());
    GameObject& skip = AddButton(frame, "btnSkip", {0.0f, -450.0f}, {260.0f, 84.0f}, BUTTON_DARK, "Skip");
    GameObject& close = AddButton(frame, "btnClose", {0.0f, -450.0f}, {260.0f, 84.0f}, BUTTON, "Close");
    // Capturing the card by reference works because the buttons are its descendants and go when it
    // goes.
    skip.GetComponent<Button>()->onClick.AddListener([&card] { card.Close(true); });
    close.GetComponent<Button>()->onClick.AddListener([&card] { card.Close(false); });
    card.btnSkip = &skip;
    card.btnClose = &close;
    cardObject.SetActive(false);
    card_ = &card;

    // The second network's consent form.
    GameObject& consent = root.CreateChild("houseAdConsent");
    consent.AddComponent<RectTransform>().Stretch();
    auto& consentShade = consent.AddComponent<Image>();
    consentShade.SetColor(SHADE);
    consentShade.SetRaycastTarget(true);
    GameObject& consentFrame = consent.CreateChild("imgFrame");
    Place(consentFrame, {0.0f, 0.0f}, {600.0f, 560.0f});
    consentFrame.AddComponent<Image>().SetColor(FRAME);
    AddText(consentFrame, "txtTitle", {0.0f, 200.0f}, {540.0f, 70.0f}, 36.0f, GOLD, "About our ads");
    Text& consentLine = AddText(consentFrame, "txtLine", {0.0f, 20.0f}, {540.0f, 260.0f}, 24.0f, Color::White());
    LocalizedText::Of(consentLine)
        .SetPieces({{"Beatclash shows ads between battles and offers videos for rewards."},
                    {" ", false},
                    {"They are the game's own cards: nothing about you leaves this computer."}},
                   false);
    GameObject& agree = AddButton(consentFrame, "btnClose", {0.0f, -200.0f}, {300.0f, 84.0f}, BUTTON, "Continue");
    agree.GetComponent<Button>()->onClick.AddListener([this] {
        if (consent_) consent_->SetActive(false);
        // A card may still be open under the form; it then keeps the keys, otherwise they return
        // to the game.
        engine_.GetInput().SetKeysCaptured(card_ && card_->IsOpen());
        auto answered = std::move(consentAnswered_);
        // A moved-from function is not sure to be empty, so it is cleared by hand. Doing so before
        // the call lets the answer open the form again.
        consentAnswered_ = {};
        if (answered) answered();
    });
    consent.SetActive(false);
    consent_ = &consent;
}

// A refused card uses up no promotion, and its callbacks are dropped without running, so the
// caller has to act on false. With three promotions the turns go 0, 1, 2 and then 3 % 3 = 0 again.
bool HouseAdScreen::OpenCard(HouseCardKind kind, const AdFormatScript& script, HouseCardCallbacks callbacks) {
    Build();
    if (card_->IsOpen()) return false;
    const HousePromotion& promotion = promotions_[nextPromotion_ % promotions_.size()];
    ++nextPromotion_;
    card_->Open(kind, promotion, script, std::move(callbacks));
    return true;
}

bool HouseAdScreen::IsCardOpen() const { return card_ && card_->IsOpen(); }

void HouseAdScreen::SetBannerVisible(bool visible) {
    Build();
    banner_->SetActive(visible);
}

void HouseAdScreen::SetMrecVisible(bool visible) {
    Build();
    mrec_->SetActive(visible);
}

void HouseAdScreen::OpenConsent(std::function<void()> answered) {
    Build();
    // The form holds one callback at a time; the button hands it out and clears it.
    consentAnswered_ = std::move(answered);
    consent_->SetActive(true);
    consent_->SetAsLastSibling();
    engine_.GetInput().SetKeysCaptured(true);
}

void HouseAdScreen::AttachDrawer(FrameDrawer& drawer) {
    // Kept so that the destructor can remove the painter; the drawer must still exist then.
    drawer_ = &drawer;
    drawer.SetLetterboxPainter([this](Renderer& renderer, const PixelRect& frame) { PaintBanner(renderer, frame); });
}

PixelRect HouseAdScreen::BannerStrip(Vec2 output, const PixelRect& frame) {
    const int below = static_cast<int>(output.y) - (frame.y + frame.h);
    if (below < MIN_BANNER_ROWS) return {frame.x, frame.y + frame.h, 0, 0};
    // For a window 1100 high and a frame of 540x960 at y 70, 70 rows lie below. A fourteenth of
    // 960 is 68, so the strip is 68 high. For small frames the minimum replaces the fourteenth.
    const int height = std::min(below, std::max(MIN_BANNER_ROWS, frame.h / 14));
    return {frame.x, frame.y + frame.h, frame.w, height};
}

void HouseAdScreen::PaintBanner(Renderer& renderer, const PixelRect& frame) {
    // The banner object is no more than a switch: its active state is read at each painting. It is
    // null before Build and after a teardown.
    if (!banner_ || !banner_->ActiveInHierarchy()) return;
    // Only the bar below the frame: a window of 9:16 (or wider) has none to speak of, and then
    // the banner is up without anything to see, rather than over the lanes.
    const PixelRect strip = BannerStrip(renderer.OutputSize(), frame);
    if (strip.w <= 0 || strip.h <= 0) return;
    renderer.FillRect(strip, FRAME);
    // A strip of 540x68 gets an inset of 8: a gold block of 108x52, then a white bar 270 wide and
    // 16 high, starting 124 from the left and centred in height.
    const int inset = std::max(1, strip.h / 8);
    renderer.FillRect({strip.x + inset, strip.y + inset, strip.w / 5, strip.h - 2 * inset}, GOLD);
    renderer.FillRect({strip.x + strip.w / 5 + 2 * inset, strip.y + strip.h / 2 - inset, strip.w / 2, 2 * inset},
                      Color::White());
}

}  // namespace Beatclash::Platform

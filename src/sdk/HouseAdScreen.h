// What the house ad networks put on screen, in one canvas of the persistent scene above every
// game screen ("houseAds"):
//   HouseAdCard     a full-screen card promoting one of the game's own features or songs, in
//                   turn. An interstitial or app-open card closes by itself after its show
//                   seconds (btnClose closes it sooner); a rewarded card counts down to its
//                   reward, btnSkip ends it early without one, and btnClose ends it after.
//                   While a card is up it takes every press and every key.
//   HouseAdBanner   a strip drawn in the window's bottom letterbox, never over the game.
//   HouseAdMrec     a 300x250 card at the top centre.
//   HouseAdConsent  the second network's consent form, in our own words (btnClose).
#pragma once

#include "base/Vec2.h"
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"
#include "sdk/AdsSettings.h"

#include <functional>
#include <string>
#include <vector>

namespace Beatclash::Platform {

class Engine;
class FrameDrawer;
class Renderer;
class GameObject;
class Image;
class Text;

// One thing a card promotes: a feature of the game or one of its songs.
struct HousePromotion {
    std::string title;                     // a term, shown in capitals
    std::vector<std::string> titleValues;  // what fills the title's placeholders ("{0}"), as given
    std::string line;                      // a term, shown as a sentence
    std::string picture;                   // an asset path
};

enum class HouseCardKind { Interstitial, Rewarded, AppOpen };

struct HouseCardCallbacks {
    std::function<void()> rewarded;            // rewarded card: the countdown reached its end
    std::function<void(bool skipped)> closed;  // the card has gone
};

class HouseAdCard : public CloneableComponent<HouseAdCard> {
 public:
    Text* txtTitle = nullptr;
    Text* txtLine = nullptr;
    Text* txtCountdown = nullptr;
    Image* imgArt = nullptr;
    GameObject* btnSkip = nullptr;
    GameObject* btnClose = nullptr;

    void Open(HouseCardKind kind, const HousePromotion& promotion, const AdFormatScript& script,
              HouseCardCallbacks callbacks);
    bool IsOpen() const { return open_; }
    // btnClose, btnSkip, or the show seconds running out.
    void Close(bool skipped);

    void Update() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& copies) override;

 private:
    void ShowCountdown();

    HouseCardKind kind_ = HouseCardKind::Interstitial;
    double showSeconds_ = 5.0;
    double rewardAfterSeconds_ = 5.0;
    double elapsed_ = 0.0;
    bool rewardGiven_ = false;
    bool open_ = false;
    int shownSecond_ = -1;
    HouseCardCallbacks callbacks_;
};

class HouseAdScreen {
 public:
    static constexpr int SORTING_ORDER = 31000;  // above every game screen, below the log console
    static constexpr float MREC_WIDTH = 300.0f;
    static constexpr float MREC_HEIGHT = 250.0f;

    // `promotions` are shown in turn; when empty, the game's features are.
    HouseAdScreen(Engine& engine, std::vector<HousePromotion> promotions = {});
    ~HouseAdScreen();
    HouseAdScreen(const HouseAdScreen&) = delete;
    HouseAdScreen& operator=(const HouseAdScreen&) = delete;

    // False when a card is already up (the new one is refused).
    bool OpenCard(HouseCardKind kind, const AdFormatScript& script, HouseCardCallbacks callbacks);
    bool IsCardOpen() const;
    void SetBannerVisible(bool visible);
    void SetMrecVisible(bool visible);
    // The consent form; `answered` runs when the player closes it.
    void OpenConsent(std::function<void()> answered);

    // Windowed runs: the banner is painted in this drawer's letterbox.
    void AttachDrawer(FrameDrawer& drawer);

    const std::vector<HousePromotion>& Promotions() const { return promotions_; }
    // The game's features: the lucky wheel, the daily gift and the skin shop.
    static std::vector<HousePromotion> FeaturePromotions();

    // The fewest rows a banner is painted in: a thinner bar below the frame (a window within a
    // pixel or two of 9:16) would show a sliver of it as a stray line.
    static constexpr int MIN_BANNER_ROWS = 24;
    // Where the banner goes for a window of `output` pixels whose canvas fills `frame`: the bar
    // below the frame, at most a fourteenth of the frame's height; empty (w or h 0) when that
    // bar is under MIN_BANNER_ROWS.
    static PixelRect BannerStrip(Vec2 output, const PixelRect& frame);

 private:
    void Build();
    void PaintBanner(Renderer& renderer, const PixelRect& frame);

    Engine& engine_;
    std::vector<HousePromotion> promotions_;
    std::size_t nextPromotion_ = 0;
    GameObject* root_ = nullptr;
    HouseAdCard* card_ = nullptr;
    GameObject* banner_ = nullptr;
    GameObject* mrec_ = nullptr;
    GameObject* consent_ = nullptr;
    std::function<void()> consentAnswered_;
    int destroyListener_ = 0;
    FrameDrawer* drawer_ = nullptr;
};

}  // namespace Beatclash::Platform

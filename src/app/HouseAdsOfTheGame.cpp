/*
 * Builds the ad networks over one shared screen and one shared log, then hands them to the game's
 * advertising objects in the persistent scene. The returned object owns the networks, while those
 * objects are given references to its parts.
 */
#include "app/HouseAdsOfTheGame.h"

#include "ads/AdsServices.h"
#include "data/DataSong.h"
#include "engine/core/Engine.h"
#include "platform/DataDirectory.h"
#include "sdk/AdsLog.h"
#include "sdk/AdsSettings.h"
#include "sdk/HouseAdScreen.h"
#include "sdk/HouseAdsMediation.h"
#include "sdk/HouseAdsSecond.h"

#include <cctype>

namespace Beatclash::App {

namespace {

// The cast keeps toupper defined for bytes above 127, which are negative where char is signed.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The game's features, then a few of its songs, in turn.
std::vector<Platform::HousePromotion> Promotions() {
    std::vector<Platform::HousePromotion> promotions = Platform::HouseAdScreen::FeaturePromotions();
    const auto& songs = Data::DataSong::GetListSongConfig();
    for (std::size_t i = 0; i < songs.size() && i < 3; ++i) {
        promotions.push_back({"Play {0} tonight",
                              {Upper(songs[i].NameSong())},
                              "A new battle is waiting in free mode.",
                              "ui/ads/promo_song.svg"});
    }
    return promotions;
}

}  // namespace

// Members are built in the order declared and destroyed in reverse. Settings, log and screen must
// stay ahead of the two networks, which receive them in their constructors.
struct HouseAdsOfTheGame::Parts {
    Platform::AdsSettings settings;
    Platform::AdsLog log;
    Platform::HouseAdScreen screen;
    Platform::HouseAdsMediation mediation;
    Platform::HouseAdsSecond second;

    Parts(Platform::Engine& engine, const std::filesystem::path& file, Platform::AdsSettings s)
        : settings(std::move(s)),
          log(engine.GetClock(), file),
          screen(engine, Promotions()),
          mediation(engine, settings.mediation, screen, &log),
          second(engine, settings.second, screen, &log) {}
};

// Defined here, where Parts is complete, because unique_ptr cannot delete a type that is only
// declared.
HouseAdsOfTheGame::~HouseAdsOfTheGame() = default;

std::unique_ptr<HouseAdsOfTheGame> StartAds(Platform::Engine& engine, const std::filesystem::path& journalFolder,
                                            Platform::FrameDrawer* drawer) {
    // make_unique cannot reach the private constructor; this friend function can.
    std::unique_ptr<HouseAdsOfTheGame> ads(new HouseAdsOfTheGame());
    const Platform::DataDirectory folder(journalFolder);
    // When the folder cannot be made, the log gets an empty path and the ads still start.
    const std::filesystem::path file = folder.EnsureExists() ? folder.File(Platform::AdsLog::FILE_NAME) : "";
    ads->parts_ =
        std::make_unique<HouseAdsOfTheGame::Parts>(engine, file, Platform::AdsSettings::FromCurrentSettings());
    if (drawer) ads->parts_->screen.AttachDrawer(*drawer);
    HouseAdsOfTheGame::Parts& parts = *ads->parts_;
    CreateAdsServices(engine.Scenes().PersistentScene(), parts.mediation, parts.second, parts.settings);
    return ads;
}

}  // namespace Beatclash::App

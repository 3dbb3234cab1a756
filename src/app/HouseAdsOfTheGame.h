// The ad networks of the desktop game: the house mediation network and the house second
// network, scripted by the settings' "ads" block, drawing their cards on the screen and
// writing ads.jsonl in the journals' folder, with the game's advertising objects on top of them.
#pragma once

#include <filesystem>
#include <memory>

namespace Beatclash::Platform {
class Engine;
class FrameDrawer;
}  // namespace Beatclash::Platform

namespace Beatclash::App {

class HouseAdsOfTheGame {
 public:
    ~HouseAdsOfTheGame();
    struct Parts;

 private:
    friend std::unique_ptr<HouseAdsOfTheGame> StartAds(Platform::Engine&, const std::filesystem::path&,
                                                       Platform::FrameDrawer*);
    HouseAdsOfTheGame() = default;
    std::unique_ptr<Parts> parts_;
};

// Makes the networks and the advertising objects of the run (the drawer paints the banner in
// the window's letterbox; none headless) with ads.jsonl in `journalFolder`. Keep the result
// alive until the engine stops.
std::unique_ptr<HouseAdsOfTheGame> StartAds(Platform::Engine& engine, const std::filesystem::path& journalFolder,
                                            Platform::FrameDrawer* drawer);

}  // namespace Beatclash::App

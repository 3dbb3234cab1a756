// The maker's other games: the more-games list (downloaded once per launch as XML) that feeds
// the hub's rotating icon and the list screen, and the one promoted game named by the remote
// configuration, which the promotion panel shows until the player has followed it.
//
// The list is read from https (or plain http to this machine) only, is at most 50 games, and
// skips this game by its package identifier. Icons are PNGs of at most 512 KiB and 512x512
// pixels, downloaded once per game and decoded off the frame thread. Store links are opened
// only as https, through the device layer.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Beatclash::Platform {
class GameObject;
class Image;
class Scene;
}  // namespace Beatclash::Platform

class CC_PushMoreGames : public Beatclash::Platform::CloneableComponent<CC_PushMoreGames> {
 public:
    static constexpr const char* MORE_GAMES_URL_SETTING = "moreGamesUrl";
    static constexpr const char* STORE_URL_SETTING = "storeUrl";
    static constexpr const char* LIST_PATH = "/more_game/files/android.xml";
    static constexpr std::size_t MAX_LIST_BYTES = 256 * 1024;
    // An icon's file is refused past this size (its download stops there); its header is read
    // before it is decoded, on a worker, and bounds its pixels.
    static constexpr std::size_t MAX_ICON_BYTES = 512 * 1024;
    static constexpr int MAX_ICON_SIDE = 512;
    static constexpr long long MAX_PIXEL_BYTES = 4LL << 20;
    static constexpr std::size_t MAX_GAMES = 50;
    static constexpr double ROTATION_SECONDS = 5.0;

    static inline Beatclash::Platform::SingletonSlot<CC_PushMoreGames> current;

    std::string IdGame;
    std::vector<std::string> linkApp;
    std::vector<std::string> linkIcon;
    std::vector<std::string> lstNamegames;
    std::vector<std::optional<Beatclash::Platform::Sprite>> iconList;
    int numb = 0;
    int count = 0;
    std::string urlMoregames;
    std::string urlIconMoreGames;
    std::string linkPush;
    std::string packagePush;
    std::string linkIconPush;
    std::string nameGame;
    // The promoted game's icon, downloaded when the game is named ("memory:…"); empty before.
    std::string iconPushPath;
    bool isPush = false;
    std::string keySaveGame = "pushDownloaded_";

    // Raised when a list has been read with at least one game.
    std::function<void()> CbLoadMoregame;

    // The component's object "ccPushMoreGames" as a root of `scene` (kept across scene loads).
    static Beatclash::Platform::GameObject& CreateIn(Beatclash::Platform::Scene& scene);

    CC_PushMoreGames() = default;
    CC_PushMoreGames(const CC_PushMoreGames& other) : CloneableComponent(other) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Downloads the list after 1 s of game time (the component does it once when it starts).
    void LoadDataMoreGames();
    // Reads a downloaded list; a second read replaces the first.
    void ReadMoreGames(std::string_view text);
    // Shows a game now and every 5 s on `img` until its object is destroyed or hidden.
    void RandomIconMoregame(Beatclash::Platform::Image& img);
    // Chooses a game at random and shows its icon on `img`.
    void GeneralIcon(Beatclash::Platform::Image& img);
    // Opens the store page of the game shown last.
    void OnClickMoreGame();
    // Opens the store page of the listed game `index`.
    void OpenGame(std::size_t index);

    // The promoted game from the stored configuration (at each accepted download).
    void HandleRemoteUpdate();
    // True when the promoted game was followed or there is none: no promotion then.
    bool CheckDownloadedGame() const;
    // Shows the promoted game's icon on `img` once downloaded.
    void CreateIconPush(Beatclash::Platform::Image& img);
    // Remembers that the player followed the promoted game, when its page could be opened.
    void OnDownloadedGame();

    // The promoted package cut out of a store address: the "id" value up to "&" or "#", made of
    // letters, digits, dots and underscores; empty otherwise.
    static std::string PackageFromLink(std::string_view link);
    // This game's own store page (the "storeUrl" setting), for prompts that send the player there.
    static std::string OwnStoreUrl();

    // The icon of game `index` on `img`, from iconList or downloaded into it (once per game);
    // nothing for an index past the list.
    void ShowIcon(std::size_t index, Beatclash::Platform::Image& img);

 private:
    static bool OpenStoreLink(const std::string& link);

    int subscription_ = 0;
    // False once this component is gone; download callbacks check it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

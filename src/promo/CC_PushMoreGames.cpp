/*
 * Fetches a list of other games and one promoted game, and puts their icons on Images the caller
 * supplies. Start leads through a delayed download to ReadMoreGames, which fills linkApp,
 * linkIcon, lstNamegames and iconList; these share one index per game. The promoted game takes a
 * separate path, from a configuration notice to HandleRemoteUpdate. Icons pass through two
 * asynchronous steps, Download and DecodeIcon, and the list, component or Image may have changed
 * by the time either answers, so the callbacks check before they touch them.
 */
#include "promo/CC_PushMoreGames.h"

#include "base/Log.h"
#include "base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/PictureDecoder.h"
#include "engine/ui/Image.h"
#include "persistence/CustomPlayerPrefs.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "platform/Xml.h"
#include "promo/ObjectLife.h"
#include "services/ConfigLoaded.h"
#include "services/NetAddress.h"
#include "services/RemoteConfigManager.h"

#include <cctype>

using namespace Beatclash::Platform;
using ZVNetWork::NetAddress;

namespace {

constexpr const char* PUSH_ICON_NAME = "push-icon";

// Downloads `url` (https, or http to this machine) and hands the body to `done` on the main
// loop; failures are logged and end there.
void Download(const std::string& url, std::size_t limit, std::function<void(const std::string&)> done) {
    if (!NetAddress::IsAllowed(url)) {
        LogWarning("More games: not downloaded, not an https address: " + NetAddress::ForLog(url));
        return;
    }
    Http* http = Http::Current();
    if (http == nullptr) return;
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = 10.0;
    request.maxResponseBytes = limit;
    // `done` is not called after a failure, so callers get no error signal and their state stays
    // as it was before the request.
    http->Send(std::move(request), [url, done = std::move(done)](const HttpResponse& response) {
        if (!response.IsSuccess()) {
            LogWarning("More games: " + NetAddress::ForLog(url) + ": " + EscapeForLog(response.error));
            return;
        }
        done(response.body);
    });
}

// Checks and decodes a downloaded icon on the picture worker; `done` runs on a later frame with
// the icon, or with nothing when it was refused.
void DecodeIcon(std::string name, const std::string& bytes, PictureDecoder::Done done) {
    PictureDecoder* decoder = PictureDecoder::Current();
    if (decoder == nullptr) {
        LogWarning("More games: no picture decoder runs; the icon " + name + " is left out");
        return;
    }
    decoder->AddPng(std::move(name), bytes,
                    {.maxSide = CC_PushMoreGames::MAX_ICON_SIDE, .maxPixelBytes = CC_PushMoreGames::MAX_PIXEL_BYTES},
                    std::move(done));
}

}  // namespace

GameObject& CC_PushMoreGames::CreateIn(Scene& scene) {
    GameObject& object = scene.CreateObject("ccPushMoreGames");
    object.AddComponent<CC_PushMoreGames>();
    return object;
}

void CC_PushMoreGames::Awake() {
    // A component that does not get the slot stops here: it has no subscription, and the
    // comparison in Start keeps it from loading the list.
    if (!current.ClaimPersistent(this)) return;
    subscription_ = ZVNetWork::ConfigLoaded::Subscribe([this] { HandleRemoteUpdate(); });
}

void CC_PushMoreGames::Start() {
    if (current.Get() == this) LoadDataMoreGames();
}

void CC_PushMoreGames::OnDestroy() {
    // Dropping the only shared owner expires the weak tokens held by pending tasks, downloads and
    // decodes, so their callbacks return before using `this`.
    alive_.reset();
    // Zero means no subscription was made, as for a component that did not get the slot in Awake.
    if (subscription_ != 0) ZVNetWork::ConfigLoaded::Unsubscribe(subscription_);
    subscription_ = 0;
    current.Release(this);
}

void CC_PushMoreGames::LoadDataMoreGames() {
    Engine::Current().Tasks().After(
        1.0,
        [this, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.expired()) return;
            // Set before the download is sent, because ReadMoreGames compares each link's package
            // with it to leave this game out.
            IdGame = Device::PackageIdentifier();
            const std::string base =
                NetAddress::WithoutTrailingSlash(Settings::Current().String(MORE_GAMES_URL_SETTING));
            if (base.empty()) {
                LogInfo("More games: no list address is set; the list stays empty");
                return;
            }
            Download(base + LIST_PATH, MAX_LIST_BYTES, [this, alive](const std::string& text) {
                if (!alive.expired()) ReadMoreGames(text);
            });
        },
        &GetGameObject());
}

void CC_PushMoreGames::ReadMoreGames(std::string_view text) {
    if (text.empty() || text == "Page not found") {
        LogInfo("don't load!");
        return;
    }
    auto document = XmlDocument::Parse(text);
    if (!document) return;
    if (document->Root().Name() != "moregames") {
        LogInfo(" something else!");
        return;
    }
    // The new list is collected in locals, so a text rejected above leaves the earlier list
    // untouched and the members are replaced together. An app enters all three vectors or none,
    // which keeps their indexes in step.
    std::vector<std::string> links, icons, names;
    for (const XmlNode& app : document->Select("/moregames/app")) {
        auto link = app.ChildText("link");
        auto icon = app.ChildText("icon");
        auto name = app.ChildText("name");
        if (!link || !icon || !name) {
            LogWarning("More games: an app without its link, icon or name is skipped");
            continue;
        }
        // This game is recognised by the package its link names, not by any text it contains.
        if (!IdGame.empty() && PackageFromLink(*link) == IdGame) continue;
        // Tested after the skips above, so this game and incomplete apps do not use up places.
        // With 50 games kept, the next usable app ends the loop.
        if (links.size() == MAX_GAMES) {
            LogWarning("More games: the list names more than " + std::to_string(MAX_GAMES) +
                       " games; the rest are left out");
            break;
        }
        links.push_back(*link);
        icons.push_back(*icon);
        names.push_back(*name);
    }
    linkApp = std::move(links);
    linkIcon = std::move(icons);
    lstNamegames = std::move(names);
    // One empty slot for each game: icons kept for an earlier list must not appear under the new
    // indexes.
    iconList.assign(linkApp.size(), std::nullopt);
    numb = 0;
    if (!linkApp.empty() && CbLoadMoregame) CbLoadMoregame();
}

void CC_PushMoreGames::RandomIconMoregame(Image& img) {
    count = 0;
    GeneralIcon(img);
    ++count;
    // The task is tied to the Image's object, which is what lets it hold `img` by reference; the
    // token covers the other side, this component going away first.
    Engine::Current().Tasks().Every(
        ROTATION_SECONDS,
        [this, &img, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.expired()) return;
            GeneralIcon(img);
            ++count;
        },
        &img.GetGameObject());
}

void CC_PushMoreGames::GeneralIcon(Image& img) {
    numb = 0;
    if (linkApp.empty()) return;
    // The result is used directly as an index, so the upper bound must stay exclusive. The empty
    // list was turned away above because it has no valid index.
    numb = Engine::Current().GetRandom().Range(0, static_cast<int>(linkApp.size()));
    if (linkApp[numb].empty()) return;
    urlMoregames = linkApp[numb];
    if (linkIcon.empty() || static_cast<std::size_t>(numb) >= linkIcon.size()) return;
    if (linkIcon[numb].empty()) return;
    urlIconMoreGames = linkIcon[numb];
    ShowIcon(static_cast<std::size_t>(numb), img);
}

void CC_PushMoreGames::ShowIcon(std::size_t index, Image& img) {
    // A game's icon is downloaded once; later choices show the kept sprite.
    if (index < iconList.size() && iconList[index]) {
        img.SetSprite(*iconList[index]);
        return;
    }
    if (index >= linkIcon.size()) return;
    const std::string url = linkIcon[index];
    auto target = ObjectLife::Of(img.GetGameObject());
    // The list may be replaced while a download or decode runs. Comparing the address at this
    // index stops an old icon from landing in another game's slot, and the bounds checks come
    // before each use of the index. The token is tested first because the rest reads members.
    auto stillWanted = [this, index, url, alive = std::weak_ptr<bool>(alive_)] {
        return !alive.expired() && index < linkIcon.size() && linkIcon[index] == url && index < iconList.size();
    };
    // Call this only after stillWanted() has returned true, since it indexes iconList unchecked.
    // The Image's own token is tested before `img` is used.
    auto show = [this, index, &img, target] {
        if (ObjectLife::Alive(target) && iconList[index]) img.SetSprite(*iconList[index]);
    };
    Download(url, MAX_ICON_BYTES, [this, index, stillWanted, show](const std::string& bytes) {
        if (!stillWanted()) return;
        // Two requests for the same icon can overlap when the game is chosen again before the
        // first answer; the later one uses the kept sprite and skips the decode.
        if (iconList[index]) return show();
        DecodeIcon("more-games-" + std::to_string(index), bytes,
                   [this, index, stillWanted, show](std::optional<Sprite> sprite) {
                       if (!stillWanted()) return;
                       // A refused icon arrives as nothing and leaves the slot empty, so show()
                       // changes nothing and a later choice of this game downloads again.
                       if (!iconList[index]) iconList[index] = std::move(sprite);
                       show();
                   });
    });
}

bool CC_PushMoreGames::OpenStoreLink(const std::string& link) {
    if (NetAddress::Origin(link).rfind("https://", 0) != 0) {
        if (!link.empty()) LogWarning("More games: a store link that is not https is not opened");
        return false;
    }
    Device* device = Device::Current();
    return device != nullptr && device->OpenUrl(link);
}

void CC_PushMoreGames::OnClickMoreGame() { OpenStoreLink(urlMoregames); }

void CC_PushMoreGames::OpenGame(std::size_t index) {
    if (index < linkApp.size()) OpenStoreLink(linkApp[index]);
}

std::string CC_PushMoreGames::PackageFromLink(std::string_view link) {
    auto at = link.find("?id=");
    if (at == std::string_view::npos) at = link.find("&id=");
    if (at == std::string_view::npos) return {};
    // Both markers are four characters long, so one offset serves either.
    // "details?id=com.example.game&hl=en" gives "com.example.game"; with no "&" or "#" the value
    // runs to the end of the link.
    std::string_view value = link.substr(at + 4);
    value = value.substr(0, value.find_first_of("&#"));
    if (value.empty()) return {};
    // One character outside the set rejects the whole value, so "com.a%2Eb" gives an empty string,
    // not "com.a". The unsigned type matters because isalnum is undefined for negative values.
    for (unsigned char c : value) {
        if (!std::isalnum(c) && c != '.' && c != '_') return {};
    }
    return std::string(value);
}

std::string CC_PushMoreGames::OwnStoreUrl() { return Settings::Current().String(STORE_URL_SETTING); }

void CC_PushMoreGames::HandleRemoteUpdate() {
    const DataRemote& data = RemoteConfigManager::Config().data;
    linkPush = data.Push_Adr_linkGame;
    isPush = data.Push_Adr_isOpenShow;
    if (linkPush.find("?id=") != std::string::npos) packagePush = PackageFromLink(linkPush);
    linkIconPush = data.Push_Adr_linkIcon;
    nameGame = data.Push_Adr_nameGame;
    // Fetched now, so the promotion panel has its picture when it opens.
    iconPushPath.clear();
    if (linkIconPush.empty()) return;
    // The captured link is compared with the current one, so a slow answer for an earlier
    // promotion cannot set the picture of a newer one.
    auto stillWanted = [this, link = linkIconPush, alive = std::weak_ptr<bool>(alive_)] {
        return !alive.expired() && link == linkIconPush;
    };
    Download(linkIconPush, MAX_ICON_BYTES, [this, stillWanted](const std::string& bytes) {
        if (!stillWanted()) return;
        DecodeIcon(PUSH_ICON_NAME, bytes, [this, stillWanted](std::optional<Sprite> sprite) {
            if (stillWanted() && sprite) iconPushPath = sprite->path;
        });
    });
}

bool CC_PushMoreGames::CheckDownloadedGame() const {
    if (packagePush.empty()) return true;
    // The flag is stored per package, for example under "pushDownloaded_com.example.game". A
    // missing entry reads as 0, so a newly promoted package counts as not followed.
    return CustomPlayerPrefs::GetInt(keySaveGame + packagePush, 0) == 1;
}

void CC_PushMoreGames::CreateIconPush(Image& img) {
    if (linkIconPush.empty()) return;
    auto target = ObjectLife::Of(img.GetGameObject());
    // These callbacks use no member of this component, so only the Image's object has to be alive.
    // It is checked after the download and again after the decode, as it may go away during
    // either.
    Download(linkIconPush, MAX_ICON_BYTES, [&img, target](const std::string& bytes) {
        if (!ObjectLife::Alive(target)) return;
        DecodeIcon(PUSH_ICON_NAME, bytes, [&img, target](std::optional<Sprite> sprite) {
            if (ObjectLife::Alive(target) && sprite) img.SetSprite(*sprite);
        });
    });
}

void CC_PushMoreGames::OnDownloadedGame() {
    // The flag is written only after the device reports the page opened; after a failed attempt
    // the promotion stays due.
    if (!OpenStoreLink(linkPush)) return;
    if (!packagePush.empty()) CustomPlayerPrefs::SetInt(keySaveGame + packagePush, 1);
}

/*
 * Runs the gameplay scene's interface from loading to the result. Awake claims the shared
 * instance, then Start resets the run's records, picks the background and hides the result panels.
 * While the battle runs, Update polls the network, and focus changes pass through CanPause before
 * the song is paused and the pause panel opens. When a battle ends, ShowWin or ShowLose swaps the
 * surrounding controls, gives the prompts their chance and opens its own panel last. Pointers to
 * panels and scene objects are optional and tested before use.
 */
#include "ui/gameplay/UIGameplayManager.h"

#include <string>

#include "data/DataBoss.h"
#include "data/FreeMode.h"
#include "data/SongKeys.h"
#include "data/StoryMode.h"
#include "economy/ActionHelper.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "gameplay/Song.h"
#include "persistence/VariableSystem.h"
#include "ui/gameplay/GameplayNavigation.h"
#include "ui/gameplay/GameplayRemote.h"
#include "ui/gameplay/GameplaySound.h"
#include "ui/gameplay/PanelLose.h"
#include "ui/gameplay/PanelPause.h"
#include "ui/gameplay/PanelPush.h"
#include "ui/gameplay/PanelWin.h"
#include "ui/gameplay/PromptCadence.h"
#include "ui/gameplay/WinRecords.h"
#include "ui/home/NetworkWatch.h"

namespace Beatclash::UI::GamePlayUI {

namespace {
// A panel counts as shown only when its parents are active too; a missing panel counts as hidden.
bool Shown(const Platform::Component* panel) { return panel && panel->GetGameObject().ActiveInHierarchy(); }
}  // namespace

void UIGameplayManager::Awake() {
    instance.Claim(this);
    // The flag is read once here, and LateUpdate and HideShowPanelInforSong keep using this value.
    isVideo_ = VariableSystem::IsVideo();
    if (isVideo_) {
        if (objInforSong) objInforSong->SetActive(false);
        if (txtDifficul) txtDifficul->SetActive(false);
    }
}

void UIGameplayManager::OnDestroy() { instance.Release(this); }

void UIGameplayManager::Start() {
    const std::string nameSong = VariableSystem::NameSong();
    ActionHelper::LogLevelStart(nameSong);
    VariableSystem::MaxScore(0);
    // A story week's run begins with its first song: its best total is kept for the results.
    if (VariableSystem::TypeMode() == Data::NameMode::StoryMode && VariableSystem::CurrentSong() == 0) {
        RememberWeekBestBeforeRun(VariableSystem::CurrentWeek(), VariableSystem::TypePlay());
    }
    RandomBackground();
    for (Platform::Component* panel : std::initializer_list<Platform::Component*>{panelLose, panelNextSong, panelWin}) {
        if (panel) panel->GetGameObject().SetActive(false);
    }
    if (btnHackWin) btnHackWin->SetActive(VariableSystem::IsShowBtnWin());
    Sound::MusicHome(false);
    // Zero already lies in the past, so the first Update checks the network at once instead of
    // after CHECK_INTERVAL.
    nextNetworkCheck_ = 0.0;
}

// Empty slots keep their index, and an index without an entry turns every background off.
void UIGameplayManager::ShowBackground(int index) {
    for (std::size_t i = 0; i < arrBg.size(); ++i) {
        if (arrBg[i]) arrBg[i]->SetActive(static_cast<int>(i) == index);
    }
}

void UIGameplayManager::ShowBackgroundsNamed(const std::string& name) {
    bool any = false;
    for (Platform::GameObject* background : arrBg) {
        if (!background) continue;
        const bool match = background->Name() == name;
        background->SetActive(match);
        any = any || match;
    }
    // An opponent without a background of its own plays on the plain one.
    if (!any) ShowBackground(0);
}

// A Mod song gets the background named BG_ plus the boss's name; story mode looks this up by week,
// other modes by tab and song. Outside story mode, tutorial and midnight take background 0 before
// that test. Whatever is left draws one of backgrounds 1 to 3.
void UIGameplayManager::RandomBackground() {
    const Data::NameMode mode = VariableSystem::TypeMode();
    const std::string special = "BG_" + Data::DataBoss::GetNameBossByID(VariableSystem::IdBoss());
    if (mode == Data::NameMode::StoryMode) {
        if (Data::StoryMode::GetTypeSong(VariableSystem::CurrentWeek()) == Data::TypeSong::Mod) {
            ShowBackgroundsNamed(special);
            return;
        }
    } else {
        const std::string name = Data::SongKeys::ToLower(VariableSystem::NameSong());
        if (name == "tutorial" || name == "midnight") {
            ShowBackground(0);
            return;
        }
        if (Data::FreeMode::GetTypeSong(VariableSystem::IdTabSelected(), VariableSystem::CurrentSong()) ==
            Data::TypeSong::Mod) {
            ShowBackgroundsNamed(special);
            return;
        }
    }
    ShowBackground(
        RandomBackgroundIndex(Platform::Engine::Current().GetRandom().Range(0, 3), VariableSystem::NameSong()));
}

int UIGameplayManager::RandomBackgroundIndex(int draw, std::string_view song) {
    // The run's draw, turned by the song: with one seed, battles of different songs still
    // differ (each run's first draw is the same, so the draw alone gave every song one city).
    std::uint32_t turn = 2166136261u;  // FNV-1a of the song's lower-case name
    for (const char c : Data::SongKeys::ToLower(std::string(song))) {
        turn = (turn ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    // The sum wraps within three and 1 is added, so background 0 is never drawn. With a turn whose
    // remainder is 2, a draw of 1 gives 1 + 3 % 3 = 1 and a draw of 0 gives 3.
    return 1 + static_cast<int>((static_cast<std::uint32_t>(draw) + turn % 3u) % 3u);
}

// The network watch is the home scene's: one notice per offline spell, across both scenes.
void UIGameplayManager::Update() {
    const double now = Platform::Engine::Current().GetClock().RealTime();
    if (now < nextNetworkCheck_) return;
    nextNetworkCheck_ = now + HomeUI::NetworkWatch::CHECK_INTERVAL;
    // Step comes first in the condition so that the watch sees each check even when there is no
    // notice to show.
    if (HomeUI::NetworkWatch::Step(HomeUI::NetworkWatch::DeviceOnline()) && popupNoNetwork) popupNoNetwork->Show();
}

// The battle's display would show the song information again each frame; a video take
// keeps it off the screen.
void UIGameplayManager::LateUpdate() {
    if (!isVideo_) return;
    if (objInforSong && objInforSong->ActiveSelf()) objInforSong->SetActive(false);
    if (txtDifficul && txtDifficul->ActiveSelf()) txtDifficul->SetActive(false);
}

bool UIGameplayManager::IsPausePanelShown() const { return Shown(panelPause); }

bool UIGameplayManager::IsResultShown() const { return Shown(panelWin) || Shown(panelLose) || Shown(panelNextSong); }

bool UIGameplayManager::CanPause() const {
    if (!song || !song->songStarted || song->isDead || song->respawning || song->isPause) return false;
    if (song->ending != GamePlay::BattleEnding::None || !song->GetGameObject().ActiveInHierarchy()) return false;
    return !IsPausePanelShown() && !IsResultShown();
}

void UIGameplayManager::OnApplicationFocus(bool hasFocus) {
    (void)hasFocus;
    PauseForFocus();
}

void UIGameplayManager::OnApplicationPause(bool paused) {
    (void)paused;
    PauseForFocus();
}

// Gaining and losing focus both lead here; once the pause panel is up, CanPause turns further
// calls away.
void UIGameplayManager::PauseForFocus() {
    if (!CanPause()) return;
    Platform::Engine::Current().GetClock().SetTimeScale(0.0f);
    song->PauseSong();
    OnClickShowPause();
}

void UIGameplayManager::OnClickShowPause() {
    if (!panelPause || IsPausePanelShown() || IsResultShown()) return;
    // CanPause refuses a song that is already paused, so isPause is tested first. That lets
    // PauseForFocus, which pauses the song before calling, still get its panel.
    if (song && !song->isPause && !CanPause()) return;
    Sound::Click();
    panelPause->Show();
}

void UIGameplayManager::ShowWin() {
    if (panelLose) panelLose->GetGameObject().SetActive(false);
    ShowResultChrome();
    // CheckRate goes before CheckPush, because CheckPush takes into account whether the rate panel
    // is already up.
    CheckRate();
    CheckPush();
    if (panelWin) panelWin->Show();
}

// A loss does not ask for a rating; only the cross-promotion prompt is considered.
void UIGameplayManager::ShowLose() {
    if (panelWin) panelWin->GetGameObject().SetActive(false);
    ShowResultChrome();
    CheckPush();
    if (panelLose) panelLose->Show();
}

// A result takes the screen: the pause button goes, the coin and heart bar comes.
void UIGameplayManager::ShowResultChrome() {
    if (btnPause) btnPause->SetActive(false);
    if (btnHackWin) btnHackWin->SetActive(false);
    if (objectCurrency) objectCurrency->SetActive(true);
}

void UIGameplayManager::ShowNextSong() {
    if (btnPause) btnPause->SetActive(false);
    if (panelNextSong) panelNextSong->Show();
}

void UIGameplayManager::OnClickBackHome() {
    Sound::ClickExit();
    LoadSceneHome();
}

void UIGameplayManager::ShowPopupGetHeart() {
    Sound::ShowPopup();
    if (popupGetHeart) popupGetHeart->Show();
}

void UIGameplayManager::ShowLoadingAdsPanel(bool isShow) {
    if (LoadingAdsPanel) LoadingAdsPanel->SetActive(isShow);
}

// True asks for the song information to be shown, but during a video take the request always
// becomes false.
void UIGameplayManager::HideShowPanelInforSong(bool show) {
    if (song) song->songInformationShown = show && !isVideo_;
}

// Without a camera a 720 by 1280 portrait shape stands in, an aspect of 0.5625.
float UIGameplayManager::GetAspectCamera() const { return mainCam ? mainCam->Aspect() : 720.0f / 1280.0f; }

void UIGameplayManager::OnClickWinHack() {
    if (song && song->songStarted) song->Win_Hack();
}

void UIGameplayManager::CheckRate() {
    const GameplayRemote remote = GameplayRemote::Current();
    // The namespace is spelled out because the member of the same name would hide the free
    // function.
    if (GamePlayUI::CheckRate({remote.Rate_levelStartShow, remote.Rate_indexShow}, ActionHelper::IsAPKNoADS) &&
        panelRate) {
        panelRate->Show();
    }
}

void UIGameplayManager::CheckPush() {
    const GameplayRemote remote = GameplayRemote::Current();
    const std::optional<PromotedGame> game = CurrentPromotedGame();
    // A promoted game that is already installed counts as none.
    const bool nothing = !game || game->installed;
    if (GamePlayUI::CheckPush({remote.Push_levelStartShow, remote.Push_indexShow}, ActionHelper::IsAPKNoADS, nothing,
                              Shown(panelRate)) &&
        panelPush) {
        // The game is set before Show, so the panel already has it when it opens.
        panelPush->game = game;
        panelPush->Show();
    }
}

}  // namespace Beatclash::UI::GamePlayUI

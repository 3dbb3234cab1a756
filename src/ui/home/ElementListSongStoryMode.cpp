/*
 * Runs one page of the story-week carousel, from its widgets to the start of a battle. Build
 * creates and wires the controls but leaves idSong empty, so the songs have to be filled in before
 * InitSong(true) adds their lines. The play button and a completed trial video both end in
 * OnClickPlay, which records the week's first song, boss and difficulty in VariableSystem before
 * LoadSong starts the battle. Both routes take the screen's action with BeginAction, and a refused
 * start gives it back with EndAction.
 */
#include "ui/home/ElementListSongStoryMode.h"

#include "data/DataBoss.h"
#include "data/DataSong.h"
#include "data/StoryMode.h"
#include "economy/ActionHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/skeleton/SkeletonInterfaceComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/StoreKey.h"
#include "persistence/VariableSystem.h"
#include "ui/home/ElementListSong.h"
#include "ui/home/HomeLaunch.h"
#include "ui/home/PopupListSongStoryMode.h"
#include "ui/home/UIHomeManager.h"

namespace Beatclash::UI::HomeUI {

using namespace Platform;
using Data::StoryMode;
using Data::TypePlay;

void ClearStoryRunScores(int week) {
    for (const auto& config : StoryMode::GetListSongConfig(week)) {
        for (const auto& song : config.listSongStoryMode) {
            StoreKey key;
            // The song name is lower-cased before the suffix, so "Tutorial" gives
            // "tutorial_StoryMode_Score_TMP". Code that stores a run score has to form the key the
            // same way, or the old score survives into the next run.
            key.AddLower(song.nameSong).Add("_StoryMode_Score_TMP");
            CustomPlayerPrefs::DeleteKey(key);
        }
    }
}

bool ElementListSongStoryMode::HasNewMark() const {
    for (int song : idSong) {
        if (VariableSystem::GetUnlockAllSongStoryMode(LowerCase(StoryMode::GetNameSongByID(idWeek, song)))) return true;
    }
    return false;
}

// With `init` true this also sets up the boss skeleton and adds one line per song, so it belongs
// to the page's first call: a second one would append the lines again. With false it refreshes the
// texts, list geometry, locks and buttons only.
void ElementListSongStoryMode::InitSong(bool init) {
    isUnLock = StoryMode::CheckUnlock(idWeek);
    const int songs = static_cast<int>(idSong.size());
    // A week of one or two songs keeps the three-line height and the place that Build gave the
    // list.
    if (objListSong && songs >= 3) {
        if (RectTransform* rect = objListSong->transform.Rect()) {
            rect->SetSizeDelta({rect->SizeDelta().x, static_cast<float>(songs) * LINE_HEIGHT});
            // The place is worked out from the fixed anchor, not the current position, so repeated
            // calls don't add up. Four songs are the neutral case: height 150 and y -90. Five give
            // height 187.5 and y -69.25, three give 112.5 and -110.75.
            rect->SetAnchoredPosition(
                {anchorListSongShow.x, anchorListSongShow.y + static_cast<float>(songs - 4) * LIST_SHIFT_PER_SONG});
        }
    }
    // Only the label changes here; the stored difficulty is reset in InitScore.
    ShowDifficulty(TypePlay::Easy);
    nameBoss = StoryMode::GetNameBoss(idWeek, 0);
    const int idBoss = Data::DataBoss::GetIDByNameBoss(nameBoss);
    if (init && skeletonBoss) {
        // Skeleton, skin, animation and placement are set before Initialize, so that it starts
        // from this week's boss.
        skeletonBoss->skeletonName = Data::DataBoss::GetSkeletonBoss(idBoss);
        skeletonBoss->initialSkinName = MenuSkinOf(nameBoss, false);
        skeletonBoss->startingAnimation = "idle";
        PlaceMenuSkeleton(*skeletonBoss, idBoss, false, BOSS_SPOT);
        skeletonBoss->Initialize(true);
    }
    const std::string shownBoss = Data::DataBoss::GetNameBossShow(nameBoss);
    if (txtNameSong) {
        const Data::TypeSong type = StoryMode::GetTypeSong(idWeek);
        if (type == Data::TypeSong::Mod) {
            // The title holds a boss name, so it goes in as a plain piece and not as a term to
            // translate.
            LocalizedText::Of(*txtNameSong).SetPieces({{"VS. " + shownBoss, false}});
        } else if (type == Data::TypeSong::Normal) {
            // The week index counts from zero, so index 0 reads "Week 1".
            LocalizedText::Of(*txtNameSong).SetTerm("Week {0}", {std::to_string(StoryMode::GetIndexWeek(idWeek) + 1)});
        } else {
            LocalizedText::Of(*txtNameSong).SetPieces({});
        }
    }
    if (txtScore)
        LocalizedText::Of(*txtScore).SetTerm("High score: {0}", {std::to_string(StoryMode::GetMaxScore(idWeek))});
    if (txtNameBoss) LocalizedText::Of(*txtNameBoss).SetTerm("Boss: {0}", {shownBoss});
    if (init && objListSong) {
        // Centre of the top line, which makes the block symmetric around the list's middle: three
        // songs start at 56.25 - 18.75 = 37.5 and go on at 0 and -37.5.
        float y = static_cast<float>(songs) * LINE_HEIGHT / 2.0f - LINE_HEIGHT / 2.0f;
        for (int song : idSong) {
            const std::string name = StoryMode::GetNameSongByID(idWeek, song);
            // Small enough for a line of the list: its lines are LINE_HEIGHT apart.
            Text& line = AddText(*objListSong, LowerCase(name), name, {20.0f, y}, {360.0f, LINE_HEIGHT}, 26.0f);
            // ConfigButton finds the lock as Child(0) of the line, so it has to remain the line's
            // first child.
            AddImage(line.GetGameObject(), "imgLock", "ui/home/lock_small.svg", {-200.0f, 0.0f}, {30.0f, 32.0f});
            // Entry i belongs to idSong[i]; ConfigButton relies on the two lists having the same
            // order.
            listTextContent.push_back(&line.GetGameObject());
            y -= LINE_HEIGHT;
        }
    }
    // Comes last because it needs both isUnLock and the lines whose locks it switches.
    ConfigButton();
}

void ElementListSongStoryMode::ShowDifficulty(TypePlay typePlay) {
    // A term, so that a change of language reaches the label at once.
    if (txtDifficul) LocalizedText::Of(*txtDifficul).SetTerm(std::string(ActionHelper::TypePlayTerm(typePlay)));
}

// Reads the high score and unlock state again and puts the week back to Easy, in the store as well
// as on the label. The buttons don't follow the new isUnLock until ConfigButton runs.
void ElementListSongStoryMode::InitScore() {
    if (txtScore) {
        LocalizedText::Of(*txtScore).SetTerm("High score: {0}", {std::to_string(StoryMode::GetMaxScore(idWeek))});
    }
    isUnLock = StoryMode::CheckUnlock(idWeek);
    StoryMode::SetTypePlay(idWeek, 0, TypePlay::Easy);
    ShowDifficulty(TypePlay::Easy);
}

// Each song's lock is looked up afresh, but the buttons follow the isUnLock cached by InitSong or
// InitScore, so one of those has to run first. While there are no lines yet, the loop does nothing
// and only the controls below are switched.
void ElementListSongStoryMode::ConfigButton() {
    for (std::size_t i = 0; i < listTextContent.size() && i < idSong.size(); ++i) {
        const std::string name = StoryMode::GetNameSongByID(idWeek, idSong[i]);
        if (GameObject* lock = listTextContent[i]->Child(0))
            lock->SetActive(!StoryMode::CheckUnlockSong(LowerCase(name)));
    }
    if (objDifficul) objDifficul->SetActive(isUnLock);
    // Play and trial buttons lie at the same spot, so they take opposite states and one of them
    // shows at a time.
    if (btnPlay) btnPlay->GetGameObject().SetActive(isUnLock);
    if (btnTry) btnTry->GetGameObject().SetActive(!isUnLock);
    if (txtNoti) txtNoti->GetGameObject().SetActive(!isUnLock);
}

void ElementListSongStoryMode::CheckUnlockAllSongFirst() {
    if (imgNoti) imgNoti->GetGameObject().SetActive(HasNewMark());
}

// Build passes 0 from the next button and 1 from the back button. The week's choice is kept under
// song 0 and reaches the individual songs only when OnClickPlay copies it.
void ElementListSongStoryMode::OnClickChangeDifficul(int id) {
    SoundClick();
    const TypePlay next = ElementListSong::StepTypePlay(StoryMode::GetTypePlay(idWeek, 0), id);
    StoryMode::SetTypePlay(idWeek, 0, next);
    ShowDifficulty(next);
}

bool ElementListSongStoryMode::OnClickPlay() {
    // A locked week plays only as a trial, whatever the buttons show.
    if (!StoryMode::CheckUnlock(idWeek) && !isTry) return false;
    if (idSong.empty()) return false;
    // A run begins with the first entry of idSong, so the order of that list matters.
    const std::string first = StoryMode::GetNameSongByID(idWeek, idSong.front());
    VariableSystem::NameSong(LowerCase(first));
    // Two ids describe the same song: IDSong is looked up by name in the song catalogue, while
    // CurrentSong below is its id within the week.
    VariableSystem::IDSong(Data::DataSong::GetIdByNameSong(LowerCase(first)));
    VariableSystem::IdBoss(Data::DataBoss::GetIDByNameBoss(StoryMode::GetNameBoss(idWeek, 0)));
    VariableSystem::CurrentWeek(idWeek);
    VariableSystem::CurrentSong(idSong.front());
    SoundClick();
    // A trial skips this check, since OnClickTry has already made it before the video. On a
    // refusal the song, boss and week chosen above stay recorded, but no battle starts.
    if (!isTry && !HasHeartToPlay()) {
        if (UIHomeManager::instance) UIHomeManager::instance->ShowPopupGetHeart();
        return false;
    }
    const TypePlay typePlay = StoryMode::GetTypePlay(idWeek, 0);
    VariableSystem::TypePlay(typePlay);
    // The choice stored under song 0 is copied to each song of the week, so that later songs of
    // the run find the same difficulty as the first.
    for (int song : idSong) StoryMode::SetTypePlay(idWeek, song, typePlay);
    // Starting the week removes the "new" mark from all its songs at once; the badge itself
    // follows at the next CheckUnlockAllSongFirst.
    if (HasNewMark()) {
        for (int song : idSong)
            VariableSystem::SetUnlockAllSongStoryMode(LowerCase(StoryMode::GetNameSongByID(idWeek, song)), false);
    }
    LoadSong();
    return true;
}

// A successful start leaves the action open on purpose, which blocks a second press; only a
// refusal closes it.
void ElementListSongStoryMode::PressPlay() {
    if (!screen || !screen->BeginAction()) return;
    if (!OnClickPlay()) screen->EndAction();
}

void ElementListSongStoryMode::LoadSong() {
    const bool trial = isTry;
    // The flag is copied and cleared before the battle starts, so that one video pays for one
    // trial and the next press is judged as a normal play.
    isTry = false;
    ClearStoryRunScores(idWeek);
    VariableSystem::TotalScore(0);
    StartBattle(!trial);
}

void ElementListSongStoryMode::OnClickTry() {
    SoundClick();
    // Checked before BeginAction, so this early return has no action to close.
    if (!HasHeartToPlay()) {
        if (UIHomeManager::instance) UIHomeManager::instance->ShowPopupGetHeart();
        return;
    }
    if (!screen || !screen->BeginAction()) return;
    // The answer may come after the page is destroyed. The callback tests this watch before it
    // touches any member.
    std::weak_ptr<const int> life = alive_.Watch();
    bool answered = false;
    PopupListSongStoryMode* owner = screen;
    const bool shown =
        ActionHelper::ShowRewardAds(TRY_PLACEMENT, 0, [this, life, answered, owner](bool complete) mutable {
            // The lambda is mutable because it sets its own `answered`; a repeated answer then
            // can't start a second battle or end the action twice.
            if (answered || life.expired()) return;
            answered = true;
            if (!complete) {
                owner->EndAction();
                return;
            }
            ActionHelper::LogRewardShow(
                TRY_REWARD, LowerCase(StoryMode::GetNameSongByID(idWeek, idSong.empty() ? 0 : idSong.front())));
            // Has to be set before OnClickPlay, which otherwise refuses a locked week.
            isTry = true;
            if (!OnClickPlay()) owner->EndAction();
        });
    // No video was shown, so no answer will come: the weeks' buttons work again at once.
    if (!shown) owner->EndAction();
}

ElementListSongStoryMode& ElementListSongStoryMode::Build(GameObject& carousel, PopupListSongStoryMode& owner,
                                                          int idWeek) {
    GameObject& object = carousel.CreateChild("week" + std::to_string(idWeek));
    Place(object, {0.0f, 0.0f}, {PAGE_WIDTH, 1000.0f}, {0.0f, 0.5f});
    auto& page = object.AddComponent<ElementListSongStoryMode>();
    page.idWeek = idWeek;
    page.screen = &owner;
    AddImage(object, "imgFrame", "ui/home/week_frame.svg", {0.0f, 0.0f}, {640.0f, 980.0f});
    page.txtNameSong =
        &AddText(object, "txtNameSong", "", {0.0f, 420.0f}, {560.0f, 80.0f}, 56.0f, TextAnchor::MiddleCenter, GOLD);
    GameObject& boss = object.CreateChild("skeletonBoss");
    Place(boss, BOSS_SPOT, {300.0f, 320.0f});
    page.skeletonBoss = &boss.AddComponent<SkeletonInterfaceComponent>();
    page.txtNameBoss = &AddText(object, "txtNameBoss", "", {0.0f, 340.0f}, {560.0f, 50.0f}, 32.0f);
    GameObject& list = object.CreateChild("objListSong");
    // Room for three lines (112.5) until InitSong knows the number of songs.
    Place(list, page.anchorListSongShow, {420.0f, 3.0f * LINE_HEIGHT});
    page.objListSong = &list;
    page.txtScore =
        &AddText(object, "txtScore", "", {0.0f, -210.0f}, {560.0f, 50.0f}, 34.0f, TextAnchor::MiddleCenter, GOLD);
    GameObject& difficulty = object.CreateChild("objDifficul");
    Place(difficulty, {0.0f, -290.0f}, {320.0f, 70.0f});
    page.objDifficul = &difficulty;
    page.btnBackDifficul =
        &AddButton(difficulty, "btnBackDifficul", "ui/home/arrow_left.svg", {-130.0f, 0.0f}, {60.0f, 66.0f});
    page.txtDifficul = &AddText(difficulty, "txtDifficul", "", {0.0f, 0.0f}, {190.0f, 60.0f}, 36.0f);
    page.btnNextDifficul =
        &AddButton(difficulty, "btnNextDifficul", "ui/home/arrow_right.svg", {130.0f, 0.0f}, {60.0f, 66.0f});
    page.txtNoti = &AddText(object, "txtNoti", "", {0.0f, -285.0f}, {520.0f, 80.0f}, 26.0f);
    page.txtNoti->SetWrap(true);
    LocalizedText::Of(*page.txtNoti).SetTerm("Unlock every song of this week in free mode to play it");
    page.btnPlay = &AddButton(object, "btnPlay", "ui/home/button_green.svg", {0.0f, -390.0f}, {300.0f, 100.0f});
    LocalizedText::Of(AddCaption(*page.btnPlay, "", 50.0f)).SetTerm("Play");
    page.btnTry = &AddButton(object, "btnTry", "ui/home/button_video.svg", {0.0f, -390.0f}, {300.0f, 100.0f});
    LocalizedText::Of(AddCaption(*page.btnTry, "", 44.0f)).SetTerm("Try it");
    page.imgNoti = &AddImage(object, "imgNoti", "ui/home/badge_new.svg", {250.0f, 440.0f}, {110.0f, 60.0f});
    // Hidden until CheckUnlockAllSongFirst has looked for marks.
    page.imgNoti->GetGameObject().SetActive(false);

    // The listeners hold the page by reference; the buttons are descendants of the page's own
    // object.
    page.btnPlay->onClick.AddListener([&page] { page.PressPlay(); });
    page.btnTry->onClick.AddListener([&page] { page.OnClickTry(); });
    page.btnNextDifficul->onClick.AddListener([&page] { page.OnClickChangeDifficul(0); });
    page.btnBackDifficul->onClick.AddListener([&page] { page.OnClickChangeDifficul(1); });
    return page;
}

}  // namespace Beatclash::UI::HomeUI

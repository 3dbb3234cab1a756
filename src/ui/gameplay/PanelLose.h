// The lose screen after a death. In free mode the banner fills, the rating picture drops in
// and the score and combo count up before the buttons appear (replay and the song list); in
// story mode the opponent of the lost song is shown with the replay button only. A replay
// costs one heart and plays the same song again.
#pragma once

#include <string>

#include "engine/motion/AnimationCurve.h"
#include "persistence/DataEnums.h"
#include "ui/home/PanelBase.h"

namespace Beatclash::Platform {
class GameObject;
class Image;
class SkeletonInterfaceComponent;
class Text;
}  // namespace Beatclash::Platform

namespace Beatclash::UI::GamePlayUI {

class PanelLose : public Platform::CloneableComponent<PanelLose, PanelBase> {
 public:
    // Values below this are written at once; counting them would only flicker.
    static constexpr int COUNT_FROM = 10;
    // How far the replay and song-list buttons stand left and right of the middle.
    static constexpr float BUTTON_X = 160.0f;

    Platform::GameObject* btnReplay = nullptr;
    Platform::GameObject* btnSongList = nullptr;
    Platform::Image* imgLose = nullptr;
    Platform::Image* imgRating = nullptr;
    Platform::GameObject* objRating = nullptr;
    Platform::GameObject* objTotalScore = nullptr;
    Platform::GameObject* objTotalScoreStoryMode = nullptr;
    Platform::Text* txtScore = nullptr;
    Platform::Text* txtCombo = nullptr;
    Platform::AnimationCurve curve = Platform::AnimationCurve::Linear01();
    float timeTotal = 1.0f;
    Platform::SkeletonInterfaceComponent* skeletonBoss = nullptr;
    int totalScore = 0;
    int totalCombo = 0;
    int currentSong = 0;
    int currentWeek = 0;
    int levelCurrent = 0;
    Data::NameMode typeMode = Data::NameMode::FreeMode;
    Data::TypePlay typePlay = Data::TypePlay::Easy;
    Data::NameBoss nameBoss = Data::NameBoss::Boss00;
    std::string nameSong;

    PanelLose() = default;
    PanelLose(const PanelLose& other) = default;

    void Show() override;
    void OnClickReplay();
    void OnClickReturnListSong();
    // Home at once; a next-song countdown still running is stopped first.
    void OnClickBackHome();

    bool ButtonsShown() const { return buttonsShown_; }

 private:
    void FreeModeSequence();
    void ShowNumber(Platform::Text* text, int value);
    void ConfigButton();
    void LoadBoss();

    bool buttonsShown_ = false;
    bool left_ = false;
};

// The countdown between two songs of a story week: 3, 2, 1, 0 a second apart, then the
// week's next song is loaded — without taking a heart.
class PanelNextSong : public Platform::CloneableComponent<PanelNextSong, PanelBase> {
 public:
    int timeCount = 3;
    Platform::Text* txtCount = nullptr;
    bool isCount = false;
    int timeCurrent = 0;
    float timeStep = 0.0f;
    int currentSong = 0;
    int currentWeek = 0;

    PanelNextSong() = default;
    PanelNextSong(const PanelNextSong& other) = default;

    void Update() override;
    void Show() override;
    void Hide() override;
    void OnClickHome();
    // Stops the countdown without loading anything.
    void StopCounting() { isCount = false; }

 private:
    void ShowCount();
    void LoadNextSong();
};

}  // namespace Beatclash::UI::GamePlayUI

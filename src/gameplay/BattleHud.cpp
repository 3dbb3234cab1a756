#include "gameplay/BattleHud.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "gameplay/BattleArt.h"
#include "gameplay/ButtonController.h"
#include "gameplay/Player.h"
#include "gameplay/Song.h"

namespace Beatclash::GamePlay {

namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::Image;
using Platform::RectTransform;
using Platform::Text;
using Platform::TextAnchor;
using Platform::Vec2;

const Color OUTLINE = Color::FromHex(0x1d1a2e);

GameObject& MakeRect(GameObject& parent, const char* name, Vec2 at, Vec2 size) {
    GameObject& object = parent.CreateChild(name);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    return object;
}

// A null sprite leaves the image without a picture, for one that is known only later, such as the
// opponent's icon.
Image& MakeImage(GameObject& parent, const char* name, Vec2 at, Vec2 size, const Platform::Sprite* sprite) {
    GameObject& object = MakeRect(parent, name, at, size);
    auto& image = object.AddComponent<Image>();
    if (sprite) image.SetSprite(*sprite);
    // Pictures do not take touches, so one lying over a lane button cannot block it; the button
    // areas are made without this helper for that reason.
    image.SetRaycastTarget(false);
    return image;
}

Text& MakeText(GameObject& parent, const char* name, Vec2 at, Vec2 size, float fontSize, TextAnchor anchor,
               Color colour = Color::White()) {
    GameObject& object = MakeRect(parent, name, at, size);
    auto& text = object.AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(anchor);
    // Kept on one line: a long title has to run past its rect and scroll, not break into rows.
    text.SetWrap(false);
    text.SetColor(colour);
    text.SetOutline(3.0f, OUTLINE);
    // The font is the one current at building time; nothing here changes it afterwards.
    text.SetFont(Platform::Localization::Instance().CurrentFont());
    return text;
}

Image& MakeBar(GameObject& parent, const char* name, const Platform::Sprite& sprite, Platform::FillOrigin origin) {
    // Eight units narrower than the bar's background, which leaves a margin of four at each end
    // when both are centred.
    Image& bar = MakeImage(parent, name, {0, 0}, {BattleHud::HEALTH_BAR_WIDTH - 8.0f, 18.0f}, &sprite);
    // A filled image shows part of its picture according to the fill amount, so Sync changes a
    // share without touching the rect's size.
    bar.SetType(Image::Type::Filled);
    bar.SetFillMethod(Platform::FillMethod::Horizontal);
    bar.SetFillOrigin(origin);
    return bar;
}

}  // namespace

BattleHud& BuildBattleHud(Platform::Scene& scene, Song& song, const BattleArt& art) {
    GameObject& canvas = scene.CreateObject("battleCanvas");
    canvas.AddComponent<Platform::Canvas>();
    canvas.AddComponent<RectTransform>().Stretch();

    GameObject& hudObject = scene.CreateObject("battleHud");
    BattleHud& hud = hudObject.AddComponent<BattleHud>();
    hud.song = &song;
    hud.art = &art;
    hud.battleCanvas = &canvas;

    // The song's title in its frame, the difficulty under it and the time left beside it.
    GameObject& info = MakeRect(canvas, "PanelInforSong", {0, 0}, {0, 0});
    hud.panelInforSong = &info;
    info.GetComponent<RectTransform>()->Stretch();
    Image& frame = MakeImage(info, "rectFrameSong", {0, 598}, {300, 52}, &art.titleFrame);
    hud.rectFrameSong = frame.GetGameObject().GetComponent<RectTransform>();
    hud.txtNameSong =
        &MakeText(frame.GetGameObject(), "txtNameSong", {0, 0}, {300, 52}, 30.0f, TextAnchor::MiddleCenter);
    hud.rectTxtNameSong = hud.txtNameSong->GetGameObject().GetComponent<RectTransform>();
    hud.txtDifficul =
        &MakeText(info, "txtDifficul", {0, 552}, {300, 36}, 24.0f, TextAnchor::MiddleCenter, Color::FromHex(0xffd23d));
    hud.songDurationText = &MakeText(info, "songDurationText", {272, 598}, {150, 40}, 26.0f, TextAnchor::MiddleRight);

    // With downscroll the receptor row is near the bottom and the score line near the top;
    // without it the row is near the top, so the health bar and the score line go to the bottom.
    const bool down = song.Services().Downscroll();
    // The health bar: the opponent's share from the left, the player's from the right, and the
    // two icons meeting where the shares meet.
    GameObject& bar = MakeRect(canvas, "healthBar", {0, down ? 468.0f : -420.0f}, {BattleHud::HEALTH_BAR_WIDTH, 26});
    bar.transform.SetLocalScale(BattleHud::HEALTH_BAR_SCALE);
    hud.healthBar = &bar;
    MakeImage(bar, "healthBarBackground", {0, 0}, {BattleHud::HEALTH_BAR_WIDTH, 26}, &art.healthBar);
    hud.enemyHealthBar = &MakeBar(bar, "enemyHealthBar", art.healthBarOpponent, Platform::FillOrigin::Left);
    hud.boyfriendHealthBar = &MakeBar(bar, "boyfriendHealthBar", art.healthBarPlayer, Platform::FillOrigin::Right);
    // Each icon: a rect that moves and pulses, holding the picture at its own size, scaled down.
    GameObject& enemyIcon = MakeRect(bar, "enemyHealthIconRect", {-40, 0}, {0, 0});
    hud.enemyHealthIconRect = enemyIcon.GetComponent<RectTransform>();
    hud.enemyHealthIcon = &MakeImage(enemyIcon, "enemyHealthIcon", {0, 0}, {160, 160}, nullptr);
    hud.enemyHealthIcon->GetTransform().SetLocalScale(BattleHud::ICON_SCALE);
    GameObject& playerIcon = MakeRect(bar, "boyfriendHealthIconRect", {40, 0}, {0, 0});
    hud.boyfriendHealthIconRect = playerIcon.GetComponent<RectTransform>();
    hud.boyfriendHealthIcon =
        &MakeImage(playerIcon, "boyfriendHealthIcon", {0, 0}, {160, 160}, &art.boyfriendPortraitNormal);
    hud.boyfriendHealthIcon->GetTransform().SetLocalScale(BattleHud::ICON_SCALE);

    hud.playerOneScoringText = &MakeText(canvas, "playerOneScoringText", {-120, down ? 366.0f : -536.0f}, {320, 40},
                                         26.0f, TextAnchor::MiddleCenter);
    hud.playerOneMissText = &MakeText(canvas, "playerOneMissText", {150, down ? 366.0f : -536.0f}, {240, 40}, 26.0f,
                                      TextAnchor::MiddleCenter);

    // Shown while the pause key holds the battle (the pause panel will take its place).
    hud.txtPaused = &MakeText(canvas, "txtPaused", {0, 120}, {600, 80}, 56.0f, TextAnchor::MiddleCenter);
    hud.txtPaused->SetText(Platform::Localization::ToUpper(song.Services().Localize("Paused")));
    hud.txtPaused->GetGameObject().SetActive(false);

    // The lane buttons cover the lower part of the screen, one column per receptor. They draw
    // nothing themselves; the second child lights up while a hold is being played.
    GameObject& buttons = MakeRect(canvas, "btnClick", {0, 0}, {0, 0});
    buttons.GetComponent<RectTransform>()->Stretch();
    for (int lane = 0; lane < 4; ++lane) {
        const std::string name = "btnClick" + std::to_string(lane);
        GameObject& button =
            MakeRect(buttons, name.c_str(), {-270.0f + 180.0f * static_cast<float>(lane), -395}, {180, 490});
        auto& area = button.AddComponent<Image>();
        area.SetColor(Color::Clear());
        button.AddComponent<ButtonController>().typeButton = lane;
        MakeRect(button, "effectAnchor", {0, 11}, {0, 0});
        // Just past the receptor's outer edge: below it near the bottom, above it near the top.
        Image& highlight = MakeImage(button, "holdHighlight", {0, down ? -68.0f : 858.0f}, {110, 14},
                                     &art.holdHighlight[static_cast<std::size_t>(lane)]);
        highlight.GetGameObject().SetActive(false);
        hud.holdHighlights[static_cast<std::size_t>(lane)] = &highlight.GetGameObject();
    }
    return hud;
}

// An estimate from the text's length, with no glyph measured: ten plain letters at size 30 give
// 216. Both the title's rect and the decision to scroll rest on it.
float BattleHud::TitleWidth(const std::string& title, float fontSize) {
    return static_cast<float>(title.size()) * fontSize * 0.72f;
}

// Called each frame for several texts, so the comparison spares a text that has not changed from
// being set again. A null text is skipped.
void BattleHud::SetWords(Text* text, const std::string& words) {
    if (text && text->GetText() != words) text->SetText(words);
}

// Runs in the late step, after the frame's ordinary updates, so it copies the values they left.
void BattleHud::LateUpdate() { Sync(); }

void BattleHud::Sync() {
    if (!song) return;
    if (battleCanvas && battleCanvas->ActiveSelf() != song->battleCanvasEnabled)
        battleCanvas->SetActive(song->battleCanvasEnabled);
    if (healthBar && healthBar->ActiveSelf() != song->healthBarShown) healthBar->SetActive(song->healthBarShown);
    if (panelInforSong && panelInforSong->ActiveSelf() != song->songInformationShown) {
        panelInforSong->SetActive(song->songInformationShown);
    }

    if (!song->selection.bossIcon.empty() && bossIconPath_ != song->selection.bossIcon) {
        bossIconPath_ = song->selection.bossIcon;
        bossNormal = BattleArt::LoadSprite(song->selection.bossIcon, 1.0f);
        bossDead = BattleArt::LoadSprite(song->selection.bossIconDead, 1.0f);
    }

    if (enemyHealthBar) enemyHealthBar->SetFillAmount(song->enemyBarFill);
    if (boyfriendHealthBar) boyfriendHealthBar->SetFillAmount(song->playerBarFill);
    // The pictures change only with the state; both icons keep their pictures' own sizes.
    if (enemyHealthIcon) {
        const Platform::Sprite& want = song->enemyIcon == Song::BossIcon::Dead ? bossDead : bossNormal;
        if (!(enemyHealthIcon->GetSprite() == want)) {
            enemyHealthIcon->SetSprite(want);
            enemyHealthIcon->SetNativeSize();
        }
        // Without a picture an image would fill its rect: an opponent without icons shows none.
        enemyHealthIcon->SetAlpha(want.IsValid() ? 1.0f : 0.0f);
    }
    if (boyfriendHealthIcon && art) {
        const Platform::Sprite* want = &art->boyfriendPortraitNormal;
        switch (song->boyfriendIcon) {
            case Song::PlayerIcon::Dead:
                want = &art->boyfriendPortraitDead;
                break;
            case Song::PlayerIcon::AfterWeekHappy:
                want = &art->boyfriendAfterWeekHappy;
                break;
            case Song::PlayerIcon::AfterWeekSad:
                want = &art->boyfriendAfterWeekSad;
                break;
            case Song::PlayerIcon::Normal:
                break;
        }
        if (!(boyfriendHealthIcon->GetSprite() == *want)) {
            boyfriendHealthIcon->SetSprite(*want);
            boyfriendHealthIcon->SetNativeSize();
        }
    }
    const float y = 0.0f;
    // The icons follow the health, but stop short of the frame's edges so neither is ever cut
    // off (the battle's own icon positions are left as they are).
    const auto onScreen = [](float x) { return std::clamp(x, -ICON_TRAVEL_LIMIT, ICON_TRAVEL_LIMIT); };
    if (enemyHealthIconRect) {
        enemyHealthIconRect->SetAnchoredPosition({onScreen(song->enemyIconX), y});
        enemyHealthIconRect->GetTransform().SetLocalScale(song->iconPulseScale);
    }
    if (boyfriendHealthIconRect) {
        boyfriendHealthIconRect->SetAnchoredPosition({onScreen(song->boyfriendIconX), y});
        boyfriendHealthIconRect->GetTransform().SetLocalScale(song->iconPulseScale);
    }

    const bool showPaused = song->isPause && !song->resumeCounting;
    if (txtPaused && txtPaused->GetGameObject().ActiveSelf() != showPaused)
        txtPaused->GetGameObject().SetActive(showPaused);
    SetWords(playerOneScoringText, song->scoreText);
    SetWords(playerOneMissText, song->missText);
    SetWords(songDurationText, song->songDurationText);
    SetWords(txtDifficul, song->txtDifficul);
    if (txtNameSong && txtNameSong->GetText() != song->txtNameSong) {
        txtNameSong->SetText(song->txtNameSong);
        if (rectTxtNameSong) {
            const Vec2 size = rectTxtNameSong->SizeDelta();
            rectTxtNameSong->SetSizeDelta({TitleWidth(song->txtNameSong, txtNameSong->FontSize()), size.y});
        }
        if (!informationShown_) LoadInforSong();
    }

    if (const Player* player = Player::instance.Get()) {
        for (std::size_t lane = 0; lane < 4; ++lane) {
            GameObject* highlight = holdHighlights[lane];
            if (highlight && highlight->ActiveSelf() != player->effects.holdHighlight[lane]) {
                highlight->SetActive(player->effects.holdHighlight[lane]);
            }
        }
    }
}

// A second after the title is shown: a title too wide for its frame starts scrolling.
void BattleHud::LoadInforSong() {
    // Set before the wait begins, so a title that changes within that second does not schedule a
    // second check.
    informationShown_ = true;
    Platform::Engine::Current().Tasks().After(
        1.0,
        [this] {
            if (!rectFrameSong || !rectTxtNameSong) return;
            // The widths are read when the second is over, so the check judges the title shown by
            // then.
            const float frameWidth = std::abs(rectFrameSong->SizeDelta().x);
            // With the frame 300 wide, scrolling begins once the title is wider than 640, since
            // 640 / 2 - 20 is 300. At size 30 a title of 29 letters is 626.4 wide and stays still,
            // while one of 30 letters is 648 and scrolls.
            if (frameWidth < rectTxtNameSong->SizeDelta().x / 2.0f - 20.0f) RunText(1.0f);
        },
        &GetGameObject());
}

// Makes one pass from TITLE_SCROLL_FROM to minus the title's width, then calls itself when the
// pass completes, so the scrolling has no end of its own. Only the first pass waits; later ones
// follow without a pause. The width is read afresh each time, so a changed title counts from the
// next pass. Each pass takes the same time, so a longer title moves faster, and the linear ease
// keeps the speed even within a pass.
void BattleHud::RunText(float delay) {
    if (!rectTxtNameSong) return;
    const Vec2 at = rectTxtNameSong->AnchoredPosition();
    const float width = rectTxtNameSong->SizeDelta().x;
    Platform::Engine::Current()
        .Tweens()
        .MoveAnchored(*rectTxtNameSong, {-width, at.y}, TITLE_SCROLL_SECONDS)
        .From(Vec2{TITLE_SCROLL_FROM, at.y})
        .SetDelay(delay)
        .SetEase(Platform::Ease::Linear)
        .OnComplete([this] { RunText(0.0f); });
}

}  // namespace Beatclash::GamePlay

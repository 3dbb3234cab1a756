/*
 * Assembles the whole battle scene in code and wires its parts to one Song, which it returns. The
 * artwork is loaded first because sprites, receptors, notes and pop-ups all point into it; the
 * stage and characters follow, then the Song with its audio, cameras, receptors, pools and
 * pop-ups, and finally the player controller and the display. Receptor positions are not fixed
 * here: a callback left on the Song places them and aims the note field's camera. Stage and notes
 * sit on separate layers, so each camera draws just its own.
 */
#include "gameplay/GameplayScene.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/motion/ParticleSystem.h"
#include "gameplay/ArtSprite.h"
#include "gameplay/BattleArt.h"
#include "gameplay/BattleCharacters.h"
#include "gameplay/BattleFeedback.h"
#include "gameplay/BattleHud.h"
#include "gameplay/Boy.h"
#include "gameplay/CameraMovement.h"
#include "gameplay/GirlBackground.h"
#include "gameplay/HitSpark.h"
#include "gameplay/NoteFieldView.h"
#include "gameplay/NoteObject.h"
#include "gameplay/NoteRenderer.h"
#include "gameplay/Player.h"
#include "gameplay/RatingObject.h"
#include "gameplay/RatingPopupPool.h"
#include "gameplay/Song.h"

namespace Beatclash::GamePlay {

namespace {

// Index is the lane throughout: 0 left, 1 down, 2 up, 3 right. The same number selects the
// receptor, its sprite and sparks and the head pool, so both name tables must keep this order.
const char* const RECEPTOR_NAMES[4] = {"player1Left", "player1Down", "player1Up", "player1Right"};
const char* const POOL_NAMES[4] = {"leftNotesPool", "downNotesPool", "upNotesPool", "rightNotesPool"};

// Where the singers stand and the offsets the camera keeps from them.
constexpr Platform::Vec2 BOY_POSITION{1.5f, -1.0f};
constexpr Platform::Vec2 GIRL_POSITION{0.0f, -0.55f};
constexpr float GIRL_SCALE = 0.8f;
constexpr Platform::Vec2 PLAYER_ONE_OFFSET{-1.2f, 0.0f};
constexpr Platform::Vec2 PLAYER_TWO_OFFSET{1.3f, 0.0f};
// The background is drawn larger than the view so the moving camera never shows its edges.
constexpr float BACKGROUND_SCALE = 1.6f;
constexpr int RATING_POPUPS = 12;
constexpr Platform::Color STAGE_CLEAR = Platform::Color::FromHex(0x221b45);

// The component keeps the sprite's address, not a copy, so the sprite has to outlive the object.
// Callers here pass sprites from the scene's BattleArt.
ArtSprite& AddArt(Platform::GameObject& object, const Platform::Sprite* sprite, int layer, int order) {
    auto& art = object.AddComponent<ArtSprite>();
    art.sprite = sprite;
    art.SetLayer(layer);
    art.SetSortingOrder(order);
    return art;
}

Platform::Camera& AddCamera(Platform::GameObject& object, float halfHeight, int depth, int layer) {
    auto& camera = object.AddComponent<Platform::Camera>();
    camera.SetOrthographicSize(halfHeight);
    camera.SetDepth(depth);
    // The mask has a single bit set, so the camera draws one layer: layer 3 would give 8, binary
    // 1000.
    camera.SetCullingMask(1u << layer);
    camera.SetBackgroundColor(STAGE_CLEAR);
    return camera;
}

// Lane-coloured sparkles thrown up and out from a receptor, falling back as they fade.
Platform::ParticleSystem& AddSparkles(Platform::GameObject& parent, const char* name, const Platform::Sprite& sprite,
                                      int burst, std::uint32_t seed) {
    Platform::GameObject& object = parent.CreateChild(name);
    auto& particles = object.AddComponent<Platform::ParticleSystem>();
    particles.sprite = sprite;
    particles.burstCount = burst;
    particles.lifetimeMin = 0.2f;
    particles.lifetimeMax = 0.4f;
    particles.speedMin = 2.0f;
    particles.speedMax = 4.5f;
    particles.directionDegrees = 90.0f;
    particles.spreadDegrees = 200.0f;
    particles.gravity = {0.0f, -9.0f};
    particles.startSize = 0.35f;
    particles.endSize = 0.1f;
    particles.maxParticles = 48;
    particles.randomSeed = seed;
    particles.SetLayer(NOTE_LAYER);
    // Draw order over a receptor is sparkles at the base minus 2, flash at the base minus 1, then
    // the rating pop-up at the base, so the effects never cover the rating text.
    particles.SetSortingOrder(RatingPopupPool::SORTING_ORDER_BASE - 2);
    return particles;
}

HitSpark& AddSpark(Platform::GameObject& parent, const char* name, const Platform::Sprite& sprite, float seconds) {
    Platform::GameObject& object = parent.CreateChild(name);
    auto& spark = object.AddComponent<HitSpark>();
    spark.sprite = &AddArt(object, &sprite, NOTE_LAYER, RatingPopupPool::SORTING_ORDER_BASE - 1);
    // The sprite starts hidden; otherwise each receptor would show its flash from the moment the
    // scene is built.
    spark.sprite->visible = false;
    spark.seconds = seconds;
    return spark;
}

}  // namespace

// parts.services must not be null, since it is dereferenced for both the Song and the pop-up pool.
// Audio and either character may be left out: an empty makeAudio leaves the Song's sources unset,
// and an empty skeleton name leaves that character's pointer null.
Song& BuildGameplayScene(Platform::Scene& scene, Platform::Engine& engine, const BattleSceneParts& parts) {
    Platform::GameObject& artObject = scene.CreateObject("battleArt");
    // The assignment yields the component's own art member, so this reference is to the stored set
    // and not to the temporary that Load returned. Pointers taken from it below last as long as
    // the battleArt object.
    const BattleArt& art = (artObject.AddComponent<BattleArtHolder>().art = BattleArt::Load());

    // The stage comes first, so the characters are dressed before the battle sets up.
    Platform::GameObject& stage = scene.CreateObject("stage");
    Platform::GameObject& backgrounds = stage.CreateChild("arrBg");
    for (const auto& [name, sprite] : art.backgrounds) {
        Platform::GameObject& background = backgrounds.CreateChild(name);
        background.transform.SetLocalScale(BACKGROUND_SCALE);
        AddArt(background, &sprite, STAGE_LAYER, BACKGROUND_SORTING_ORDER);
        // Every background is created, but just BG_0 starts active, so the others are ready to be
        // switched on without being drawn over it.
        background.SetActive(name == "BG_0");
    }
    Boy* boy = parts.boySkeleton.empty() ? nullptr : &MakeBoy(stage, parts.boySkeleton, BOY_POSITION);
    GirlBackground* girl = parts.girlSkeleton.empty()
                               ? nullptr
                               : &MakeGirlBackground(stage, parts.girlSkeleton, GIRL_POSITION, GIRL_SCALE);

    Platform::GameObject& battle = scene.CreateObject("song");
    Song& song = battle.AddComponent<Song>(BattleEngine(engine), *parts.services);
    song.stage = &stage;
    song.boy = boy;
    song.girlBackground = girl;

    if (parts.makeAudio) {
        // Order matters: the music becomes source 0 and the voices source 1.
        song.musicSources.push_back(parts.makeAudio("music"));
        song.musicSources.push_back(parts.makeAudio("voices"));
        song.soundSource = parts.makeAudio("sound");
        song.oopsSource = parts.makeAudio("oops");
    }
    song.startSound = "Sounds/BattleStart";
    song.noteMissClip = {"Sounds/MissNote1", "Sounds/MissNote2", "Sounds/MissNote3"};
    song.deadNoise = "Sounds/DeadNoise";
    song.deadConfirm = "Sounds/DeadConfirm";

    // The cameras: the stage, the note field over it, and the death camera over both.
    Platform::GameObject& mainCamera = scene.CreateObject("mainCamera");
    song.mainCamera = &AddCamera(mainCamera, STAGE_VIEW_HALF_HEIGHT, 0, STAGE_LAYER);
    song.cameraMovement = &mainCamera.AddComponent<CameraMovement>(engine.GetClock());
    song.cameraMovement->playerOneOffset = PLAYER_ONE_OFFSET;
    song.cameraMovement->playerTwoOffset = PLAYER_TWO_OFFSET;
    // The camera is given the player's transform only when a player was made; with an empty
    // boySkeleton the target stays as the component set it.
    if (boy) song.cameraMovement->playerOne = &boy->GetTransform();
    Platform::GameObject& gamePlayCamera = scene.CreateObject("gamePlayCamera");
    song.gamePlayCamera = &AddCamera(gamePlayCamera, NOTE_FIELD_VIEW_HALF_HEIGHT, 1, NOTE_LAYER);
    // This camera draws after the stage camera, depth 1 over depth 0. Clearing the background here
    // would wipe out the stage already drawn beneath the notes.
    song.gamePlayCamera->SetClearsBackground(false);
    // With the centre 3 units above the row and a half-height of 5, the view runs from 2 units
    // below the receptors to 8 above them. The callback below repeats this once the real receptor
    // height is known.
    gamePlayCamera.transform.SetPosition({0.0f, NOTE_FIELD_CENTRE_ABOVE_RECEPTORS});
    Platform::GameObject& deadCamera = scene.CreateObject("deadCamera");
    song.deadCamera = &AddCamera(deadCamera, STAGE_VIEW_HALF_HEIGHT, 2, STAGE_LAYER);
    // It has the highest depth and looks at the stage layer, so while enabled it would draw over
    // both other cameras.
    song.deadCamera->SetEnabled(false);

    // Receptors: one row, placed by the set-up; the gameplay camera keeps it near the lower edge.
    Platform::GameObject& fieldObject = battle.CreateChild("noteField");
    NoteFieldView& field = fieldObject.AddComponent<NoteFieldView>();
    field.art = &art;
    field.song = &song;
    Platform::GameObject& receptors = battle.CreateChild("receptors");
    for (std::size_t d = 0; d < 4; ++d) {
        Platform::GameObject& receptor = receptors.CreateChild(RECEPTOR_NAMES[d]);
        field.receptors[d] = &AddArt(receptor, &art.receptor[d], NOTE_LAYER, 0);
        field.tapSparks[d] = &AddSpark(receptor, "tapFlash", art.spark[d], HitSpark::BURST_SECONDS);
        field.holdSparks[d] = &AddSpark(receptor, "holdFlash", art.holdSpark, HitSpark::BURST_SECONDS * 0.6f);
        // Lane d gets seed d + 1 for taps and d + 11 for holds, giving 1 to 4 and 11 to 14, so no
        // two emitters share a random sequence.
        const auto seed = static_cast<std::uint32_t>(d + 1);
        field.particleClick[d] = &AddSparkles(receptor, "particleClick", art.spark[d], 8, seed);
        // The hold emitter has a burst count of 0, unlike the 8 of the tap emitter.
        field.particleClickHold[d] = &AddSparkles(receptor, "particleClickHold", art.spark[d], 0, seed + 10);
    }
    // The captures are references, so the Song, the receptor row and the camera object must all
    // still exist whenever this is called. It runs after the set-up has chosen the positions, not
    // during this build.
    song.onReceptorsPlaced = [&song, &receptors, &gamePlayCamera] {
        for (int d = 0; d < 4; ++d) {
            // Receptors are found by child index, which equals the lane only while the four are
            // the row's first children and were created in lane order.
            Platform::GameObject* r = receptors.Child(static_cast<std::size_t>(d));
            r->transform.SetLocalPosition({song.ReceptorX(d), song.receptorHeight});
            r->transform.SetLocalScale(song.receptorScale);
        }
        gamePlayCamera.transform.SetPosition({0.0f, song.receptorHeight + NOTE_FIELD_CENTRE_ABOVE_RECEPTORS});
        // Notes always fall towards the receptor row in the world. With downscroll that is
        // what the player sees, the row near the bottom; without it the note field's camera
        // shows the world mirrored, so the row stands near the top and the notes rise to it.
        if (song.gamePlayCamera) song.gamePlayCamera->SetMirrorsY(!song.Services().Downscroll());
    };

    // The note template and the five pools; pool copies live under "notes".
    Platform::GameObject& templates = battle.CreateChild("templates");
    // Deactivating the parent keeps the templates themselves out of play; only their copies under
    // other parents are meant to be seen.
    templates.SetActive(false);
    Platform::GameObject& downArrow = templates.CreateChild("downArrow");
    downArrow.AddComponent<NoteObject>();
    downArrow.AddComponent<NoteRenderer>(&art).SetLayer(NOTE_LAYER);
    Platform::GameObject& holdNote = templates.CreateChild("holdNote");
    // The flag is set before the pool is initialised below, so the template is already a hold note
    // when it is handed over.
    holdNote.AddComponent<NoteObject>().susNote = true;
    holdNote.AddComponent<NoteRenderer>(&art).SetLayer(NOTE_LAYER);
    Platform::GameObject& notes = battle.CreateChild("notes");
    for (int d = 0; d < 4; ++d) {
        Platform::GameObject& poolRoot = notes.CreateChild(POOL_NAMES[d]);
        // With the default size of 24, the four head pools make 96 copies up front and the shared
        // hold pool 48.
        song.headPools[static_cast<std::size_t>(d)].Init(downArrow, poolRoot, parts.poolSize);
    }
    song.holdNotesPool.Init(holdNote, notes.CreateChild("holdNotesPool"), parts.poolSize * 2);

    // Rating pop-ups over the lanes, and the opponent's lite marker.
    Platform::GameObject& ratingObject = templates.CreateChild("ratingObject");
    auto& popup = ratingObject.AddComponent<RatingObject>();
    popup.sprite = &AddArt(ratingObject, &art.rating[0], NOTE_LAYER, RatingPopupPool::SORTING_ORDER_BASE);
    Platform::GameObject& popups = battle.CreateChild("ratingPopups");
    Platform::GameObject& liteRatingObjectP2 = popups.CreateChild("liteRatingObjectP2");
    auto popupPool = std::make_shared<RatingPopupPool>(art, *parts.services, ratingObject, popups, &liteRatingObjectP2,
                                                       RATING_POPUPS);
    // The Song gets a plain pointer for use and a shared one for ownership. Without the second,
    // the pool would be destroyed when this function returns and the first would dangle.
    song.ratingPopups = popupPool.get();
    song.ratingPopupsOwner = popupPool;

    Platform::GameObject& player = scene.CreateObject("player");
    player.AddComponent<Player>();

    // The display is built once the Song has its cameras, pools and pop-ups, because it is handed
    // that Song. Feedback needs the display's canvas and is left out when there is none.
    BattleHud& hud = BuildBattleHud(scene, song, art);
    if (hud.battleCanvas) BuildBattleFeedback(scene, *hud.battleCanvas, song);
    return song;
}

}  // namespace Beatclash::GamePlay

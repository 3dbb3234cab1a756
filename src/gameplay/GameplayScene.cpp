#include "gameplay/GameplayScene.h"

#include "gameplay/CameraMovement.h"
#include "gameplay/NoteObject.h"
#include "gameplay/Player.h"
#include "gameplay/Song.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace Beatclash::GamePlay {

namespace {
const char* const RECEPTOR_NAMES[4] = {"player1Left", "player1Down", "player1Up", "player1Right"};
const char* const POOL_NAMES[4] = {"leftNotesPool", "downNotesPool", "upNotesPool", "rightNotesPool"};
}  // namespace

Song& BuildGameplayScene(Platform::Scene& scene, Platform::Engine& engine, const BattleSceneParts& parts) {
    Platform::GameObject& battle = scene.CreateObject("Song");
    Song& song = battle.AddComponent<Song>(BattleEngine(engine), *parts.services);

    if (parts.makeAudio) {
        song.musicSources.push_back(parts.makeAudio("music"));
        song.musicSources.push_back(parts.makeAudio("voices"));
        song.soundSource = parts.makeAudio("sound");
        song.oopsSource = parts.makeAudio("oops");
    }
    song.noteMissClip = {"missnote1", "missnote2", "missnote3"};
    song.deadNoise = "fnf_loss_sfx";
    song.deadConfirm = "gameOverEnd";

    // Receptors: one row, placed by the set-up.
    Platform::GameObject& receptors = battle.CreateChild("Receptors");
    for (const char* name : RECEPTOR_NAMES) receptors.CreateChild(name);
    song.onReceptorsPlaced = [&song, &receptors] {
        for (int d = 0; d < 4; ++d) {
            Platform::GameObject* r = receptors.Child(static_cast<std::size_t>(d));
            r->transform.SetLocalPosition({song.ReceptorX(d), song.receptorHeight});
            r->transform.SetLocalScale(song.receptorScale);
        }
    };

    // The note template and the five pools; pool copies live under "Notes".
    Platform::GameObject& templates = battle.CreateChild("Templates");
    templates.SetActive(false);
    Platform::GameObject& downArrow = templates.CreateChild("downArrow");
    downArrow.AddComponent<NoteObject>();
    Platform::GameObject& holdNote = templates.CreateChild("holdNote");
    holdNote.AddComponent<NoteObject>().susNote = true;
    Platform::GameObject& notes = battle.CreateChild("Notes");
    for (int d = 0; d < 4; ++d) {
        Platform::GameObject& poolRoot = notes.CreateChild(POOL_NAMES[d]);
        song.headPools[static_cast<std::size_t>(d)].Init(downArrow, poolRoot, parts.poolSize);
    }
    song.holdNotesPool.Init(holdNote, notes.CreateChild("holdNotesPool"), parts.poolSize * 2);

    Platform::GameObject& player = scene.CreateObject("Player");
    player.AddComponent<Player>();

    Platform::GameObject& camera = scene.CreateObject("MainCamera");
    camera.transform.SetPosition({0.0f, 0.0f});
    song.cameraMovement = &camera.AddComponent<CameraMovement>(engine.GetClock());

    return song;
}

}  // namespace Beatclash::GamePlay

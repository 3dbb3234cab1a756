// --play: selects a song in the registry and opens the battle directly, fed by the keyboard
// (or a replay). With --report the report is written when the battle has ended and the game
// exits there; without it the results screens run as for a person.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/AppCommands.h"
#include "app/BattleScene.h"
#include "app/DataFolderCheck.h"
#include "base/Log.h"
#include "base/OutputFile.h"
#include "base/RegularFile.h"
#include "chart/Root.h"
#include "data/DataBoss.h"
#include "data/DataSong.h"
#include "data/FreeMode.h"
#include "data/NameScene.h"
#include "data/StoryMode.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Localization.h"
#include "gameplay/BattleChart.h"
#include "gameplay/BattleReport.h"
#include "gameplay/EngineBattleAudio.h"
#include "gameplay/GameBattleServices.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/LaneInput.h"
#include "gameplay/Replay.h"
#include "gameplay/Song.h"
#include "options/OptionsV2.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/DataDirectory.h"
#include "platform/Store.h"

namespace Beatclash::App {

namespace {

using GamePlay::BattleEnding;

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

const char* DifficultyText(PlayDifficulty d) {
    switch (d) {
        case PlayDifficulty::Easy:
            return "easy";
        case PlayDifficulty::Hard:
            return "hard";
        default:
            return "normal";
    }
}

// Everything a battle started from the command line keeps for the whole run.
struct PlaySession {
    CommandLineOptions options;
    std::unique_ptr<Platform::Store> store;
    std::unique_ptr<Platform::AudioSystem> audio;
    std::unique_ptr<GamePlay::GameBattleServices> services;
    std::optional<GamePlay::Replay> replay;
    std::optional<std::string> chartText;
    double silentLength = 0.0;  // a chart without its song audio plays over this much silence
    GamePlay::Song* song = nullptr;
    GamePlay::EngineBattleAudio* music = nullptr;
    bool reported = false;
};

PlaySession* session = nullptr;

// The catalogue's id of a song named so (in any letter case).
std::optional<int> CatalogueSongId(const std::string& name) {
    const auto& songs = Data::DataSong::GetListSongConfig();
    for (std::size_t i = 0; i < songs.size(); ++i) {
        if (Lower(songs[i].nameSong) == Lower(name)) return static_cast<int>(i);
    }
    return std::nullopt;
}

// Writes the registry's selection as the menus do: mode first (the selection keys are kept
// per mode), then the song, its place in its tab or week, its opponent and the difficulty.
bool WriteSelection(const CommandLineOptions& options, const std::string& lower, int idSong, Data::TypePlay typePlay) {
    const bool story = options.mode == PlayMode::Story;
    VariableSystem::TypeMode(story ? Data::NameMode::StoryMode : Data::NameMode::FreeMode);
    VariableSystem::NameSong(lower);
    VariableSystem::IDSong(idSong);
    int idTab = 0, currentSong = 0, week = 0;
    Data::NameBoss boss = Data::NameBoss::Boss00;
    if (story) {
        week = options.week.value_or(Data::StoryMode::GetIDWeekByNameSong(lower));
        const auto weeks = Data::StoryMode::GetListSongConfig(week);
        bool found = false;
        if (!weeks.empty()) {
            const auto& songs = weeks.front().listSongStoryMode;
            for (std::size_t i = 0; i < songs.size() && !found; ++i) {
                if (Lower(songs[i].nameSong) == lower) {
                    currentSong = static_cast<int>(i);
                    found = true;
                }
            }
        }
        if (!found) {
            Platform::LogError("--play: " + lower + " is not a song of story week " + std::to_string(week));
            return false;
        }
        boss = Data::StoryMode::GetNameBoss(week, currentSong);
    } else {
        const auto& tabs = Data::FreeMode::GetListSongGeneral();
        bool found = false;
        for (std::size_t t = 0; t < tabs.size() && !found; ++t) {
            const auto& songs = tabs[t].listModeContain;
            for (std::size_t i = 0; i < songs.size() && !found; ++i) {
                if (Lower(songs[i].nameSong) != lower) continue;
                idTab = static_cast<int>(t);
                currentSong = static_cast<int>(i);
                boss = songs[i].nameBoss;
                found = true;
            }
        }
    }
    VariableSystem::IdTabSelected(idTab);
    VariableSystem::CurrentSong(currentSong);
    VariableSystem::CurrentWeek(week);
    VariableSystem::IdBoss(Data::DataBoss::GetIDByNameBoss(boss));
    VariableSystem::TypePlay(typePlay);
    return true;
}

// Writes the report once; false when it was asked for and could not be written whole, so
// the run can end with a failing exit code instead of claiming success.
bool WriteReport(Platform::Engine& engine, const std::string& result) {
    if (!session || session->reported) return true;
    session->reported = true;
    if (!session->options.report) return true;
    GamePlay::BattleReport report;
    report.song = *session->options.play;
    report.difficulty = DifficultyText(session->options.difficulty);
    report.mode = session->options.mode == PlayMode::Story ? "story" : "free";
    report.result = result;
    report.frames = engine.GetClock().FrameCount();
    if (GamePlay::Song* song = session->song) {
        report.player = song->playerOneStats;
        report.opponent = song->playerTwoStats;
        report.health = song->health;
        report.ratio = song->ratioStored;
        report.songClockMs = song->ending == BattleEnding::None ? song->SongClockMs() : song->endSongClockMs;
    }
    const std::string text = report.ToJson();
    std::string error;
    if (*session->options.report == "-") {
        std::cout << text << std::flush;
        if (std::cout && std::fflush(stdout) == 0) return true;
        error = "standard output cannot be written";
    } else if (Platform::WriteWholeFile(*session->options.report, text, error)) {
        return true;
    }
    std::cerr << "beatclash: --report: cannot write " << *session->options.report << ": " << error << "\n";
    return false;
}

}  // namespace

bool StartPlay(const CommandLineOptions& options, Platform::Engine& engine) {
    static PlaySession state;
    session = &state;
    state.options = options;
    const std::string name = *options.play;
    const std::string lower = Lower(name);

    // The saved state of this data directory.
    Platform::DataDirectory dir(options.dataDir);
    const Platform::DataDirectory::Made made = options.Folders().EnsureExists();
    state.store =
        made ? Platform::Store::Open(dir.StoreFile()) : Platform::Store::OpenUnsaved(DataFolderProblemText(made.why));
    CustomPlayerPrefs::AttachStore(*state.store);
    // The remembered language; on a first launch, the desktop's.
    Platform::Localization::Instance().AttachStore(state.store.get(), Platform::Localization::SystemLanguage());
    OptionsV2::LoadStoredOptions();  // the player's display switches and volumes

    // The song: a catalogue song, or with --chart any name (played with neutral settings).
    const std::optional<int> idSong = CatalogueSongId(name);
    if (!idSong && !options.chart) {
        Platform::LogError("--play: no song '" + name + "' in the catalogue");
        return false;
    }
    if (options.chart) {
        std::string why;
        state.chartText = Platform::ReadRegularFile(*options.chart, Json::Root::MAX_BYTES, why);
        if (!state.chartText) {
            Platform::LogError("--chart: cannot read " + options.chart->string() + ": " + why);
            return false;
        }
    }
    if (options.input) {
        std::string error;
        state.replay = GamePlay::Replay::Load(options.input->string(), error);
        if (!state.replay) {
            Platform::LogError("--input: " + error);
            return false;
        }
    }

    // The selection, as the song list or the week list would write it.
    const Data::TypePlay typePlay = options.difficulty == PlayDifficulty::Easy   ? Data::TypePlay::Easy
                                    : options.difficulty == PlayDifficulty::Hard ? Data::TypePlay::Hard
                                                                                 : Data::TypePlay::Normal;
    if (!WriteSelection(options, lower, idSong.value_or(0), typePlay)) return false;
    VariableSystem::AutoPlay(options.autoplay);
    VariableSystem::NoDie(options.noDie);
    VariableSystem::MaxScore(0);

    // The chart of the difficulty must exist before the scene is built.
    if (!state.chartText) {
        GamePlay::BattleSelection probe;
        probe.idSong = *idSong;
        probe.typePlay = typePlay;
        GamePlay::GameBattleServices::ReadCatalogue(probe);
        if (!probe.chartText) {
            Platform::LogError("--play: no chart for " + name + " at " + DifficultyText(options.difficulty));
            return false;
        }
    }

    // Sound: the speakers windowed, a device that follows the clock headless.
    if (!Platform::AudioSystem::Current()) {
        state.audio = std::make_unique<Platform::AudioSystem>(
            options.headless ? Platform::AudioSystem::Output::Simulated : Platform::AudioSystem::Output::Speakers);
        Platform::AudioSystem* system = state.audio.get();
        engine.AddHook(Platform::FrameHook::AfterClock,
                       [system, &engine] { system->AfterClock(engine.GetClock().RealTime()); });
    }

    state.services = std::make_unique<GamePlay::GameBattleServices>([custom = !idSong](GamePlay::BattleSelection& s) {
        if (custom) {
            // A chart outside the catalogue: no start delays, no thinning, no song audio.
            s.catalogueName = session->options.play.value_or("");
            s.timeDelayNote = s.timeDelayMusic = 0.0f;
            s.isCutNote = s.isCutNoteHorizon = false;
            s.typeSong = Data::TypeSong::Normal;
            s.musicClip.clear();
            s.voicesClip.clear();
        }
        if (session->chartText) s.chartText = session->chartText;
        if (!s.musicClip.empty() && !Platform::Resources::Find(s.musicClip, {".ogg", ".wav"})) {
            Platform::LogWarning("--play: no audio " + s.musicClip + "; playing the chart over silence");
            s.musicClip.clear();
            s.voicesClip.clear();
        }
        // Without the song's audio the chart plays over silence until two seconds after its
        // last note. A hold counts up to ten minutes: a chart stating a longer one would
        // otherwise play for as long as it says.
        session->silentLength = 0.0;
        if (s.musicClip.empty() && s.chartText) {
            constexpr double LONGEST_SILENT_HOLD_MS = 10 * 60 * 1000.0;
            try {
                const GamePlay::BattleChart chart = GamePlay::ReadBattleChart(*s.chartText);
                for (const auto& n : chart.notes) {
                    const double hold = std::clamp(n.note[2], 0.0, LONGEST_SILENT_HOLD_MS);
                    session->silentLength = std::max(session->silentLength, (n.note[0] + hold) / 1000.0);
                }
            } catch (const std::exception&) {}
            session->silentLength += 2.0;
        }
    });

    engine.Scenes().RegisterScene(Data::NameScene::SceneGameplay, "SceneGameplay", [&engine](Platform::Scene& scene) {
        BattleSceneOptions sceneOptions;
        sceneOptions.replay = &session->replay;
        sceneOptions.music = &session->music;
        GamePlay::Song& song = BuildBattleScene(scene, engine, *session->services, sceneOptions);
        session->song = &song;
        // A song without audio plays over silence: the scene's own clip on the music source.
        // The silence is a length only, so a chart whose last note is far away allocates nothing.
        song.onSelectionRead = [] {
            if (session->silentLength <= 0.0 || !session->music) return;
            const auto frames = static_cast<std::int64_t>(session->silentLength * Platform::AudioClip::SAMPLE_RATE);
            session->music->SetClip(Platform::AudioClip::Silence("silence", frames));
        };
        // With a report the run ends with the battle; without one the results screens take
        // over as for a person.
        song.onEnded = [&engine](BattleEnding how) {
            if (!session->options.report) return;
            const bool written = WriteReport(engine, how == BattleEnding::Dead ? "dead" : "win");
            engine.Quit(written ? 0 : 1);
        };
    });

    // A chart the model refuses stops the set-up: the battle never starts, so end the run.
    engine.AddHook(Platform::FrameHook::EndOfFrame, [&engine] {
        // The battle goes with its scene (the results may lead home): forget it then, so
        // nothing reads a destroyed battle.
        const Platform::Scene* active = engine.Scenes().ActiveScene();
        if (!active || active->Name() != "SceneGameplay") session->song = nullptr;
        if (session->song && session->song->setupFailed && !session->reported) {
            WriteReport(engine, "aborted");
            engine.Quit(1);
        }
        if (engine.IsQuitting() && !session->reported && !WriteReport(engine, "aborted")) engine.SetExitCode(1);
    });

    return engine.Scenes().LoadScene(Data::NameScene::SceneGameplay);
}

}  // namespace Beatclash::App

// --play: selects a song in the registry and opens the battle directly, fed by the keyboard
// (or a replay); when the battle has ended it writes the report (with --report) and exits.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/AppCommands.h"
#include "gameplay/BattleChart.h"
#include "gameplay/BattleReport.h"
#include "gameplay/EngineBattleAudio.h"
#include "gameplay/GameBattleServices.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/LaneInput.h"
#include "gameplay/Replay.h"
#include "gameplay/Song.h"
#include "persistence/CustomPlayerPrefs.h"
#include "persistence/VariableSystem.h"
#include "platform/AudioClip.h"
#include "platform/AudioSystem.h"
#include "platform/DataDirectory.h"
#include "platform/Log.h"
#include "platform/Resources.h"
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
        case PlayDifficulty::Easy: return "easy";
        case PlayDifficulty::Hard: return "hard";
        default: return "normal";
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
    bool reported = false;
};

PlaySession* session = nullptr;

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteReport(Platform::Engine& engine, const std::string& result) {
    if (!session || session->reported) return;
    session->reported = true;
    if (!session->options.report) return;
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
    if (*session->options.report == "-") {
        std::cout << text << std::flush;
    } else {
        std::ofstream out(*session->options.report, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) Platform::LogError("--report: cannot write " + *session->options.report);
    }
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
    if (dir.EnsureExists()) {
        state.store = Platform::Store::Open(dir.StoreFile());
        if (state.store) CustomPlayerPrefs::AttachStore(*state.store);
    }

    // The chart: the given file, else the song's chart of the difficulty.
    if (options.chart) {
        state.chartText = ReadFile(*options.chart);
        if (!state.chartText) {
            Platform::LogError("--chart: cannot read " + options.chart->string());
            return false;
        }
    } else {
        const std::string suffix = options.difficulty == PlayDifficulty::Easy ? "-easy"
                                   : options.difficulty == PlayDifficulty::Hard ? "-hard" : "";
        if (auto text = Platform::Resources::LoadText("Song/" + name + "/" + name + suffix)) state.chartText = *text;
    }
    if (!state.chartText) {
        Platform::LogError("--play: no chart for " + name + " at " + DifficultyText(options.difficulty));
        return false;
    }
    if (options.input) {
        std::string error;
        state.replay = GamePlay::Replay::Load(options.input->string(), error);
        if (!state.replay) {
            Platform::LogError("--input: " + error);
            return false;
        }
    }

    // The selection, as the song list would write it.
    VariableSystem::TypeMode(options.mode == PlayMode::Story ? Data::NameMode::StoryMode : Data::NameMode::FreeMode);
    VariableSystem::TypePlay(options.difficulty == PlayDifficulty::Easy ? Data::TypePlay::Easy
                             : options.difficulty == PlayDifficulty::Hard ? Data::TypePlay::Hard
                                                                          : Data::TypePlay::Normal);
    VariableSystem::NameSong(lower);
    VariableSystem::CurrentWeek(options.week.value_or(0));
    VariableSystem::CurrentSong(0);
    VariableSystem::AutoPlay(options.autoplay);
    VariableSystem::NoDie(options.noDie);
    VariableSystem::MaxScore(0);

    // Sound: the speakers windowed, a device that follows the clock headless.
    if (!Platform::AudioSystem::Current()) {
        state.audio = std::make_unique<Platform::AudioSystem>(options.headless ? Platform::AudioSystem::Output::Simulated
                                                                               : Platform::AudioSystem::Output::Speakers);
        Platform::AudioSystem* system = state.audio.get();
        engine.AddHook(Platform::FrameHook::AfterClock, [system, &engine] { system->AfterClock(engine.GetClock().RealTime()); });
    }

    const std::string musicPath = "Song/" + name + "/Inst";
    const bool hasMusic = Platform::Resources::Find(musicPath, {".ogg", ".wav"}).has_value();
    if (!hasMusic) {
        // Without the song's audio the chart plays over silence until two seconds after its
        // last note.
        try {
            const GamePlay::BattleChart chart = GamePlay::ReadBattleChart(*state.chartText);
            for (const auto& n : chart.notes) state.silentLength = std::max(state.silentLength, (n.note[0] + n.note[2]) / 1000.0);
        } catch (const std::exception&) {
        }
        state.silentLength += 2.0;
        Platform::LogWarning("--play: no audio for " + name + "; playing the chart over silence");
    }

    state.services = std::make_unique<GamePlay::GameBattleServices>([name, hasMusic, musicPath](GamePlay::BattleSelection& s) {
        s.catalogueName = name;
        s.chartText = session->chartText;
        s.musicClip = hasMusic ? musicPath : "";
    });
    state.services->songOpen = [](const std::string&) { return true; };

    engine.Scenes().RegisterScene(Platform::NameScene::SceneGameplay, "SceneGameplay", [&engine](Platform::Scene& scene) {
        GamePlay::BattleSceneParts parts;
        parts.services = session->services.get();
        parts.makeAudio = [](const std::string& role) {
            auto audio = std::make_unique<GamePlay::EngineBattleAudio>();
            if (role == "music" && session->silentLength > 0.0) {
                const auto frames = static_cast<std::size_t>(session->silentLength * Platform::AudioClip::SAMPLE_RATE);
                audio->SetClip(Platform::AudioClip::FromSamples("silence", std::vector<float>(frames * Platform::AudioClip::CHANNELS, 0.0f)));
            }
            return audio;
        };
        GamePlay::Song& song = GamePlay::BuildGameplayScene(scene, engine, parts);
        session->song = &song;
        if (Platform::GameObject* player = scene.Find("Player")) {
            auto& input = player->AddComponent<GamePlay::LaneInput>(engine.GetInput());
            if (session->replay) input.SetReplay(*session->replay);
        }
        song.onEnded = [&engine](BattleEnding how) {
            WriteReport(engine, how == BattleEnding::Dead ? "dead" : "win");
            engine.Quit(0);
        };
    });

    // A chart the model refuses stops the set-up: the battle never starts, so end the run.
    engine.AddHook(Platform::FrameHook::EndOfFrame, [&engine] {
        if (session->song && session->song->setupFailed && !session->reported) {
            WriteReport(engine, "aborted");
            engine.Quit(1);
        }
        if (engine.IsQuitting() && !session->reported) WriteReport(engine, "aborted");
    });

    return engine.Scenes().LoadScene(Platform::NameScene::SceneGameplay);
}

}  // namespace Beatclash::App

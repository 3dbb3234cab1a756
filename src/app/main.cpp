// Beatclash: reads the command line, sets up the engine and its scenes, and runs the game.
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>

#include "BeatclashVersion.h"
#include "app/AppCommands.h"
#include "app/AutomationStore.h"
#include "app/CommandLine.h"
#include "app/DataFolderCheck.h"
#include "app/ExitCodes.h"
#include "app/ExitOfTheRun.h"
#include "app/GivenSettings.h"
#include "app/HouseAdsOfTheGame.h"
#include "app/RunServices.h"
#include "app/SaveProblemNotice.h"
#include "app/SceneTime.h"
#include "app/SceneWiring.h"
#include "app/ScenesUnloadedFirst.h"
#include "app/ScreenshotAtTime.h"
#include "app/StandardStreams.h"
#include "base/Log.h"
#include "data/Catalogue.h"
#include "data/CatalogueError.h"
#include "data/NameScene.h"
#include "data/UserSongs.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/AutomationScript.h"
#include "engine/core/Engine.h"
#include "engine/core/TerminationSignals.h"
#include "engine/display/Display.h"
#include "engine/display/FrameLog.h"
#include "engine/display/SdlEventPump.h"
#include "engine/motion/TriggerWorld.h"
#include "engine/motion/Vibration.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/RendererChoice.h"
#include "engine/ui/Localization.h"
#include "engine/ui/LogConsole.h"
#include "options/OptionsV2.h"
#include "persistence/CustomPlayerPrefs.h"
#include "platform/AllocatorTuning.h"
#include "platform/AssetRoots.h"
#include "platform/DataDirectory.h"
#include "platform/DataFolderLock.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "platform/Store.h"
#include "sdk/AdsLog.h"
#include "sdk/AnalyticsJournal.h"
#include "sdk/AnalyticsJsonLines.h"

using namespace Beatclash;

int main(int argc, char** argv) {
    Platform::TuneAllocator();  // before any thread starts
    const auto launched = std::chrono::steady_clock::now();
    const App::CommandLineResult parsed = App::ParseCommandLine(argc, argv);
    if (!parsed.options) {
        std::cerr << "beatclash: " << parsed.error << "\nTry 'beatclash --help'.\n";
        return 2;
    }
    const App::CommandLineOptions& options = *parsed.options;
    if (options.help) {
        std::cout << App::CommandLineUsage();
        return 0;
    }
    if (options.version) {
        std::cout << VERSION_LINE;
        return 0;
    }
    if (const auto stop = App::CheckStandardStreams(options)) return *stop;
    Platform::SetLogLevel(options.logLevel);
    // Installed, the content sits in share/beatclash beside bin/; --assets still replaces it.
    if (auto installed = Platform::InstalledAssetRoot()) Platform::SetAssetRoots({*installed});
    if (options.assets) Platform::SetAuthoredAssetRoot(*options.assets);

    // The player's own songs join the catalogue before anything reads it.
    Data::UserSongs::Install(Platform::DataDirectory(options.dataDir).File(Data::UserSongs::FOLDER));
    if (options.catalogue) return App::RunCatalogueCommand(options);
    Data::ConnectCatalogueToRegistry();
    std::string dataFolderProblem;  // empty while the data folder is there
    if (const auto stop = App::CheckDataFolder(options, dataFolderProblem)) return *stop;

    // One game per data folder, before anything in it is read or written: a second game
    // would keep what it read at start and overwrite the first one's progress.
    std::unique_ptr<Platform::DataFolderLock> dataFolderLock;
    if (!options.skeleton && options.Folders().EnsureExists()) {
        auto taken = Platform::DataFolderLock::Take(options.dataDir);
        if (taken.outcome == Platform::DataFolderLock::Outcome::InUse) {
            std::cerr << "beatclash: another game is already running with the data folder " << options.dataDir.string()
                      << "; close it first, or give this one another --data-dir\n";
            return App::EXIT_DATA_FOLDER_IN_USE;
        }
        if (taken.outcome == Platform::DataFolderLock::Outcome::NotPossible) {
            Platform::LogWarning("The data folder " + options.dataDir.string() + " cannot be locked (" + taken.why +
                                 ")");
        }
        dataFolderLock = std::move(taken.lock);
        options.Folders().MoveOldFiles();  // settings and journals of an older version, once
    }

    // Hosts, keys and the app's identity; never logged.
    if (const auto stop = App::LoadSettingsOfTheRun(options)) return *stop;

    // The saved state of the data directory. A battle started with --play opens its own.
    std::unique_ptr<Platform::Store> store;
    if (!options.play) {
        Platform::DataDirectory dataDir(options.dataDir);
        store = dataFolderProblem.empty() ? Platform::Store::Open(dataDir.StoreFile())
                                          : Platform::Store::OpenUnsaved(dataFolderProblem);
        Data::UserSongs::EnsureFolder(dataDir.File(Data::UserSongs::FOLDER));  // where players put their songs
        if (store) CustomPlayerPrefs::AttachStore(*store);
        // The remembered language; on a first launch, the desktop's.
        Platform::Localization::Instance().AttachStore(store.get(), Platform::Localization::SystemLanguage());
        OptionsV2::LoadStoredOptions();  // the player's display switches and volumes
    }

    Platform::EngineConfig config;
    config.headless = options.headless;
    config.fps = options.fps;
    config.seed = options.seed.value_or(0);
    config.now = options.now;
    Platform::Engine engine(config);
    App::TrackSceneTime(engine);                // the battle's seconds for the results' reports
    Platform::AudioSystem audio(engine);        // follows the engine's clock; goes before the engine
    Platform::TriggerWorld triggers(engine);    // the trigger step of every frame
    Platform::Http http(engine);                // answers arrive with the frame's input
    Platform::PictureDecoder pictures(engine);  // downloaded pictures, decoded off the frame thread
    Platform::Device device(options.dataDir, &engine);
    // A headless run has no desktop to show a page on: the address it would open is logged
    // instead, so a scripted run can check it without starting a browser.
    if (options.headless) {
        device.SetUrlLauncher([](const std::string& url) {
            Platform::LogInfo("Device: headless, not opening " + url);
            return true;
        });
    }
    Platform::Vibration vibration(engine);  // a short shake of the main camera
    // Analytics and attribution: one JSON line per call in the journals' folder.
    Platform::AnalyticsJournal analyticsJournal(
        options.Folders().JournalFile(Platform::AnalyticsJournal::FILE_NAME).parent_path());
    Platform::AnalyticsJsonLines analytics(
        analyticsJournal, Platform::Settings::Current().Bool(Platform::AnalyticsJsonLines::UNAVAILABLE_SETTING),
        options.headless);
    Platform::AttributionJsonLines attribution(analyticsJournal);
    Platform::LogConsole::Install(engine);  // its pop-up stays off until the developer panel asks
    // Headless, an offscreen frame that is drawn only when a screenshot needs it.
    auto display = Platform::Display::Create(
        engine, {.headless = options.headless, .renderer = Platform::RendererChoiceFromSettings()});
    if (!display) {
        std::cerr << "beatclash: cannot open the game's window; try --headless\n";
        return 1;
    }
    std::unique_ptr<Platform::FrameLog> frameLog;
    if (options.frameLog) {
        frameLog = std::make_unique<Platform::FrameLog>(engine, *options.frameLog);
        std::optional<std::chrono::steady_clock::time_point> opened;
        if (display->GetWindow()) opened = display->GetWindow()->OpenedAt();
        frameLog->SetLaunchMoments(launched, opened);
        frameLog->SetShownFrameCounter([&display] { return display->GetRenderer().FrameNumber(); });
    }
    App::RegisterScenes(engine.Scenes(), options);

    std::unique_ptr<App::HouseAdsOfTheGame> houseAds;  // the normal flow's ad networks
    std::unique_ptr<Platform::SdlEventPump> events;
    std::optional<Platform::AutomationScript> script;
    // Every service above outlives the scenes that call into it: whichever way main ends, the
    // scenes are unloaded here first, while the ad networks, the window and the journals are
    // still there. A service added later is declared above this line.
    const App::ScenesUnloadedFirst scenesUnloadedFirst(engine);
    if (!options.headless) events = std::make_unique<Platform::SdlEventPump>(engine);
    if (events) display->ListenTo(*events);

    if (options.script) {
        std::string error;
        script = Platform::AutomationScript::Load(*options.script, error);
        if (!script) {
            std::cerr << "beatclash: " << error << "\n";
            return 2;
        }
        script->SetStoreAccess(App::AutomationStoreOfTheGame());
        script->Attach(engine);
    }
    if (options.screenshot) App::ScheduleScreenshotAndQuit(engine, *options.screenshot, *options.at);
    // A signal ends a headless run as a closed window ends a windowed one; a run that was
    // still to report, follow its script or take its picture did not do what it was asked.
    if (options.headless) {
        Platform::QuitOnTerminationSignals(engine, options.report || options.script || options.screenshot ? 1 : 0);
    }

    // Content the catalogue cannot read is reported here, once, before anything plays: a bad
    // record then stops the start cleanly instead of failing deep inside a screen or a battle.
    if (!options.skeleton) {
        try {
            Data::LoadCatalogue();
        } catch (const Data::CatalogueError& error) {
            std::cerr << "beatclash: the game's content cannot be read: " << error.what() << "\n";
            return 1;
        }
    }

    if (options.skeleton) {
        if (!App::StartSkeletonViewer(options, engine)) return 1;
    } else if (options.play) {
        App::StartAnalytics(engine);
        if (!App::StartPlay(options, engine)) return 1;
        App::StartNetServices(engine);
    } else {
        App::StartRunServices(engine);
        houseAds = App::StartAds(engine, options.Folders().JournalFile(Platform::AdsLog::FILE_NAME).parent_path(),
                                 options.headless ? nullptr : &display->Drawer());
        engine.Scenes().LoadScene(Data::NameScene::SceneBegin);
    }
    // The player hears once, on screen, when progress cannot be saved and why.
    App::SaveProblemNotice::CreateIn(engine.Scenes().PersistentScene(), CustomPlayerPrefs::CurrentStore());
    // A suspended game may be killed without warning: everything written is made durable.
    engine.AddHook(Platform::FrameHook::EndOfFrame, [&engine] {
        const Platform::Input& input = engine.GetInput();
        if (input.SuspendChanged() && input.IsSuspended()) CustomPlayerPrefs::CurrentStore().Save();
    });
    const int exitCode = engine.Run();
    CustomPlayerPrefs::CurrentStore().Save();
    return App::ExitOfTheRun(exitCode, frameLog.get(), options);
}

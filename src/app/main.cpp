// Beatclash: reads the command line, sets up the engine and its scenes, and runs the game.
#include <iostream>

#include "app/AppCommands.h"
#include "app/CommandLine.h"
#include "app/SceneWiring.h"
#include "app/ScreenshotAtTime.h"
#include "platform/AssetRoots.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using namespace Beatclash;

int main(int argc, char** argv) {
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
  Platform::SetLogLevel(options.logLevel);
  if (options.assets) Platform::SetAuthoredAssetRoot(*options.assets);

  if (options.catalogue) return App::RunCatalogueCommand(options);

  Platform::EngineConfig config;
  config.headless = options.headless;
  config.fps = options.fps;
  config.seed = options.seed.value_or(0);
  config.now = options.now;
  Platform::Engine engine(config);
  App::RegisterScenes(engine.Scenes(), options);

  if (options.screenshot) App::ScheduleScreenshotAndQuit(engine, *options.screenshot, *options.at);

  if (options.skeleton) {
    if (!App::StartSkeletonViewer(options, engine)) return 1;
  } else if (options.play) {
    if (!App::StartPlay(options, engine)) return 1;
  } else {
    engine.Scenes().LoadScene(Platform::NameScene::SceneBegin);
  }
  return engine.Run();
}

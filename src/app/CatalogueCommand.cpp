#include "app/AppCommands.h"
#include "platform/Log.h"

namespace Beatclash::App {

// The catalogue is not part of this build yet.
int RunCatalogueCommand(const CommandLineOptions&) {
  Platform::LogError("--catalogue: the content catalogue is not part of this build yet");
  return 2;
}

}  // namespace Beatclash::App

#include "app/AppCommands.h"
#include "platform/Log.h"

namespace Beatclash::App {

// The battle is not part of this build yet.
bool StartPlay(const CommandLineOptions&, Platform::Engine&) {
  Platform::LogError("--play: the battle is not part of this build yet");
  return false;
}

}  // namespace Beatclash::App

#include "app/AppCommands.h"
#include "platform/Log.h"

namespace Beatclash::App {

// Skeletal animation is not part of this build yet.
bool StartSkeletonViewer(const CommandLineOptions&, Platform::Engine&) {
  Platform::LogError("--skeleton: skeletal animation is not part of this build yet");
  return false;
}

}  // namespace Beatclash::App

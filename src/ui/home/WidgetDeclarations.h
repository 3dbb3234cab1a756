// The engine's objects and widgets that the home's list elements and cards hold pointers to,
// declared here once so that their headers need not include the widgets' own.
#pragma once

namespace Beatclash::Platform {
class Button;
class GameObject;
class Image;
class SkeletonInterfaceComponent;
class Text;
}  // namespace Beatclash::Platform

#include "engine/platform/EnginePainters.h"

namespace engine::platform {

void registerEnginePainters(SceneDrawer& drawer) {
  // Plain nodes, scenes and layers have no picture of their own; the node kinds that do
  // (sprites, colour layers, labels, widgets, particles, animations) register here.
  (void)drawer;
}

}  // namespace engine::platform

#pragma once
// Pictures of a node tree without a window, for image tests and for people to look at.

#include <functional>
#include <string>

#include "engine/platform/SceneDrawer.h"

namespace engine::platform {

// Draws `root` (usually a scene) once into an offscreen picture of width x height pixels,
// with the design area stretched over it. `setup` may register extra painters. An empty
// image when the offscreen surface cannot be made.
Image renderHeadless(Node* root, int width, int height, Size design,
                     const std::function<void(SceneDrawer&)>& setup = {});
// The same, saved as a PNG (or JPEG by extension) at `path`.
bool renderHeadlessToFile(Node* root, const std::string& path, int width, int height, Size design,
                          const std::function<void(SceneDrawer&)>& setup = {});

}  // namespace engine::platform

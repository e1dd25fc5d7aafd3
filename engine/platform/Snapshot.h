#pragma once
// Pictures of a node tree without a window, for image tests and for people to look at.

#include <functional>
#include <string>

#include "engine/platform/SceneDrawer.h"
#include "engine/sprites/RenderTexture.h"

namespace engine::platform {

// Draws `root` (usually a scene) once into an offscreen picture of width x height pixels,
// with the design area stretched over it. `setup` may register extra painters. An empty
// image when the offscreen surface cannot be made.
Image renderHeadless(Node* root, int width, int height, Size design,
                     const std::function<void(SceneDrawer&)>& setup = {});
// The same, saved as a PNG (or JPEG by extension) at `path`.
bool renderHeadlessToFile(Node* root, const std::string& path, int width, int height, Size design,
                          const std::function<void(SceneDrawer&)>& setup = {});

// The engine's off-screen pictures (RenderTexture) drawn with a drawer's painters and
// renderer; the desktop loop installs one for its drawer.
class SceneCapture : public OffscreenDrawer {
 public:
  explicit SceneCapture(SceneDrawer& drawer) : drawer_(drawer) {}
  bool drawToPixels(Node* root, int width, int height, std::vector<uint8_t>& rgba) override;
  void attachPixels(Texture2D& texture, const std::vector<uint8_t>& rgba, int width, int height) override;
  bool savePixels(const std::vector<uint8_t>& rgba, int width, int height, const std::string& path) override;

 private:
  SceneDrawer& drawer_;
};

}  // namespace engine::platform

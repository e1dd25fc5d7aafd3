/*
 * Renders a node tree to an image or file without a window, and lets RenderTexture use a drawer's
 * renderer. The headless path builds a renderer and drawer for one picture, while SceneCapture
 * borrows a drawer that must outlive it. Raw pixels pass through imageOf, whose empty image marks
 * bad input.
 */
#include "engine/platform/Snapshot.h"

#include "engine/platform/EnginePainters.h"

namespace engine::platform {

Image renderHeadless(Node* root, int width, int height, Size design,
                     const std::function<void(SceneDrawer&)>& setup) {
  std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(width, height);
  if (!renderer) return Image();
  renderer->setDesignSize(design);
  SceneDrawer drawer(*renderer);
  registerEnginePainters(drawer);
  // Runs after the engine's painters because the last one registered wins, so setup can replace
  // them.
  if (setup) setup(drawer);
  return drawer.captureScene(root);
}

bool renderHeadlessToFile(Node* root, const std::string& path, int width, int height, Size design,
                          const std::function<void(SceneDrawer&)>& setup) {
  const Image image = renderHeadless(root, width, height, design, setup);
  return !image.empty() && saveImage(image, path);
}

namespace {
Image imageOf(const std::vector<uint8_t>& rgba, int width, int height) {
  Image image;
  // Four bytes a pixel: 2 x 3 needs exactly 24. The cast comes first so the product is not
  // computed in int.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return image;
  image.width = width;
  image.height = height;
  image.rgba = rgba;
  return image;
}
}  // namespace

bool SceneCapture::drawToPixels(Node* root, int width, int height, std::vector<uint8_t>& rgba) {
  Image image = drawer_.drawOffscreen(root, width, height);
  // On failure the caller's rgba stays as it was.
  if (image.empty()) return false;
  rgba = std::move(image.rgba);
  return true;
}

void SceneCapture::attachPixels(Texture2D& texture, const std::vector<uint8_t>& rgba, int width, int height) {
  const Image image = imageOf(rgba, width, height);
  if (!image.empty()) drawer_.renderer().attachPixels(texture, image);
}

bool SceneCapture::savePixels(const std::vector<uint8_t>& rgba, int width, int height,
                              const std::string& path) {
  const Image image = imageOf(rgba, width, height);
  return !image.empty() && saveImage(image, path);
}

}  // namespace engine::platform

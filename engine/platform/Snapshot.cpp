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
  if (setup) setup(drawer);
  return drawer.captureScene(root);
}

bool renderHeadlessToFile(Node* root, const std::string& path, int width, int height, Size design,
                          const std::function<void(SceneDrawer&)>& setup) {
  const Image image = renderHeadless(root, width, height, design, setup);
  return !image.empty() && saveImage(image, path);
}

}  // namespace engine::platform

/*
 * Keeps the last picture drawn of a node tree, both as pixels and as a texture, and can save it to
 * a file. Drawing, filling the texture and encoding go through one shared drawer, so render and
 * saveToFile give false until setDrawer has been called.
 */
#include "engine/sprites/RenderTexture.h"

#include <cmath>
#include <cstdio>

#include "engine/Director.h"
#include "engine/FileUtils.h"

namespace engine {

namespace {
OffscreenDrawer* g_drawer = nullptr;
}

void RenderTexture::setDrawer(OffscreenDrawer* drawer) { g_drawer = drawer; }

OffscreenDrawer* RenderTexture::getDrawer() { return g_drawer; }

RenderTexture* RenderTexture::create(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  auto* texture = new RenderTexture();
  texture->width_ = width;
  texture->height_ = height;
  texture->autorelease();
  return texture;
}

RenderTexture* RenderTexture::createWithVisibleSize() {
  const Size visible = Director::getInstance().getVisibleSize();
  return create(static_cast<int>(std::lround(visible.width)), static_cast<int>(std::lround(visible.height)));
}

bool RenderTexture::renderRunningScene() { return render(Director::getInstance().getRunningScene()); }

bool RenderTexture::render(Node* root) {
  if (!root || !g_drawer) return false;
  std::vector<uint8_t> pixels;
  // Drawn into a local buffer, so a failure leaves the earlier picture and texture in place. A 100
  // x 50 picture must come back as exactly 20000 bytes.
  if (!g_drawer->drawToPixels(root, width_, height_, pixels) ||
      pixels.size() != static_cast<size_t>(width_) * height_ * 4) {
    return false;
  }
  pixels_ = std::move(pixels);
  // A fresh texture each time: sprites showing an earlier picture keep it.
  char key[64];
  // The key joins this object's address with the frame count, so pictures from different frames
  // get different keys.
  std::snprintf(key, sizeof key, "render-texture:%p:%lu", static_cast<void*>(this),
                Director::getInstance().getTotalFrames());
  texture_ = Texture2D::create(key, {static_cast<float>(width_), static_cast<float>(height_)});
  g_drawer->attachPixels(*texture_, pixels_, width_, height_);
  return true;
}

bool RenderTexture::saveToFile(const std::string& file) const {
  if (!hasPicture() || !g_drawer || file.empty()) return false;
  // A leading '/' marks a full path, which is used as it stands.
  const std::string path = file.front() == '/' ? file : FileUtils::getInstance().getWritablePath() + file;
  return g_drawer->savePixels(pixels_, width_, height_, path);
}

}  // namespace engine

#pragma once
// A picture of a node tree drawn off-screen, as the share screenshot takes it: the design
// area stretched over the picture's pixels. The drawing itself is the platform's, through
// the OffscreenDrawer it installs; headless (none installed) nothing can be drawn and
// render gives false, so callers skip what needs the picture.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/sprites/Texture2D.h"

namespace engine {

class OffscreenDrawer {
 public:
  virtual ~OffscreenDrawer() = default;
  // Draws `root` and its subtree into width x height RGBA pixels (top row first). False
  // when it cannot.
  virtual bool drawToPixels(Node* root, int width, int height, std::vector<uint8_t>& rgba) = 0;
  // Gives `texture` these pixels, so sprites made from it show them.
  virtual void attachPixels(Texture2D& texture, const std::vector<uint8_t>& rgba, int width, int height) = 0;
  // Writes the pixels as JPEG (".jpg" or ".jpeg") or PNG (any other name), replacing
  // the file at once. False when encoding or writing fails.
  virtual bool savePixels(const std::vector<uint8_t>& rgba, int width, int height,
                          const std::string& path) = 0;
};

class RenderTexture : public Ref {
 public:
  static constexpr int kMaxSide = 8192;

  // The platform's drawer; null (the default, and after an engine reset) draws nothing.
  static void setDrawer(OffscreenDrawer* drawer);
  static OffscreenDrawer* getDrawer();

  // Null when a side is not in 1..kMaxSide.
  static RenderTexture* create(int width, int height);
  // One pixel per unit of the visible area, whatever the window's size.
  static RenderTexture* createWithVisibleSize();

  // Draws the running scene; false when no scene runs, no drawer is installed or drawing fails.
  bool renderRunningScene();
  bool render(Node* root);
  bool hasPicture() const { return !pixels_.empty(); }

  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  // RGBA, top row first; empty before a successful render.
  const std::vector<uint8_t>& getPixels() const { return pixels_; }
  // The picture as a texture for sprites (pixel size = the picture's); null before a
  // successful render.
  Texture2D* getTexture() const { return texture_.get(); }

  // A name without a leading '/' is placed in the writable folder. False without a
  // picture, without a drawer, or when writing fails.
  bool saveToFile(const std::string& file) const;

 private:
  RenderTexture() = default;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  RefPtr<Texture2D> texture_;
};

}  // namespace engine

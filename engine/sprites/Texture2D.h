#pragma once
// A picture known by its file and pixel size. Headless, a texture has no pixels; the
// platform layer attaches its own handle (a GPU texture, a surface) through a
// TextureLoader and the texture releases it when it goes away.

#include <functional>
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Texture2D : public Ref {
 public:
  using HandleRelease = std::function<void(void* handle)>;

  // A texture not backed by a file (for example one the platform renders into).
  static Texture2D* create(const std::string& key, Size pixelSize);
  ~Texture2D() override;

  // The key in the texture cache: the file's full path.
  const std::string& getPath() const { return path_; }
  Size getContentSize() const { return size_; }
  float getPixelsWide() const { return size_.width; }
  float getPixelsHigh() const { return size_.height; }

  void* getPlatformHandle() const { return handle_; }
  // Replaces the handle; the previous one is released first.
  void setPlatformHandle(void* handle, HandleRelease release);

 private:
  friend class TextureCache;
  Texture2D() = default;
  std::string path_;
  Size size_;
  void* handle_ = nullptr;
  HandleRelease release_;
};

}  // namespace engine

#pragma once
// Every texture the game has asked for, keyed by full path. Names resolve through the
// search paths; the picture's size comes from its PNG or JPEG header. A texture that
// nothing but the cache holds is "unused" and can be dropped.

#include <string>
#include <unordered_map>

#include "engine/sprites/Texture2D.h"

namespace engine {

// The platform's hook: called once for each texture the cache creates from a file,
// with the file's bytes, to attach real pixel data.
class TextureLoader {
 public:
  virtual ~TextureLoader() = default;
  virtual void attach(Texture2D& texture, const std::string& fileBytes) = 0;
  // False when attach makes no use of the bytes: the cache then reads only the file's header.
  virtual bool wantsFileBytes() const { return true; }
};

class TextureCache {
 public:
  static TextureCache& getInstance();
  // Drops every texture and the loader (tests).
  void reset();

  // The cached texture for the name, loading it on first use. Null (with a logged error
  // naming the file) when the file is missing or is not a PNG or JPEG picture.
  Texture2D* addImage(const std::string& name);
  // The cached texture for the name, without loading.
  Texture2D* textureForKey(const std::string& name) const;
  // Adds a texture made elsewhere (Texture2D::create) under its key.
  void addTexture(Texture2D* texture);

  // Drops the textures nothing else holds any more.
  void removeUnusedTextures();
  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& name);
  void removeAllTextures();
  size_t getTextureCount() const { return textures_.size(); }

  void setLoader(TextureLoader* loader) { loader_ = loader; }
  TextureLoader* getLoader() const { return loader_; }

 private:
  TextureCache() = default;
  std::string keyFor(const std::string& name) const;
  std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
  TextureLoader* loader_ = nullptr;
};

}  // namespace engine

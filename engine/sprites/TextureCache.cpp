/*
 * Creates textures and shares them through a map that holds a reference to each. addImage resolves
 * a name to a key, returns a cached entry if there is one, and otherwise reads the picture's
 * header for its size, lets the loader attach its handle and stores the result. Failed loads are
 * not stored, so asking again tries the file again.
 */
#include "engine/sprites/TextureCache.h"

#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/sprites/ImageHeader.h"

namespace engine {

Texture2D* Texture2D::create(const std::string& key, Size pixelSize) {
  auto* texture = new Texture2D();
  texture->path_ = key;
  texture->size_ = pixelSize;
  texture->autorelease();
  return texture;
}

Texture2D::~Texture2D() {
  if (handle_ && release_) release_(handle_);
}

void Texture2D::setPlatformHandle(void* handle, HandleRelease release) {
  // The old handle must go through the old callback, so this runs before either field is
  // overwritten.
  if (handle_ && release_) release_(handle_);
  handle_ = handle;
  release_ = std::move(release);
}

TextureCache& TextureCache::getInstance() {
  static TextureCache cache;
  return cache;
}

void TextureCache::reset() {
  textures_.clear();
  loader_ = nullptr;
}

std::string TextureCache::keyFor(const std::string& name) const {
  // An exact key is accepted before any search, so a texture added under a key that is no file can
  // still be found.
  if (textures_.count(name)) return name;
  return FileUtils::getInstance().fullPathForFilename(name);
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
  auto it = textures_.find(keyFor(name));
  return it == textures_.end() ? nullptr : it->second.get();
}

namespace {
// Enough for a PNG's header and for the frame header of most JPEG files.
constexpr size_t kHeadBytes = 4096;

bool headerOf(const std::string& bytes, ImageHeader& header) {
  if (readImageHeader(bytes, header)) return true;
  // Clears whatever a failed read may have left, because callers take width 0 to mean not a
  // picture.
  header = ImageHeader();
  return false;
}

// The file's header (width 0 when it is not a PNG or JPEG picture), with all the file's bytes
// when `whole` is set, else none. Without them the first bytes are read, and the whole file
// only when the header lies beyond them.
bool readPicture(const std::string& path, bool whole, std::string& bytes, ImageHeader& header) {
  const FileUtils& files = FileUtils::getInstance();
  if (!whole) {
    size_t size = 0;
    if (!files.getHead(path, kHeadBytes, bytes, size)) return false;
    const bool found = headerOf(bytes, header);
    // When the head already covers the file, as with one of 1000 bytes, reading more could not
    // help. A 9000-byte file with no header in its first 4096 bytes goes on to the full read.
    if (found || size == bytes.size()) {
      bytes.clear();
      return true;
    }
  }
  if (!files.getContents(path, bytes)) return false;
  headerOf(bytes, header);
  if (!whole) bytes.clear();
  return true;
}
}  // namespace

Texture2D* TextureCache::addImage(const std::string& name) {
  if (name.empty()) return nullptr;
  const std::string path = keyFor(name);
  if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
  std::string bytes;
  ImageHeader header;
  // Without a loader, or with one that declines the bytes, only the header is wanted and bytes
  // comes back empty.
  if (path.empty() || !readPicture(path, loader_ && loader_->wantsFileBytes(), bytes, header)) {
    logError("picture \"" + name + "\": file not found");
    return nullptr;
  }
  if (header.width == 0) {
    logError("picture \"" + name + "\": not a PNG or JPEG picture");
    return nullptr;
  }
  RefPtr<Texture2D> texture = RefPtr<Texture2D>::adopt(new Texture2D());
  texture->path_ = path;
  texture->size_ = {static_cast<float>(header.width), static_cast<float>(header.height)};
  // The size and path are already set here, so the loader can use them; the texture enters the map
  // only after attach returns.
  if (loader_) loader_->attach(*texture, bytes);
  textures_[path] = texture;
  return texture.get();
}

void TextureCache::addTexture(Texture2D* texture) {
  if (texture && !texture->getPath().empty()) textures_[texture->getPath()] = texture;
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 is the map's own reference. Erasing yields the next iterator, so only the other
    // branch advances.
    if (it->second->getReferenceCount() == 1) {
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeTexture(Texture2D* texture) {
  for (auto it = textures_.begin(); it != textures_.end(); ++it) {
    if (it->second.get() == texture) {
      textures_.erase(it);
      return;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& name) { textures_.erase(keyFor(name)); }

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine

#pragma once
// Drawing through SDL2's renderer, in design coordinates (origin at the lower left) stretched
// to the output with exact fit. Every primitive takes the node-to-design transform of the
// node it draws, so position, anchor, scale, rotation and skew all come from the node tree.
//
// A renderer draws into a window (accelerated when possible, software otherwise) or into an
// offscreen software surface, which needs no display at all.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Geometry.h"
#include "engine/platform/Image.h"
#include "engine/platform/SoftwareBlit.h"
#include "engine/sprites/TextureCache.h"

struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine::platform {

enum class BlendMode { Normal, Additive };

// A picture uploaded to the renderer. Owned by the renderer that made it.
class Texture {
 public:
  Texture(SDL_Texture* handle, int width, int height, std::unique_ptr<uint32_t[]> pixels = nullptr);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  SDL_Texture* handle() const { return handle_; }
  // The picture as 32-bit ARGB words, kept by an offscreen renderer that draws it itself;
  // null otherwise.
  const uint32_t* pixels() const { return pixels_.get(); }
  // Those pixels to copy from (null pixels when none are kept).
  SourcePicture source() const { return {pixels(), width_, height_, opaqueRows_.data(), serial_}; }

 private:
  SDL_Texture* handle_;
  int width_;
  int height_;
  std::unique_ptr<uint32_t[]> pixels_;
  std::vector<uint8_t> opaqueRows_;  // 1 for a row of kept pixels all opaque
  uint64_t serial_ = 0;              // never the same for two textures of a process
};

// As the texture cache's loader it gives every texture made from a file its pixels; the
// engine texture then owns that picture, so dropping the texture (removeUnusedTextures)
// frees it. Pictures it gave out are taken back when the renderer goes away.
class Renderer : public TextureLoader {
 public:
  // Offscreen software surface of width x height pixels; null (with a reason) on failure.
  static std::unique_ptr<Renderer> createOffscreen(int width, int height, std::string* error = nullptr);
  // Draws into the window, which must outlive the renderer.
  static std::unique_ptr<Renderer> createForWindow(SDL_Window* window, std::string* error = nullptr);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool isSoftware() const { return software_; }
  // Output size in pixels (follows the window when it is resized).
  int pixelWidth() const;
  int pixelHeight() const;
  // The design area that exact fit stretches over the whole output.
  void setDesignSize(Size design);
  Size getDesignSize() const { return design_; }
  // A design point in output pixels (origin at the top left).
  Vec2 designToPixel(Vec2 p) const;
  // Output pixels per design unit, across and up.
  Vec2 pixelsPerUnit() const;

  // ---- off-screen pictures ----
  // Until endOffscreen, drawing goes into a picture of width x height pixels (the design
  // area stretched over it) instead of the output. False when the renderer cannot.
  bool beginOffscreen(int width, int height);
  // The picture drawn since beginOffscreen; drawing goes to the output again.
  Image endOffscreen();
  bool isOffscreen() const { return target_ != nullptr; }

  // ---- frames ----
  void clear(Color4B color);
  void present();
  // The output as it is now (before present for a window).
  Image readPixels() const;

  // ---- textures ----
  // A resource name or path, decoded once and kept by full path; null when missing or not a picture.
  Texture* loadTexture(const std::string& name);
  // A picture made in memory, kept under `key` (replacing an older one of that key).
  Texture* createTexture(const std::string& key, const Image& image);
  // A picture made in memory that the caller owns (it must not outlive the renderer).
  std::unique_ptr<Texture> makeTexture(const Image& image);
  Texture* findTexture(const std::string& key) const;
  void dropTexture(const std::string& key);
  void dropAllTextures();
  size_t textureCount() const { return textures_.size(); }

  // ---- engine textures ----
  // The picture of an engine texture: the one this renderer attached to it, else one
  // attached now from the texture's file (or, when another renderer's picture is attached,
  // this renderer's own copy of the file). Null when the texture has no readable file.
  Texture* textureFor(engine::Texture2D& texture);
  // Gives `texture` the pixels (a picture this renderer made, owned by the texture).
  void attachPixels(engine::Texture2D& texture, const Image& image);
  // TextureLoader: the file's bytes decoded into the texture's picture (or, when pictures
  // are made on first draw, nothing yet: textureFor makes it from the file).
  void attach(engine::Texture2D& texture, const std::string& fileBytes) override;
  bool wantsFileBytes() const override { return !decodeOnFirstDraw_; }
  // When on, a texture's picture is decoded the first time it is drawn instead of when it
  // is loaded: for a headless run that draws few frames.
  void setDecodesOnFirstDraw(bool on) { decodeOnFirstDraw_ = on; }
  size_t attachedCount() const { return attached_.size(); }

  // ---- primitives ----
  // The part `source` of the texture (pixels, origin at its top left) drawn over the node-space
  // rectangle `dest`, tinted by `color` and faded by `opacity`.
  void drawTexture(const Texture& texture, const Rect& source, const Rect& dest,
                   const AffineTransform& transform, Color3B color = Color3B::white(), uint8_t opacity = 255,
                   BlendMode blend = BlendMode::Normal);
  // The whole texture over (0, 0, width, height) of the node.
  void drawTexture(const Texture& texture, const AffineTransform& transform, Color3B color = Color3B::white(),
                   uint8_t opacity = 255, BlendMode blend = BlendMode::Normal);
  // A node-space rectangle in one colour; its alpha is the opacity.
  void fillRect(const Rect& rect, const AffineTransform& transform, Color4B color,
                BlendMode blend = BlendMode::Normal);
  // Drawing is limited to the screen box of the node-space rectangle, within any clip
  // already pushed, until the matching popClip.
  void pushClip(const Rect& rect, const AffineTransform& transform);
  void popClip();
  size_t clipDepth() const { return clips_.size(); }
  // An offscreen renderer draws normally blended, unmirrored pictures onto its surface
  // itself, with the same pixels as SDL's software renderer gives and far faster. Off: SDL
  // draws them all. It is never on when ownCopiesMatchSdl() is false.
  void setOwnBlits(bool on) { ownBlits_ = on && ownCopiesMatchSdl(); }
  // Whether the SDL in use draws a sample of such copies exactly as this renderer does
  // (checked once a process): SDL picks its blitters by version, build and processor.
  static bool ownCopiesMatchSdl();

 private:
  Renderer(SDL_Renderer* renderer, SDL_Surface* surface, bool software);
  static std::unique_ptr<Renderer> makeOffscreen(int width, int height, std::string* error);
  AffineTransform toPixels(const AffineTransform& transform) const;
  void applyClip();
  bool blendOntoSurface(const SDL_FRect& box, Color4B color);
  bool copyOntoSurface(const Texture& texture, const IntBox& part, const SDL_FRect& box, Color3B color,
                       uint8_t opacity, BlendMode blend);
  void adopt(engine::Texture2D& texture, std::unique_ptr<Texture> picture);
  void decodeAndAttach(engine::Texture2D& texture, const std::string& fileBytes);
  void detachAll();
  bool decode(const std::string& path, const std::string& bytes, Image& image);

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;  // only offscreen
  bool software_;
  Size design_{640, 960};
  std::map<std::string, std::unique_ptr<Texture>> textures_;
  std::vector<IntBox> clips_;
  // Engine textures holding a picture of this renderer.
  std::unordered_map<engine::Texture2D*, Texture*> attached_;
  // Files that did not decode, so they are not tried every frame.
  std::set<std::string> unreadable_;
  bool decodeOnFirstDraw_ = false;
  SDL_Texture* target_ = nullptr;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
  std::vector<IntBox> savedClips_;
  bool ownBlits_ = true;
  SoftwareBlitter blitter_;
};

}  // namespace engine::platform

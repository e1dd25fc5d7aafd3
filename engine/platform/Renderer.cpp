/*
 * Draws textured and filled rectangles through SDL into a window or an offscreen surface, and
 * blends common cases onto the surface itself on the CPU. Callers give design units with y growing
 * upward; toPixels turns these into output pixels with y growing downward, and the corners then go
 * either to a direct surface path or to SDL. The direct paths flush SDL's queued commands first,
 * so that earlier drawing ends up underneath. Clip boxes form a stack in output pixels whose top
 * is mirrored into SDL, and beginOffscreen sets that stack aside until endOffscreen. Pictures are
 * held either in a map by key or attached to an engine texture, and both kinds must go before the
 * SDL renderer does.
 */
#include "engine/platform/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine::platform {

namespace {
// The off-diagonal terms are multiplied by lengths, so at this limit a side 10000 units long
// drifts by less than 0.1 pixel.
constexpr float kAxisEpsilon = 1e-5f;

// Call it straight after the SDL call that failed, before any cleanup, because a later SDL call
// may replace the message.
void setError(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + SDL_GetError();
}

SDL_BlendMode sdlBlend(BlendMode blend) {
  return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Mirrored pictures and half turns pass too, since their off-diagonal terms are zero. A quarter
// turn does not, and is drawn as triangles.
bool isAxisAligned(const AffineTransform& m) {
  return std::fabs(m.b) < kAxisEpsilon && std::fabs(m.c) < kAxisEpsilon;
}

// The pixel box between two corners, its edges on whole pixels: boxes that meet (the slices
// of a nine-slice picture, rows of a list) meet without a gap or an overlap.
SDL_FRect snappedBox(Vec2 a, Vec2 b) {
  // The corners may come in either order, so mirroring is lost here and callers must read it from
  // the corners. Edges are rounded, not the width: 10.4 to 20.6 gives x 10 and width 11, and a
  // neighbour starting at 20.6 begins at 21. A box from 10.1 to 10.4 gets width 0.
  const float x0 = std::round(std::min(a.x, b.x)), x1 = std::round(std::max(a.x, b.x));
  const float y0 = std::round(std::min(a.y, b.y)), y1 = std::round(std::max(a.y, b.y));
  return {x0, y0, x1 - x0, y1 - y0};
}

// Turns 32-bit pixels between the renderer's ARGB words and RGBA bytes, in place: on a
// little-endian machine both ways swap the first and third byte of each pixel.
bool swapRedAndBlue(uint8_t* pixels, size_t count) {
  // On a big-endian machine the pixels stay untouched, and false tells the caller to convert them
  // another way.
  if (SDL_BYTEORDER != SDL_LIL_ENDIAN) return false;
  size_t i = 0;
#if defined(__SSE2__)
  // The kept mask holds alpha and green in place while the outer two colour bytes trade places:
  // 0xAA112233 becomes 0xAA332211.
  const __m128i kept = _mm_set1_epi32(static_cast<int>(0xFF00FF00u)), low = _mm_set1_epi32(0xFF);
  for (; i + 4 <= count; i += 4) {
    __m128i* at = reinterpret_cast<__m128i*>(pixels + 4 * i);
    const __m128i v = _mm_loadu_si128(at);
    const __m128i swapped =
        _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 16), low), _mm_slli_epi32(_mm_and_si128(v, low), 16));
    _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(v, kept), swapped));
  }
#endif
  // Finishes the zero to three pixels left after the groups of four, or does the whole job without
  // SSE2.
  for (; i < count; ++i) {
    uint32_t v;
    std::memcpy(&v, pixels + 4 * i, 4);
    v = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
    std::memcpy(pixels + 4 * i, &v, 4);
  }
  return true;
}

// A scaled copy cut to the clip box as SDL cuts it: the source part shrinks by the cut
// over the scale, in floating point, and both boxes are rounded to whole pixels (the
// source may then reach past the part, within the picture). False when nothing is left.
bool cutToLimit(const IntBox& part, const IntBox& dest, const IntBox& limit, const IntBox& picture,
                IntBox& cutPart, IntBox& cutDest) {
  // Scale is destination pixels per source pixel. The part must be at least one pixel on each
  // side, which copyOntoSurface checks before it calls.
  const double scaleX = static_cast<double>(dest.w) / part.w, scaleY = static_cast<double>(dest.h) / part.h;
  double sx0 = part.x, sy0 = part.y, sx1 = part.x + part.w, sy1 = part.y + part.h;
  // Positions are taken relative to the limit, so each cut is a comparison with 0 or the limit's
  // size; the offset is added back after the cuts.
  double dx0 = dest.x - limit.x, dy0 = dest.y - limit.y;
  double dx1 = dx0 + dest.w, dy1 = dy0 + dest.h;
  if (dx0 < 0) {
    // dx0 is negative here, so subtracting moves the source start inward. With a 16 pixel part
    // drawn 32 wide and 10 pixels hanging off the left, the source starts 5 pixels later.
    sx0 -= dx0 / scaleX;
    dx0 = 0;
  }
  if (dx1 > limit.w) {
    sx1 -= (dx1 - limit.w) / scaleX;
    dx1 = limit.w;
  }
  if (dy0 < 0) {
    sy0 -= dy0 / scaleY;
    dy0 = 0;
  }
  if (dy1 > limit.h) {
    sy1 -= (dy1 - limit.h) / scaleY;
    dy1 = limit.h;
  }
  dx0 += limit.x;
  dx1 += limit.x;
  dy0 += limit.y;
  dy1 += limit.y;
  auto whole = [](double v) { return static_cast<int>(std::round(v)); };
  // Start and size are rounded separately. A source running from 5.5 to 16 becomes start 6 and
  // width 11, ending at 17, one past the part; only the picture's own edge trims that.
  cutPart = intersect({whole(sx0), whole(sy0), whole(sx1 - sx0), whole(sy1 - sy0)}, picture);
  cutDest = intersect({whole(dx0), whole(dy0), whole(dx1 - dx0), whole(dy1 - dy0)}, limit);
  return cutDest.w > 0 && cutDest.h > 0 && cutPart.w > 0 && cutPart.h > 0;
}

SDL_Vertex vertex(Vec2 p, SDL_Color color, float u, float v) {
  SDL_Vertex out;
  out.position = {p.x, p.y};
  out.color = color;
  out.tex_coord = {u, v};
  return out;
}
}  // namespace

// Takes over the SDL handle, which the destructor frees. Without pixels the texture can only be
// drawn by SDL, and gets neither a serial nor the table of opaque rows.
Texture::Texture(SDL_Texture* handle, int width, int height, std::unique_ptr<uint32_t[]> pixels)
    : handle_(handle), width_(width), height_(height), pixels_(std::move(pixels)) {
  if (!pixels_) return;
  // The counter is shared by textures of every renderer and only goes up, so a new texture placed
  // at a freed one's address still has a different serial.
  static std::atomic<uint64_t> serials{0};
  serial_ = ++serials;
  opaqueRows_.resize(height);
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = pixels_.get() + static_cast<size_t>(y) * width;
    // A row counts as opaque only if each of its pixels has alpha 255; one translucent pixel
    // clears the flag for the whole row.
    opaqueRows_[y] = std::all_of(row, row + width, [](uint32_t p) { return p >> 24 == 255; });
  }
}

// Must run while the SDL renderer is alive, because SDL_DestroyRenderer frees the textures that
// remain.
Texture::~Texture() {
  if (handle_) SDL_DestroyTexture(handle_);
}

// ---- creation ---------------------------------------------------------------------------

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height, std::string* error) {
  std::unique_ptr<Renderer> renderer = makeOffscreen(width, height, error);
  // The check builds its own renderers with makeOffscreen. Going through createOffscreen there
  // would enter the same static initialisation again while it is still running.
  if (renderer) renderer->ownBlits_ = ownCopiesMatchSdl();
  return renderer;
}

std::unique_ptr<Renderer> Renderer::makeOffscreen(int width, int height, std::string* error) {
  if (width <= 0 || height <= 0 || width > Image::kMaxSide || height > Image::kMaxSide) {
    if (error) *error = "offscreen size out of range";
    return nullptr;
  }
  // The format is the one that blendOntoSurface and copyOntoSurface insist on; with another they
  // would decline and leave the drawing to SDL.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    setError(error, "offscreen surface");
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    setError(error, "software renderer");
    // A software renderer does not own the surface it draws on, so the surface is freed
    // separately, here and in the destructor.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<Renderer>(new Renderer(renderer, surface, true));
}

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window, std::string* error) {
  if (!window) {
    if (error) *error = "no window";
    return nullptr;
  }
  bool software = false;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) {
    // No GPU (a dummy or virtual display): the software renderer draws into the window.
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    software = true;
  }
  if (!renderer) {
    setError(error, "window renderer");
    return nullptr;
  }
  SDL_RendererInfo info;
  // The renderer's own flags decide; the value set above stands only if the query fails.
  if (SDL_GetRendererInfo(renderer, &info) == 0) software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // With no surface the direct drawing paths stay off, and makeTexture drops its pixel copies.
  return std::unique_ptr<Renderer>(new Renderer(renderer, nullptr, software));
}

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface, bool software)
    : renderer_(renderer), surface_(surface), software_(software) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The order matters. The loader is unset first so that the texture cache keeps no pointer to a
// dying object, an unfinished offscreen picture is closed, and attached and named textures are
// freed while the SDL renderer still exists. The surface goes last because the renderer draws on
// it.
Renderer::~Renderer() {
  if (TextureCache::getInstance().getLoader() == this) TextureCache::getInstance().setLoader(nullptr);
  if (target_) endOffscreen();
  detachAll();
  textures_.clear();
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

// Between beginOffscreen and endOffscreen this is the picture's width, so the same design area is
// scaled to fill the picture.
int Renderer::pixelWidth() const {
  if (target_) return targetWidth_;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int Renderer::pixelHeight() const {
  if (target_) return targetHeight_;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

Vec2 Renderer::pixelsPerUnit() const {
  return {pixelWidth() / design_.width, pixelHeight() / design_.height};
}

void Renderer::setDesignSize(Size design) {
  // Zero, negative and NaN sides are ignored and the former size stays, since toPixels and
  // pixelsPerUnit divide by these values.
  if (design.width > 0 && design.height > 0) design_ = design;
}

AffineTransform Renderer::toPixels(const AffineTransform& transform) const {
  const float sx = pixelWidth() / design_.width;
  const float sy = pixelHeight() / design_.height;
  // Negative sy turns the y axis over and the offset moves the origin to the bottom edge. With a
  // design height of 320 on 640 pixels, sy is 2: y 0 lands on pixel 640 and y 320 on pixel 0.
  const AffineTransform designToPixels{sx, 0, 0, -sy, 0, design_.height * sy};
  return designToPixels.concat(transform);
}

Vec2 Renderer::designToPixel(Vec2 p) const { return toPixels(AffineTransform::identity()).apply(p); }

// A few copies of every kind the renderer draws itself (unscaled, stretched, off the edges,
// cut by a clip box, tinted and faded; a picture with clear, opaque and translucent pixels
// and one wholly opaque row) over a translucent background, both ways.
bool Renderer::ownCopiesMatchSdl() {
  // Worked out once per process, on first use. If either renderer cannot be made the answer is
  // false, and SDL does the copying.
  static const bool matches = [] {
    constexpr int kWidth = 48, kHeight = 40;
    std::unique_ptr<Renderer> own = makeOffscreen(kWidth, kHeight, nullptr);
    std::unique_ptr<Renderer> sdl = makeOffscreen(kWidth, kHeight, nullptr);
    if (!own || !sdl) return false;
    Image background(kWidth, kHeight), picture(16, 12);
    // A fixed seed gives the same pixels on each run, so the outcome does not vary by chance. The
    // multiplication wraps at 32 bits.
    uint32_t bits = 0x9E3779B9u;
    auto next = [&bits] { return bits = bits * 1664525u + 1013904223u; };
    for (Image* image : {&background, &picture}) {
      for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
          const uint32_t v = next();
          // Row 5 is opaque throughout. Elsewhere the diagonal decides: x 4, y 2 sums to 6 and is
          // clear, x 5 gives 7 and is opaque, x 6 gives 8 and takes its alpha from the random
          // bits.
          const uint8_t alpha = y == 5 || (x + y) % 3 == 1 ? 255
                                : (x + y) % 3 == 0         ? 0
                                                           : static_cast<uint8_t>(v >> 24);
          image->setPixel(
              x, y,
              {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16), alpha});
        }
      }
    }
    struct Sample {
      Rect dest;
      Rect clip;
      Color3B color;
      uint8_t opacity;
    };
    const Color3B white = Color3B::white();
    // The design size is set equal to the pixel size, so these numbers are pixels counted from the
    // bottom left. An empty clip means none: the last sample runs from x 30 to 55 and so off the
    // 48 pixel width.
    const Sample samples[] = {
        {{3, 4, 16, 12}, {}, white, 255},
        {{10, 5, 29, 21}, {}, white, 255},
        {{-5, -3, 30, 20}, {}, white, 255},
        {{5, 5, 31, 23}, {8, 6, 20, 15}, white, 255},
        {{20, 20, 16, 12}, {}, {200, 100, 50}, 180},
        {{2, 14, 37, 9}, {}, {255, 255, 255}, 77},
        {{30, 25, 25, 19}, {}, {10, 250, 128}, 255},
    };
    for (Renderer* r : {own.get(), sdl.get()}) {
      r->setDesignSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
      r->clear({0, 0, 0, 0});
      std::unique_ptr<Texture> below = r->makeTexture(background), texture = r->makeTexture(picture);
      if (!below || !texture) return false;
      // Both renderers lay the background through SDL, so a difference in the end can only come
      // from the samples.
      r->ownBlits_ = false;
      r->drawTexture(*below, AffineTransform::identity());
      r->ownBlits_ = r == own.get();
      const Rect whole(0, 0, 16, 12);
      for (const Sample& sample : samples) {
        if (sample.clip.size.width > 0) r->pushClip(sample.clip, AffineTransform::identity());
        r->drawTexture(*texture, whole, sample.dest, AffineTransform::identity(), sample.color,
                       sample.opacity);
        if (sample.clip.size.width > 0) r->popClip();
      }
    }
    const Image a = own->readPixels(), b = sdl->readPixels();
    // Two failed reads would both be empty and compare equal, hence the extra test. The match must
    // be exact in each byte.
    return !a.empty() && a.rgba == b.rgba;
  }();
  return matches;
}

// ---- frames -----------------------------------------------------------------------------

void Renderer::clear(Color4B color) {
  // Clips left over from earlier drawing are dropped, so a clear in the middle of a frame also
  // removes the caller's clips. The popClip calls that follow find an empty stack and do nothing.
  clips_.clear();
  applyClip();
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderClear(renderer_);
}

void Renderer::present() { SDL_RenderPresent(renderer_); }

// Reads the current render target, which is the offscreen picture while one is open. A failed read
// gives an empty image.
Image Renderer::readPixels() const {
  Image image(pixelWidth(), pixelHeight());
  if (image.empty()) return image;
  // Read as the output holds them (a plain copy), then turned into RGBA in one pass.
  const size_t pixels = static_cast<size_t>(image.width) * image.height;
  if (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, image.rgba.data(),
                             image.width * 4) != 0)
      return Image();
    swapRedAndBlue(image.rgba.data(), pixels);
    return image;
  }
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) !=
      0) {
    return Image();
  }
  return image;
}

// Only one picture can be open. After a false return do not call endOffscreen, because it would
// close a picture begun earlier. The new target's contents are undefined until clear is called.
bool Renderer::beginOffscreen(int width, int height) {
  if (target_ || width <= 0 || height <= 0 || width > Image::kMaxSide || height > Image::kMaxSide)
    return false;
  SDL_Texture* target =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!target) return false;
  if (SDL_SetRenderTarget(renderer_, target) != 0) {
    SDL_DestroyTexture(target);
    return false;
  }
  target_ = target;
  targetWidth_ = width;
  targetHeight_ = height;
  // The saved boxes are in pixels of the main output and mean nothing in the picture, which starts
  // unclipped.
  savedClips_ = std::move(clips_);
  clips_.clear();
  applyClip();
  return true;
}

Image Renderer::endOffscreen() {
  if (!target_) return Image();
  // Read before the target is switched back, since both the pixels and the size come from the
  // current target.
  Image picture = readPixels();
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_DestroyTexture(target_);
  target_ = nullptr;
  clips_ = std::move(savedClips_);
  savedClips_.clear();
  // Comes after the switch, so that the restored clip is set on the main output and not on the
  // picture.
  applyClip();
  return picture;
}

// ---- textures ---------------------------------------------------------------------------

Texture* Renderer::loadTexture(const std::string& name) {
  // The full path is the key, so two names that lead to one file share a texture. The result
  // belongs to the map and is valid until that entry is dropped or replaced.
  const std::string path = FileUtils::getInstance().fullPathForFilename(name);
  if (path.empty()) return nullptr;
  if (Texture* known = findTexture(path)) return known;
  // A path that could not be read or decoded is remembered, which spares a disk read on each later
  // request.
  if (unreadable_.count(path)) return nullptr;
  std::string bytes;
  Image image;
  if (!FileUtils::getInstance().getContents(path, bytes) || !decode(path, bytes, image)) {
    unreadable_.insert(path);
    return nullptr;
  }
  return createTexture(path, image);
}

// A file that is found but does not decode says so once, as a missing one does.
bool Renderer::decode(const std::string& path, const std::string& bytes, Image& image) {
  std::string why;
  if (decodeImage(bytes, image, &why)) return true;
  // The insert reports whether the path is new to the set, which is what limits the message to one
  // per path.
  if (unreadable_.insert(path).second) engine::logError("picture \"" + path + "\": " + why);
  return false;
}

std::unique_ptr<Texture> Renderer::makeTexture(const Image& image) {
  const size_t count = static_cast<size_t>(image.width) * image.height;
  // The byte count must match the size exactly, because the copy below trusts width and height for
  // its length.
  if (image.empty() || image.rgba.size() != count * 4) return nullptr;
  SDL_Texture* handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                          image.width, image.height);
  if (!handle) return nullptr;
  std::unique_ptr<uint32_t[]> argb(new uint32_t[count]);  // filled below: not cleared first
  auto* bytes = reinterpret_cast<uint8_t*>(argb.get());
  std::memcpy(bytes, image.rgba.data(), count * 4);
  if (!swapRedAndBlue(bytes, count)) {
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4,
                      SDL_PIXELFORMAT_ARGB8888, bytes, image.width * 4);
  }
  SDL_UpdateTexture(handle, nullptr, bytes, image.width * 4);
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
  // copyOntoSurface reads these words, and it needs a surface; for a window the copy would only
  // take memory.
  if (!surface_) argb.reset();  // only an offscreen renderer draws pictures itself
  return std::make_unique<Texture>(handle, image.width, image.height, std::move(argb));
}

// On failure an existing texture under the key stays. On success it is freed, and pointers handed
// out for it become invalid.
Texture* Renderer::createTexture(const std::string& key, const Image& image) {
  std::unique_ptr<Texture> texture = makeTexture(image);
  if (!texture) return nullptr;
  auto& slot = textures_[key];
  slot = std::move(texture);
  return slot.get();
}

Texture* Renderer::findTexture(const std::string& key) const {
  auto it = textures_.find(key);
  return it == textures_.end() ? nullptr : it->second.get();
}

void Renderer::dropTexture(const std::string& key) { textures_.erase(key); }

void Renderer::dropAllTextures() { textures_.clear(); }

// ---- engine textures --------------------------------------------------------------------

void Renderer::adopt(engine::Texture2D& texture, std::unique_ptr<Texture> picture) {
  Texture* raw = picture.release();
  engine::Texture2D* owner = &texture;
  // The picture is freed by whichever comes first: the texture going away or detachAll.
  texture.setPlatformHandle(raw, [this, owner](void* handle) {
    // Runs when the engine texture lets go of its handle. It uses this renderer, which is why the
    // destructor calls detachAll before anything it needs is gone.
    attached_.erase(owner);
    delete static_cast<Texture*>(handle);
  });
  // Stored after the handle is set: should that release an earlier picture of this renderer, its
  // callback erases the owner's entry, and an entry written sooner would be lost.
  attached_[owner] = raw;
}

void Renderer::detachAll() {
  // Resetting a handle can run the callback that erases from attached_, which would break a loop
  // over the map itself, so the owners are copied out first.
  std::vector<engine::Texture2D*> owners;
  owners.reserve(attached_.size());
  for (const auto& entry : attached_) owners.push_back(entry.first);
  for (engine::Texture2D* owner : owners) owner->setPlatformHandle(nullptr, {});
  attached_.clear();
}

void Renderer::attachPixels(engine::Texture2D& texture, const Image& image) {
  if (std::unique_ptr<Texture> picture = makeTexture(image)) adopt(texture, std::move(picture));
}

// When decoding is put off, the bytes are ignored and textureFor reads the file again at the first
// draw.
void Renderer::attach(engine::Texture2D& texture, const std::string& fileBytes) {
  if (!decodeOnFirstDraw_) decodeAndAttach(texture, fileBytes);
}

void Renderer::decodeAndAttach(engine::Texture2D& texture, const std::string& fileBytes) {
  Image image;
  if (decode(texture.getPath(), fileBytes, image)) attachPixels(texture, image);
}

// Returns this renderer's picture for the texture, making it on demand. A texture without a path
// cannot be loaded here, so unless its pixels were attached to this renderer the result is null.
Texture* Renderer::textureFor(engine::Texture2D& texture) {
  if (void* handle = texture.getPlatformHandle()) {
    auto mine = attached_.find(&texture);
    // The handle is an untyped pointer that another renderer may have set, so it is used only if
    // this renderer's own record agrees.
    if (mine != attached_.end() && mine->second == handle) return mine->second;
    // Another renderer's picture (a second drawer, as in tests): this one keeps its own copy.
    return texture.getPath().empty() ? nullptr : loadTexture(texture.getPath());
  }
  const std::string& path = texture.getPath();
  if (path.empty() || unreadable_.count(path)) return nullptr;
  std::string bytes;
  if (!FileUtils::getInstance().getContents(path, bytes)) {
    unreadable_.insert(path);
    return nullptr;
  }
  decodeAndAttach(texture, bytes);
  // decodeAndAttach reports nothing back; a missing entry is the sign that decoding or texture
  // creation failed.
  auto made = attached_.find(&texture);
  return made == attached_.end() ? nullptr : made->second;
}

// ---- primitives -------------------------------------------------------------------------

void Renderer::drawTexture(const Texture& texture, const AffineTransform& transform, Color3B color,
                           uint8_t opacity, BlendMode blend) {
  // The destination equals the source, so a picture pixel covers one local unit and the bottom
  // left corner sits at the local origin.
  const Rect whole(0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height()));
  drawTexture(texture, whole, whole, transform, color, opacity, blend);
}

void Renderer::drawTexture(const Texture& texture, const Rect& source, const Rect& dest,
                           const AffineTransform& transform, Color3B color, uint8_t opacity,
                           BlendMode blend) {
  if (opacity == 0 || dest.size.width == 0 || dest.size.height == 0) return;
  if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;
  const AffineTransform m = toPixels(transform);
  // Source rows run downward while design y runs upward, so the picture's top left corner belongs
  // to the destination's largest y. After toPixels the corners are in order unless the transform
  // mirrors.
  const Vec2 topLeft = m.apply({dest.getMinX(), dest.getMaxY()});
  const Vec2 bottomRight = m.apply({dest.getMaxX(), dest.getMinY()});
  const bool axisAligned = isAxisAligned(m);
  // Mirrored copies skip the direct path, as the sorted box passed to it can no longer tell that
  // the corners were swapped.
  if (axisAligned && topLeft.x <= bottomRight.x && topLeft.y <= bottomRight.y) {
    const IntBox part{
        static_cast<int>(std::lround(source.origin.x)), static_cast<int>(std::lround(source.origin.y)),
        static_cast<int>(std::lround(source.size.width)), static_cast<int>(std::lround(source.size.height))};
    if (copyOntoSurface(texture, part, snappedBox(topLeft, bottomRight), color, opacity, blend)) return;
  }
  SDL_Texture* handle = texture.handle();
  // These settings stay on the SDL texture between draws, so each draw sets them all and inherits
  // nothing from the last.
  SDL_SetTextureColorMod(handle, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(handle, opacity);
  SDL_SetTextureBlendMode(handle, sdlBlend(blend));
  if (axisAligned) {
    const SDL_Rect src{
        static_cast<int>(std::lround(source.origin.x)), static_cast<int>(std::lround(source.origin.y)),
        static_cast<int>(std::lround(source.size.width)), static_cast<int>(std::lround(source.size.height))};
    const SDL_FRect dst = snappedBox(topLeft, bottomRight);
    // The box has sorted corners, so mirroring is put back as flags. A half turn swaps both pairs
    // and gets both flags.
    int flip = SDL_FLIP_NONE;
    if (topLeft.x > bottomRight.x) flip |= SDL_FLIP_HORIZONTAL;
    if (topLeft.y > bottomRight.y) flip |= SDL_FLIP_VERTICAL;
    SDL_RenderCopyExF(renderer_, handle, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  const float u0 = source.getMinX() / texture.width(), u1 = source.getMaxX() / texture.width();
  const float v0 = source.getMinY() / texture.height(), v1 = source.getMaxY() / texture.height();
  // SDL_RenderGeometry ignores the texture's colour and alpha modulation, so the tint travels in
  // the vertices.
  const SDL_Color tint{color.r, color.g, color.b, opacity};
  const SDL_Vertex vertices[4] = {
      vertex(topLeft, tint, u0, v0),
      vertex(m.apply({dest.getMaxX(), dest.getMaxY()}), tint, u1, v0),
      vertex(bottomRight, tint, u1, v1),
      vertex(m.apply({dest.getMinX(), dest.getMinY()}), tint, u0, v1),
  };
  // Two triangles that share the diagonal from top left to bottom right.
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, handle, vertices, 4, kIndices, 6);
}

void Renderer::fillRect(const Rect& rect, const AffineTransform& transform, Color4B color, BlendMode blend) {
  if (color.a == 0 || rect.size.width == 0 || rect.size.height == 0) return;
  if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;
  // An opaque colour drawn normally covers what is below: the plain fill gives the same
  // pixels as the per-pixel blend, far faster.
  const bool covers = blend == BlendMode::Normal && color.a == 255;
  SDL_SetRenderDrawBlendMode(renderer_, covers ? SDL_BLENDMODE_NONE : sdlBlend(blend));
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  const AffineTransform m = toPixels(transform);
  const Vec2 topLeft = m.apply({rect.getMinX(), rect.getMaxY()});
  const Vec2 bottomRight = m.apply({rect.getMaxX(), rect.getMinY()});
  if (isAxisAligned(m)) {
    const SDL_FRect box = snappedBox(topLeft, bottomRight);
    // Opaque and additive fills go straight to SDL. A translucent normal fill tries the surface
    // first and falls back to SDL when that returns false.
    if (covers || blend != BlendMode::Normal || !blendOntoSurface(box, color))
      SDL_RenderFillRectF(renderer_, &box);
  } else {
    const SDL_Color c{color.r, color.g, color.b, color.a};
    const SDL_Vertex vertices[4] = {
        vertex(topLeft, c, 0, 0),
        vertex(m.apply({rect.getMaxX(), rect.getMaxY()}), c, 0, 0),
        vertex(bottomRight, c, 0, 0),
        vertex(m.apply({rect.getMinX(), rect.getMinY()}), c, 0, 0),
    };
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, kIndices, 6);
  }
  // Puts back the mode the constructor set, so an opaque fill does not leave blending switched
  // off.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Each channel becomes d * (255 - a) / 255 + s * a / 255 and the alpha d * (255 - a) / 255 + a,
// in whole numbers: the renderer's own blend of a colour, to the bit, without its per-pixel
// overhead. Only on the offscreen surface itself (not a picture being drawn) and for a box
// of at least one pixel; false leaves the fill to the renderer.
bool Renderer::blendOntoSurface(const SDL_FRect& box, Color4B color) {
  if (!surface_ || target_ || SDL_MUSTLOCK(surface_) ||
      surface_->format->format != SDL_PIXELFORMAT_ARGB8888 || !std::isfinite(box.x) ||
      !std::isfinite(box.y) || !std::isfinite(box.w) || !std::isfinite(box.h) || box.w < 1 || box.h < 1)
    return false;
  const IntBox limit = clips_.empty() ? IntBox{0, 0, surface_->w, surface_->h} : clips_.back();
  // Limited in floating point first: a box far off the output fits no int.
  auto within = [](float v, int low, int high) {
    // Converting an out-of-range float to int is undefined, so a box starting at 1e12 is first
    // brought down to the surface's width.
    return static_cast<int>(std::min(std::max(v, static_cast<float>(low)), static_cast<float>(high)));
  };
  const int x0 = within(box.x, std::max(limit.x, 0), surface_->w);
  const int y0 = within(box.y, std::max(limit.y, 0), surface_->h);
  const int x1 = within(box.x + box.w, 0, std::min(limit.x + limit.w, surface_->w));
  const int y1 = within(box.y + box.h, 0, std::min(limit.y + limit.h, surface_->h));
  // Nothing is visible, yet the answer is true: the fill counts as done and SDL need not try it.
  if (x0 >= x1 || y0 >= y1) return true;
  SDL_RenderFlush(renderer_);  // what was drawn before lies below
  const unsigned a = color.a;
  // The colour's share is the same for each pixel, so it is computed once, rounding down: red 200
  // at alpha 128 adds 25600 / 255, or 100. Alpha itself is added whole.
  const uint32_t over =
      (a << 24) | ((color.r * a / 255) << 16) | ((color.g * a / 255) << 8) | (color.b * a / 255);
  for (int y = y0; y < y1; ++y) {
    // The pitch counts bytes and may exceed the visible width, so the row is found through a byte
    // pointer before the cast.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch);
    coverRow(row + x0, x1 - x0, over, a);
  }
  return true;
}

// A normally blended copy (not mirrored) drawn straight onto the offscreen
// surface. A scaled copy that runs off the surface is stretched whole and then cut; one
// inside the surface that a clip box cuts is cut before it is stretched. Anything out of
// the common range is left to SDL: false.
bool Renderer::copyOntoSurface(const Texture& texture, const IntBox& part, const SDL_FRect& box,
                               Color3B color, uint8_t opacity, BlendMode blend) {
  // This bound keeps the conversions and sums below well within int.
  constexpr float kMaxSide = 16384;
  if (!ownBlits_ || !surface_ || target_ || !texture.pixels() || blend != BlendMode::Normal ||
      SDL_MUSTLOCK(surface_) || surface_->format->format != SDL_PIXELFORMAT_ARGB8888 ||
      surface_->pitch % 4 != 0)
    return false;
  // Written as a negated test so that NaN, which fails each comparison, also ends in false.
  if (!(box.w >= 1 && box.h >= 1 && box.w <= kMaxSide && box.h <= kMaxSide && std::fabs(box.x) <= kMaxSide &&
        std::fabs(box.y) <= kMaxSide))
    return false;
  if (part.x < 0 || part.y < 0 || part.w < 1 || part.h < 1 || part.x + part.w > texture.width() ||
      part.y + part.h > texture.height())
    return false;
  // The box comes from snappedBox with whole edges, so the casts drop no fraction.
  const IntBox dest{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.w),
                    static_cast<int>(box.h)};
  const IntBox whole{0, 0, surface_->w, surface_->h};
  const IntBox limit = clips_.empty() ? whole : intersect(clips_.back(), whole);
  const bool scaled = part.w != dest.w || part.h != dest.h;
  const bool insideSurface =
      dest.x >= 0 && dest.y >= 0 && dest.x + dest.w <= whole.w && dest.y + dest.h <= whole.h;
  const bool insideLimit = dest.x >= limit.x && dest.y >= limit.y && dest.x + dest.w <= limit.x + limit.w &&
                           dest.y + dest.h <= limit.y + limit.h;
  // Packed as ARGB with opacity in the alpha place: colour 200, 100, 50 at opacity 180 is
  // 0xB4C86432.
  const uint32_t tint = static_cast<uint32_t>(opacity) << 24 | static_cast<uint32_t>(color.r) << 16 |
                        static_cast<uint32_t>(color.g) << 8 | color.b;
  SDL_RenderFlush(renderer_);  // what was drawn before lies below
  const PixelView target{static_cast<uint32_t*>(surface_->pixels), surface_->w, surface_->h,
                         surface_->pitch / 4};
  // Cutting first changes which source pixels are sampled. A 16 pixel wide part drawn from x 5 to
  // 36 under a clip from 8 to 28 has scale 1.9375; it loses 1.55 source pixels on the left and
  // 4.13 on the right, so source pixels 2 to 12 are stretched over the 20 that remain.
  if (scaled && insideSurface && !insideLimit) {
    IntBox cutPart, cutDest;
    if (cutToLimit(part, dest, limit, {0, 0, texture.width(), texture.height()}, cutPart, cutDest))
      blitter_.copy(texture.source(), cutPart, target, cutDest, cutDest, tint, false);
    // True even if the cut left nothing, because there is then nothing for SDL to draw either.
    return true;
  }
  blitter_.copy(texture.source(), part, target, dest, limit, tint);
  return true;
}

void Renderer::pushClip(const Rect& rect, const AffineTransform& transform) {
  const AffineTransform m = toPixels(transform);
  // All four corners are needed, since under a rotation any of them can be the extreme one. The
  // clip is the upright box around them, larger than the turned rectangle.
  const Vec2 corners[4] = {
      m.apply({rect.getMinX(), rect.getMinY()}), m.apply({rect.getMaxX(), rect.getMinY()}),
      m.apply({rect.getMinX(), rect.getMaxY()}), m.apply({rect.getMaxX(), rect.getMaxY()})};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  int x0 = static_cast<int>(std::lround(minX)), x1 = static_cast<int>(std::lround(maxX));
  int y0 = static_cast<int>(std::lround(minY)), y1 = static_cast<int>(std::lround(maxY));
  // A new clip can only narrow the one around it: 40 to 80 inside 10 to 50 leaves 40 to 50.
  const IntBox outer = clips_.empty() ? IntBox{0, 0, pixelWidth(), pixelHeight()} : clips_.back();
  x0 = std::max(x0, outer.x);
  y0 = std::max(y0, outer.y);
  x1 = std::min(x1, outer.x + outer.w);
  y1 = std::min(y1, outer.y + outer.h);
  // Boxes that do not meet give size 0, not a negative one: 20 to 30 inside 0 to 10 has x0 20 and
  // x1 10. The empty box is still pushed, so that each pushClip keeps its matching popClip.
  clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
  applyClip();
}

void Renderer::popClip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  applyClip();
}

// Must follow each change to the stack or the render target, or SDL would go on clipping to the
// former box. An empty stack turns clipping off.
void Renderer::applyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const IntBox& box = clips_.back();
  const SDL_Rect rect{box.x, box.y, box.w, box.h};
  SDL_RenderSetClipRect(renderer_, &rect);
}

}  // namespace engine::platform

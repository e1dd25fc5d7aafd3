/*
 * Draws the engine's visible nodes by turning each into textured or filled rectangles on the
 * renderer. registerEnginePainters ties one function to each node type; the drawer then calls it
 * with a DrawState holding the transform, colour and opacity to use. System text and particles
 * also need pictures made on demand, which live in one PaintResources shared by their two painters
 * and released with them. A picture that cannot be had is skipped, and the rest of the frame is
 * still drawn.
 */
#include "engine/platform/EnginePainters.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/armature/Armature.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/SystemFonts.h"
#include "engine/sprites/LayerColor.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/SystemLabel.h"
#include "engine/ui/Widget.h"

namespace engine::platform {

namespace {

// Lines of system text as pictures, by font, size, scale and text. Texts that change every
// frame (a score counting up) make new lines, so the least recently drawn ones go first.
class TextLineCache {
 public:
  static constexpr size_t kMaxLines = 512;

  // Keeps a reference, so the renderer must outlive the cache.
  explicit TextLineCache(Renderer& renderer) : renderer_(renderer) {}

  // Null for an empty line or when the fonts are missing.
  Texture* line(const std::string& font, float size, float pixelsPerUnit, const std::string& text) {
    // The key joins all that changes the picture. Size and scale are rounded to hundredths, so
    // 24.5 at scale 1.25 gives 2450 and 125. The separators keep neighbouring parts from running
    // together.
    std::string key = font;
    key += '\x1f';
    key +=
        std::to_string(std::lround(size * 100)) + '\x1f' + std::to_string(std::lround(pixelsPerUnit * 100));
    key += '\x1f';
    key += text;
    ++clock_;
    auto known = lines_.find(key);
    if (known != lines_.end()) {
      known->second.lastUsed = clock_;
      return known->second.texture.get();
    }
    // Room is made before the new entry goes in, so the new line cannot be evicted by its own
    // arrival. The pointer returned for an earlier line may die here, so callers should draw with
    // it at once and not keep it.
    if (lines_.size() >= kMaxLines) evictOldest();
    Entry& entry = lines_[key];
    entry.lastUsed = clock_;
    // A null result is stored as well, so an empty line is not rasterized again on every frame.
    entry.texture =
        renderer_.makeTexture(SystemFonts::getInstance().rasterizeLine(font, size, text, pixelsPerUnit));
    return entry.texture.get();
  }

 private:
  struct Entry {
    std::unique_ptr<Texture> texture;
    unsigned long lastUsed = 0;
  };
  // Drops the oldest quarter in one go, so a full cache is not scanned again for every new line.
  // Each call of line() stamps exactly one entry with a new clock value, so no two ages are equal.
  // With 512 entries `drop` is 128, the cut is the 129th smallest age, and exactly the 128 entries
  // below it go.
  void evictOldest() {
    std::vector<unsigned long> ages;
    ages.reserve(lines_.size());
    for (const auto& [key, entry] : lines_) ages.push_back(entry.lastUsed);
    const size_t drop = lines_.size() / 4;
    std::nth_element(ages.begin(), ages.begin() + drop, ages.end());
    const unsigned long cut = ages[drop];
    for (auto it = lines_.begin(); it != lines_.end();) {
      it = it->second.lastUsed < cut ? lines_.erase(it) : std::next(it);
    }
  }

  Renderer& renderer_;
  std::unordered_map<std::string, Entry> lines_;
  unsigned long clock_ = 0;
};

// What the painters of one drawer share; it lives as long as the drawer's painters.
struct PaintResources {
  explicit PaintResources(Renderer& r) : renderer(r), lines(r) {}
  // A soft white dot, for particles without a texture.
  Texture* dot() {
    // Made at the first use, then kept, so a game whose particles all have textures never builds
    // it.
    if (!dot_) {
      constexpr int kSize = 32;
      Image image(kSize, kSize, {255, 255, 255, 0});
      for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
          // Distance from the centre to the middle of the pixel, as a share of the radius of 16.
          // Alpha falls as 1 - d * d: at half the radius it is 0.75, stored as 191. In the corners
          // d is about 1.37, which would give a negative alpha, hence the clamp.
          const float d = std::hypot(x + 0.5f - kSize / 2.0f, y + 0.5f - kSize / 2.0f) / (kSize / 2.0f);
          const float a = std::clamp(1.0f - d * d, 0.0f, 1.0f);
          image.setPixel(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))});
        }
      }
      dot_ = renderer.makeTexture(image);
    }
    return dot_.get();
  }

  Renderer& renderer;
  TextLineCache lines;

 private:
  std::unique_ptr<Texture> dot_;
};

// The clamp comes first because a value outside 0 to 1 would wrap around in the cast. 0.5 becomes
// 128.
uint8_t toByte(float unit) { return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255)); }

Rect contentRect(const Node& node) { return Rect({0, 0}, node.getContentSize()); }

// ---- pictures -----------------------------------------------------------------------------

void paintSprite(Sprite& sprite, const DrawState& s) {
  Texture2D* texture = sprite.getTexture();
  if (!texture) return;
  Texture* picture = s.renderer.textureFor(*texture);
  if (!picture) return;
  const Size size = sprite.getContentSize();
  AffineTransform m = s.transform;
  // The matrix maps x to width - x: in a sprite 100 wide, 10 lands on 90. Without the shift by the
  // width the picture would be mirrored to the other side of the origin.
  if (sprite.isFlipX()) m = m.concat({-1, 0, 0, 1, size.width, 0});
  if (sprite.isFlipY()) m = m.concat({1, 0, 0, -1, 0, size.height});
  s.renderer.drawTexture(*picture, sprite.getTextureRect(), contentRect(sprite), m, s.color, s.opacity);
}

void paintScale9(Scale9Sprite& nine, const DrawState& s) {
  Texture2D* texture = nine.getTexture();
  if (!texture) return;
  Texture* picture = s.renderer.textureFor(*texture);
  if (!picture) return;
  for (const Scale9Sprite::Slice& slice : nine.getSlices()) {
    s.renderer.drawTexture(*picture, slice.source, slice.dest, s.transform, s.color, s.opacity);
  }
}

void paintLayerColor(LayerColor& layer, const DrawState& s) {
  // The fill takes its colour from the draw state, not from the layer itself, and the opacity
  // serves as alpha.
  s.renderer.fillRect(contentRect(layer), s.transform, {s.color.r, s.color.g, s.color.b, s.opacity});
}

// ---- texts --------------------------------------------------------------------------------

void paintBitmapLabel(LabelBMFont& label, const DrawState& s) {
  // Page -1 stands for none looked up yet. The texture is fetched only when the page changes, and
  // a page without one drops its own glyphs, not the rest of the label.
  int shownPage = -1;
  Texture* picture = nullptr;
  for (const LabelBMFont::Glyph& glyph : label.getGlyphs()) {
    if (glyph.page != shownPage) {
      shownPage = glyph.page;
      Texture2D* page = label.getPageTexture(glyph.page);
      picture = page ? s.renderer.textureFor(*page) : nullptr;
    }
    if (picture) s.renderer.drawTexture(*picture, glyph.source, glyph.dest, s.transform, s.color, s.opacity);
  }
}

// Pixels per design unit the label shows at, in steps of a quarter, so a label that grows
// and shrinks in an action reuses a few pictures of its lines.
float textPixelScale(const DrawState& s) {
  // The length of each transformed axis gives the scale whatever the rotation, and the larger axis
  // wins so that neither looks blurred. A scale of 1.1 on an output of 1.5 pixels per unit gives
  // 1.65, which rounds to 1.75.
  const Vec2 output = s.renderer.pixelsPerUnit();
  const float sx = std::hypot(s.transform.a, s.transform.b) * output.x;
  const float sy = std::hypot(s.transform.c, s.transform.d) * output.y;
  return std::clamp(std::round(std::max(sx, sy) * 4) / 4, 0.25f, 8.0f);
}

void paintSystemLabel(SystemLabel& label, const DrawState& s, PaintResources& resources) {
  const auto& lines = label.getLines();
  if (lines.empty() || label.getFontSize() <= 0) return;
  const Size size = label.getContentSize();
  const float lineHeight = label.getLineHeight();
  const float block = lineHeight * static_cast<float>(lines.size());
  // y grows upwards here, and `top` is the upper edge of the current line. For a label 100 high
  // with two lines of 20 it starts at 100 for top, 70 for centre and 40 for bottom alignment.
  float top = size.height;
  if (label.getVerticalAlignment() == TextVAlignment::Center) top = (size.height + block) / 2;
  if (label.getVerticalAlignment() == TextVAlignment::Bottom) top = block;
  const float scale = textPixelScale(s);
  for (const SystemLabel::Line& line : lines) {
    if (Texture* picture = resources.lines.line(label.getFontName(), label.getFontSize(), scale, line.text)) {
      const float x = alignedLineStart(label.getHorizontalAlignment(), size.width, line.width);
      // The picture was rasterized at `scale` pixels per unit, so dividing brings it back to
      // design units: 60 pixels at 1.5 are 40 units wide.
      const float w = picture->width() / scale, h = picture->height() / scale;
      const Rect source(0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height()));
      s.renderer.drawTexture(*picture, source, Rect(x, top - h, w, h), s.transform, s.color, s.opacity);
    }
    // Moves down even when the line had no picture, so blank lines keep their height.
    top -= lineHeight;
  }
}

// ---- particles ----------------------------------------------------------------------------

void paintParticles(ParticleSystem& system, const DrawState& s, PaintResources& resources) {
  const ParticleSystem::ParticleView particles = system.getParticles();
  if (particles.empty()) return;
  // The dot stands in only for a system with no texture at all. If a texture is set but has no
  // picture, nothing is drawn.
  Texture* picture = system.getTexture() ? s.renderer.textureFor(*system.getTexture()) : resources.dot();
  if (!picture) return;
  const Rect source(0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height()));
  for (size_t i = 0; i < particles.size(); ++i) {
    const float size = particles.sizeOf(i);
    if (size <= 0) continue;
    const Color4F color = particles.color(i);
    const Vec2 position = particles.position(i);
    // Multiplies the particle's colour by the node's, with 255 as one: 0.5 becomes 128, and with a
    // node value of 128 the result is 128 * 128 / 255 = 64. The product comes before the division,
    // which would otherwise round almost everything to 0.
    const Color3B tint{static_cast<uint8_t>(toByte(color.r) * s.color.r / 255),
                       static_cast<uint8_t>(toByte(color.g) * s.color.g / 255),
                       static_cast<uint8_t>(toByte(color.b) * s.color.b / 255)};
    const auto opacity = static_cast<uint8_t>(toByte(color.a) * s.opacity / 255);
    // A particle's position is its centre: size 10 at (50, 20) covers 45 to 55 and 15 to 25.
    const Rect dest(position.x - size / 2, position.y - size / 2, size, size);
    s.renderer.drawTexture(*picture, source, dest, s.transform, tint, opacity);
  }
}

}  // namespace

// The two lambdas hold the shared resources, so those last as long as the painters do. They refer
// to the drawer's renderer, which must therefore outlive them.
void registerEnginePainters(SceneDrawer& drawer) {
  // Plain nodes, scenes, layers, armatures and their bones have no picture of their own:
  // a bone shows its picture through a sprite child, a widget through renderer children.
  auto resources = std::make_shared<PaintResources>(drawer.renderer());

  drawer.registerPainter<Sprite>(paintSprite);
  drawer.registerPainter<Scale9Sprite>(paintScale9);
  drawer.registerPainter<LayerColor>(paintLayerColor);
  drawer.registerPainter<LabelBMFont>(paintBitmapLabel);
  drawer.registerPainter<SystemLabel>(
      [resources](SystemLabel& label, const DrawState& s) { paintSystemLabel(label, s, *resources); });
  drawer.registerPainter<ParticleSystem>(
      [resources](ParticleSystem& system, const DrawState& s) { paintParticles(system, s, *resources); });
  // Layouts, scroll and list views that clip: their children show only inside them.
  drawer.registerPainter<ui::Widget>({}, [](ui::Widget& widget) -> std::optional<Rect> {
    // The empty first argument means that the widget paints nothing itself. This function only
    // gives the clip rectangle, and nullopt leaves the children unclipped.
    if (!widget.clipsChildren()) return std::nullopt;
    return contentRect(widget);
  });
}

}  // namespace engine::platform

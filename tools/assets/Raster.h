#pragma once
// Drawing for the asset generators: an RGBA canvas filled through signed distance
// functions (anti-aliased edges for free), gradients, and text from a TrueType font.

#include <stb_image_write.h>
#include <stb_truetype.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace assets {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;  // 0..1, straight alpha
};
inline Rgba rgb(int r, int g, int b, float a = 1) { return {r / 255.f, g / 255.f, b / 255.f, a}; }
inline Rgba mix(Rgba x, Rgba y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
inline Rgba shade(Rgba c, float f) {  // f < 1 darker, f > 1 lighter
  auto ch = [f](float v) { return f <= 1 ? v * f : v + (1 - v) * (f - 1); };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// Signed distance in pixels, negative inside.
using Sdf = std::function<float(float x, float y)>;
// Colour at a point.
using Paint = std::function<Rgba(float x, float y)>;

inline Paint solid(Rgba c) {
  return [c](float, float) { return c; };
}
// From `top` at y0 to `bottom` at y1.
inline Paint vertical(Rgba top, Rgba bottom, float y0, float y1) {
  return [=](float, float y) { return mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.f, 1.f)); };
}
inline Paint radial(Rgba inner, Rgba outer, float cx, float cy, float radius) {
  return [=](float x, float y) {
    return mix(inner, outer, std::clamp(std::hypot(x - cx, y - cy) / radius, 0.f, 1.f));
  };
}

// ---- shapes -----------------------------------------------------------------------------

inline Sdf circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
inline Sdf ellipse(float cx, float cy, float rx, float ry) {
  // Scaled circle distance: close enough near the edge for anti-aliasing.
  return [=](float x, float y) {
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return (std::hypot(dx, dy) - 1) * std::min(rx, ry);
  };
}
inline Sdf roundedBox(float x0, float y0, float x1, float y1, float radius) {
  return [=](float x, float y) {
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
  };
}
// Any simple polygon (stars and bolts too): inside by the even-odd rule.
inline Sdf polygon(std::vector<std::pair<float, float>> pts) {
  return [pts](float x, float y) {
    float d = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      auto [xi, yi] = pts[i];
      auto [xj, yj] = pts[j];
      float ex = xj - xi, ey = yj - yi, wx = x - xi, wy = y - yi;
      float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.f, 1.f);
      d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
      if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi)) inside = !inside;
    }
    return inside ? -d : d;
  };
}
inline std::vector<std::pair<float, float>> regular(float cx, float cy, float r, int sides, float startDeg) {
  std::vector<std::pair<float, float>> pts;
  for (int i = 0; i < sides; ++i) {
    float a = (startDeg + 360.f * i / sides) * static_cast<float>(M_PI) / 180.f;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return pts;
}
inline std::vector<std::pair<float, float>> star(float cx, float cy, float outer, float inner, int points) {
  std::vector<std::pair<float, float>> pts;
  for (int i = 0; i < points * 2; ++i) {
    float r = i % 2 ? inner : outer;
    float a = (-90.f + 180.f * i / points) * static_cast<float>(M_PI) / 180.f;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return pts;
}
inline Sdf capsule(float x0, float y0, float x1, float y1, float r) {
  return [=](float x, float y) {
    float ex = x1 - x0, ey = y1 - y0, wx = x - x0, wy = y - y0;
    float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.f, 1.f);
    return std::hypot(wx - ex * t, wy - ey * t) - r;
  };
}
inline Sdf unite(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
inline Sdf intersect(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
inline Sdf subtract(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
inline Sdf grow(Sdf a, float by) {
  return [=](float x, float y) { return a(x, y) - by; };
}
// The band of width `width` along the edge of a.
inline Sdf ring(Sdf a, float width) {
  return [=](float x, float y) { return std::fabs(a(x, y) + width / 2) - width / 2; };
}

// ---- canvas -----------------------------------------------------------------------------

class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, Rgba{0, 0, 0, 0}) {}
  int width() const { return w_; }
  int height() const { return h_; }

  // Paints `paint` where `sdf` is inside, with a one-pixel soft edge, over what is there.
  void fill(const Sdf& sdf, const Paint& paint, float opacity = 1) {
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        float cx = x + 0.5f, cy = y + 0.5f;
        float coverage = std::clamp(0.5f - sdf(cx, cy), 0.f, 1.f);
        if (coverage <= 0) continue;
        Rgba c = paint(cx, cy);
        over(x, y, c, coverage * c.a * opacity);
      }
    }
  }
  void fill(const Sdf& sdf, Rgba c, float opacity = 1) { fill(sdf, solid(c), opacity); }
  // A shape with a dark rim: the rim first, then the body inside it.
  void outlined(const Sdf& sdf, const Paint& body, Rgba rim, float rimWidth) {
    fill(grow(sdf, rimWidth), rim);
    fill(sdf, body);
  }
  // Coverage 0..1 per pixel, e.g. a rendered glyph, placed at (ox, oy).
  void stamp(const std::vector<float>& alpha, int aw, int ah, int ox, int oy, const Paint& paint) {
    for (int y = 0; y < ah; ++y) {
      for (int x = 0; x < aw; ++x) {
        float a = alpha[static_cast<size_t>(y) * aw + x];
        if (a <= 0) continue;
        Rgba c = paint(static_cast<float>(ox + x), static_cast<float>(oy + y));
        over(ox + x, oy + y, c, a * c.a);
      }
    }
  }

  // Another picture laid over this one with its top-left corner at (ox, oy).
  void draw(const Canvas& other, int ox, int oy, float opacity = 1) {
    for (int y = 0; y < other.h_; ++y) {
      for (int x = 0; x < other.w_; ++x) {
        const Rgba& c = other.px_[static_cast<size_t>(y) * other.w_ + x];
        over(ox + x, oy + y, c, c.a * opacity);
      }
    }
  }

  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> out(px_.size() * 4);
    for (size_t i = 0; i < px_.size(); ++i) {
      const Rgba& p = px_[i];
      // Fully transparent pixels keep a neighbour-free black: filtering at edges stays clean
      // because the renderer blends straight alpha.
      out[i * 4 + 0] = to8(p.r);
      out[i * 4 + 1] = to8(p.g);
      out[i * 4 + 2] = to8(p.b);
      out[i * 4 + 3] = to8(p.a);
    }
    return out;
  }
  void savePng(const std::string& path) const {
    auto data = bytes();
    if (!stbi_write_png(path.c_str(), w_, h_, 4, data.data(), w_ * 4))
      throw std::runtime_error("cannot write " + path);
  }
  void saveJpeg(const std::string& path, int quality = 88) const {
    auto data = bytes();
    if (!stbi_write_jpg(path.c_str(), w_, h_, 4, data.data(), quality))
      throw std::runtime_error("cannot write " + path);
  }

 private:
  static uint8_t to8(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }
  void over(int x, int y, Rgba c, float a) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0) return;
    Rgba& d = px_[static_cast<size_t>(y) * w_ + x];
    float outA = a + d.a * (1 - a);
    if (outA <= 0) return;
    d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
    d.a = outA;
  }
  int w_, h_;
  std::vector<Rgba> px_;  // starts transparent
};

// ---- text -------------------------------------------------------------------------------

class Font {
 public:
  explicit Font(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    data_.assign(std::istreambuf_iterator<char>(in), {});
    if (data_.empty() ||
        !stbtt_InitFont(&info_, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
      throw std::runtime_error("cannot read font " + path);
    }
  }
  // Pixel scale for a font whose ascent-to-descent height is `px`.
  float scaleFor(float px) const { return stbtt_ScaleForPixelHeight(&info_, px); }
  const stbtt_fontinfo& info() const { return info_; }

  struct Glyph {
    int width = 0, height = 0;  // bitmap size
    int left = 0, top = 0;      // offset of the bitmap from the pen on the baseline (top < 0: above)
    float advance = 0;
    std::vector<float> alpha;
  };
  Glyph glyph(int codepoint, float scale) const {
    Glyph g;
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&info_, codepoint, scale, scale, &x0, &y0, &x1, &y1);
    g.width = std::max(0, x1 - x0);
    g.height = std::max(0, y1 - y0);
    g.left = x0;
    g.top = y0;
    int advance, bearing;
    stbtt_GetCodepointHMetrics(&info_, codepoint, &advance, &bearing);
    g.advance = advance * scale;
    if (g.width > 0 && g.height > 0) {
      std::vector<unsigned char> bits(static_cast<size_t>(g.width) * g.height);
      stbtt_MakeCodepointBitmap(&info_, bits.data(), g.width, g.height, g.width, scale, scale, codepoint);
      g.alpha.resize(bits.size());
      for (size_t i = 0; i < bits.size(); ++i) g.alpha[i] = bits[i] / 255.f;
    }
    return g;
  }
  float kern(int a, int b, float scale) const { return stbtt_GetCodepointKernAdvance(&info_, a, b) * scale; }
  void vmetrics(float scale, float& ascent, float& descent, float& gap) const {
    int a, d, g;
    stbtt_GetFontVMetrics(&info_, &a, &d, &g);
    ascent = a * scale;
    descent = d * scale;
    gap = g * scale;
  }

 private:
  std::vector<unsigned char> data_;
  stbtt_fontinfo info_{};
};

// Coverage grown by `radius` pixels (a soft disc), for outlines around glyphs.
inline std::vector<float> dilate(const std::vector<float>& alpha, int w, int h, float radius) {
  std::vector<float> out(alpha.size(), 0.f);
  const int r = static_cast<int>(std::ceil(radius));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float best = 0;
      for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
          int sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
          float weight = std::clamp(
              radius + 0.5f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)), 0.f, 1.f);
          best = std::max(best, alpha[static_cast<size_t>(sy) * w + sx] * weight);
        }
      }
      out[static_cast<size_t>(y) * w + x] = best;
    }
  }
  return out;
}

// One line of text centred on (cx, baselineY), with an optional rim.
inline void drawText(Canvas& canvas, const Font& font, const std::string& text, float px, float cx,
                     float baselineY, const Paint& paint, Rgba rim = {0, 0, 0, 0}, float rimWidth = 0) {
  const float scale = font.scaleFor(px);
  float width = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    width += font.glyph(text[i], scale).advance;
    if (i + 1 < text.size()) width += font.kern(text[i], text[i + 1], scale);
  }
  float pen = cx - width / 2;
  const int pad = static_cast<int>(std::ceil(rimWidth)) + 1;
  for (size_t i = 0; i < text.size(); ++i) {
    Font::Glyph g = font.glyph(text[i], scale);
    if (g.width > 0) {
      const int w = g.width + 2 * pad, h = g.height + 2 * pad;
      std::vector<float> body(static_cast<size_t>(w) * h, 0.f);
      for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) body[(y + pad) * w + x + pad] = g.alpha[y * g.width + x];
      }
      const int ox = static_cast<int>(std::lround(pen)) + g.left - pad;
      const int oy = static_cast<int>(std::lround(baselineY)) + g.top - pad;
      if (rimWidth > 0) canvas.stamp(dilate(body, w, h, rimWidth), w, h, ox, oy, solid(rim));
      canvas.stamp(body, w, h, ox, oy, paint);
    }
    pen += g.advance;
    if (i + 1 < text.size()) pen += font.kern(text[i], text[i + 1], scale);
  }
}

inline std::string dejavu(const std::string& file) { return "/usr/share/fonts/truetype/dejavu/" + file; }

// ---- programs ---------------------------------------------------------------------------

// Creates every folder on the way to `path` (the last part too when it ends in '/').
inline void makeParentDirs(const std::string& path) {
  std::string partial;
  for (char ch : path) {
    partial.push_back(ch);
    if (ch == '/') mkdir(partial.c_str(), 0755);
  }
}

// Saves a picture (its folders first) as JPEG for a ".jpg" name, else PNG, and prints it.
inline void save(const Canvas& c, const std::string& path) {
  makeParentDirs(path);
  if (path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0) {
    c.saveJpeg(path);
  } else {
    c.savePng(path);
  }
  std::printf("%s %dx%d\n", path.c_str(), c.width(), c.height());
}

// Writes a text file (its folders first) and prints its path.
inline void writeText(const std::string& path, const std::string& text) {
  makeParentDirs(path);
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path);
  std::printf("%s\n", path.c_str());
}

// A generator's main: one argument, the resources folder, handed to `write`; failures are
// reported with the program's name.
inline int runGenerator(int argc, char** argv, const std::function<void(const std::string& root)>& write) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s RESOURCES_DIR\n", argv[0]);
    return 2;
  }
  try {
    write(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}

}  // namespace assets

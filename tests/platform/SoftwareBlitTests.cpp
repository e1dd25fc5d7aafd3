// The renderer's own copies of pictures onto an offscreen surface against SDL's software
// renderer drawing the same: every pixel must agree, over awkward placements, clip boxes,
// scales, alphas, tints and fades, and over many random copies.

#include <gtest/gtest.h>

#include <random>

#include "engine/platform/Renderer.h"

using namespace engine;
using namespace engine::platform;

namespace {

constexpr int kWidth = 96, kHeight = 80;

// Pixels of every kind of alpha: fully clear, opaque and in between, in runs and alone,
// and every fourth row wholly opaque.
Image noisyPicture(int width, int height, std::mt19937& random) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t bits = random();
      const int kind = (x / 3 + y / 5 + static_cast<int>(bits >> 30)) % 4;
      const uint8_t alpha = kind == 0 && y % 4 != 1   ? 0
                            : kind <= 1 || y % 4 == 1 ? 255
                                                      : static_cast<uint8_t>(bits >> 24);
      image.setPixel(x, y,
                     {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                      static_cast<uint8_t>(bits >> 16), alpha});
    }
  }
  return image;
}

struct Copy {
  Size picture;  // pixels
  Rect source;   // pixels of the picture, origin at its top left
  Rect dest;     // surface pixels, origin at the lower left
  Rect clip;     // none when empty
  Color3B color = Color3B::white();
  uint8_t opacity = 255;
};

// Two renderers draw the same translucent background (by SDL), then the copy: one by SDL,
// one by its own path. The first differing pixel is reported.
class SoftwareBlitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::mt19937 random(11);
    background_ = noisyPicture(kWidth, kHeight, random);
  }

  Image drawn(const Copy& copy, const Image& picture, bool own) {
    std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(kWidth, kHeight);
    renderer->setDesignSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
    renderer->clear({10, 20, 30, 100});
    renderer->setOwnBlits(false);
    std::unique_ptr<Texture> below = renderer->makeTexture(background_);
    renderer->drawTexture(*below, AffineTransform::identity());
    renderer->setOwnBlits(own);
    std::unique_ptr<Texture> texture = renderer->makeTexture(picture);
    if (copy.clip.size.width > 0) renderer->pushClip(copy.clip, AffineTransform::identity());
    renderer->drawTexture(*texture, copy.source, copy.dest, AffineTransform::identity(), copy.color,
                          copy.opacity);
    // Again elsewhere: a stretched part made for the first copy serves the second.
    const Rect moved(copy.dest.origin + Vec2(7, -5), copy.dest.size);
    renderer->drawTexture(*texture, copy.source, moved, AffineTransform::identity(), copy.color,
                          copy.opacity);
    return renderer->readPixels();
  }

  void expectSame(const Copy& copy, std::mt19937& random) {
    const Image picture =
        noisyPicture(static_cast<int>(copy.picture.width), static_cast<int>(copy.picture.height), random);
    const Image bySdl = drawn(copy, picture, false), byUs = drawn(copy, picture, true);
    ASSERT_EQ(bySdl.rgba.size(), byUs.rgba.size());
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const size_t at = (static_cast<size_t>(y) * kWidth + x) * 4;
        if (std::equal(bySdl.rgba.begin() + at, bySdl.rgba.begin() + at + 4, byUs.rgba.begin() + at))
          continue;
        ADD_FAILURE() << "pixel " << x << "," << y << " differs for a " << copy.picture.width << "x"
                      << copy.picture.height << " picture, part " << copy.source.origin.x << ","
                      << copy.source.origin.y << " " << copy.source.size.width << "x"
                      << copy.source.size.height << " onto " << copy.dest.origin.x << ","
                      << copy.dest.origin.y << " " << copy.dest.size.width << "x" << copy.dest.size.height
                      << " clip " << copy.clip.origin.x << "," << copy.clip.origin.y << " "
                      << copy.clip.size.width << "x" << copy.clip.size.height << " tint " << int(copy.color.r)
                      << "," << int(copy.color.g) << "," << int(copy.color.b) << " opacity "
                      << int(copy.opacity);
        return;
      }
    }
  }

  Image background_;
};

// The renderer's own check of the SDL in use: with the SDL these copies were made to match
// it must pass, or every copy silently goes back to SDL's slower path.
TEST_F(SoftwareBlitTest, TheSdlInUseDrawsTheSampleCopiesAsWeDo) {
  EXPECT_TRUE(Renderer::ownCopiesMatchSdl());
}

TEST_F(SoftwareBlitTest, AwkwardCopiesMatchSdlPixelForPixel) {
  const Rect none;
  const Copy copies[] = {
      // unscaled: whole, a part, off every edge, sub-pixel placement, one pixel
      {{40, 30}, {0, 0, 40, 30}, {10, 10, 40, 30}, none},
      {{40, 30}, {5, 7, 21, 13}, {33.4f, 20.6f, 21, 13}, none},
      {{40, 30}, {0, 0, 40, 30}, {-17, 60, 40, 30}, none},
      {{40, 30}, {0, 0, 40, 30}, {70, -12, 40, 30}, none},
      {{40, 30}, {0, 0, 40, 30}, {-5.5f, -7.5f, 40, 30}, none},
      {{40, 30}, {39, 29, 1, 1}, {50, 50, 1, 1}, none},
      {{200, 150}, {0, 0, 200, 150}, {-50, -30, 200, 150}, none},
      // unscaled inside a clip box, cut by each of its edges
      {{40, 30}, {0, 0, 40, 30}, {10, 10, 40, 30}, {20, 15, 50, 40}},
      {{40, 30}, {0, 0, 40, 30}, {40, 40, 40, 30}, {20, 15, 50, 40}},
      {{40, 30}, {0, 0, 40, 30}, {30, 20, 40, 30}, {-10, -10, 200, 200}},
      // scaled up, down, one way only, tiny, huge, a single pixel stretched
      {{40, 30}, {0, 0, 40, 30}, {5, 5, 83, 61}, none},
      {{40, 30}, {0, 0, 40, 30}, {5, 5, 13, 7}, none},
      {{40, 30}, {3, 2, 30, 20}, {5, 5, 30, 57}, none},
      {{40, 30}, {3, 2, 30, 20}, {5, 5, 77, 20}, none},
      {{40, 30}, {0, 0, 40, 30}, {5, 5, 1, 1}, none},
      {{40, 30}, {10, 10, 1, 1}, {5, 5, 60, 50}, none},
      {{40, 30}, {10, 10, 2, 2}, {5, 5, 60, 50}, none},
      {{300, 300}, {0, 0, 300, 300}, {2, 3, 90, 75}, none},
      {{8, 8}, {0, 0, 8, 8}, {-3000, -2000, 6000, 4000}, none},
      // scaled, off the surface's edges (and within a clip box there)
      {{40, 30}, {0, 0, 40, 30}, {-20.4f, -9.6f, 70, 50}, none},
      {{40, 30}, {0, 0, 40, 30}, {60, 55, 70, 50}, none},
      {{40, 30}, {0, 0, 40, 30}, {60, 55, 70, 50}, {50, 50, 30, 20}},
      // scaled within a clip box that cuts it, on each side
      {{40, 30}, {0, 0, 40, 30}, {10, 10, 70, 50}, {20, 15, 30, 30}},
      {{40, 30}, {5, 4, 30, 20}, {10, 10, 70, 50}, {3, 23.5f, 90, 13}},
      {{40, 30}, {5, 4, 30, 20}, {10, 10, 17, 13}, {15, 12, 9, 9}},
      {{40, 30}, {5, 4, 30, 20}, {10, 10, 70, 50}, {10, 10, 70, 1}},
      // a picture part reaching past the picture (left to SDL)
      {{40, 30}, {30, 20, 20, 20}, {10, 10, 20, 20}, none},
      // tinted, faded, both, nearly gone, black; unscaled, scaled, cut
      {{40, 30}, {0, 0, 40, 30}, {10, 10, 40, 30}, none, {255, 128, 0}},
      {{40, 30}, {0, 0, 40, 30}, {10, 10, 40, 30}, none, Color3B::white(), 128},
      {{40, 30}, {0, 0, 40, 30}, {-3, 50, 40, 30}, none, {1, 254, 77}, 200},
      {{40, 30}, {0, 0, 40, 30}, {10, 10, 70, 50}, none, {0, 0, 0}, 1},
      {{40, 30}, {0, 0, 40, 30}, {60, 55, 70, 50}, none, {90, 200, 255}, 254},
      {{40, 30}, {5, 4, 30, 20}, {10, 10, 70, 50}, {3, 23.5f, 90, 13}, {255, 255, 254}, 255},
  };
  std::mt19937 random(5);
  for (const Copy& copy : copies) expectSame(copy, random);
}

// More stretched parts than are kept: the oldest go and are made again when needed.
TEST_F(SoftwareBlitTest, StretchedPartsBeyondWhatIsKeptStillMatchSdl) {
  std::mt19937 random(3);
  const Image picture = noisyPicture(64, 48, random);
  std::unique_ptr<Renderer> own = Renderer::createOffscreen(kWidth, kHeight);
  std::unique_ptr<Renderer> sdl = Renderer::createOffscreen(kWidth, kHeight);
  sdl->setOwnBlits(false);
  for (Renderer* r : {own.get(), sdl.get()}) {
    r->setDesignSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
    r->clear({10, 20, 30, 100});
    std::unique_ptr<Texture> texture = r->makeTexture(picture);
    // Parts that differ only in one side of the size they are stretched to, or in where
    // they come from, are kept apart.
    const Rect sizes[] = {{0, 0, 50, 40}, {0, 0, 50, 41}, {0, 0, 51, 40}, {1, 0, 50, 40}};
    for (const Rect& size : sizes) {
      const Rect part(size.origin.x, size.origin.y, 60, 44);
      r->drawTexture(*texture, part, {5, 5, size.size.width, size.size.height}, AffineTransform::identity());
    }
    // 120 parts of about 0.2 MB each, the first 40 drawn again at the end.
    for (int i = 0; i < 160; ++i) {
      const float w = 300 + static_cast<float>(i % 120), h = 180;
      r->drawTexture(*texture, {0, 0, 64, 48}, {-100 - static_cast<float>(i % 7), -50, w, h},
                     AffineTransform::identity(), {255, 255, 255}, 60);
    }
  }
  EXPECT_TRUE(own->readPixels().rgba == sdl->readPixels().rgba);
}

TEST_F(SoftwareBlitTest, RandomCopiesMatchSdlPixelForPixel) {
  std::mt19937 random(29);
  auto uniform = [&](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  for (int i = 0; i < 2000; ++i) {
    const int w = 1 + static_cast<int>(random() % 64), h = 1 + static_cast<int>(random() % 64);
    const float sw = std::floor(uniform(1, static_cast<float>(w) + 0.99f));
    const float sh = std::floor(uniform(1, static_cast<float>(h) + 0.99f));
    const Rect source(std::floor(uniform(0, w - sw + 0.99f)), std::floor(uniform(0, h - sh + 0.99f)), sw, sh);
    const bool unscaled = random() % 3 == 0;
    const Size size = unscaled ? source.size : Size(uniform(0.5f, 140), uniform(0.5f, 120));
    const Rect dest(uniform(-60, 120), uniform(-60, 100), size.width, size.height);
    const Rect clip =
        random() % 3 == 0 ? Rect(uniform(-10, 80), uniform(-10, 70), uniform(0, 90), uniform(0, 80)) : Rect();
    const bool tinted = random() % 2 == 0;
    const Color3B color = tinted ? Color3B{static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                                           static_cast<uint8_t>(random())}
                                 : Color3B::white();
    const auto opacity = static_cast<uint8_t>(random() % 3 == 0 ? 1 + random() % 255 : 255);
    expectSame({{static_cast<float>(w), static_cast<float>(h)}, source, dest, clip, color, opacity}, random);
    if (HasFailure()) return;
  }
}

}  // namespace

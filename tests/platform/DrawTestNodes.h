/*
 * Gives drawing tests simple nodes to place in a scene and the means to check the picture that
 * results. The nodes hold a size and a colour or file name; how they look lives in the painters
 * that registerTestPainters adds to a SceneDrawer, so it has to run before that drawer can paint
 * them. expectProbes then turns design points into pixels through pixelAt and compares colours.
 */
#pragma once
// Node kinds for drawing tests: a filled box, a picture, and a box that clips its
// children, each drawn by a painter that uses the renderer's primitives.

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/platform/SceneDrawer.h"
#include "support/EngineFixture.h"

namespace testsupport {

class BoxNode : public engine::Node {
 public:
  static BoxNode* create(engine::Size size, engine::Color3B color) {
    auto* box = engine::createAutoreleased<BoxNode>();
    box->setContentSize(size);
    box->setColor(color);
    return box;
  }
};

class ClipBox : public BoxNode {
 public:
  static ClipBox* create(engine::Size size, engine::Color3B color) {
    auto* box = engine::createAutoreleased<ClipBox>();
    box->setContentSize(size);
    box->setColor(color);
    return box;
  }
};

class PictureNode : public engine::Node {
 public:
  static PictureNode* create(const std::string& file, engine::Size size) {
    auto* node = engine::createAutoreleased<PictureNode>();
    node->file_ = file;
    node->setContentSize(size);
    return node;
  }
  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

inline void registerTestPainters(engine::platform::SceneDrawer& drawer) {
  using engine::platform::DrawState;
  drawer.registerPainter<BoxNode>([](BoxNode& box, const DrawState& s) {
    s.renderer.fillRect({{0, 0}, box.getContentSize()}, s.transform,
                        {s.color.r, s.color.g, s.color.b, s.opacity});
  });
  drawer.registerPainter<ClipBox>(
      [](ClipBox& box, const DrawState& s) {
        s.renderer.fillRect({{0, 0}, box.getContentSize()}, s.transform,
                            {s.color.r, s.color.g, s.color.b, s.opacity});
      },
      [](ClipBox& box) {
        // The clip rectangle is the one filled above, from the box's own origin to its content
        // size.
        return std::optional<engine::Rect>(engine::Rect({0, 0}, box.getContentSize()));
      });
  drawer.registerPainter<PictureNode>([](PictureNode& node, const DrawState& s) {
    // With no texture the node draws nothing. Otherwise the whole picture is stretched to the
    // content size, whatever its own proportions.
    if (engine::platform::Texture* texture = s.renderer.loadTexture(node.file())) {
      s.renderer.drawTexture(
          *texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
          {{0, 0}, node.getContentSize()}, s.transform, s.color, s.opacity);
    }
  });
}

// A colour expected at a point of the design area.
struct Probe {
  engine::Vec2 design;
  engine::Color4B expected;
};

inline engine::Color4B opaque(engine::Color3B c) { return {c.r, c.g, c.b, 255}; }

// The pixel of `image` under a point of the design area `area` stretched over it.
inline engine::Color4B pixelAt(const engine::platform::Image& image, engine::Vec2 design,
                               engine::Size area = {640, 960}) {
  const float x = design.x * image.width / area.width;
  // Design y grows upwards and image rows grow downwards. In a 160 x 240 image, design (40, 40) is
  // column 10, row 230. Design y 0 would give row image.height, one past the last, so probes
  // belong above the bottom edge.
  const float y = (area.height - design.y) * image.height / area.height;
  return image.pixel(static_cast<int>(x), static_cast<int>(y));
}

inline void expectProbes(const engine::platform::Image& image, const std::vector<Probe>& probes,
                         engine::Size area = {640, 960}, int tolerance = 2) {
  // Leaves this helper before a pixel is read from an empty image; the calling test itself goes
  // on.
  ASSERT_FALSE(image.empty());
  for (const Probe& p : probes) {
    const engine::Color4B got = pixelAt(image, p.design, area);
    SCOPED_TRACE(testing::Message() << "design (" << p.design.x << ", " << p.design.y << ") got ("
                                    << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ")");
    EXPECT_NEAR(got.r, p.expected.r, tolerance);
    EXPECT_NEAR(got.g, p.expected.g, tolerance);
    EXPECT_NEAR(got.b, p.expected.b, tolerance);
  }
}

// Tests that draw: SDL's dummy drivers unless the environment names others.
class DrawTest : public EngineTest {
 protected:
  void SetUp() override {
    // The final 0 keeps a value the environment already has. Both are set before the engine
    // fixture's own set-up runs.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    EngineTest::SetUp();
  }
};

}  // namespace testsupport

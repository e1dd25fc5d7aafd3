// The scene drawer and the renderer's primitives, checked pixel by pixel on an offscreen
// surface: placement (position, anchor, rotation, exact fit), drawing order, opacity and
// colour, pictures, clipping.

#include <gtest/gtest.h>

#include "DrawTestNodes.h"
#include "engine/Engine.h"
#include "engine/platform/Snapshot.h"

using namespace engine;
using namespace engine::platform;
using testsupport::BoxNode;
using testsupport::ClipBox;
using testsupport::PictureNode;

namespace {

constexpr Color3B kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};
// Opaque black is also what the probes expect wherever no node covers the output.
constexpr Color4B kBlack{0, 0, 0, 255};

using testsupport::expectProbes;
using testsupport::opaque;

// Fixture for the drawing tests. Most of them build a scene with box(), draw it once through
// draw() and probe points given in design units with y up, while Image::pixel counts output pixels
// from the top row.
class RenderTest : public testsupport::DrawTest {
 protected:
  // The scene on a 320 x 480 surface with the 640 x 960 design: half a pixel per unit.
  Image draw(Node* root, int width = 320, int height = 480, Size design = {640, 960}) {
    // The painters are handed over here because draw() has no SceneDrawer of its own to register
    // them on; tests that build a drawer call the same function on it.
    return renderHeadless(root, width, height, design, testsupport::registerTestPainters);
  }
  // Adds the box to its parent before returning it, so callers can chain a setter such as
  // setOpacity. With the default anchor the position is the lower-left corner: size 100 x 100 at
  // (400, 600) covers 400..500 x 600..700.
  static BoxNode* box(Node* parent, Size size, Color3B color, Vec2 position, Vec2 anchor = {0, 0},
                      int z = 0) {
    BoxNode* b = BoxNode::create(size, color);
    b->setAnchorPoint(anchor);
    b->setPosition(position);
    parent->addChild(b, z);
    return b;
  }
  // A 64 x 64 picture: red, green / blue, white quadrants (top row first).
  std::string quadrantPicture() {
    Image image(64, 64);
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        // Row 0 is the top, so pixel (40, 10) is green and pixel (10, 40) is blue. Four different
        // corners let a probe tell a flip from a rotation.
        const Color3B c = y < 32 ? (x < 32 ? kRed : kGreen) : (x < 32 ? kBlue : kWhite);
        image.setPixel(x, y, opaque(c));
      }
    }
    const std::string path = temp_.file("quadrants.png");
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(saveImage(image, path));
    return path;
  }
};

TEST_F(RenderTest, PositionAnchorAndRotationPlaceTheNode) {
  Scene* scene = runScene();
  box(scene, {100, 100}, kRed, {200, 300}, {0.5f, 0.5f});  // covers 150..250 x 250..350
  box(scene, {100, 100}, kGreen, {400, 600});              // 400..500 x 600..700
  box(scene, {80, 80}, kBlue, {600, 900}, {1, 1});         // 520..600 x 820..900
  Node* turned = Node::create();
  turned->setPosition(320, 480);
  turned->setRotation(90);  // clockwise: x runs down the screen
  scene->addChild(turned);
  box(turned, {100, 20}, kWhite, {0, 0});  // 320..340 x 380..480
  // Probes near an edge stay 4 to 6 units from it, which is 2 or 3 output pixels, so rounding at
  // the edge cannot decide the result. For the turned box, (400, 490) would be white if the
  // rotation were ignored, as the box would then cover 320..420 x 480..500, and (330, 370) lies
  // just past its lower end.
  expectProbes(draw(scene), {
                                {{200, 300}, opaque(kRed)},
                                {{156, 256}, opaque(kRed)},
                                {{144, 300}, kBlack},
                                {{200, 356}, kBlack},
                                {{450, 650}, opaque(kGreen)},
                                {{404, 604}, opaque(kGreen)},
                                {{396, 650}, kBlack},
                                {{560, 860}, opaque(kBlue)},
                                {{596, 896}, opaque(kBlue)},
                                {{606, 860}, kBlack},
                                {{330, 430}, opaque(kWhite)},
                                {{330, 390}, opaque(kWhite)},
                                {{400, 490}, kBlack},
                                {{330, 370}, kBlack},
                            });
}

TEST_F(RenderTest, ExactFitStretchesTheDesignOverTheWholeOutput) {
  Scene* scene = runScene();
  box(scene, {160, 240}, kRed, {0, 0});  // the lower-left quarter of a 320 x 480 design
  // The scale is 2 across and 1 down, so the box covers output columns 0..319 and the bottom 240
  // rows, 240..479. The probes sit 10 pixels either side of column 320 and of row 240. A fit that
  // kept the proportions would leave column 310 black.
  const Image image = draw(scene, 640, 480, {320, 480});
  ASSERT_EQ(image.width, 640);
  EXPECT_EQ(image.pixel(10, 470), opaque(kRed));
  EXPECT_EQ(image.pixel(310, 250), opaque(kRed));
  EXPECT_EQ(image.pixel(330, 470), kBlack);
  EXPECT_EQ(image.pixel(10, 230), kBlack);
}

TEST_F(RenderTest, ChildrenDrawByZOrderThenArrivalAndBelowZeroUnderTheParent) {
  Scene* scene = runScene();
  BoxNode* parent = box(scene, {200, 200}, kWhite, {100, 100});
  // Same size and place as the parent, so whichever of the two is drawn later hides the other
  // completely.
  box(parent, {200, 200}, kBlue, {0, 0}, {0, 0}, -1);  // under the parent: hidden
  box(parent, {100, 100}, kRed, {20, 20}, {0, 0}, 1);  // over green although added first
  // In scene units red covers 120..220 and green 160..260 on both axes. They share 160..220, where
  // the probe at (190, 190) must find red by z order although green arrived later.
  box(parent, {100, 100}, kGreen, {60, 60}, {0, 0}, 0);
  box(parent, {40, 40}, kRed, {140, 140}, {0, 0}, 2);  // equal z: the later one is on top
  box(parent, {40, 40}, kBlue, {150, 150}, {0, 0}, 2);
  BoxNode* lifted = box(scene, {50, 50}, kGreen, {400, 100}, {0, 0}, 0);
  box(scene, {50, 50}, kRed, {420, 100}, {0, 0}, 1);
  // Before this call the red box at z 1 would cover the shared strip 420..450. Raising the green
  // one to z 5 must change the drawing order of children already added.
  scene->reorderChild(lifted, 5);
  expectProbes(draw(scene), {
                                {{110, 110}, opaque(kWhite)},  // the parent covers its z -1 child
                                {{190, 190}, opaque(kRed)},    // overlap of red (z 1) and green (z 0)
                                {{230, 170}, opaque(kGreen)},
                                {{245, 245}, opaque(kRed)},    // red 240..280 alone
                                {{270, 270}, opaque(kBlue)},   // blue 250..290 over it
                                {{444, 120}, opaque(kGreen)},  // reordered above its later sibling
                                {{460, 120}, opaque(kRed)},
                            });
}

TEST_F(RenderTest, OpacityAndColourBlendAndCascadeAndHiddenNodesHideTheirSubtree) {
  Scene* scene = runScene();
  // White at opacity 128 over black gives 255 * 128 / 255 = 128 in each colour channel, while the
  // output's alpha stays 255.
  box(scene, {100, 100}, kWhite, {0, 0})->setOpacity(128);
  Node* faded = Node::create();
  faded->setOpacity(128);
  scene->addChild(faded);
  BoxNode* cascading = box(faded, {100, 100}, kWhite, {200, 0});
  // The switch is set on the child, not on the faded parent: a child takes its parent's opacity
  // when its own flag is on. Its sibling at x 400 leaves the flag alone and stays fully white.
  cascading->setCascadeOpacityEnabled(true);
  box(faded, {100, 100}, kWhite, {400, 0});  // no cascade: full strength
  box(scene, {100, 100}, kGreen, {0, 200});
  // Red at 128 over green leaves 255 * 127 / 255 = 127 of the green, hence the expected {128, 127,
  // 0}.
  box(scene, {100, 100}, kRed, {0, 200})->setOpacity(128);
  Node* hidden = Node::create();
  hidden->setVisible(false);
  scene->addChild(hidden);
  // This box is itself visible; it must vanish because its parent is hidden.
  box(hidden, {100, 100}, kWhite, {200, 200});
  expectProbes(draw(scene),
               {
                   {{50, 50}, {128, 128, 128, 255}},
                   {{250, 50}, {128, 128, 128, 255}},
                   {{450, 50}, opaque(kWhite)},
                   {{50, 250}, {128, 127, 0, 255}},
                   {{250, 250}, kBlack},
               },
               {640, 960}, 3);
}

TEST_F(RenderTest, PicturesKeepTheirOrientationAndFollowFlipRotationAndTint) {
  const std::string file = quadrantPicture();
  Scene* scene = runScene();
  auto place = [&](Vec2 position) {
    // 128 units are 64 output pixels, so the picture is drawn at its stored size. The centre
    // anchor keeps it in place when mirrored or turned, and the probes lie 32 units from that
    // centre on both axes, in the middle of each quadrant: 100 - 32 = 68 and 800 + 32 = 832.
    PictureNode* p = PictureNode::create(file, {128, 128});
    p->setAnchorPoint({0.5f, 0.5f});
    p->setPosition(position);
    scene->addChild(p);
    return p;
  };
  place({100, 800});                         // as stored
  place({300, 800})->setScaleX(-1);          // mirrored left to right
  place({500, 800})->setRotation(180);       // upside down
  // The tint multiplies channel by channel: white keeps its red, while green has no red to keep.
  place({100, 500})->setColor({255, 0, 0});  // white turns red, green turns black
  place({300, 500})->setRotation(90);        // clockwise: the top-left corner goes top right
  // A picture that cannot be loaded has no probe of its own; what counts is that the others still
  // come out right.
  scene->addChild(PictureNode::create("no-such-picture.png", {100, 100}));
  expectProbes(draw(scene),
               {
                   {{68, 832}, opaque(kRed)},
                   {{132, 832}, opaque(kGreen)},
                   {{68, 768}, opaque(kBlue)},
                   {{132, 768}, opaque(kWhite)},
                   {{268, 832}, opaque(kGreen)},
                   {{332, 832}, opaque(kRed)},
                   {{268, 768}, opaque(kWhite)},
                   {{332, 768}, opaque(kBlue)},
                   {{468, 832}, opaque(kWhite)},
                   {{532, 832}, opaque(kBlue)},
                   {{468, 768}, opaque(kGreen)},
                   {{532, 768}, opaque(kRed)},
                   {{132, 468}, opaque(kRed)},
                   {{132, 532}, kBlack},
                   {{268, 532}, opaque(kBlue)},
                   {{332, 532}, opaque(kRed)},
                   {{268, 468}, opaque(kWhite)},
                   {{332, 468}, opaque(kGreen)},
               },
               {640, 960}, 6);
}

TEST_F(RenderTest, ClippingLimitsTheSubtreeAndNestedClipsIntersect) {
  Scene* scene = runScene();
  ClipBox* outer = ClipBox::create({200, 200}, {40, 40, 40});
  outer->setPosition(100, 100);
  scene->addChild(outer);
  // Covers -100..500 in scene units, far past the outer clip's 100..300, so the black probes at
  // (90, 150) and (150, 310) show the clip at work.
  box(outer, {600, 600}, kRed, {-200, -200});
  ClipBox* inner = ClipBox::create({200, 200}, {0, 0, 255});
  // The inner box stands at 250..450 in the scene, so only 250..300 is left of it. (320, 320) is
  // inside the inner clip but outside the outer one and must stay black.
  inner->setPosition(150, 150);  // reaches past the outer clip
  outer->addChild(inner, 1);
  box(scene, {40, 40}, kGreen, {500, 500});  // after the clipped subtree: unclipped
  // The test makes its own renderer, instead of calling draw(), so that it can ask for the clip
  // depth afterwards.
  std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(320, 480);
  ASSERT_TRUE(renderer);
  SceneDrawer drawer(*renderer);
  testsupport::registerTestPainters(drawer);
  expectProbes(drawer.captureScene(scene), {
                                               {{150, 150}, opaque(kRed)},
                                               {{90, 150}, kBlack},
                                               {{150, 310}, kBlack},
                                               {{280, 280}, opaque(kBlue)},
                                               {{320, 320}, kBlack},
                                               {{520, 520}, opaque(kGreen)},
                                           });
  // Each clip pushed for the subtree must have been popped again, or it would cut whatever this
  // renderer draws next.
  EXPECT_EQ(renderer->clipDepth(), 0u);
}

// Translucent fills over a picture of every colour and alpha, some clipped, some reaching
// off the output, between opaque ones: drawn straight onto the output they give exactly the
// pixels the renderer's general path gives when the same scene is drawn into a picture.
TEST_F(RenderTest, TranslucentFillsBlendAsTheGeneralPathBlends) {
  Image background(256, 256);
  uint32_t state = 5;
  for (uint8_t& byte : background.rgba) {
    state = state * 1103515245u + 12345u;
    // The top byte is taken because the low bits of such a generator repeat quickly: the lowest
    // eight have a period of just 256 steps. Alpha bytes are filled this way too, so the
    // background is itself translucent.
    byte = static_cast<uint8_t>(state >> 24);
  }
  const std::string path = temp_.file("every-colour.png");
  ASSERT_TRUE(saveImage(background, path));
  Scene* scene = runScene();
  PictureNode* picture = PictureNode::create(path, {640, 960});
  scene->addChild(picture);
  ClipBox* clip = ClipBox::create({300, 300}, {10, 200, 30});
  clip->setPosition(50, 50);
  clip->setOpacity(90);
  scene->addChild(clip);
  const struct {
    Vec2 position;
    Size size;
    Color3B color;
    uint8_t opacity;
  } fills[] = {
      {{-100, -100}, {400, 500}, kRed, 1},  {{100, 100}, {500, 300}, kWhite, 128},
      {{500, 800}, {400, 400}, kBlue, 254}, {{0, 0}, {640, 960}, {37, 201, 99}, 77},
      {{200, 300}, {60, 60}, kGreen, 255},  {{210, 310}, {300, 20}, {250, 5, 128}, 200},
      {{20, 20}, {0.4f, 300}, kWhite, 100},  // under a pixel wide
  };
  for (const auto& fill : fills) {
    // Fills that start below y 100 go into the clip box, where their positions count from its
    // corner at (50, 50); the others go straight into the scene. The cast gives both arms of the
    // conditional a common pointer type.
    BoxNode* b =
        box(fill.position.y < 100 ? static_cast<Node*>(clip) : scene, fill.size, fill.color, fill.position);
    b->setOpacity(fill.opacity);
  }
  std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(320, 480);
  ASSERT_TRUE(renderer);
  renderer->setDesignSize({640, 960});
  SceneDrawer drawer(*renderer);
  testsupport::registerTestPainters(drawer);
  const Image direct = drawer.captureScene(scene);
  const Image general = drawer.drawOffscreen(scene, 320, 480);
  // The size is checked first, so a picture of the wrong width is reported as such and not as
  // differing pixels.
  ASSERT_EQ(general.width, 320);
  // Compared byte for byte, alpha included, with no tolerance for rounding.
  EXPECT_TRUE(direct.rgba == general.rgba);
}

TEST_F(RenderTest, TheDrawerDrawsEachFrameTheDirectorRuns) {
  std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(320, 480);
  ASSERT_TRUE(renderer);
  SceneDrawer drawer(*renderer);
  testsupport::registerTestPainters(drawer);
  director().setFrameDrawer(&drawer);
  Scene* scene = runScene();
  BoxNode* moving = box(scene, {100, 100}, kGreen, {0, 0});
  moving->runAction(MoveTo::create(1.0f, {500, 0}));
  step(59);
  Image captured;
  // Asked for before the step, since the callback receives a frame drawn later. It writes to a
  // local by reference, so that frame has to run before the test ends.
  drawer.captureNextFrame([&](const Image& image) { captured = image; });
  step(1);
  expectProbes(captured, {{{510, 50}, opaque(kGreen)}, {{50, 50}, kBlack}});
  // The director holds a plain pointer to a local drawer, so it must be cleared before the drawer
  // is destroyed. An ASSERT between setting and clearing it could return early and leave the
  // pointer dangling.
  director().setFrameDrawer(nullptr);
}

TEST_F(RenderTest, ADrawerForCapturesOnlyDrawsTheCapturedFramesAsTheyWouldLook) {
  std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(320, 480);
  ASSERT_TRUE(renderer);
  SceneDrawer drawer(*renderer);
  testsupport::registerTestPainters(drawer);
  drawer.setDrawsOnlyCapturedFrames(true);
  director().setFrameDrawer(&drawer);
  Scene* scene = runScene();
  BoxNode* moving = box(scene, {100, 100}, kGreen, {0, 0});
  moving->runAction(MoveTo::create(1.0f, {500, 0}));
  step(59);
  // The 59 frames have run and moved the box, but none was captured, so the count is still zero.
  // The probes below match those of the test above: skipping the drawing must not hold back the
  // action.
  EXPECT_EQ(drawer.nodesDrawnLastFrame(), 0u) << "no frame drawn";
  Image captured;
  drawer.captureNextFrame([&](const Image& image) { captured = image; });
  step(1);
  EXPECT_GT(drawer.nodesDrawnLastFrame(), 0u);
  expectProbes(captured, {{{510, 50}, opaque(kGreen)}, {{50, 50}, kBlack}});
  director().setFrameDrawer(nullptr);
}

}  // namespace

// A picture whose pixel bytes do not cover its width and height makes no texture, rather
// than a texture read from beyond its bytes.
TEST_F(RenderTest, APictureWhoseBytesDoNotMatchItsSizeMakesNoTexture) {
  std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(32, 32);
  Image image(4, 4, {1, 2, 3, 255});
  // The matching case comes first: 4 x 4 pixels of 4 bytes are 64 bytes and do make a texture, so
  // the refusals below come from the byte count alone.
  ASSERT_NE(renderer->makeTexture(image), nullptr);
  // No bytes, one too few, one too many, and a single pixel's worth; the width and height stay 4
  // throughout.
  for (const size_t bytes : {size_t{0}, size_t{63}, size_t{65}, size_t{4}}) {
    Image wrong = image;
    wrong.rgba.resize(bytes);
    EXPECT_EQ(renderer->makeTexture(wrong), nullptr) << bytes << " bytes";
  }
}

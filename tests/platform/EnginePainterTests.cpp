// The engine's node kinds as the player sees them, drawn headless and checked pixel by
// pixel: sprites, frames and nine-slice pictures, colour layers, bitmap and system texts,
// widgets (looks, bars, placeholders, clipping, disabled ones), particles and armatures;
// where textures get their pixels, and pictures of the running scene.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "DrawTestNodes.h"
#include "engine/Engine.h"
#include "engine/platform/EnginePainters.h"
#include "engine/platform/Snapshot.h"
#include "engine/platform/SystemFonts.h"

using namespace engine;
using namespace engine::platform;
using testsupport::expectProbes;
using testsupport::opaque;
using testsupport::pixelAt;

namespace {

constexpr Color3B kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
const std::string kResources = SCORVIA_RESOURCES_DIR;

// The integer mean of the three channels, with alpha ignored: (200, 100, 61) gives 120.
int brightness(Color4B c) { return (c.r + c.g + c.b) / 3; }

class EnginePainterTest : public testsupport::DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    // Labels made from here on measure with the fonts they are drawn with.
    ASSERT_TRUE(SystemFonts::getInstance().installAsMeasurer());
  }
  // The shipped assets of the large layout.
  void useGameResources() {
    // Names such as "popup01.png" in the tests are relative to these folders, so a test that uses
    // them calls this before it creates its nodes.
    FileUtils::getInstance().setSearchPaths({kResources + "/", kResources + "/hd1/"});
  }
  // One pixel per design unit, so probes can sit next to edges.
  Image draw(Node* root, int width = 640, int height = 960) {
    // The default size equals the design area, so both scale factors are 1. Another size would
    // shift the probes that sit a few units from an edge.
    return renderHeadless(root, width, height, {640, 960});
  }
  // Writes a picture into the test's temporary folder and returns its path. The colour function
  // gets x from the left and y from the top, in image rows and not in design units. Names ending
  // in .png keep the colours exact, which the probes count on.
  std::string picture(const std::string& name, int w, int h, const std::function<Color3B(int, int)>& colour) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) image.setPixel(x, y, opaque(colour(x, y)));
    }
    std::string path = temp_.file(name);
    // A function that returns a value can't use ASSERT, so a failed save is recorded and the path
    // is returned all the same.
    EXPECT_TRUE(saveImage(image, path));
    return path;
  }
  // 64 x 64: red, green / blue, white quadrants (top row first).
  std::string quadrants() {
    return picture("quadrants.png", 64, 64, [](int x, int y) {
      return y < 32 ? (x < 32 ? kRed : kGreen) : (x < 32 ? kBlue : kWhite);
    });
  }
  // A font of two glyphs: 'A' a white block, 'B' a green one, each 20 x 30 on a 40 high line.
  std::string blockFont() {
    // The glyph rectangles in the font file below must match these blocks: columns 0 to 19 and 32
    // to 51, rows 0 to 29. The rest is opaque black. The page line names the picture as
    // "blocks.png" with no folder, so both files go to the same place.
    picture("blocks.png", 64, 32, [](int x, int y) {
      if (y >= 30) return Color3B{0, 0, 0};
      if (x < 20) return kWhite;
      return x >= 32 && x < 52 ? kGreen : Color3B{0, 0, 0};
    });
    std::string path = temp_.file("blocks.fnt");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path) << "info face=\"Blocks\" size=32\n"
                           "common lineHeight=40 base=32 scaleW=64 scaleH=32 pages=1\n"
                           "page id=0 file=\"blocks.png\"\n"
                           "chars count=2\n"
                           "char id=65 x=0 y=0 width=20 height=30 xoffset=0 yoffset=5 xadvance=24 page=0\n"
                           "char id=66 x=32 y=0 width=20 height=30 xoffset=2 yoffset=5 xadvance=24 page=0\n";
    return path;
  }
  // Returns the node with its own type, so that creating, placing and keeping it fit in one line.
  // With the default anchor the position is the node's bottom-left corner, which is how most probe
  // coordinates below are worked out.
  template <class T>
  T* put(Node* parent, T* node, Vec2 position, Vec2 anchor = {0, 0}, int z = 0) {
    node->setAnchorPoint(anchor);
    node->setPosition(position);
    parent->addChild(node, z);
    return node;
  }
  // Dims a colour by `by` out of 255, dropping fractions: 200 at 128 is 25600 / 255, so 100. The
  // products are computed as int and don't overflow the 8-bit channels.
  static Color3B scaled(Color4B c, int by) {
    return {static_cast<uint8_t>(c.r * by / 255), static_cast<uint8_t>(c.g * by / 255),
            static_cast<uint8_t>(c.b * by / 255)};
  }
};

// ---- pictures, layers and bitmap texts ----------------------------------------------------

TEST_F(EnginePainterTest, ASpriteALabelAndAColourLayerDrawWhereTheyArePlacedInOrderAndFaded) {
  Scene* scene = runScene();
  put(scene, LayerColor::create({0, 0, 255, 255}, 640, 480), {0, 0});
  // White at 128 of 255 over the blue layer adds half to red and green and leaves blue full, hence
  // (128, 128, 255) at (450, 150).
  put(scene, LayerColor::create({255, 255, 255, 128}, 100, 100), {400, 100}, {0, 0}, 2);
  Sprite* sprite = put(scene, Sprite::create(quadrants()), {200, 200}, {0.5f, 0.5f}, 1);
  sprite->setScale(2);  // 136..264 both ways, over the blue layer
  // Added after the layer but with a lower z. A drawer that followed the order of adding would
  // show it at (500, 300).
  put(scene, Sprite::create(quadrants()), {500, 300}, {0.5f, 0.5f}, -1);  // under the layer
  // 'A' covers x 100 to 120. 'B' starts at its advance of 24 plus its offset of 2, so it covers
  // 126 to 146 and leaves x 122 empty. On the 40 high line a glyph begins 5 below the top and is
  // 30 high, so it covers y 705 to 735 and y 702 is below it.
  LabelBMFont* label = put(scene, LabelBMFont::create("AB", blockFont()), {100, 700}, {0, 0}, 1);
  // The tint multiplies each channel: white becomes (255, 128, 0), and green keeps only its green,
  // at 128.
  label->setColor({255, 128, 0});
  LabelBMFont* half = put(scene, LabelBMFont::create("A", blockFont()), {300, 700}, {0.5f, 0.5f}, 1);
  // The 40 high label spans y 680 to 720, its glyph 685 to 715. White at half opacity over black
  // reads 128, and the probe at y 680 is below the glyph.
  half->setOpacity(128);  // centred on the point

  expectProbes(draw(scene),
               {
                   {{140, 240}, opaque(kRed)},    // the picture's top-left quadrant
                   {{260, 240}, opaque(kGreen)},  // anchored at its centre
                   {{140, 140}, opaque(kBlue)},
                   {{260, 140}, opaque(kWhite)},
                   {{132, 200}, opaque(kBlue)},  // just left of it: the layer
                   {{500, 300}, opaque(kBlue)},  // the layer hides the z -1 sprite
                   {{450, 150}, {128, 128, 255, 255}},
                   {{600, 700}, kBlack},
                   {{110, 720}, {255, 128, 0, 255}},  // 'A': white tinted orange
                   {{136, 720}, {0, 128, 0, 255}},    // 'B': green tinted
                   {{122, 720}, kBlack},              // the gap between them
                   {{110, 702}, kBlack},              // below the glyph's box
                   {{300, 710}, {128, 128, 128, 255}},
                   {{300, 680}, kBlack},
               },
               {640, 960}, 3);
}

TEST_F(EnginePainterTest, FramesFlipsAndNineSlicesShowTheRightPartsOfThePicture) {
  Scene* scene = runScene();
  const std::string file = quadrants();
  Sprite* frame = put(scene, Sprite::create(file), {50, 800});
  // The rectangle is counted from the picture's top left, so x 32, y 0 is the top-right quadrant.
  // The sprite takes the size of the rectangle and covers x 50 to 82, which leaves x 90 black.
  frame->setTextureRect({32, 0, 32, 32});  // the green quadrant only
  Sprite* flipped = put(scene, Sprite::create(file), {200, 800});
  // Left and right change places while the rows stay: the top row reads green then red, and white
  // moves to the bottom left.
  flipped->setFlipX(true);
  Sprite* upsideDown = put(scene, Sprite::create(file), {350, 800});
  // The rows change places while the columns stay: blue comes to the top left and red to the
  // bottom left.
  upsideDown->setFlipY(true);
  // Red 10 x 10 corners, green edges, a white centre: stretched, the corners keep their size.
  const std::string nine = picture("nine.png", 30, 30, [](int x, int y) {
    // Splits the 30 pixels into thirds of 10 each way. A pixel in an outer third both ways is a
    // corner, in an outer third one way an edge, and otherwise the centre.
    const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
    return edgeX && edgeY ? kRed : (edgeX || edgeY ? kGreen : kWhite);
  });
  Scale9Sprite* box = put(scene, Scale9Sprite::create(nine), {100, 100});
  // The box covers x 100 to 400 and y 100 to 250. With corners kept at 10, y 242 is in the
  // top-left corner and y 230 is already in the left edge. Stretched as one picture the corners
  // would be 100 x 50, and (108, 230) would be red.
  box->setPreferredSize({300, 150});

  expectProbes(draw(scene), {
                                {{52, 830}, opaque(kGreen)},
                                {{80, 802}, opaque(kGreen)},
                                {{90, 800}, kBlack},  // the frame is 32 wide
                                {{210, 854}, opaque(kGreen)},
                                {{254, 854}, opaque(kRed)},
                                {{210, 810}, opaque(kWhite)},
                                {{360, 854}, opaque(kBlue)},
                                {{360, 810}, opaque(kRed)},
                                {{105, 105}, opaque(kRed)},
                                {{108, 242}, opaque(kRed)},  // top-left corner, still 10 high
                                {{108, 230}, opaque(kGreen)},
                                {{250, 105}, opaque(kGreen)},
                                {{395, 245}, opaque(kRed)},
                                {{250, 175}, opaque(kWhite)},
                                {{405, 175}, kBlack},
                            });
}

TEST_F(EnginePainterTest, AShippedBitmapFontDrawsItsGlyphsInsideTheLabelOnly) {
  useGameResources();
  Scene* scene = runScene();
  LabelBMFont* score = put(scene, LabelBMFont::create("+120", "UI/pinkfont01/font.fnt"), {100, 500});
  // The same text at opacity 0, well away from the first. If it were drawn, its pixels would be
  // counted as outside.
  LabelBMFont* hidden = put(scene, LabelBMFont::create("+120", "UI/pinkfont01/font.fnt"), {100, 300});
  hidden->setOpacity(0);
  const Image image = draw(scene);
  const Size size = score->getContentSize();
  // A label without glyphs would have next to no width, and the counts below would then say
  // nothing about the font.
  ASSERT_GT(size.width, 40);
  int inside = 0, outside = 0, pink = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Color4B c = image.pixel(x, y);
      if (brightness(c) < 20) continue;
      // Takes the centre of the pixel and turns its row into design y, which is counted from the
      // bottom.
      const float dx = x + 0.5f, dy = 960 - (y + 0.5f);
      // The label's box with a margin of one unit on each side, for soft glyph edges that spill
      // over it.
      const bool in = dx >= 99 && dx <= 101 + size.width && dy >= 499 && dy <= 501 + size.height;
      (in ? inside : outside)++;
      // Strong red, clear blue, and green more than 60 below red. White and grey fail the last
      // test, so glyphs drawn without their own colours aren't counted.
      if (in && c.r > 200 && c.b > 100 && c.g < c.r - 60) ++pink;
    }
  }
  EXPECT_EQ(outside, 0) << "the faded label and nothing else";
  EXPECT_GT(inside, 500);
  EXPECT_GT(pink, 200) << "the font's own colours";
}

// ---- system texts -------------------------------------------------------------------------

TEST_F(EnginePainterTest, AFontNameWithBoldInAnyCaseTakesTheBoldFace) {
  const SystemFonts& fonts = SystemFonts::getInstance();
  const float regular = fonts.advance("Arial", 30, U'W');
  const float bold = fonts.advance("Arial Bold", 30, U'W');
  // If both faces had the same advance for 'W', the comparisons below would hold whichever face
  // was chosen.
  ASSERT_NE(regular, bold);
  // "bold" counts wherever it stands in the name and in any case, but its letters must be
  // together: "bol" and "Bo ld" get the regular face. The family name before it makes no
  // difference to the advance here.
  const struct {
    const char* name;
    bool bold;
  } cases[] = {{"BOLD", true}, {"Helvetica-bOlD", true}, {"boldface", true}, {"", false},
               {"bol", false}, {"Bo ld", false},         {"Arial", false}};
  for (const auto& c : cases) EXPECT_EQ(fonts.advance(c.name, 30, U'W'), c.bold ? bold : regular) << c.name;
}

TEST_F(EnginePainterTest, SystemTextsUseRealMetricsAndDrawTheirGlyphsWhereTheyAreAligned) {
  // An estimate that gave each character the same width would make both texts equally wide, so
  // this tells real metrics from a guess.
  EXPECT_LT(SystemLabel::create("iiii", "Arial", 30)->getContentSize().width,
            SystemLabel::create("WWWW", "Arial", 30)->getContentSize().width / 2);
  EXPECT_GT(SystemLabel::create("Play", "Arial Bold", 30)->getContentSize().width,
            SystemLabel::create("Play", "Arial", 30)->getContentSize().width);

  Scene* scene = runScene();
  SystemLabel* centred =
      SystemLabel::create("Centred", "Arial", 40, {400, 100}, TextHAlignment::Center, TextVAlignment::Center);
  put(scene, centred, {120, 600});  // the box spans 120..520 x 600..700
  const Image image = draw(scene);
  // The starting values lie outside the image, so the first bright pixel sets all four limits.
  float minX = 1e9f, maxX = -1, minY = 1e9f, maxY = -1;
  int ink = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Counts a pixel from half brightness up, so the faint rims of the letters don't widen the
      // measured box.
      if (brightness(image.pixel(x, y)) < 128) continue;
      ++ink;
      minX = std::min(minX, x + 0.5f);
      maxX = std::max(maxX, x + 0.5f);
      minY = std::min(minY, 960 - (y + 0.5f));
      maxY = std::max(maxY, 960 - (y + 0.5f));
    }
  }
  // Without ink the limits would still hold their starting values and the centres worked out from
  // them would mean nothing.
  ASSERT_GT(ink, 300);
  EXPECT_NEAR((minX + maxX) / 2, 320, 4) << "centred across";
  // The tolerance is wider than across because "Centred" has tall letters but none that hang below
  // the line, so its ink need not sit at the middle of the line.
  EXPECT_NEAR((minY + maxY) / 2, 650, 6) << "centred up and down";
  // As wide as measured, less the blank sides of the first and last letters.
  const float measured = centred->getLines()[0].width;
  EXPECT_GT(maxX - minX, measured * 0.9f);
  EXPECT_LE(maxX - minX, measured + 1);
}

// ---- widgets ------------------------------------------------------------------------------

TEST_F(EnginePainterTest, ListViewsClipTheirItemsAndDisabledWidgetsAreNotDrawn) {
  // The view covers y 100 to 300. With items 100 high and the list at its top, the first covers
  // 200 to 300, the second 100 to 200, and the third 0 to 100, wholly below the view. The probes
  // at y 95 and y 50 fall on the third and stay black only if the list clips.
  Scene* scene = runScene();
  ui::ListView* list = put(scene, ui::ListView::create(), {100, 100});
  list->setSize({200, 200});
  const Color3B colours[] = {kRed, kGreen, kBlue, kWhite};
  for (const Color3B& colour : colours) {
    ui::Layout* item = ui::Layout::create();
    item->setSize({200, 100});
    item->setBackGroundColorType(ui::BackgroundColorType::Solid);
    item->setBackGroundColor(colour);
    list->pushBackCustomItem(item);
  }
  list->refreshView();
  list->jumpToTop();
  // The green item keeps its place: the probe at y 150 expects black, not the blue of an item that
  // moved up.
  list->getItem(1)->setEnabled(false);

  ui::Layout* parked = put(scene, ui::Layout::create(), {400, 400});
  parked->setSize({100, 100});
  parked->setBackGroundColorType(ui::BackgroundColorType::Solid);
  parked->setBackGroundColor(kRed);
  // The child covers 410 to 460 both ways, so both probes on the parked panel lie on the child as
  // well.
  ui::Layout* inside = put(parked, ui::Layout::create(), {10, 10});
  inside->setSize({50, 50});
  inside->setBackGroundColorType(ui::BackgroundColorType::Solid);
  inside->setBackGroundColor(kGreen);
  // Only the parent is disabled by the test. A drawer that skipped just the disabled widget itself
  // would still show the green child.
  parked->setEnabled(false);
  // Set up as the parked panel is but left enabled, so the black above can't come from panels that
  // aren't drawn at all.
  ui::Layout* shown = put(scene, ui::Layout::create(), {400, 600});
  shown->setSize({100, 100});
  shown->setBackGroundColorType(ui::BackgroundColorType::Solid);
  shown->setBackGroundColor(kBlue);

  expectProbes(draw(scene), {
                                {{200, 250}, opaque(kRed)},  // the first item, at the top
                                {{200, 150}, kBlack},        // the second, disabled
                                {{200, 50}, kBlack},         // the third hangs below the view
                                {{200, 95}, kBlack},
                                {{420, 420}, kBlack},  // a disabled panel and its child
                                {{450, 450}, kBlack},
                                {{450, 650}, opaque(kBlue)},
                            });
}

TEST_F(EnginePainterTest, ButtonsShowTheirLookBarsTheirPercentAndPanelsTheirBackground) {
  useGameResources();
  Scene* scene = runScene();
  // Makes a button centred on the point: 300 x 80 at (170, 850) covers x 20 to 320 and y 810 to
  // 890.
  auto button = [&](Vec2 position) {
    ui::Button* b = put(scene, ui::Button::create(), position, {0.5f, 0.5f});
    b->loadTextures("popup01.png", "", "");  // 300 x 80
    return b;
  };
  button({170, 850});
  button({170, 700})->setActive(false);
  ui::Button* held = button({170, 550});
  held->setPressedActionEnabled(true);
  // Highlighting with the pressed action on makes the button grow. Its normal right edge is x 320,
  // so the probe at x 328 is lit here and black beside the plain button at y 400.
  held->setHighlighted(true);
  button({170, 400});
  ui::LoadingBar* bar = put(scene, ui::LoadingBar::create(), {340, 850});
  bar->loadTexture("popup01.png");
  // The bar covers x 340 to 640, and half of it ends at x 490. The probe at x 415 shows the
  // picture and the one at x 565 shows nothing.
  bar->setPercent(50);
  ui::Layout* panel = put(scene, ui::Layout::create(), {340, 500});
  panel->setSize({200, 100});
  panel->setBackGroundColorType(ui::BackgroundColorType::Solid);
  panel->setBackGroundColor(kGreen);
  // Green at 128 of 255 over black gives (0, 128, 0).
  panel->setBackGroundColorOpacity(128);
  ui::Layout* framed = put(scene, ui::Layout::create(), {340, 300});
  framed->setSize({280, 120});
  // The panel covers x 340 to 620 and y 300 to 420. The probes at its centre and at x 605, 15 from
  // the right edge, show that the picture fills the panel's width.
  framed->setBackGroundImage("popup01_red.png");

  const Image image = draw(scene);
  // The reference colour is read from this same drawing, so the other looks are compared with the
  // plain button and not with a fixed shade. The check on blue below stops the test if the button
  // is missing, since black would match other black pixels.
  const Color4B normal = pixelAt(image, {170, 850});
  ASSERT_GT(normal.b, 150) << "the blue picture";
  expectProbes(image,
               {
                   {{170, 700}, opaque(scaled(normal, 128))},  // inactive: dimmed
                   {{170, 550}, normal},                       // held: the same picture...
                   {{170 + 158, 400}, kBlack},                 // ...grown past the normal edge
                   {{340 + 75, 890}, normal},                  // half a bar
                   {{340 + 225, 890}, kBlack},
                   {{440, 550}, {0, 128, 0, 255}},
               },
               {640, 960}, 3);
  EXPECT_GT(brightness(pixelAt(image, {170 + 158, 550})), 40);
  const Color4B framedCentre = pixelAt(image, {480, 360});
  EXPECT_GT(framedCentre.r, 150) << "the red picture stretched over the panel";
  EXPECT_LT(framedCentre.b, 120);
  EXPECT_GT(pixelAt(image, {605, 360}).r, 150) << "to its right edge";
}

TEST_F(EnginePainterTest, EmptyTextFieldsAndEditBoxesShowTheirPlaceholderInGrey) {
  useGameResources();
  Scene* scene = runScene();
  ui::TextField* field = put(scene, ui::TextField::create(), {100, 800}, {0, 0});
  field->setFontSize(40);
  field->setPlaceHolder("Your name");
  ui::EditBox* box = put(scene, ui::EditBox::create({400, 80}, Scale9Sprite::create("textfield01.png")),
                         {320, 500}, {0.5f, 0.5f});
  box->setFontSize(36);
  box->setPlaceholderFont("Arial", 36);
  box->setPlaceHolder("Mobile number");
  const Image image = draw(scene);
  // Counts the mid-grey pixels in a design rectangle: red from 91 to 149, with green and blue
  // within 7 of it. That leaves out black, white and the blue background.
  auto greyIn = [&](Rect area) {
    int grey = 0;
    for (int y = static_cast<int>(area.getMinY()); y < static_cast<int>(area.getMaxY()); ++y) {
      for (int x = static_cast<int>(area.getMinX()); x < static_cast<int>(area.getMaxX()); ++x) {
        // Half a unit puts the sample at the pixel's centre: design row 800 becomes 960 - 800.5 =
        // 159.5, so image row 159. Without it, y 0 would read past the last row.
        const Color4B c = pixelAt(image, {x + 0.5f, y + 0.5f});
        if (c.r > 90 && c.r < 150 && std::abs(c.r - c.g) < 8 && std::abs(c.r - c.b) < 8) ++grey;
      }
    }
    return grey;
  };
  // The area comes from the field's own size, so a field that took no size from its placeholder
  // would count nothing and fail too.
  EXPECT_GT(greyIn({{100, 800}, field->getContentSize()}), 100);
  // The box covers x 120 to 520 and y 460 to 540. The area scanned is 10 smaller on each side,
  // which leaves out the frame of the background picture.
  EXPECT_GT(greyIn({{130, 470}, {380, 60}}), 100);
  // The box's background picture (dark blue) is drawn behind the placeholder.
  const Color4B background = pixelAt(image, {500, 520});
  EXPECT_GT(background.b, 80) << "on the box's background";
  EXPECT_GT(background.b, background.r + 40) << "on the box's background";
}

// ---- particles and animations -------------------------------------------------------------

TEST_F(EnginePainterTest, SnowFallsAsSoftWhiteDotsAndAnAnimatedGemAtRestLooksLikeItsStillPicture) {
  useGameResources();
  // The armature's data has to be registered before a node can be created by its name below.
  ASSERT_TRUE(
      ArmatureDataManager::getInstance().addArmatureFileInfo("Armatures/gems/bear_01/bear_01.ExportJson"));
  Scene* scene = runScene();
  ParticleSnow* snow = put(scene, ParticleSnow::create(), {320, 960});
  Armature* gem = put(scene, Armature::create("bear_01"), {100, 100});
  gem->getAnimation()->playByIndex(0);
  put(scene, Sprite::create("GameLayer/Candies/bear_01.png"), {400, 100});
  // Gives the snow time to spread down the screen. It also moves the gem's animation on, which is
  // why the gem is sent back to its first frame afterwards.
  step(120);
  gem->getAnimation()->playByIndex(0, 0);  // back to the first frame, no blending
  step(1, 0);
  const Image image = draw(scene);

  int lit = 0, big = 0;
  for (const Particle& p : snow->getParticles()) {
    // Leaves out particles too faint or too small to light the pixel at their centre reliably.
    if (p.color.a < 0.6f || p.size < 6) continue;
    ++big;
    const Vec2 at = snow->getPosition() + p.position;
    // The gem and the still picture stand at the bottom of the screen. Above y 260 they can't be
    // the ones that light the pixel.
    if (at.y > 260 && brightness(pixelAt(image, at)) > 120) ++lit;
  }
  ASSERT_GT(big, 5);
  // Leaves room for particles that are low on the screen, which count in `big` but not in `lit`.
  // With 20 big particles at least 14 must be lit.
  EXPECT_GE(lit, big * 8 / 10 - 2);

  // Compares the 100 x 100 units at the bottom-left corner of each node, point by point, the
  // second 300 units to the right of the first.
  long difference = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      const Color4B a = pixelAt(image, {100.5f + x, 100.5f + y}),
                    b = pixelAt(image, {400.5f + x, 100.5f + y});
      difference += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
  }
  // There are 30000 channel values, and the division drops fractions, so the sum of the
  // differences must stay below 60000.
  EXPECT_LT(difference / (100 * 100 * 3), 2) << "mean difference per channel";
}

// ---- textures and pictures of the scene ---------------------------------------------------

TEST_F(EnginePainterTest, TexturesGetTheirPixelsFromTheRendererAndGiveThemBackWhenDropped) {
  TextureCache& cache = TextureCache::getInstance();
  std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(64, 64);
  ASSERT_TRUE(renderer);
  // Kept as a plain pointer, so nothing in this test holds the texture beyond the cache. That is
  // what lets removeUnusedTextures drop it later.
  Texture2D* early = cache.addImage(quadrants());
  EXPECT_EQ(early->getPlatformHandle(), nullptr) << "no loader yet";
  cache.setLoader(renderer.get());
  // The RefPtr keeps this texture in use through the clean-up below and beyond the renderer's end.
  // It was added with a loader set, so it has its pixels at once.
  RefPtr<Texture2D> held = cache.addImage(picture("plain.png", 8, 8, [](int, int) { return kGreen; }));
  EXPECT_NE(held->getPlatformHandle(), nullptr);
  EXPECT_EQ(renderer->attachedCount(), 1u);
  ASSERT_NE(renderer->textureFor(*early), nullptr) << "attached when first drawn";
  EXPECT_EQ(renderer->attachedCount(), 2u);

  // `early` must not be used after this line.
  cache.removeUnusedTextures();  // `early` goes, and its picture with it
  EXPECT_EQ(cache.getTextureCount(), 1u);
  EXPECT_EQ(renderer->attachedCount(), 1u);

  // The texture outlives the renderer here. Its handle and the cache's loader have to be cleared,
  // or both would point at something that no longer exists.
  renderer.reset();  // the renderer goes first: it takes its pictures back
  EXPECT_EQ(held->getPlatformHandle(), nullptr);
  EXPECT_EQ(cache.getLoader(), nullptr);
}

TEST_F(EnginePainterTest, ARendererThatDecodesOnFirstDrawLeavesLoadedTexturesWithoutPixels) {
  TextureCache& cache = TextureCache::getInstance();
  std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(64, 64);
  ASSERT_TRUE(renderer);
  // Set before the picture is added, since otherwise addImage would fetch the pixels at once, as
  // in the test above.
  renderer->setDecodesOnFirstDraw(true);
  cache.setLoader(renderer.get());
  RefPtr<Texture2D> green = cache.addImage(picture("green.png", 8, 8, [](int, int) { return kGreen; }));
  ASSERT_NE(green, nullptr);
  EXPECT_EQ(green->getPixelsWide(), 8) << "the size comes from the header";
  EXPECT_EQ(green->getPlatformHandle(), nullptr);
  EXPECT_EQ(renderer->attachedCount(), 0u);
  const Texture* drawn = renderer->textureFor(*green);
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->width(), 8);
  EXPECT_EQ(renderer->attachedCount(), 1u);
  // The same pointer and not just an equal picture: a second decode would make another texture.
  EXPECT_EQ(renderer->textureFor(*green), drawn) << "decoded once";
}

TEST_F(EnginePainterTest, TheRunningSceneIsPicturedAtTheVisibleSizeShownAgainAndSaved) {
  Scene* scene = runScene();
  // Red fills the lower half and blue the upper right quarter. The upper left quarter stays empty,
  // for the shrunken picture at the end.
  put(scene, LayerColor::create({255, 0, 0, 255}, 640, 480), {0, 0});
  put(scene, LayerColor::create({0, 0, 255, 255}, 320, 480), {320, 480});
  RenderTexture* shot = RenderTexture::createWithVisibleSize();
  ASSERT_NE(shot, nullptr);
  // No drawer is set yet. Both calls must report failure and leave no half-made texture behind.
  EXPECT_FALSE(shot->renderRunningScene()) << "headless, nothing can draw it";
  EXPECT_FALSE(shot->saveToFile("scorvia.jpg"));
  EXPECT_EQ(shot->getTexture(), nullptr);

  // The output is half the visible size; the picture is not.
  std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(320, 480);
  ASSERT_TRUE(renderer);
  // Each object works through the one made before it: the capture through the drawer, the drawer
  // through the renderer. They must be made in this order, so that they end in the reverse one.
  SceneDrawer drawer(*renderer);
  registerEnginePainters(drawer);
  SceneCapture capture(drawer);
  RenderTexture::setDrawer(&capture);
  ASSERT_TRUE(shot->renderRunningScene());
  ASSERT_EQ(shot->getPixelsWide(), 640);
  ASSERT_EQ(shot->getPixelsHigh(), 960);
  // Wraps the raw pixels in an Image so that expectProbes can read them: four bytes a pixel, top
  // row first.
  Image taken;
  taken.width = 640;
  taken.height = 960;
  taken.rgba = shot->getPixels();
  expectProbes(taken, {{{100, 100}, opaque(kRed)}, {{500, 700}, opaque(kBlue)}, {{100, 700}, kBlack}});

  ASSERT_TRUE(shot->saveToFile("scorvia.jpg"));
  Image saved;
  ASSERT_TRUE(loadImage(FileUtils::getInstance().getWritablePath() + "scorvia.jpg", saved));
  EXPECT_EQ(saved.width, 640);
  EXPECT_EQ(saved.height, 960);
  // JPEG loses some colour, hence the tolerance of 12 and probes well inside flat areas.
  expectProbes(saved, {{{100, 100}, opaque(kRed)}, {{500, 700}, opaque(kBlue)}}, {640, 960}, 12);

  // The picture as a sprite, shrunk into the empty top-left quarter.
  Sprite* shown = put(scene, Sprite::createWithTexture(shot->getTexture()), {0, 960}, {0, 1});
  // Half of 640 x 960, hung from the top-left corner, covers x 0 to 320 and y 480 to 960. The
  // probe at (50, 530) shows the scene's point (100, 100), which is red, and (250, 900) shows
  // (500, 840), which is blue.
  shown->setScale(0.5f);
  expectProbes(drawer.captureScene(scene), {{{50, 530}, opaque(kRed)}, {{250, 900}, opaque(kBlue)}});
  // The drawer set above is a local object, so it is taken back before the test ends.
  RenderTexture::setDrawer(nullptr);
}

}  // namespace

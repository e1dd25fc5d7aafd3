// Writes the start-up screens' assets for both layouts: the loading screen (background, title
// logo, bar and its frame) with its layout "UI/GameLoading.ExportJson", and the message box's
// layout "UI/NetworkErrorPopup.ExportJson", at full size into <resources>/hd1/ and at half size
// into <resources>/sd/. The two splash pictures are make_pictures' (quillo_logo.png,
// tarnly-2.jpg).
//
// Usage: make_startup RESOURCES_DIR

#include <cmath>
#include <string>

#include "GemArt.h"
#include "LayoutBuilder.h"
#include "Raster.h"

using namespace assets;
using W = LayoutWidget;

namespace {

// ---- geometry shared by the pictures and the layout (design units of the large layout) ----

constexpr float kWidth = 640, kHeight = 960;
// The title rests at the loading screen's logo rest position on the large layout.
constexpr float kTitleY = kHeight * 0.42f;
// Heights count upwards from the bottom of the screen, so the card's top is the larger number. The
// bar, step text and tip heights must stay between 28 and 282 to sit on the card painted into the
// background.
constexpr float kCardTop = 282, kCardBottom = 28;
constexpr float kBarY = 236, kStepTextY = 176, kTipY = 96;
// The frame is larger than the bar by 28 by 20 units; with both centred on the same point, a rim
// of 14 units shows at each end and 10 above and below.
constexpr float kBarW = 440, kBarH = 30, kFrameW = 468, kFrameH = 50;
constexpr float kBoxW = 520, kBoxH = 400;

// Used both for the paths the pictures are saved under and for the image names in the layout, so
// the two cannot drift apart.
const char* const kFolder = "UI/GameLoading/";

// Turns a layout height, counted from the bottom, into a picture row, counted from the top, and
// scales it. The card top of 282 becomes row 678 at full size and row 339 at half size.
float rowOf(float y, float f) { return (kHeight - y) * f; }

// ---- pictures -----------------------------------------------------------------------------

Canvas loadingBackground(float f) {
  const float w = kWidth * f, h = kHeight * f;
  Canvas c(static_cast<int>(w), static_cast<int>(h));
  c.fill(roundedBox(0, 0, w, h, 0), vertical(rgb(60, 150, 235), rgb(175, 230, 250), 0, h * 0.7f));
  // Sun rays from behind the title.
  const float cx = w / 2, cy = rowOf(kTitleY + 40, f);
  // Twelve rays start 30 degrees apart, and each is 0.22 radians (about 13 degrees) wide, so sky
  // shows between them. The radius of 900 exceeds the distance from the centre to the farthest
  // corner, about 608 at full size, so the outer edges fall outside the picture.
  for (int i = 0; i < 12; ++i) {
    const float a0 = static_cast<float>(i) * static_cast<float>(M_PI) / 6, a1 = a0 + 0.22f;
    const float r = 900 * f;
    c.fill(polygon({{cx, cy},
                    {cx + std::cos(a0) * r, cy + std::sin(a0) * r},
                    {cx + std::cos(a1) * r, cy + std::sin(a1) * r}}),
           rgb(255, 255, 255, 0.09f));
  }
  // Hills.
  c.fill(ellipse(w * 0.2f, rowOf(150, f), w * 0.7f, 260 * f), rgb(120, 200, 90));
  c.fill(ellipse(w * 0.85f, rowOf(120, f), w * 0.6f, 240 * f), rgb(95, 180, 75));
  // The flat ground comes after both hills so that it covers their lower parts, from row 850 down
  // at full size.
  c.fill(roundedBox(0, rowOf(110, f), w, h, 0), rgb(85, 165, 65));
  // Gems dancing in an arc above the title.
  for (int kind = 0; kind < 7; ++kind) {
    // t runs from -1 to 1, which spreads the gems from x 70 to 570 along a parabola. Odd kinds
    // hang 30 lower for a zigzag: kind 0 is at (70, 720), while kind 3 is at (320, 810), its 120
    // of lift reduced by 30.
    const float t = (kind - 3) / 3.0f;
    const float x = kWidth / 2 + t * 250, y = 720 + (1 - t * t) * 120 - (kind % 2) * 30;
    const int size = static_cast<int>(110 * f);
    // Taking off half the size centres the gem on its point. The division is in floating point
    // because the half-size gem is 55 pixels wide, and its half is 27.5.
    c.draw(gemPicture(kind, size), static_cast<int>(x * f - size / 2.f),
           static_cast<int>(rowOf(y, f) - size / 2.f));
  }
  // The card that holds the bar, the step text and the tip.
  c.outlined(roundedBox(34 * f, rowOf(kCardTop, f), (kWidth - 34) * f, rowOf(kCardBottom, f), 28 * f),
             vertical(rgb(255, 252, 235), rgb(250, 238, 200), rowOf(kCardTop, f), rowOf(kCardBottom, f)),
             rgb(150, 110, 50), 4 * f);
  return c;
}

// Positions here are the logo's own, with rows counted down from its top edge, so rowOf is not
// used. Every length is multiplied by f to keep the proportions equal in both sizes.
Canvas titleLogo(float f, const Font& bold) {
  const float w = 560 * f, h = 230 * f;
  Canvas c(static_cast<int>(w), static_cast<int>(h));
  c.outlined(roundedBox(30 * f, 150 * f, w - 30 * f, 214 * f, 30 * f),
             vertical(rgb(240, 60, 140), rgb(170, 20, 90), 150 * f, 214 * f), rgb(90, 0, 45), 4 * f);
  drawText(c, bold, "MATCH 3 CONTEST", 34 * f, w / 2, 195 * f, solid(rgb(255, 255, 255)));
  drawText(c, bold, "Scorvia", 138 * f, w / 2, 135 * f,
           vertical(rgb(255, 245, 120), rgb(255, 150, 0), 20 * f, 140 * f), rgb(90, 40, 0), 7 * f);
  return c;
}

Canvas barFrame(float f) {
  Canvas c(static_cast<int>(kFrameW * f), static_cast<int>(kFrameH * f));
  // The inset of 3 equals the outline's width, which keeps the outline on the canvas. The radius
  // of 22 is half the inset box's height of 44, so the ends are fully round.
  c.outlined(roundedBox(3 * f, 3 * f, (kFrameW - 3) * f, (kFrameH - 3) * f, (kFrameH / 2 - 3) * f),
             vertical(rgb(80, 60, 40), rgb(120, 95, 60), 0, kFrameH * f), rgb(60, 40, 20), 3 * f);
  return c;
}

Canvas barFill(float f) {
  const float w = kBarW * f, h = kBarH * f;
  Canvas c(static_cast<int>(w), static_cast<int>(h));
  c.fill(roundedBox(0, 0, w, h, h / 2), vertical(rgb(170, 240, 80), rgb(60, 170, 30), 0, h));
  // The gloss covers 12% to 42% of the height, and its radius is half that thickness, giving it
  // round ends like the bar's.
  c.fill(roundedBox(h / 3, h * 0.12f, w - h / 3, h * 0.42f, h * 0.15f), rgb(255, 255, 255, 0.45f));
  return c;
}

// The directory must end in a slash, since names are simply appended. The background can be a
// JPEG, which has no transparency, because its first fill covers the whole canvas; the other
// pictures leave their corners unpainted and need PNG.
void writePictures(const std::string& dir, float f, const Font& bold) {
  save(loadingBackground(f), dir + kFolder + "bg_loading.jpg");
  save(titleLogo(f, bold), dir + kFolder + "img_scorvia.png");
  save(barFrame(f), dir + kFolder + "img_loading_bg.png");
  save(barFill(f), dir + kFolder + "loading_bar.png");
}

// ---- layouts ------------------------------------------------------------------------------

W centredLabel(const std::string& name, const std::string& text, const std::string& font, float x, float y,
               float scale, float wrap = 0) {
  W w = layoutLabel(name, text, font, x, y, scale);
  w.text("align", "center");
  // The wrap width arrives in large-layout units and is scaled here, so 500 becomes 250 in the
  // half-size layout. With 0 no wrap width is written at all.
  if (wrap > 0) w.number("wrapWidth", wrap * W::scale);
  return w;
}

std::string loadingLayout() {
  W root("Panel", "Panel_loading");
  root.size(kWidth, kHeight).text("backgroundImage", std::string(kFolder) + "bg_loading.jpg");
  W title("ImageView", "img_scorvia");
  title.text("image", std::string(kFolder) + "img_scorvia.png").at(kWidth / 2, kTitleY);
  W frame("ImageView", "img_loading_bg");
  frame.text("image", std::string(kFolder) + "img_loading_bg.png").at(kWidth / 2, kBarY);
  W bar("LoadingBar", "loading_bar");
  bar.text("image", std::string(kFolder) + "loading_bar.png").whole("percent", 0).at(kWidth / 2, kBarY);
  W step =
      centredLabel("txt_current_loader", "Checking Game Version..", "whitesmall", kWidth / 2, kStepTextY, 1);
  step.raw("color", "[40, 80, 160]");
  W tip =
      centredLabel("txt_tip", "Tip: line up three animals and the whole group bursts. Cascades keep scoring!",
                   "whitesmall", kWidth / 2, kTipY, 0.7f, 700);
  tip.raw("color", "[150, 100, 40]");
  // The frame and the bar share one centre, so the frame is added first and the bar after it.
  root.child(title).child(frame).child(bar).child(step).child(tip);
  return layoutDocument(root);
}

std::string messageLayout() {
  W root("Panel", "Panel_root");
  root.size(kWidth, kHeight);
  W panel("Panel", "Panel_popup");
  panel.size(kWidth, kHeight);
  W box("ImageView", "img_popup_bg");
  // Centred at height 480, the box spans 280 to 680 and x 60 to 580. The header at 620, the
  // message at 510 and the button at 370 all fall inside, and the message's wrap of 500 leaves 10
  // units at each side.
  box.text("image", "popup_scores.png").flag("scale9", true).size(kBoxW, kBoxH).at(kWidth / 2, kHeight / 2);
  W header = centredLabel("txt_msg_header", "Message", "yellowfont", kWidth / 2, kHeight / 2 + 140, 1);
  W message = centredLabel("text_msg", "", "whitesmall", kWidth / 2, kHeight / 2 + 30, 0.9f, 500);
  W ok("Button", "btn_ok");
  ok.text("normal", "popup01.png").flag("pressedZoom", true).at(kWidth / 2, kHeight / 2 - 110);
  ok.child(layoutLabel("txt_ok", "OK", "whitesmall", 150, 40));
  panel.child(box).child(header).child(message).child(ok);
  root.child(panel);
  return layoutDocument(root);
}

void writeLayouts(const std::string& dir, float f) {
  // The scale is shared by all widgets and is read while a layout is being built, so it must be
  // set before either layout function runs.
  W::scale = f;
  writeText(dir + "UI/GameLoading.ExportJson", loadingLayout());
  writeText(dir + "UI/NetworkErrorPopup.ExportJson", messageLayout());
}

}  // namespace

int main(int argc, char** argv) {
  return runGenerator(argc, argv, [](const std::string& root) {
    const Font bold(dejavu("DejaVuSans-Bold.ttf"));
    // Pictures receive the scale as an argument while layouts take it from the shared setting, so
    // each directory needs the same factor in both of its calls.
    writePictures(root + "/hd1/", 1.0f, bold);
    writePictures(root + "/sd/", 0.5f, bold);
    writeLayouts(root + "/hd1/", 1.0f);
    writeLayouts(root + "/sd/", 0.5f);
  });
}

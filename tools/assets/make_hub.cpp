// Writes the hub's assets for both layouts: the hub pictures under "hub/" (backdrop, title
// bar, frames, buttons, list rows, glow and rays) and the two layout files
// "UI/NewUi_1.ExportJson" (every hub panel as a child of one root) and
// "UI/NotificationBarPopup.ExportJson" (the in-app message bar), at full size into
// <resources>/hd1/ and at half size into <resources>/sd/.
//
// The panels' widget names and button tags are the ones the hub code looks up; list views
// carry their row template as "itemModel" and no rows, since the code fills them.
//
// Usage: make_hub RESOURCES_DIR

#include <cmath>
#include <string>
#include <vector>

#include "LayoutBuilder.h"
#include "Raster.h"

using namespace assets;
using W = LayoutWidget;

namespace {

// Widget positions and sizes below are in this 640 by 960 design space, whatever the output scale.
// In the layouts y grows upward, so 918 is near the top, while the picture functions count y
// downward from the top edge and multiply by `f` themselves.
constexpr float kWidth = 640, kHeight = 960;
// The title bar picture is 84 units high, so centring it here makes it span 876 to 960 and end
// flush with the top of the screen.
constexpr float kTitleY = 918;  // middle of the title bar
// Middle of the round button at the left of the title bar. That button is 84 units wide, so it
// covers 10 to 94. Buttons at the right end use 588, which is 640 - 52.
constexpr float kBackX = 52;

// ---- pictures -----------------------------------------------------------------------------

Canvas backdrop(float f) {
  // Sizes become pixels here: 640 by 960 at scale 1, 320 by 480 at scale 0.5.
  const float w = kWidth * f, h = kHeight * f;
  Canvas c(static_cast<int>(w), static_cast<int>(h));
  c.fill(roundedBox(0, 0, w, h, 0), vertical(rgb(92, 60, 170), rgb(28, 70, 150), 0, h));
  // Faint bubbles placed by arithmetic instead of a random generator, so that both scales and
  // every run give the same picture. As 7 and 13 share no factor, (i * 7) % 13 visits each value
  // from 0 to 12 once before it repeats: the first heights are 90, 517 and 151, and only the last
  // bubble returns to 90. The radius cycles through 20, 31, 42 and 53.
  for (int i = 0; i < 14; ++i) {
    const float x = (30 + 47 * i) * f, y = (90 + 61 * ((i * 7) % 13)) * f;
    c.fill(circle(x, y, (20 + 11 * (i % 4)) * f), rgb(255, 255, 255, 0.05f));
  }
  return c;
}

// Paints the bar from three stacked strips, later ones over earlier ones: the orange body, a dark
// lower edge and a light upper edge.
Canvas titleBar(float f) {
  const float w = kWidth * f, h = 84 * f;
  Canvas c(static_cast<int>(w), static_cast<int>(h));
  // The body stops 6 units short of the picture's lower edge and leaves that space to the dark
  // strip. Its visible middle is therefore 3 units above the middle of the picture.
  c.fill(roundedBox(0, 0, w, h - 6 * f, 0), vertical(rgb(255, 196, 60), rgb(230, 120, 20), 0, h));
  // Begins 8 units from the bottom, 2 of them over the body, so that no gap can open between body
  // and edge when the half-size picture rounds to pixels.
  c.fill(roundedBox(0, h - 8 * f, w, h, 0), rgb(120, 50, 10, 0.6f));
  c.fill(roundedBox(0, 0, w, 4 * f, 0), rgb(255, 240, 180, 0.8f));
  return c;
}

// A rounded box for nine-slicing: body gradient, rim.
Canvas box(float w, float h, float f, float radius, Rgba top, Rgba bottom, Rgba rim, float rimWidth = 3) {
  // Width, height, radius and rim width are design units and are multiplied by `f` here, so
  // callers must not scale them first. The casts cut off any fraction of a pixel.
  Canvas c(static_cast<int>(w * f), static_cast<int>(h * f));
  // The rim width in pixels serves twice: as the outline's thickness and as the inset of the shape
  // from the canvas edge. Without the inset the outline could be cut off at the border.
  const float r = rimWidth * f;
  c.outlined(roundedBox(r, r, w * f - r, h * f - r, radius * f), vertical(top, bottom, 0, h * f), rim, r);
  return c;
}

// Draws one state of a pill button. The size, radius and rim here are tied to the slice rectangle
// in button(): the corner arcs start 4 units in and have radius 26, so they end at 30, exactly
// where the stretched middle begins. A larger radius or rim would need larger insets there.
Canvas pill(float f, Rgba colour, bool focus) {
  // Focus brightens the body alone. The rim below is still derived from the plain colour, so the
  // outline stays the same when the button swaps its picture on a press.
  const Rgba body = focus ? shade(colour, 1.25f) : colour;
  Canvas c = box(240, 84, f, 26, shade(body, 1.35f), shade(body, 0.8f), shade(colour, 0.35f), 4);
  // The gloss strip is 24 units high with radius 12, which makes its ends full half circles.
  c.fill(roundedBox(18 * f, 10 * f, 222 * f, 34 * f, 12 * f), rgb(255, 255, 255, 0.22f));
  return c;
}

// Overload that paints the picture; the one taking a name and a tag builds the widget that shows
// it. Measures are fractions of the side, so the shape keeps its proportions at either scale.
Canvas roundButton(float f, Rgba colour, bool focus, bool arrow) {
  const float s = 84 * f;
  Canvas c(static_cast<int>(s), static_cast<int>(s));
  const Rgba body = focus ? shade(colour, 1.25f) : colour;
  // Radius 0.43 plus rim 0.05 makes 0.48 of the side, just under the half available, so the disc
  // keeps clear of the canvas edge. The gradient's centre is shifted to the upper left, which
  // makes the disc look lit from there.
  c.outlined(circle(s / 2, s / 2, s * 0.43f),
             radial(shade(body, 1.5f), body, s * 0.42f, s * 0.35f, s * 0.55f), shade(colour, 0.35f),
             s * 0.05f);
  if (arrow) {
    // One hundredth of the side, so that the arrow can be given on a grid of 100 by 100. Its three
    // strokes share the tip at (36, 50): a shaft to the right and two barbs that run back to (52,
    // 34) and (52, 66).
    const float u = s / 100;
    const Rgba white = rgb(255, 255, 255);
    c.fill(capsule(36 * u, 50 * u, 68 * u, 50 * u, 6 * u), white);
    c.fill(capsule(36 * u, 50 * u, 52 * u, 34 * u, 6 * u), white);
    c.fill(capsule(36 * u, 50 * u, 52 * u, 66 * u, 6 * u), white);
  }
  return c;
}

// A soft disc to lie behind a booster button. It is 150 units wide, the same as the distance
// between boosters in addBoosters(), so neighbouring glows touch but do not overlap.
Canvas glow(float f) {
  const float s = 150 * f;
  Canvas c(static_cast<int>(s), static_cast<int>(s));
  // The gradient reaches zero opacity exactly at the circle's radius; a longer gradient would
  // leave a visible hard edge.
  c.fill(circle(s / 2, s / 2, s / 2),
         radial(rgb(255, 240, 150, 0.8f), rgb(255, 200, 60, 0), s / 2, s / 2, s / 2));
  return c;
}

// Twelve wedges around the middle with a fading disc over them, used behind the winner and the
// daily gift.
Canvas rays(float f) {
  const float s = 420 * f;
  Canvas c(static_cast<int>(s), static_cast<int>(s));
  for (int i = 0; i < 12; ++i) {
    // A wedge starts every 30 degrees and is 0.22 radians wide, about 12.6 degrees, which leaves a
    // gap of about 17.4. Wedge 1, for example, runs from 0.524 to 0.744 radians.
    const float a0 = i * 30 * 3.14159265f / 180, a1 = a0 + 0.22f;
    // The outer corners lie a full side length from the middle, well past the canvas corners at
    // about 0.71 of it. The rays therefore run off the picture and never show their blunt outer
    // ends.
    c.fill(polygon({{s / 2, s / 2},
                    {s / 2 + s * std::cos(a0), s / 2 + s * std::sin(a0)},
                    {s / 2 + s * std::cos(a1), s / 2 + s * std::sin(a1)}}),
           rgb(255, 230, 120, 0.22f));
  }
  // Painted last so that it covers the point where the wedges meet, then fades out towards the
  // border.
  c.fill(circle(s / 2, s / 2, s / 2),
         radial(rgb(255, 250, 200, 0.5f), rgb(255, 220, 100, 0), s / 2, s / 2, s / 2));
  return c;
}

Canvas avatar(float f) {
  const float s = 96 * f;
  Canvas c(static_cast<int>(s), static_cast<int>(s));
  c.outlined(circle(s / 2, s / 2, s * 0.45f), vertical(rgb(140, 210, 255), rgb(60, 130, 220), 0, s),
             rgb(255, 255, 255), s * 0.04f);
  const Rgba ink = rgb(255, 255, 255, 0.9f);
  c.fill(circle(s / 2, s * 0.4f, s * 0.15f), ink);
  // The shoulder ellipse reaches down to 1.10 of the side, past the canvas. Cutting it with a
  // circle of radius 0.41, a little smaller than the disc's 0.45, keeps it inside the rim.
  c.fill(intersect(ellipse(s / 2, s * 0.86f, s * 0.28f, s * 0.24f), circle(s / 2, s / 2, s * 0.41f)), ink);
  return c;
}

// Writes one complete set of pictures at scale `f`. Names are appended straight to `dir`, so it
// must end with a slash. The layouts refer to these names as plain strings; renaming a picture
// here means changing them there as well.
void writePictures(const std::string& dir, float f) {
  // The backdrop covers its whole canvas, so JPEG will do. The other pictures have rounded
  // corners, soft edges or see-through parts and need PNG for their transparency.
  save(backdrop(f), dir + "hub/bg_hub.jpg");
  save(titleBar(f), dir + "hub/title_bar.png");
  // Body and rim are partly transparent, so the backdrop shines through a frame. The popup box
  // below is given without alpha, since it lies over another panel and must hide what is under it.
  save(box(120, 120, f, 24, rgb(30, 40, 110, 0.85f), rgb(20, 25, 80, 0.9f), rgb(140, 200, 255, 0.9f)),
       dir + "hub/frame.png");
  save(box(120, 120, f, 26, rgb(70, 60, 160), rgb(40, 30, 110), rgb(255, 210, 90), 4), dir + "hub/popup.png");
  save(box(120, 72, f, 18, rgb(255, 255, 255, 0.95f), rgb(220, 230, 250, 0.95f), rgb(120, 140, 200)),
       dir + "hub/row.png");
  save(box(120, 72, f, 16, rgb(255, 255, 255), rgb(235, 238, 245), rgb(110, 120, 150), 2),
       dir + "hub/field.png");
  // These names must match what toneName() returns, because button() builds its picture path from
  // that. A new tone needs an entry here, a value in `Tone` and a case in toneName().
  const struct {
    const char* name;
    Rgba colour;
  } tones[] = {{"blue", rgb(40, 120, 230)},
               {"green", rgb(40, 175, 70)},
               {"red", rgb(215, 50, 45)},
               {"gold", rgb(240, 160, 20)},
               {"purple", rgb(140, 70, 210)}};
  for (const auto& tone : tones) {
    const std::string stem = dir + "hub/btn_" + tone.name;
    save(pill(f, tone.colour, false), stem + ".png");
    // The "_focus" ending is the one button() appends for its pressed picture.
    save(pill(f, tone.colour, true), stem + "_focus.png");
  }
  save(roundButton(f, rgb(40, 120, 230), false, true), dir + "hub/btn_back.png");
  save(roundButton(f, rgb(40, 120, 230), true, true), dir + "hub/btn_back_focus.png");
  // Drawn without the arrow, because the buttons that use it carry a caption or an icon of their
  // own.
  save(roundButton(f, rgb(240, 140, 20), false, false), dir + "hub/btn_round.png");
  save(roundButton(f, rgb(240, 140, 20), true, false), dir + "hub/btn_round_focus.png");
  save(glow(f), dir + "hub/glow.png");
  save(rays(f), dir + "hub/flair.png");
  save(avatar(f), dir + "hub/avatar.png");
}

// ---- widgets ------------------------------------------------------------------------------

enum class Tone { Blue, Green, Red, Gold, Purple };

// Blue is the default case, so a tone added to the enum but not to this switch silently shows as
// blue.
std::string toneName(Tone tone) {
  switch (tone) {
    case Tone::Green:
      return "green";
    case Tone::Red:
      return "red";
    case Tone::Gold:
      return "gold";
    case Tone::Purple:
      return "purple";
    default:
      return "blue";
  }
}

// A picture rectangle in design units, scaled with the layout (pictures are made at that scale).
std::string insets(float x, float y, float w, float h) {
  // Reads the shared layout scale while the widget is being built, so writeLayouts() has to set it
  // before any panel is created. A rectangle of 30, 30, 180, 24 becomes "[30, 30, 180, 24]" at
  // scale 1 and "[15, 15, 90, 12]" at 0.5. Fractions are cut off, so an odd number loses half a
  // pixel in the small layout.
  const float f = LayoutWidget::scale;
  return "[" + std::to_string(static_cast<int>(x * f)) + ", " + std::to_string(static_cast<int>(y * f)) +
         ", " + std::to_string(static_cast<int>(w * f)) + ", " + std::to_string(static_cast<int>(h * f)) +
         "]";
}

// A captioned pill button, nine-sliced to its size.
W button(const std::string& name, int tag, const std::string& caption, float x, float y, float w = 240,
         float h = 80, Tone tone = Tone::Blue, float fontSize = 28) {
  // The tone selects the pair of pictures written by writePictures(). Callers pass an empty
  // caption when the button gets labels as children instead, which have names of their own and can
  // be looked up.
  const std::string stem = "hub/btn_" + toneName(tone);
  W b("Button", name);
  // The slice rectangle leaves 30 units on every side of the 240 by 84 picture: 240 - 30 - 180 =
  // 30 and 84 - 30 - 24 = 30. Those borders keep their size while the middle stretches, so a
  // button should stay larger than 60 in both directions. The smallest one here is 70 by 64.
  b.whole("tag", tag)
      .text("normal", stem + ".png")
      .text("pressed", stem + "_focus.png")
      .flag("scale9", true)
      .raw("capInsets", insets(30, 30, 180, 24))
      .size(w, h)
      .at(x, y)
      .flag("pressedZoom", true)
      .text("title", caption)
      .text("titleFont", "Arial Bold")
      .length("titleFontSize", fontSize);
  return b;
}

// Puts the arrow button in the same place on each panel that calls it, so the tag is what tells
// the buttons apart. Several panels pass -1; for those the tag does not identify the panel, and
// the button has to be reached through its panel.
W backButton(int tag, const std::string& name = "btn_back") {
  W b("Button", name);
  b.whole("tag", tag)
      .text("normal", "hub/btn_back.png")
      .text("pressed", "hub/btn_back_focus.png")
      .flag("pressedZoom", true)
      .at(kBackX, kTitleY);
  return b;
}

// A round orange button with a short caption (icons and one-word actions in title bars).
W roundButton(const std::string& name, int tag, const std::string& caption, float x, float y) {
  // No size is set and nothing is sliced, so the button has its picture's size of 84 by 84 units.
  // Children are placed from its lower left corner, which makes (42, 42) its middle.
  W b("Button", name);
  b.whole("tag", tag)
      .text("normal", "hub/btn_round.png")
      .text("pressed", "hub/btn_round_focus.png")
      .flag("pressedZoom", true)
      .at(x, y)
      .text("title", caption)
      .text("titleFont", "Arial Bold")
      .length("titleFontSize", 30);
  return b;
}

// A label; `left` anchors it at its left edge, `wrap` wraps it to that design width.
W text(const std::string& name, const std::string& value, float x, float y, float scale = 0.8f,
       const std::string& font = "whitesmall", bool left = false, float wrap = 0) {
  // Starts from a centred label; the steps below change the anchor and the wrapping only when they
  // are asked for.
  W l = layoutLabel(name, value, font, x, y, scale);
  if (left) l.anchor(0, 0.5f);
  // The label is drawn scaled, so the wrap width must be given in its unscaled units. A paragraph
  // 520 wide at scale 0.65 gets 520 / 0.65 = 800, which shrinks back to 520 on screen. With `wrap`
  // at 0 neither a width nor an alignment is written, and the text stays on one line.
  if (wrap > 0) l.length("wrapWidth", wrap / scale).text("align", left ? "left" : "center");
  return l;
}

// Shortcut for the common left-aligned case in the white font. Labels in another font call text()
// with `left` set.
W leftText(const std::string& name, const std::string& value, float x, float y, float scale = 0.8f) {
  return text(name, value, x, y, scale, "whitesmall", true);
}

// Shows a picture at its own size, centred on (x, y). An empty name marks decoration that is not
// meant to be looked up.
W image(const std::string& name, const std::string& picture, float x, float y) {
  W i("ImageView", name);
  i.text("image", picture).at(x, y);
  return i;
}

// Stretches the picture to w by h as a nine-slice. Unlike button() it writes no capInsets.
W sizedImage(const std::string& name, const std::string& picture, float x, float y, float w, float h) {
  W i = image(name, picture, x, y);
  i.flag("scale9", true).size(w, h);
  return i;
}

// Here (x, y) is the middle of the frame, whereas list() takes a lower left corner. frame(320,
// 500, 580, 640) covers 30 to 610 across and 180 to 820 up; its list at (50, 195), 540 by 610,
// leaves 20 at the sides and 15 above and below.
W frame(float x, float y, float w, float h, const std::string& name = "") {
  return sizedImage(name, "hub/frame.png", x, y, w, h);
}

// A list row: a light card with a left and a right text (dark ink).
W row(const std::string& left, const std::string& right, float w = 540) {
  // Builds the template that list() embeds. The default width of 540 equals the width of the lists
  // on these panels; a list of another width would need its row built to match. The label names
  // are shared by all templates made here.
  W r("Panel", "row");
  r.size(w, 64).text("backgroundImage", "hub/row.png").flag("backgroundScale9", true);
  r.child(text("txt_row_left", left, 20, 32, 0.75f, "whitesmall", true).colour("color", 40, 50, 90));
  // Anchored at its right edge, 20 units from the row's end, so that a longer value grows to the
  // left instead of leaving the card.
  W value = text("txt_row_right", right, w - 20, 32, 0.75f, "whitesmall");
  value.anchor(1, 0.5f).colour("color", 200, 90, 20);
  r.child(value);
  return r;
}

// A vertical list on a frame, lower-left corner at (x, y), its row template attached.
W list(const std::string& name, int tag, float x, float y, float w, float h, const W& model,
       const std::string& kind = "ListView") {
  // The position is the lower left corner, unlike that of images and buttons.
  W l(kind, name);
  l.whole("tag", tag).size(w, h).at(x, y).flag("bounce", true);
  // The template is turned into JSON at this moment, so the model must be finished before the
  // call; later changes to it would not reach the list. A kind other than "ListView" gets neither
  // template nor margin, and its model argument is ignored. With rows of 64 and a margin of 25,
  // rows follow one another every 89 units.
  if (kind == "ListView") l.length("itemMargin", 25).raw("itemModel", model.json());
  return l;
}

// A text field with its white frame.
W field(const std::string& name, const std::string& placeholder, float x, float y, float w, float h = 64) {
  // Creates the input alone. Callers that want the white picture behind it add fieldFrame() first,
  // with the same position and size. The input area is 15 units narrower at each side and 8 lower
  // at top and bottom: a field of 400 by 64 gets an area of 370 by 48.
  W t("TextField", name);
  t.text("placeholder", placeholder)
      .text("font", "Arial")
      .length("fontSize", 26)
      .lengths("areaSize", w - 30, h - 16)
      .colour("color", 40, 40, 60)
      .at(x, y);
  return t;
}

// Has to be added before its field, since later children are drawn over earlier ones.
W fieldFrame(float x, float y, float w, float h = 64) { return sizedImage("", "hub/field.png", x, y, w, h); }

// A whole-screen panel with the backdrop and a title bar.
W screen(const std::string& name, int id, const std::string& title, const std::string& titleName = "") {
  // Common base of the full-size panels. `id` is stored as the panel's tag. An empty title leaves
  // the bar blank for panels that place a title of their own, and `titleName` is needed only where
  // the title is to be looked up.
  W p("Panel", name);
  p.whole("tag", id).size(kWidth, kHeight).text("backgroundImage", "hub/bg_hub.jpg");
  W bar = image("", "hub/title_bar.png", kWidth / 2, kTitleY);
  p.child(bar);
  // The text sits 2 units above the middle of the picture to look centred on the bar's body, which
  // ends above the dark lower edge.
  if (!title.empty()) p.child(text(titleName, title, kWidth / 2, kTitleY + 2, 0.85f, "yellowfont"));
  return p;
}

// A dimmed whole-screen panel with a framed box in the middle and a header in the box.
W popup(const std::string& name, int id, const std::string& header, float boxHeight,
        const std::string& headerName = "") {
  // Common base of the dialogs. The box is a sibling of the later content, not its parent, so
  // everything is placed in screen coordinates, which popupY() derives from the box middle. The
  // caller must choose a `boxHeight` that encloses its content.
  W p("Panel", name);
  // Touch enabled, so that taps beside the box do not reach the panel under it.
  p.whole("tag", id).size(kWidth, kHeight).colour("backgroundColor", 0, 0, 0).whole("backgroundOpacity", 150);
  p.flag("touchEnabled", true);
  p.child(sizedImage("", "hub/popup.png", kWidth / 2, kHeight / 2, 540, boxHeight));
  if (!header.empty()) {
    // The header is 50 units below the top of the box: with a height of 340 that is 480 + 170 - 50
    // = 600.
    p.child(text(headerName, header, kWidth / 2, kHeight / 2 + boxHeight / 2 - 50, 0.8f, "yellowfont"));
  }
  return p;
}

// Popup content is placed relative to the box middle.
float popupY(float offset) { return kHeight / 2 + offset; }

// A booster button with its multiplier and time labels; the code adds the star with the count.
W boosterButton(int n, int tag, float x, float y) {
  // The number decides the picture, the multiplier text and the name; number 1 looks different
  // from the other three. Labels are placed from the button's lower left corner, with x = 60 as
  // its middle.
  W b("Button", "btn_booster_" + std::to_string(n));
  b.whole("tag", tag)
      .text("normal", n == 1 ? "btn_free_booster_1.png" : "btn_free_booster_blue.png")
      .flag("pressedZoom", true)
      .at(x, y);
  // Above and below the star with the count that the hub adds in the middle.
  b.child(text("txt_booster_multiplier", n == 1 ? "2x" : "3x", 60, 108, 0.6f, "whitegreenfont"));
  b.child(text("txt_booster_time", "15:00", 60, 14, 0.5f));
  return b;
}

// Adds four boosters whose tags run on from `firstTag`: 9 to 12 on the main panel, 17 to 20 on the
// start panel. Other buttons must keep out of those ranges. `captions` needs four entries, and
// both heights are panel coordinates.
void addBoosters(W& panel, int firstTag, float y, const char* const captions[4], float captionY) {
  // 150 units apart and symmetric about the screen's middle: (95 + 545) / 2 = 320.
  const float xs[4] = {95, 245, 395, 545};
  for (int n = 1; n <= 4; ++n) {
    // Hidden with its button until the booster banner shows both.
    W glowImage = image("img_booster_glow_" + std::to_string(n), "hub/glow.png", xs[n - 1], y);
    // Starts hidden. Adding the glows in a loop of their own puts them all behind the buttons that
    // follow.
    glowImage.flag("visible", false);
    panel.child(glowImage);
  }
  // The caption is the button's own, so that it hides with the button.
  for (int n = 1; n <= 4; ++n) {
    W b = boosterButton(n, firstTag + n - 1, xs[n - 1], y);
    // Converts the caption's height from panel to button coordinates. The button's lower edge is
    // taken to be 60 under its middle, so with y = 490 and captionY = 410 the result is 410 - 490
    // + 60 = -20, which is 20 units below the button.
    b.child(text("", captions[n - 1], 60, captionY - y + 60, 0.6f));
    panel.child(b);
  }
}

// ---- panels -------------------------------------------------------------------------------

W mainPanel() {
  // The first panel, with tag 0. Most texts here are starting values in named labels, so that the
  // hub can replace them by name.
  W p = screen("Panel_1", 0, "SCORVIA");
  // Keeps the name "btn_back" and its place, but is a round button with a question mark and tag 8,
  // not the arrow that backButton() makes.
  p.child(roundButton("btn_back", 8, "?", kBackX, kTitleY));
  W inbox = roundButton("btn_inbox", 13, "", 588, kTitleY);
  inbox.child(image("", "icon_msg.png", 42, 42));
  // Sits near the upper right corner of the 84-unit button, like a badge on the envelope.
  inbox.child(text("txt_num_msg", "!", 68, 64, 0.8f, "whitegreenfont").colour("color", 255, 60, 60));
  p.child(inbox);
  // Profile card and balance.
  W card = button("btn_userprofile", 0, "", 190, 820, 350, 100, Tone::Purple);
  p.child(card);
  W user = image("img_user", "hub/avatar.png", 62, 820);
  // Takes touches with the same tag as the card, so a tap on the avatar cannot be told from one on
  // the card by its tag.
  user.flag("touchEnabled", true).whole("tag", 0);
  p.child(user);
  p.child(leftText("text_userid_number", "Player", 118, 842, 0.8f));
  p.child(text("text_userlevel", "Rank: -", 118, 800, 0.6f, "whitegreenfont", true));
  // Scale 0 makes the picture invisible although it is not flagged as hidden; it appears when its
  // scale is raised.
  p.child(image("popup_profile", "bg_user.png", 190, 820).number("scale", 0));
  W balance = button("btn_balance", 1, "", 505, 820, 230, 100, Tone::Gold);
  // A child of the button, so (115, 50) is the middle of its 230 by 100 area. Wrapping at 210
  // keeps a long amount inside the edges.
  balance.child(text("txt_balance", "Balance 0.00 Rs.", 115, 50, 0.7f, "whitesmall", false, 210));
  p.child(balance);
  p.child(text("txt_monthlyRank", "Monthly Rank: -", 320, 742, 0.75f));
  // Booster timer.
  p.child(frame(320, 668, 580, 96));
  // The banner behind the countdown: its picture tells a coming booster from a running one.
  p.child(image("img_game_timer", "popup01.png", 185, 668));
  p.child(image("", "clock_hour.png", 80, 668));
  // Shares its place with the clock above it and starts hidden, so the icon can be changed by
  // switching visibility without moving anything.
  p.child(image("clock01", "clock_minute.png", 80, 668).flag("visible", false));
  p.child(leftText("txt_nextgame", "Next booster in", 130, 690, 0.7f));
  p.child(text("txt_timer_counter", "--:--:--", 130, 648, 0.6f, "whitegreenfont", true));
  p.child(image("booster_minute", "clock_minute.png", 430, 668).flag("visible", false));
  p.child(image("booster_hour", "clock_hour.png", 490, 668).flag("visible", false));
  p.child(image("booster_festival", "clock_festival.png", 550, 668).flag("visible", false));
  p.child(text("txt_nextgame_x", "2x", 560, 668, 0.7f, "whitegreenfont").flag("visible", false));
  p.child(text("text_bonus", "Your Boosters", 320, 590, 0.7f, "yellowfont"));
  p.child(text("txt_festival_x", "", 560, 590, 0.6f, "whitegreenfont"));
  const char* const captions[4] = {"Luck", "Super", "Mega", "Ultra"};
  addBoosters(p, 9, 490, captions, 410);
  p.child(button("btn_play_now", 4, "PLAY NOW", 320, 320, 380, 110, Tone::Green, 44));
  // Friends.
  W friends = button("btn_add_friend", 2, "", 170, 200, 250, 80, Tone::Blue);
  friends.child(text("txt_addfriend", "Friends", 110, 40, 0.85f));
  p.child(friends);
  p.child(text("txt_num_friend", "", 270, 226, 0.6f, "whitegreenfont"));
  p.child(text("txt_info_1", "0% Score increase per friend", 465, 200, 0.62f, "whitesmall", false, 270));
  // Starts hidden. The same name and tag 5 are used by the "My Friends" button on the add-friends
  // panel, so both report the same action.
  p.child(button("btn_friend", 5, "Friends", 320, 200).flag("visible", false));
  const char* const names[4] = {"btn_rank", "btn_schedule", "btn_events", "btn_groups"};
  const char* const labels[4] = {"Ranks", "Schedule", "Events", "Groups"};
  // The tags are listed one by one because they do not follow the order on screen. They must stay
  // aligned with the two arrays above.
  const int tags[4] = {6, 7, 3, 77};
  for (int i = 0; i < 4; ++i) {
    // Middles at 88, 244, 400 and 556 with a width of 146 leave gaps of 10. The row runs from 15
    // to 629.
    p.child(button(names[i], tags[i], labels[i], 88 + 156 * i, 80, 146, 76, Tone::Purple, 24));
  }
  return p;
}

W startPanel() {
  // The number in a panel's name is not its tag: "Panel_2" has tag 1 here, and "Panel_4" below has
  // 3.
  W p = screen("Panel_2", 1, "Get Ready");
  p.child(backButton(16));
  p.child(frame(320, 760, 580, 170));
  p.child(text("txt_boost_txt_0", "Friends", 170, 810, 0.75f));
  p.child(text("txt_boost_txt_1_0", "^ 0", 170, 755, 0.9f, "whitegreenfont"));
  p.child(text("txt_boost_txt", "Friend Bonus", 470, 810, 0.75f));
  p.child(text("txt_boost_txt_1", "0%", 470, 755, 0.9f, "whitegreenfont"));
  p.child(text("txt_info_0", "*0% Booster per friend (max 0%)", 320, 700, 0.6f));
  p.child(text("txt_info_0_1_2", "Tap a booster for a higher score!", 320, 620, 0.7f, "yellowfont"));
  const char* const captions[4] = {"Luck", "Super", "Mega", "Ultra"};
  // The second set of boosters has the same widget names as the one on the main panel, so a lookup
  // by name has to start at the right panel. The tags, 17 to 20, do differ.
  addBoosters(p, 17, 510, captions, 430);
  // Two hints under the row, centred: they must read on their own, whichever boosters the
  // day shows (often only one).
  p.child(text("txt_boost_txt_3_3", "Some boosters are free with a video", 320, 400, 0.55f));
  p.child(text("txt_boost_txt_4_4", "Boosters multiply your score", 320, 368, 0.55f));
  p.child(button("btn_start", 14, "START", 320, 280, 380, 110, Tone::Green, 44));
  p.child(button("btn_addfriend", 15, "Add Friends", 170, 130, 260, 80));
  p.child(button("btn_Challenge", 78, "Challenges", 470, 130, 260, 80, Tone::Purple));
  return p;
}

W resultPanel() {
  W p = screen("Panel_4", 3, "Result");
  // A card of its own size, drawn before the avatar and the two labels that are laid over it.
  p.child(sizedImage("results", "bg_ranking.png", 320, 770, 520, 190));
  p.child(image("img_user", "hub/avatar.png", 130, 770));
  p.child(leftText("txt_result_rank_number", "Rank: 0", 200, 800, 0.9f));
  p.child(leftText("txt_result_total_todays_score", "Score: 0 ", 200, 745, 0.9f));
  p.child(text("txt_todayrank", "Today's Rank", 320, 635, 0.8f, "yellowfont"));
  p.child(frame(320, 415, 580, 360));
  // The frame covers 235 to 595 in height and the list 250 to 580, so rows scroll inside the
  // frame's border. The row's texts are a sample in the template.
  p.child(list("list_scores", -1, 50, 250, 540, 330, row("Game Score:", "0")));
  p.child(text("txt_info", "Boosters raise your score", 320, 195, 0.65f));
  p.child(button("btn_share", 21, "Share", 170, 100, 250, 84, Tone::Gold));
  p.child(button("btn_next", 22, "Next", 470, 100, 250, 84, Tone::Green));
  return p;
}

W nearRanksPanel() {
  W p = screen("Panel_5", 4, "Ranks Near You");
  p.child(frame(320, 500, 580, 640));
  p.child(list("ListView_Panel5", -1, 50, 195, 540, 610, row("1. Player", "0")));
  p.child(text("text_info", "Gift for Top 100", 320, 160, 0.7f, "yellowfont"));
  // The names "btn_share" and "btn_next" recur on several panels with other tags and captions. On
  // the result panel they are 21 and 22, here 25 and 23, so the tag, not the name, identifies the
  // action.
  p.child(button("btn_share", 25, "Challenges", 170, 80, 250, 84, Tone::Purple));
  p.child(button("btn_next", 23, "Play Again", 470, 80, 250, 84, Tone::Green));
  return p;
}

W quitPanel() {
  // Passes no header and adds its own, which is larger and has a name. The box is 320 high and
  // covers 320 to 640; the header lies at 480 + 90 = 570 and the buttons at 420, both well inside.
  W p = popup("Panel_6", 5, "", 320);
  p.child(text("txt_header_quit", "Exit Game?", 320, popupY(90), 0.9f, "yellowfont"));
  p.child(button("btn_yes", 26, "Yes", 200, popupY(-60), 200, 84, Tone::Red));
  p.child(button("btn_no", 27, "No", 440, popupY(-60), 200, 84, Tone::Blue));
  return p;
}

W addFriendsPanel() {
  W p = screen("Panel_7", 6, "Add Friends");
  p.child(backButton(28));
  p.child(frame(320, 770, 580, 170));
  p.child(text("txt_friends_info", "Invite new frnds to 'Scorvia'", 320, 820, 0.7f));
  p.child(button("btn_whatsapp", 31, "Share on WhatsApp", 320, 740, 380, 80, Tone::Green, 26));
  p.child(frame(320, 530, 580, 270));
  p.child(text("txt_invite_friends", "Is your frnd playing'Scorvia'", 320, 630, 0.7f));
  p.child(text("txt_enterfriendnumber", "Add existing 'Scorvia' player here", 320, 590, 0.6f));
  // Starts hidden, so at first the line shows just the "Add" button. Its width of 400 ends at 450,
  // short of that button's left edge at 465.
  p.child(field("TextField_ObjectID", "Phone number", 250, 520, 400).flag("visible", false));
  p.child(button("btn_send", 29, "Add", 530, 520, 130, 70, Tone::Green));
  p.child(button("btn_pick_contact", 30, "Pick a Contact", 320, 440, 320, 70, Tone::Blue, 24));
  p.child(frame(320, 275, 580, 180));
  p.child(text("txt_invite_reward", "Your invite code", 320, 335, 0.7f, "yellowfont"));
  p.child(text("txt_invite_id", "-", 320, 290, 0.7f, "whitegreenfont"));
  p.child(text("txt_invite_reward_0", "Every new frnd gives 0% Bonus Score", 320, 225, 0.6f));
  // Tag 5 again, as on the main panel, so that one handler can serve both.
  W friends = button("btn_friend", 5, "My Friends", 320, 110, 300, 84, Tone::Purple);
  p.child(friends);
  p.child(text("txt_num_friend", "0", 490, 140, 0.7f, "whitegreenfont"));
  return p;
}

W friendListPanel() {
  W p = screen("Panel_8", 7, "Friends");
  p.child(backButton(32));
  p.child(frame(320, 520, 580, 680));
  // Tag 3 follows the tags 0 to 2 of the three rank lists. The challenges panel has a list with
  // this same name, so it must be looked up within its panel.
  p.child(list("ListView_69", 3, 50, 195, 540, 650, row("Friend", "Online")));
  p.child(button("btn_add_friend", 33, "Add Friend", 320, 100, 300, 84, Tone::Green));
  return p;
}

W rankListsPanel() {
  W p = screen("Panel_9", 8, "Ranks");
  p.child(backButton(34));
  // The three tab buttons have tags 35 to 37 in the same order as the lists' tags 0 to 2.
  p.child(button("btn_ranks_daily", 35, "Daily", 125, 820, 180, 70, Tone::Gold, 26));
  p.child(button("btn_ranks_friends", 36, "Friends", 320, 820, 180, 70, Tone::Gold, 26));
  p.child(button("btn_ranks_monthly", 37, "Monthly", 515, 820, 180, 70, Tone::Gold, 26));
  p.child(frame(320, 475, 580, 590));
  // Three lists lie in the same rectangle and only the daily one starts visible. Changing tabs
  // means switching visibility, and exactly one should be shown at a time or their rows would
  // overlap.
  p.child(list("ListView_daily", 0, 50, 195, 540, 560, row("1. Player", "0")));
  p.child(list("ListView_friends", 1, 50, 195, 540, 560, row("1. Friend", "0")).flag("visible", false));
  p.child(list("ListView_monthly", 2, 50, 195, 540, 560, row("1. Player", "0")).flag("visible", false));
  p.child(button("btn_yesterday_winners", 38, "Yesterday's Winners", 170, 100, 280, 84, Tone::Purple, 22));
  p.child(button("btn_last_month_winners", 39, "Last Month's Winners", 470, 100, 280, 84, Tone::Purple, 22));
  return p;
}

W schedulePanel() {
  // A list with a line of explanation above it. The frame ends at 800, which keeps it below that
  // line at 830.
  W p = screen("Panel_10", 9, "Booster Schedule");
  p.child(backButton(40));
  p.child(text("", "Timed boosters multiply every score", 320, 830, 0.65f));
  p.child(frame(320, 455, 580, 690));
  p.child(list("ListView_Schedule", -1, 50, 125, 540, 660, row("10:00 - 11:00", "2x")));
  return p;
}

W balancePanel() {
  W p = screen("Panel_11", 10, "My Balance");
  p.child(backButton(42));
  // Covers 600 to 800 in height, so both the heading at 760 and the amount at 690 lie on it. They
  // are children of the panel, not of this card.
  p.child(sizedImage("", "bg_ranking.png", 320, 700, 460, 200));
  p.child(text("", "Balance", 320, 760, 0.75f));
  p.child(text("txt_balanceamount", "0.00 Rs.", 320, 690, 1.0f, "pinkfont01"));
  // The wrap width of 520 keeps the sentence inside the screen's 640 with 60 to spare at each
  // side.
  p.child(text("txt_info", "Win money every day and claim it as a recharge.", 320, 520, 0.65f, "whitesmall",
               false, 520));
  p.child(text("txt_info_0", "*When you will reach 0 Rs.", 320, 460, 0.65f, "yellowfont"));
  p.child(button("btn_claim", 43, "Claim Recharge", 320, 320, 360, 96, Tone::Green, 32));
  p.child(button("btn_playmore", 44, "Play More", 320, 190, 300, 84, Tone::Blue));
  return p;
}

W profilePanel() {
  W p = screen("Panel_12", 11, "Profile");
  p.child(backButton(46));
  p.child(image("", "hub/avatar.png", 110, 790));
  p.child(leftText("txt_username", "Player", 180, 810, 0.9f));
  p.child(leftText("txt_phonenumber", "Phone Number: -", 180, 765, 0.65f));
  W level = image("img_level", "star_blue_01.png", 560, 790);
  level.number("scale", 1.6f);
  // The label inherits the star's scale: 0.35 * 1.6 gives an apparent 0.56. Its negative y puts it
  // just under the star.
  level.child(text("txt_level", "Level: 0", 30, -6, 0.35f, "whitegreenfont"));
  p.child(level);
  p.child(frame(320, 560, 580, 300));
  p.child(leftText("txt_todayrank", "Today Rank: -", 60, 670, 0.75f));
  p.child(leftText("txt_todayscore", "Today's Total Score: 0", 60, 610, 0.75f));
  p.child(leftText("txt_monthlyrank", "Monthly Rank: -", 60, 530, 0.75f));
  p.child(leftText("txt_monthlyscore", "Monthly Score: 0", 60, 470, 0.75f));
  // The widgets named "friend_list" show the money balance here: tag 45 is the gold button and the
  // label in its middle holds the amount.
  W balance = button("btn_friend_list", 45, "", 320, 320, 320, 90, Tone::Gold);
  balance.child(text("txt_friend_list", "0.00 Rs.", 160, 45, 0.9f));
  p.child(balance);
  p.child(button("btn_friend_list_0", 47, "Edit Profile", 320, 170, 300, 84, Tone::Blue));
  return p;
}

W rulesPanel() {
  W p = screen("Panel_13", 12, "Rules");
  p.child(backButton(48));
  p.child(frame(320, 500, 580, 700));
  // Lies in the same rectangle as the list below and starts hidden, so one of the two can be shown
  // at a time. The panel passed as model is a filler, since list() uses the model for the kind
  // "ListView" alone.
  p.child(list("scrollview_txt", -1, 50, 165, 540, 670, W("Panel", ""), "ScrollView").flag("visible", false));
  // The template is an empty panel without a size, unlike the cards from row(), so the text and
  // its height come from whoever fills the list.
  W model("Panel", "");
  p.child(list("listview_txt", -1, 50, 165, 540, 670, model));
  p.child(button("btn_contactus", 49, "Contact Us", 320, 80, 300, 84, Tone::Green));
  return p;
}

W feedbackPanel() {
  W p = screen("Panel_14", 13, "Feedback");
  p.child(backButton(50));
  p.child(image("img_feedback", "icon_msg.png", 320, 740).number("scale", 3));
  p.child(frame(320, 480, 580, 300));
  // The blanks at the start are part of the text and indent its first line. At scale 0.65 the
  // label wraps at 800 of its own units, which is 520 on screen.
  p.child(
      text("text_share",
           "    Above contacts has been added in your WhatsApp contact list. You can share your valueable "
           "feedback with us using it.",
           320, 500, 0.65f, "whitesmall", false, 520));
  p.child(text("text_number", "Quillo Mobile - Scorvia", 320, 380, 0.7f, "yellowfont"));
  p.child(button("btn_addContact", 123, "Add Contacts", 320, 200, 320, 90, Tone::Green));
  return p;
}

W winnerPanel(const std::string& name, int id, const std::string& title, const std::string& when, int nextTag,
              int shareTag) {
  // Builds both the daily and the monthly winner. The parameters take the "Next" tag before the
  // "Share" tag, the reverse of the buttons' order on screen: the daily panel passes 56 and 57,
  // the monthly one 59 and 58.
  W p = screen(name, id, title);
  p.child(text("txt_yeterday", when, 320, 830, 0.8f, "yellowfont"));
  // Added before the winner's card so that the rays spread out behind it.
  p.child(image("", "hub/flair.png", 320, 620));
  W winner = sizedImage("winner", "bg_luckywinner.png", 320, 620, 360, 150);
  winner.child(text("txt_username", "-", 180, 75, 0.9f));
  p.child(winner);
  p.child(text("txt_username_point", "0 points", 320, 500, 0.8f, "whitegreenfont"));
  // A dark copy of the prize text, 2 units to the right and 2 down, drawn first as a shadow.
  // Whoever changes the prize must set both labels, or the old text shows behind the new one.
  p.child(
      text("txt_monthlyRank_depth", "Prize: 0 Rs.", 322, 418, 0.8f, "yellowfont").colour("color", 90, 40, 0));
  p.child(text("txt_monthlyRank", "Prize: 0 Rs.", 320, 420, 0.8f, "yellowfont"));
  p.child(
      text("txt_info", "Play every day to be the next winner!", 320, 320, 0.65f, "whitesmall", false, 520));
  p.child(button("btn_share", shareTag, "Share", 170, 100, 250, 84, Tone::Gold));
  p.child(button("btn_next", nextTag, "Next", 470, 100, 250, 84, Tone::Green));
  return p;
}

W periodRankPanel(const std::string& name, int id, const std::string& ended, int nextTag, int shareTag) {
  // The title is left empty because the heading consists of two named labels, the text and its
  // shadow. Both start with `ended` and have to be changed together.
  W p = screen(name, id, "");
  p.child(text("txt_header_depth", ended, 322, kTitleY, 0.85f, "yellowfont").colour("color", 120, 50, 10));
  p.child(text("txt_header", ended, 320, kTitleY + 2, 0.85f, "yellowfont"));
  // Daily and monthly panels both use -1 here; their "Next" and "Share" buttons have tags of their
  // own.
  p.child(backButton(-1));
  p.child(text("txt_monthly_rank", "Your Rank: -", 320, 820, 0.9f, "whitegreenfont"));
  p.child(text("txt_info", "Top players", 320, 760, 0.7f));
  p.child(frame(320, 480, 580, 520));
  p.child(list("ListView_rank", -1, 50, 235, 540, 490, row("1. Player", "0")));
  p.child(text("text_info", "Gift for Top 100", 320, 185, 0.7f, "yellowfont"));
  p.child(button("btn_share", shareTag, "Share", 170, 90, 250, 84, Tone::Gold));
  p.child(button("btn_next", nextTag, "Next", 470, 90, 250, 84, Tone::Green));
  return p;
}

W rewardPanel() {
  W p = screen("Panel_17", 18, "Daily Reward");
  p.child(text("txt_yeterday", "Yesterday you got", 320, 830, 0.75f));
  p.child(text("text_day", "Day 1", 320, 770, 0.9f, "yellowfont"));
  // The rays come before the gift so that they stay behind it. They have a name, while the gift
  // picture has none.
  p.child(image("flair", "hub/flair.png", 320, 520));
  p.child(image("", "gift_small.png", 320, 520).number("scale", 3));
  p.child(text("txt_info", "Open your gift box every day!", 320, 300, 0.7f));
  p.child(text("txt_tap_hint", "Tap a gift box to open it!", 320, 300, 0.75f, "yellowfont"));
  p.child(button("btn_share", 55, "Share", 170, 100, 250, 84, Tone::Gold));
  p.child(button("btn_next", 54, "Claim", 470, 100, 250, 84, Tone::Green));
  return p;
}

W registerPanel() {
  W p = screen("Panel_register", 21, "Register");
  p.child(backButton(-1));
  p.child(roundButton("btn_info_registration", 52, "?", 588, kTitleY));
  p.child(text("", "Register to win recharges", 320, 820, 0.75f, "yellowfont"));
  p.child(frame(320, 560, 580, 420));
  // The name and phone boxes the hub lays over the fields are 450 x 85 at three quarters:
  // the labels and the operator picker line up with them.
  constexpr float boxWidth = 450 * 0.75f, boxLeft = 320 - boxWidth / 2;
  // The box is 450 * 0.75 = 337.5 wide, so its left edge is 320 - 168.75 = 151.25. Labels start
  // there, and the fields and the operator picture share that width.
  p.child(leftText("", "Nick name", boxLeft, 710, 0.7f));
  p.child(field("TextField_Name", "Enter Name:", 320, 660, boxWidth));
  p.child(leftText("", "Phone number", boxLeft, 590, 0.7f));
  p.child(field("TextField_Contact", "Contact No:", 320, 540, boxWidth));
  p.child(image("img_phone", "icon_msg.png", 540, 540));
  // The label starts hidden although the operator picture below it is visible, so the hub has to
  // show it by name.
  p.child(leftText("txt_operator_label", "Operator", boxLeft, 470, 0.7f).flag("visible", false));
  p.child(sizedImage("img_operator", "Enter_name_button.png", 320, 420, boxWidth, 64));
  p.child(button("btn_submit", 51, "Submit", 320, 220, 320, 96, Tone::Green, 34));
  return p;
}

W luckyDrawPanel() {
  W p = screen("Panel_19", 23, "Lucky Draw");
  W score = sizedImage("score", "bg_ranking.png", 320, 810, 500, 90);
  score.child(text("txt_username", "Today's Score: 0", 250, 45, 0.8f));
  p.child(score);
  p.child(text("txt_lastscores", "Your last digits of score:", 320, 720, 0.7f));
  for (int n = 1; n <= 4; ++n) {
    // The four boxes stand at 140, 260, 380 and 500, symmetric about 320 and with gaps of 24.
    W digit = sizedImage("img_score" + std::to_string(n), "hub/field.png", 140 + 120 * (n - 1), 640, 96, 96);
    // The digit labels have the same name in all four boxes, so each must be reached through its
    // parent, "img_score1" to "img_score4".
    digit.child(text("text_userid", "0", 48, 48, 1.0f, "pinkfont01"));
    p.child(digit);
  }
  p.child(text("txt_matchwith", "Match with today's lucky numbers:", 320, 550, 0.7f));
  p.child(frame(320, 400, 580, 250));
  p.child(list("list_luckyWinnerScores", -1, 50, 290, 540, 220, row("Lucky number", "0000")));
  p.child(text("txt_next", "Good luck!", 320, 240, 0.75f, "yellowfont"));
  p.child(text("text_info", "Gift for Lucky winner", 320, 190, 0.65f));
  p.child(button("btn_next", 66, "Next", 320, 90, 300, 84, Tone::Green));
  for (int n = 1; n <= 3; ++n) {
    p.child(image("don_not_remove_" + std::to_string(n), "icon_bullet.png", 60, 60).flag("visible", false));
  }
  return p;
}

W inboxPanel() {
  W p = screen("Panel_inbox", 24, "Inbox");
  p.child(backButton(67));
  // At 560 and 130 wide it covers 495 to 625, and its height of 64 fits within the 84-unit title
  // bar.
  p.child(button("btn_reload", 117, "Reload", 560, kTitleY, 130, 64, Tone::Blue, 22));
  p.child(frame(320, 470, 580, 800));
  p.child(list("ListView_messages", -1, 50, 85, 540, 770, row("Message", "12:00")));
  return p;
}

W chatPanel() {
  // The title is empty because the other player's name goes into a named label at the title's
  // place.
  W p = screen("Panel_chat", 25, "");
  p.child(backButton(68));
  p.child(text("txt_receipentName", "Chat", 320, kTitleY + 2, 0.8f, "yellowfont"));
  p.child(button("btn_reload", 116, "Reload", 560, kTitleY, 130, 64, Tone::Blue, 22));
  // Built by hand because its picture is not one of the tones. There is no pressed picture, so the
  // zoom alone shows a touch.
  W block("Button", "btn_block");
  block.whole("tag", 70).text("normal", "btn_block.png").flag("pressedZoom", true).at(120, 820);
  p.child(block);
  W gift = roundButton("btn_gift", 110, "", 560, 820);
  gift.child(image("", "gift_small.png", 42, 42));
  p.child(gift);
  p.child(frame(320, 470, 580, 580));
  p.child(list("ListView_Chat", -1, 50, 195, 540, 550, row("Hello!", "12:00")));
  // This named picture is the message field's white background. It has the field's position and
  // size and comes first so that the text is drawn over it.
  p.child(sizedImage("img_to_id", "hub/field.png", 250, 110, 420, 64));
  p.child(field("TextField_message", "Type a message", 250, 110, 420));
  p.child(button("btn_send", 69, "Send", 540, 110, 150, 76, Tone::Green));
  return p;
}

W blockPanel() {
  // The box is 360 high and covers 300 to 660. "btn_block" here has tag 72 and confirms; the chat
  // panel's button of the same name has tag 70.
  W p = popup("Panel_blockConfirm", 26, "", 360);
  p.child(text("txt_block", "Block User?", 320, popupY(120), 0.85f, "yellowfont"));
  p.child(text("text_description", "You will get no more messages from this player.", 320, popupY(30), 0.65f,
               "whitesmall", false, 460));
  p.child(button("btn_block", 72, "Block", 200, popupY(-90), 200, 84, Tone::Red));
  p.child(button("btn_closePopup", 71, "Cancel", 440, popupY(-90), 200, 84));
  return p;
}

W whatsNewPanel() {
  W p = screen("Panel_WhatsNew", 27, "What's New");
  // The frame and list of this panel have the same measures as those of the inbox.
  p.child(backButton(73));
  p.child(frame(320, 470, 580, 800));
  p.child(list("ListView_WhatsNew", -1, 50, 85, 540, 770, row("New", "")));
  return p;
}

W createGroupPanel() {
  W p = screen("Panel_creategroup", 28, "Create Group");
  p.child(backButton(-1));
  p.child(frame(320, 580, 580, 440));
  p.child(leftText("", "Group name", 70, 750, 0.7f));
  // Frame first, then the input over it with the same centre and width. The pair below repeats
  // this with a height of 100, which must be passed to both calls.
  p.child(fieldFrame(320, 700, 500));
  p.child(field("TextField_Name", "Name of your group", 320, 700, 500));
  p.child(leftText("txt_validation", "6 to 20 letters", 70, 650, 0.55f));
  p.child(leftText("", "Description", 70, 590, 0.7f));
  p.child(fieldFrame(320, 520, 500, 100));
  p.child(field("TextField_gDescr", "What is your group about?", 320, 520, 500, 100));
  p.child(leftText("txt_validation_1", "Up to 100 characters", 70, 450, 0.55f));
  // Empty and therefore unseen until a message is set. The two hints by the fields have similar
  // names but are visible from the start.
  p.child(text("txt_validation_0", "", 320, 330, 0.65f).colour("color", 255, 120, 120));
  p.child(button("btn_create", 75, "Create", 320, 200, 320, 96, Tone::Green, 34));
  return p;
}

W groupsPanel() {
  W p = screen("Panel_group", 29, "Groups");
  p.child(backButton(79));
  p.child(fieldFrame(240, 830, 400));
  p.child(field("text_search", "Search a group", 240, 830, 400));
  p.child(button("btn_search", 81, "Search", 530, 830, 160, 70, Tone::Blue, 24));
  // The group ticket is a button at its picture's own size with another button inside, so no
  // slicing and no zoom are set. Its label and the nested button are placed from the ticket's
  // lower left corner.
  W mine("Button", "btnBase");
  mine.whole("tag", 84)
      .text("normal", "ticket_mygroup_single.png")
      .text("pressed", "ticket_mygroup_single_focus.png")
      .at(320, 720);
  mine.child(text("", "My Group", 40, 50, 0.8f, "whitesmall", true).colour("color", 30, 80, 30));
  mine.child(button("btn_add", 82, "Invite", 470, 50, 140, 64, Tone::Green, 22));
  p.child(mine);
  p.child(button("btn_left", 83, "<", 60, 635, 70, 64, Tone::Purple));
  p.child(text("", "Recommended groups", 340, 635, 0.7f, "yellowfont"));
  p.child(frame(320, 385, 580, 420));
  p.child(list("ListView_Main", -1, 50, 190, 540, 390, row("Group", "Members: 0")));
  p.child(button("btn_create", 74, "Create Group", 170, 100, 250, 84, Tone::Green, 24));
  // Has the same name and tag, 82, as the "Invite" button inside the ticket, so the tag alone does
  // not say which of them was tapped.
  p.child(button("btn_add", 82, "Join", 470, 100, 250, 84, Tone::Blue));
  return p;
}

W joinGroupPanel() {
  // A box of 460 covers 250 to 710. The buttons at 480 - 140 = 340 reach down to 298, which leaves
  // 48 units below them.
  W p = popup("Panel_joingroup", 30, "", 460);
  p.child(text("txt_groupname", "Group", 320, popupY(170), 0.85f, "yellowfont"));
  p.child(text("text_description", "A group of players", 320, popupY(100), 0.65f, "whitesmall", false, 460));
  p.child(text("text_grouprank", "Group Rank: -", 320, popupY(30), 0.7f, "whitegreenfont"));
  p.child(text("text_members", "Members: 0", 320, popupY(-30), 0.7f));
  p.child(button("btn_joingroup", 85, "Join", 200, popupY(-140), 200, 84, Tone::Green));
  p.child(button("btn_exit", 86, "Close", 440, popupY(-140), 200, 84));
  return p;
}

W groupDetailsPanel() {
  W p = screen("Panel_GroupDetails", 31, "My Group");
  p.child(backButton(90));
  p.child(button("btn_todayRank", 91, "Today", 200, 830, 220, 70, Tone::Gold, 26));
  p.child(button("btn_YesterdayRank", 92, "Yesterday", 440, 830, 220, 70, Tone::Gold, 26));
  p.child(frame(320, 490, 580, 580));
  p.child(list("ListView_Groupdetails", -1, 50, 215, 540, 550, row("1. Member", "0")));
  // Three buttons, 180 wide and 200 apart, leave gaps of 20 and equal margins of 30 at the
  // screen's edges.
  p.child(button("btn_leaveGroup", 87, "Leave", 120, 110, 180, 80, Tone::Red));
  p.child(button("btn_editgroup", 88, "Edit", 320, 110, 180, 80, Tone::Blue));
  p.child(button("btn_shareWhatsapp", 89, "Share", 520, 110, 180, 80, Tone::Green));
  return p;
}

W confirmPanel(const std::string& name, int id, const std::string& header, const std::string& body,
               int yesTag, const std::string& yes, int noTag, const std::string& no) {
  // Shared by leaving a group and by removing a member. The widget names stay the same in both, so
  // the "Remove" button is also called "btn_leaveGroup"; the tags 93 and 94 or 96 and 97 separate
  // the two questions.
  W p = popup(name, id, header, 340);
  p.child(text("", body, 320, popupY(20), 0.65f, "whitesmall", false, 460));
  p.child(button("btn_leaveGroup", yesTag, yes, 200, popupY(-85), 200, 84, Tone::Red));
  p.child(button("btn_staygroup", noTag, no, 440, popupY(-85), 200, 84));
  return p;
}

W editGroupPanel() {
  W p = screen("Panel_Editgroup", 33, "Edit Group");
  p.child(backButton(100));
  p.child(frame(320, 620, 580, 300));
  p.child(leftText("", "Description", 70, 720, 0.7f));
  // The height of 120 goes to the frame and the field alike. The input area inside is then 470 by
  // 104.
  p.child(fieldFrame(320, 620, 500, 120));
  p.child(field("TextField_Edit", "What is your group about?", 320, 620, 500, 120));
  p.child(button("btn_editgroup", 99, "Save", 320, 360, 300, 90, Tone::Green));
  p.child(button("btn_leaveGroup", 98, "Leave Group", 320, 220, 300, 84, Tone::Red));
  return p;
}

W deactivatedPanel() {
  // One button and no second choice, as there is nothing to decide. It reuses the name
  // "btn_leaveGroup" with tag 101.
  W p = popup("Panel_groupDeactive", 35, "Group Deactivated", 320);
  p.child(text("", "Your group was closed by its admin.", 320, popupY(10), 0.65f, "whitesmall", false, 460));
  p.child(button("btn_leaveGroup", 101, "OK", 320, popupY(-80), 220, 84, Tone::Green));
  return p;
}

W groupBoardPanel() {
  W p = screen("Panel_GroupBoard", 36, "Group Board");
  p.child(backButton(102));
  p.child(frame(320, 500, 580, 700));
  p.child(list("ListView_GroupRank", -1, 50, 165, 540, 670, row("1. Group", "0")));
  p.child(button("btn_MyGroup", 103, "My Group", 320, 80, 300, 84, Tone::Green));
  return p;
}

W challengesPanel() {
  W p = screen("Panel_Challenges", 37, "Challenges");
  p.child(backButton(104));
  p.child(text("", "Beat the target score to win a booster", 320, 830, 0.62f));
  p.child(frame(320, 450, 580, 700));
  // Shares the name "ListView_69" with the friends list, but has tag -1 where that one has 3.
  p.child(list("ListView_69", -1, 50, 115, 540, 670, row("Challenge", "Target: 0")));
  return p;
}

W challengeDetailsPanel() {
  // The tallest dialog: 560 units, from 200 to 760. Its header falls at 480 + 280 - 50 = 710, the
  // text lines run from 650 down to 430, and the buttons are at 290.
  W p = popup("Panel_challangedetails", 38, "Challenge", 560);
  p.child(leftText("txt_score", "Target Score: 0", 90, popupY(170), 0.7f));
  p.child(leftText("txt_Moves", "Moves: 5", 90, popupY(120), 0.7f));
  p.child(leftText("text_toWin", "To win:", 90, popupY(60), 0.7f));
  p.child(leftText("txt_booster", "Booster", 200, popupY(60), 0.7f));
  p.child(text("txt_boostervalue", "2x", 470, popupY(60), 0.8f, "whitegreenfont"));
  p.child(leftText("text_star", "Stars: 0", 90, popupY(0), 0.7f));
  p.child(leftText("text_cost", "Cost: 0", 90, popupY(-50), 0.7f));
  // "btn_staygroup" is the accepting button here, with tag 106, whereas in the group dialogs that
  // name belongs to the button that cancels.
  p.child(button("btn_staygroup", 106, "Accept", 200, popupY(-190), 200, 84, Tone::Green));
  p.child(button("btn_close", 105, "Close", 440, popupY(-190), 200, 84));
  return p;
}

W challengeResultPanel() {
  W p = screen("Panel_challengeResult", 39, "Challenge Result");
  W win = sizedImage("results_win", "bg_ranking.png", 320, 760, 460, 150);
  win.child(text("", "You Win!", 230, 75, 1.0f, "pinkfont01"));
  p.child(win);
  // Occupies the same place as the winning card and starts hidden; its "Try Again!" text is a
  // child and hides with it. The hub has to switch both cards, or one covers the other.
  W lose = sizedImage("results_loose", "popup01_red.png", 320, 760, 460, 150);
  lose.flag("visible", false).child(text("", "Try Again!", 230, 75, 1.0f, "yellowfont"));
  p.child(lose);
  p.child(frame(320, 490, 580, 300));
  p.child(leftText("text_yourScore", "Your Score", 70, 590, 0.75f));
  // The right anchor lines up the three numbers at x = 560, whatever their length, opposite the
  // left-aligned names.
  p.child(text("txt_Myscore", "0", 560, 590, 0.7f, "whitegreenfont").anchor(1, 0.5f));
  p.child(leftText("text_tarScore", "Target Score", 70, 500, 0.75f));
  p.child(text("txt_Targetscore", "0", 560, 500, 0.7f, "whitegreenfont").anchor(1, 0.5f));
  p.child(leftText("text_ChallBonus", "Bonus", 70, 410, 0.75f));
  p.child(text("txt_Bonus", "0", 560, 410, 0.7f, "whitegreenfont").anchor(1, 0.5f));
  p.child(button("btn_claim", 109, "Claim", 320, 250, 300, 90, Tone::Green));
  p.child(button("btn_Retry", 107, "Retry", 170, 110, 250, 84, Tone::Blue));
  p.child(button("btn_Home", 108, "Home", 470, 110, 250, 84, Tone::Purple));
  return p;
}

W giftSendPanel() {
  W p = popup("Panel_FreeGiftSend", 40, "", 400);
  p.child(text("txt_header", "Send a Gift", 320, popupY(140), 0.85f, "yellowfont"));
  p.child(image("", "gift_small.png", 320, popupY(60)).number("scale", 1.5f));
  p.child(text("text_description", "Send one of your gift boosters.", 320, popupY(-20), 0.65f, "whitesmall",
               false, 460));
  W send = button("btn_send", 111, "", 200, popupY(-115), 200, 84, Tone::Green);
  // A named child serves as the caption, so the text can be changed without touching the button.
  send.child(text("txt_send", "Send", 100, 42, 0.85f));
  p.child(send);
  p.child(button("btn_closePopup", 112, "Close", 440, popupY(-115), 200, 84));
  return p;
}

W buyGiftPanel() {
  W p = popup("Panel_BuyGift", 41, "", 460);
  p.child(text("txt_header", "Gift Booster", 320, popupY(170), 0.85f, "yellowfont"));
  // Icon and texts form one group: the picture to the left at 200, multiplier and time above one
  // another at 350.
  p.child(image("img_giftIcon", "gift_small.png", 200, popupY(80)).number("scale", 1.5f));
  p.child(text("text_boosterMultiplier", "2x", 350, popupY(95), 0.9f, "whitegreenfont"));
  p.child(text("text_timer", "15:00", 350, popupY(55), 0.7f));
  p.child(text("text_description", "You hold no gift booster. Get one to send.", 320, popupY(-25), 0.62f,
               "whitesmall", false, 460));
  W buy = button("btn_buy", 113, "", 200, popupY(-140), 200, 84, Tone::Green);
  buy.child(text("txt_buy", "Get One", 100, 42, 0.8f));
  p.child(buy);
  p.child(button("btn_closePopup", 115, "Close", 440, popupY(-140), 200, 84));
  return p;
}

W eventHomePanel() {
  // The one screen that names its title label, so that the hub can put the event's name into the
  // bar.
  W p = screen("Panel_Event_Home", 42, "Events", "txt_eventname_header");
  p.child(backButton(119));
  p.child(text("txt_eventname", "Event", 320, 830, 0.85f, "whitegreenfont"));
  p.child(frame(320, 560, 580, 460));
  p.child(list("list_description_text", -1, 50, 345, 540, 430, row("About the event", "")));
  // A container for what is shown before joining. Its corner at (30, 90) and size of 580 by 220
  // end at 310, below the frame's lower edge at 330. Children count from that corner, so x = 290
  // is its middle.
  W join("Panel", "panel_join");
  join.size(580, 220).at(30, 90);
  join.child(text("", "Enter the event code to join", 290, 180, 0.65f));
  join.child(field("TextField_event_code", "Event Code", 290, 120, 420));
  join.child(button("btn_join_event", 118, "Join Event", 290, 40, 280, 80, Tone::Green));
  p.child(join);
  // Takes the same rectangle as the join container and starts hidden. Showing one and hiding the
  // other switches the whole group of widgets at once.
  W enter("Panel", "panel_enter");
  enter.size(580, 220).at(30, 90).flag("visible", false);
  enter.child(text("", "You have joined this event", 290, 160, 0.7f));
  enter.child(button("btn_enter_event", 121, "Enter Event", 290, 60, 280, 84, Tone::Green));
  p.child(enter);
  return p;
}

W eventStartPanel() {
  W p = screen("Panel_event_startGame", 43, "Event");
  p.child(backButton(120));
  p.child(button("btn_refresh_status", 124, "Refresh", 560, kTitleY, 130, 64, Tone::Blue, 22));
  p.child(frame(320, 620, 580, 360));
  // Three message lines from a heading down to a remark. The middle one wraps for longer texts,
  // and the last is empty and unseen until it is set.
  p.child(text("event_message_text_1", "Event status", 320, 740, 0.8f, "yellowfont"));
  p.child(text("event_message_text_2", "-", 320, 640, 0.7f, "whitesmall", false, 520));
  p.child(text("event_message_text_3", "", 320, 540, 0.65f, "whitegreenfont"));
  p.child(text("txt_play", "Play to climb the event ranks", 320, 370, 0.7f));
  p.child(button("btn_play_event", 122, "PLAY", 320, 250, 340, 110, Tone::Green, 44));
  return p;
}

std::string hubLayout() {
  W root("Panel", "NewUi_1");
  root.size(kWidth, kHeight);
  // Panels are added in ascending order of their ids, which run from 0 to 43 with a few numbers
  // unused. None of these is hidden here, so the hub has to decide which one is shown. Ids and
  // button tags are separate series that overlap: 14 is both the daily winner panel and the START
  // button, so a search by tag must not run over the whole tree.
  root.child(mainPanel())
      .child(startPanel())
      .child(resultPanel())
      .child(nearRanksPanel())
      .child(quitPanel())
      .child(addFriendsPanel())
      .child(friendListPanel())
      .child(rankListsPanel())
      .child(schedulePanel())
      .child(balancePanel())
      .child(profilePanel())
      .child(rulesPanel())
      .child(feedbackPanel())
      .child(winnerPanel("Panel_dailyWinner", 14, "Daily Winner", "Yesterday's Winner", 56, 57))
      .child(winnerPanel("Panel_monthlyWinner", 15, "Monthly Winner", "Last Month's Winner", 59, 58))
      .child(periodRankPanel("Panel_dailyRank", 16, "Day Ended", 60, 61))
      .child(periodRankPanel("Panel_monthlyRank", 17, "Month Ended", 64, 65))
      .child(rewardPanel())
      .child(registerPanel())
      .child(luckyDrawPanel())
      .child(inboxPanel())
      .child(chatPanel())
      .child(blockPanel())
      .child(whatsNewPanel())
      .child(createGroupPanel())
      .child(groupsPanel())
      .child(joinGroupPanel())
      .child(groupDetailsPanel())
      .child(confirmPanel("Panel_leaveGroup", 32, "Leave Group?", "Your scores stop counting for this group.",
                          93, "Leave", 94, "Stay"))
      .child(editGroupPanel())
      .child(confirmPanel("Panel_KickUser", 34, "Remove Member?", "The player leaves your group.", 96,
                          "Remove", 97, "Cancel"))
      .child(deactivatedPanel())
      .child(groupBoardPanel())
      .child(challengesPanel())
      .child(challengeDetailsPanel())
      .child(challengeResultPanel())
      .child(giftSendPanel())
      .child(buyGiftPanel())
      .child(eventHomePanel())
      .child(eventStartPanel());
  // An empty container that starts hidden and has no tag, so it can be found by its name alone.
  W claim("Panel", "Panel_daily_reward_claim");
  claim.size(kWidth, kHeight).flag("visible", false);
  root.child(claim);
  return layoutDocument(root);
}

std::string notificationLayout() {
  W root("Panel", "NotificationBarPopup");
  root.size(kWidth, kHeight);
  W bar("Panel", "Panel_popup");
  // Starts exactly above the screen: its lower edge is at 960, the top of the visible area. It has
  // to move down by its height of 140, to y = 820, to be seen in full.
  bar.size(kWidth, 140).at(0, kHeight);
  bar.child(sizedImage("", "hub/popup.png", kWidth / 2, 70, 620, 130));
  bar.child(image("", "icon_msg.png", 70, 70).number("scale", 1.3f));
  bar.child(leftText("txt_header", "New Message", 130, 100, 0.8f).colour("color", 255, 220, 90));
  bar.child(leftText("txt_description_1", "", 130, 62, 0.6f));
  bar.child(leftText("txt_description_2", "", 130, 30, 0.6f));
  root.child(bar);
  return layoutDocument(root);
}

void writeLayouts(const std::string& dir, float f) {
  // Must come first: the scale is shared by all widgets and is read while they are built, for
  // example in insets(). It keeps its value after the call, so each size sets it again and builds
  // the whole layout anew.
  LayoutWidget::scale = f;
  writeText(dir + "UI/NewUi_1.ExportJson", hubLayout());
  writeText(dir + "UI/NotificationBarPopup.ExportJson", notificationLayout());
}

}  // namespace

int main(int argc, char** argv) {
  // runGenerator() supplies the resources directory, and its result becomes the exit code.
  // Pictures receive their scale as an argument and layouts through the shared one; both must
  // agree for a directory, because the slice rectangles are in picture pixels: 30 matches the
  // full-size buttons, 15 the half-size ones.
  return runGenerator(argc, argv, [](const std::string& root) {
    writePictures(root + "/hd1/", 1.0f);
    writePictures(root + "/sd/", 0.5f);
    writeLayouts(root + "/hd1/", 1.0f);
    writeLayouts(root + "/sd/", 0.5f);
  });
}

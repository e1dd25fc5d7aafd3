// Writes the play screen's assets for both layouts: the pictures of the in-game screen
// (background with the board plate, power-up, pause and end-game buttons, count badge) and
// the two layout files "UI/ingame.ExportJson" and "UI/inGamePopup.ExportJson", at full size
// into <resources>/hd1/ and at half size into <resources>/sd/ (the small layout's design
// resolution is half the large one's, so every position and size halves with it).
//
// Usage: make_ingame RESOURCES_DIR

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LayoutBuilder.h"
#include "Raster.h"

using namespace assets;
using W = LayoutWidget;

namespace {

// ---- geometry shared by the pictures and the layout (design units of the large layout) ----

constexpr float kWidth = 640, kHeight = 960;
// The board's lower-left corner and cell size, with y growing upward. Six columns end at 30 + 6 *
// 97 = 612 and seven rows at 150 + 7 * 94 = 808, just under the top bar's edge at 816. Changing a
// cell size or a count moves those ends, so check them against the bars.
constexpr float kBoardX = 30, kBoardY = 150, kCellW = 97, kCellH = 94;
constexpr int kColumns = 6, kRows = 7;
constexpr float kTopBarY = 816;  // the top bar's lower edge
constexpr float kPowerUpY = 72;
// Indexed by power-up number minus one. The centres are 140 apart, which leaves 30 units between
// buttons of 110.
constexpr float kPowerUpX[3] = {230, 370, 510};
constexpr float kPowerUpSize = 110;
// Shared by btn_endgame and btn_pause, which occupy the same spot on the screen.
constexpr float kSessionButtonX = 588, kSessionButtonY = 888;

// ---- pictures -----------------------------------------------------------------------------

// Design y (up from the bottom) to picture rows (down from the top).
float rowOf(float y, float f) { return (kHeight - y) * f; }

// All sizes are design units multiplied by f, so f = 0.5 gives the same drawing on a 320 by 480
// canvas. Later fills cover earlier ones, so the order is backdrop, bars, plate, cells.
Canvas background(float f) {
  Canvas c(static_cast<int>(kWidth * f), static_cast<int>(kHeight * f));
  // A square-cornered box over the full canvas leaves no transparent pixel, which matters because
  // the picture is saved as a JPEG, a format without alpha.
  c.fill(roundedBox(0, 0, kWidth * f, kHeight * f, 0),
         vertical(rgb(70, 170, 235), rgb(25, 60, 140), 0, kHeight * f));
  // Faint bubbles: x steps evenly from 40 to 640, while the remainders cycle the height through
  // 120, 210, 300 and 390 and the radius through 18, 27 and 36, so the pattern looks irregular yet
  // comes out the same on every run.
  for (int i = 0; i < 9; ++i) {
    c.fill(circle((40 + 75 * i) * f, rowOf(120 + 90 * (i % 4), f), (18 + 9 * (i % 3)) * f),
           rgb(255, 255, 255, 0.06f));
  }
  // Top and bottom bars.
  c.outlined(roundedBox(10 * f, 8 * f, 630 * f, rowOf(kTopBarY + 4, f), 22 * f),
             vertical(rgb(40, 70, 150), rgb(20, 40, 100), 0, rowOf(kTopBarY, f)), rgb(255, 255, 255, 0.5f),
             2 * f);
  // Rows run downward, so the larger y gives the box's top: at full size y 138 to 6 becomes rows
  // 822 to 954.
  c.outlined(roundedBox(10 * f, rowOf(138, f), 630 * f, rowOf(6, f), 22 * f),
             vertical(rgb(40, 70, 150), rgb(20, 40, 100), rowOf(138, f), rowOf(6, f)),
             rgb(255, 255, 255, 0.5f), 2 * f);
  // The board plate and its cells.
  const float x0 = kBoardX - 8, y0 = kBoardY - 8;
  // With the margin of 8 the plate reaches x = 620 and y = 816, which is kTopBarY. The bar itself
  // is drawn from 820, so a gap of 4 stays between them.
  const float x1 = kBoardX + kColumns * kCellW + 8, y1 = kBoardY + kRows * kCellH + 8;
  c.outlined(roundedBox(x0 * f, rowOf(y1, f), x1 * f, rowOf(y0, f), 18 * f), solid(rgb(15, 35, 90, 0.75f)),
             rgb(255, 255, 255, 0.7f), 3 * f);
  // Row 0 is the bottom row, because cy grows upward until rowOf turns it into a picture row.
  for (int col = 0; col < kColumns; ++col) {
    for (int row = 0; row < kRows; ++row) {
      const float cx = kBoardX + col * kCellW, cy = kBoardY + row * kCellH;
      // Neighbours differ by one in col + row, so the two tones alternate like a chessboard.
      const Rgba tone = (col + row) % 2 ? rgb(120, 170, 240, 0.35f) : rgb(170, 210, 255, 0.35f);
      // Each tile is inset by 3 on every side, giving 91 by 88 tiles with gaps of 6. The plate
      // shows through the gaps.
      c.fill(roundedBox((cx + 3) * f, rowOf(cy + kCellH - 3, f), (cx + kCellW - 3) * f, rowOf(cy + 3, f),
                        10 * f),
             tone);
    }
  }
  return c;
}

enum class Look { Normal, Focus, Disabled };

// Disabled averages the three channels, so no hue is left and differently coloured buttons end up
// as greys of different depth. It also forces full opacity.
Rgba lookColour(Rgba colour, Look look) {
  if (look == Look::Disabled) {
    const float grey = (colour.r + colour.g + colour.b) / 3;
    return {grey * 0.8f, grey * 0.8f, grey * 0.8f, 1};
  }
  return look == Look::Focus ? shade(colour, 1.3f) : colour;
}

// A round button with a rim; a focused one has a bright ring.
Canvas roundButton(float size, float f, Rgba colour, Look look) {
  // The side in pixels. Everything below is a fraction of it, so one set of proportions serves
  // both layouts.
  const float s = size * f;
  Canvas c(static_cast<int>(s), static_cast<int>(s));
  const Rgba body = lookColour(colour, look);
  // The gradient's centre lies above and to the left of the button's, which makes the button look
  // lit from there. The body's radius of 0.43 leaves room for the focus ring near 0.49, so the
  // body keeps its size when pressed.
  c.outlined(circle(s / 2, s / 2, s * 0.43f),
             radial(shade(body, 1.5f), body, s * 0.42f, s * 0.35f, s * 0.55f), shade(body, 0.4f), s * 0.04f);
  if (look == Look::Focus) c.fill(ring(circle(s / 2, s / 2, s * 0.49f), s * 0.05f), rgb(255, 255, 200));
  return c;
}

// Works on its own copy of the points, so callers can pass a literal list or the result of star().
std::vector<std::pair<float, float>> scaled(std::vector<std::pair<float, float>> pts, float s) {
  for (auto& p : pts) p = {p.first * s, p.second * s};
  return pts;
}

// Symbols drawn on a 100-unit square, scaled to the button.
void shuffleSymbol(Canvas& c, float s, Rgba ink) {
  // One hundredth of the button's side: 1.1 pixels for a button of 110 at full size, 0.55 at half
  // size.
  const float u = s / 100;
  // The shaft runs to 62 while the arrowhead starts at 60; the overlap keeps a seam from showing.
  // The lower arrow does the same in the other direction.
  c.fill(capsule(30 * u, 40 * u, 62 * u, 40 * u, 5 * u), ink);
  c.fill(polygon(scaled({{60, 28}, {78, 40}, {60, 52}}, u)), ink);
  c.fill(capsule(38 * u, 62 * u, 70 * u, 62 * u, 5 * u), ink);
  c.fill(polygon(scaled({{40, 50}, {22, 62}, {40, 74}}, u)), ink);
}

void blastSymbol(Canvas& c, float s, Rgba ink) {
  const float u = s / 100;
  c.fill(grow(polygon(scaled(star(50, 52, 34, 16, 8), u)), 2 * u), ink);
  // The core has its own yellow; ink colours only the burst around it.
  c.fill(circle(50 * u, 52 * u, 11 * u), rgb(255, 240, 120));
}

void hitSymbol(Canvas& c, float s, Rgba ink) {
  const float u = s / 100;
  // The points are scaled first and the growth is given in u as well, so the bolt's thickening
  // stays in proportion at either size.
  c.fill(
      grow(polygon(scaled({{58, 14}, {32, 54}, {48, 54}, {40, 86}, {70, 44}, {54, 44}, {64, 14}}, u)), 2 * u),
      ink);
}

void pauseSymbol(Canvas& c, float s, Rgba ink) {
  const float u = s / 100;
  // The bars are 11 wide with 10 between them and mirror each other around 50, the middle of the
  // button.
  c.fill(roundedBox(34 * u, 30 * u, 45 * u, 70 * u, 3 * u), ink);
  c.fill(roundedBox(55 * u, 30 * u, 66 * u, 70 * u, 3 * u), ink);
}

void endSymbol(Canvas& c, float s, Rgba ink) {
  const float u = s / 100;
  c.fill(
      unite(capsule(34 * u, 34 * u, 66 * u, 66 * u, 6 * u), capsule(66 * u, 34 * u, 34 * u, 66 * u, 6 * u)),
      ink);
}

using Symbol = void (*)(Canvas&, float, Rgba);

// The symbol is drawn after the button, on the same canvas, and gets the same pixel side that
// roundButton works out, so its 100-unit square covers the whole button.
Canvas symbolButton(float size, float f, Rgba colour, Look look, Symbol symbol) {
  Canvas c = roundButton(size, f, colour, look);
  symbol(c, size * f, look == Look::Disabled ? rgb(225, 225, 225) : rgb(255, 255, 255));
  return c;
}

Canvas countBadge(float f) {
  const float s = 44 * f;
  Canvas c(static_cast<int>(s), static_cast<int>(s));
  c.outlined(circle(s / 2, s / 2, s * 0.42f), solid(rgb(225, 40, 60)), rgb(255, 255, 255), s * 0.06f);
  return c;
}

// The dir argument must end in a slash, since file names are appended to it directly. The names
// must also match those that powerUpButton, countBadgeWidget and sessionButton put into the
// layouts.
void writePictures(const std::string& dir, float f) {
  save(background(f), dir + "GameLayer/bg_ingame.jpg");
  struct PowerUp {
    Rgba colour;
    Symbol symbol;
  };
  // The order sets the file numbers: the first entry becomes btn_power_1, which sits at
  // kPowerUpX[0].
  const PowerUp powerUps[3] = {
      {rgb(50, 180, 90), shuffleSymbol}, {rgb(250, 130, 20), blastSymbol}, {rgb(150, 70, 220), hitSymbol}};
  for (int i = 0; i < 3; ++i) {
    const std::string stem = dir + "GameLayer/btn_power_" + std::to_string(i + 1);
    save(symbolButton(kPowerUpSize, f, powerUps[i].colour, Look::Normal, powerUps[i].symbol), stem + ".png");
    save(symbolButton(kPowerUpSize, f, powerUps[i].colour, Look::Focus, powerUps[i].symbol),
         stem + "_focus.png");
    save(symbolButton(kPowerUpSize, f, powerUps[i].colour, Look::Disabled, powerUps[i].symbol),
         stem + "_disabled.png");
  }
  // Pause and end-game get no disabled picture, and sessionButton names none.
  save(symbolButton(64, f, rgb(40, 130, 230), Look::Normal, pauseSymbol), dir + "GameLayer/btn_pause.png");
  save(symbolButton(64, f, rgb(40, 130, 230), Look::Focus, pauseSymbol),
       dir + "GameLayer/btn_pause_focus.png");
  save(symbolButton(64, f, rgb(220, 50, 50), Look::Normal, endSymbol), dir + "GameLayer/btn_endgame.png");
  save(symbolButton(64, f, rgb(220, 50, 50), Look::Focus, endSymbol),
       dir + "GameLayer/btn_endgame_focus.png");
  save(countBadge(f), dir + "GameLayer/badge_count.png");
}

// ---- layouts ------------------------------------------------------------------------------

W powerUpButton(int n) {
  // Here n counts from 1 to 3. It is used in names as it stands and as n - 1 in kPowerUpX, so any
  // other value would read outside the array.
  const std::string stem = "GameLayer/btn_power_" + std::to_string(n);
  W button("Button", "btn_power_" + std::to_string(n));
  button.text("normal", stem + ".png")
      .text("pressed", stem + "_focus.png")
      .text("disabled", stem + "_disabled.png")
      .at(kPowerUpX[n - 1], kPowerUpY);
  return button;
}

W countBadgeWidget(int n) {
  W badge("ImageView", "img_power_" + std::to_string(n) + "_badge");
  // Shifted 40 right and 40 up from the button's position, to its upper right corner. The badge is
  // added to the panel beside the button, not inside it, so moving a button means moving its badge
  // too; both read kPowerUpX.
  badge.text("image", "GameLayer/badge_count.png")
      .at(kPowerUpX[n - 1] + 40, kPowerUpY + 40)
      .whole("zOrder", 1);
  // The point 22, 22 is the middle of the 44-unit badge picture.
  badge.child(layoutLabel("txt_power_" + std::to_string(n) + "_count", "0", "whitesmall", 22, 22, 0.8f));
  return badge;
}

W sessionButton(const std::string& name, const std::string& picture) {
  W button("Button", name);
  button.text("normal", "GameLayer/" + picture + ".png")
      .text("pressed", "GameLayer/" + picture + "_focus.png")
      .flag("pressedZoom", true)
      .at(kSessionButtonX, kSessionButtonY);
  return button;
}

W boosterIcon(const std::string& name, const std::string& picture, float x) {
  W icon("ImageView", name);
  // Written as hidden. Scaled by 0.8, the 64-unit clock pictures are about 51 wide, which just
  // fits the 52 units between icons in ingameLayout.
  icon.text("image", picture).at(x, 905).number("scale", 0.8f).flag("visible", false);
  return icon;
}

std::string ingameLayout() {
  W panel("Panel", "panel_gameplay");
  panel.size(kWidth, kHeight).text("backgroundImage", "GameLayer/bg_ingame.jpg");
  panel.child(layoutLabel("text_score", "SCORE", "whitesmall", 110, 920))
      .child(layoutLabel("text_score01", "0", "yellowfont", 110, 872))
      .child(layoutLabel("text_moves", "MOVES", "whitesmall", 290, 920))
      .child(layoutLabel("text_moves01", "5/5", "yellowfont", 290, 872))
      .child(boosterIcon("booster_hour", "clock_hour.png", 400))
      .child(boosterIcon("booster_minute", "clock_minute.png", 452))
      .child(boosterIcon("booster_festival", "clock_festival.png", 504))
      .child(sessionButton("btn_endgame", "btn_endgame"))
      .child(sessionButton("btn_pause", "btn_pause"))
      .child(layoutLabel("txt_total_combos_title", "GEMS", "whitesmall", 85, 108, 1.3f))
      .child(layoutLabel("txt_total_combos", "0", "whitesmall", 85, 48, 1.5f));
  for (int n = 1; n <= 3; ++n) panel.child(powerUpButton(n)).child(countBadgeWidget(n));
  // Written with scale 0, so the panel is in the layout but takes up no visible room as loaded.
  W boosters("Panel", "panel_boosters");
  boosters.size(300, 80).at(170, 820).number("scale", 0);
  panel.child(boosters);
  return layoutDocument(panel);
}

W popupButton(const std::string& name, const std::string& picture, const std::string& caption, float y,
              const std::string& captionName = "") {
  W button("Button", name);
  // The x of 220 is the middle of the 440-wide popup panel. The caption's 150, 40 is likewise the
  // middle of the 300 by 80 popup01 pictures.
  button.text("normal", picture).flag("pressedZoom", true).at(220, y);
  button.child(layoutLabel(captionName, caption, "whitesmall", 150, 40));
  return button;
}

// A framed panel in the middle of the screen.
W popupPanel(const std::string& name, float height) {
  W panel("Panel", name);
  // The background picture is smaller than the panel; the scale9 flag has it stretched in slices,
  // so its rounded corners keep their shape at either popup height.
  panel.size(440, height)
      .anchor(0.5f, 0.5f)
      .at(kWidth / 2, kHeight / 2)
      .text("backgroundImage", "popup_scores.png")
      .flag("backgroundScale9", true);
  return panel;
}

std::string popupLayout() {
  W root("Panel", "Panel_popup");
  root.size(kWidth, kHeight).anchor(0.5f, 0.5f).at(kWidth / 2, kHeight / 2);
  // Buttons stand 100 apart, from 400 down to 100, under a title at 495. Another row needs a
  // taller panel and every y moved up, as y counts from the bottom.
  W pause = popupPanel("Panel_popup_0_1", 560);
  pause.child(layoutLabel("text_paused", "PAUSED", "yellowfont", 220, 495))
      .child(popupButton("btn_resume", "popup01.png", "Resume", 400))
      .child(popupButton("btn_restart", "popup01.png", "Restart", 300))
      .child(popupButton("btn_sound", "popup01.png", "Sound:On", 200, "text_sound"))
      .child(popupButton("btn_exit", "popup01_red.png", "Exit", 100));
  W confirm = popupPanel("Panel_confirmation", 380);
  confirm.child(layoutLabel("text_confirmation", "End Game?", "yellowfont", 220, 300))
      .child(popupButton("btn_yes", "popup01_red.png", "Yes", 180))
      .child(popupButton("btn_no", "popup01.png", "No", 80));
  // Both popups sit at the same centre point of the root.
  root.child(pause).child(confirm);
  return layoutDocument(root);
}

void writeLayouts(const std::string& dir, float f) {
  // The scale is shared by all widgets, so it has to be set before either layout is built. The
  // layout functions themselves use only full-size units.
  LayoutWidget::scale = f;
  writeText(dir + "UI/ingame.ExportJson", ingameLayout());
  writeText(dir + "UI/inGamePopup.ExportJson", popupLayout());
}

}  // namespace

int main(int argc, char** argv) {
  return runGenerator(argc, argv, [](const std::string& root) {
    // The same f has to go with the same directory in both pairs of calls, or a layout's positions
    // would not fit its pictures.
    writePictures(root + "/hd1/", 1.0f);
    writePictures(root + "/sd/", 0.5f);
    writeLayouts(root + "/hd1/", 1.0f);
    writeLayouts(root + "/sd/", 0.5f);
  });
}

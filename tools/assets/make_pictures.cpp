// Writes the game's pictures, at full size into <resources>/hd1/ and at half size into
// <resources>/sd/: the seven gem kinds (each its own colour and silhouette), their
// lightning masks, effects (flash, snow), the tutorial arrow, the two splash pictures and
// the interface frames the screens name.
//
// Usage: make_pictures RESOURCES_DIR

#include <cstdio>
#include <map>

#include "GemArt.h"
#include "Raster.h"

using namespace assets;

namespace {

// ---- effects, arrow, splash -------------------------------------------------------------

// A round spot fading from `inner` at the centre to `outer` at the rim.
Canvas softDot(float size, Rgba inner, Rgba outer) {
  // The size is cut to a whole number first, and the circle is then measured from that number, so
  // it touches all four edges of the canvas exactly.
  const int s = static_cast<int>(size);
  Canvas c(s, s);
  // Both callers pass an outer colour with zero alpha, so the spot has faded out by the time it
  // reaches the canvas edge.
  c.fill(circle(s / 2.f, s / 2.f, s / 2.f), radial(inner, outer, s / 2.f, s / 2.f, s / 2.f));
  return c;
}

// Points down, its tip at the middle of the bottom edge.
Canvas arrow(float f) {
  // The tip lies at row 76 of 80 and the head spans 5 to 55 of 60, which leaves a margin for the
  // 3-unit outline.
  Canvas c(static_cast<int>(60 * f), static_cast<int>(80 * f));
  std::vector<std::pair<float, float>> pts = {{20, 3},  {40, 3}, {40, 40}, {55, 40},
                                              {30, 76}, {5, 40}, {20, 40}};
  for (auto& p : pts) p = {p.first * f, p.second * f};
  c.outlined(polygon(pts), vertical(rgb(255, 220, 60), rgb(255, 120, 0), 0, 80 * f), rgb(110, 40, 0), 3 * f);
  return c;
}

Canvas makerLogo(float f, const Font& bold) {
  const float w = 480 * f, h = 240 * f;
  Canvas c(static_cast<int>(w), static_cast<int>(h));
  // The plate is inset by 6 so that its 4-unit rim is not cut off at the canvas edge.
  c.outlined(roundedBox(6 * f, 6 * f, w - 6 * f, h - 6 * f, 40 * f),
             vertical(rgb(40, 90, 200), rgb(20, 40, 110), 0, h), rgb(255, 255, 255), 4 * f);
  drawText(c, bold, "Quillo", 120 * f, w / 2, 140 * f, solid(rgb(255, 255, 255)), rgb(10, 20, 60), 4 * f);
  drawText(c, bold, "GAMES", 40 * f, w / 2, 200 * f, solid(rgb(255, 210, 60)));
  return c;
}

Canvas partnerSplash(float f, const Font& bold) {
  const float w = 640 * f, h = 960 * f;
  Canvas c(static_cast<int>(w), static_cast<int>(h));
  // Covers the whole canvas, as the picture is saved as a JPEG and cannot keep transparency.
  c.fill(roundedBox(0, 0, w, h, 0), vertical(rgb(20, 150, 160), rgb(10, 40, 70), 0, h));
  // Six circles step from 0.15 to 0.85 of the width and grow in radius from 30 to 90, while their
  // height cycles through three levels.
  for (int i = 0; i < 6; ++i) {
    c.fill(circle(w * (0.15f + 0.14f * i), h * (0.2f + 0.11f * (i % 3)), (30 + 12 * i) * f),
           rgb(255, 255, 255, 0.08f));
  }
  drawText(c, bold, "Tarnly", 130 * f, w / 2, h * 0.52f, solid(rgb(255, 255, 255)), rgb(0, 40, 50), 5 * f);
  drawText(c, bold, "presents", 40 * f, w / 2, h * 0.60f, solid(rgb(200, 240, 240)));
  return c;
}

// ---- interface frames -------------------------------------------------------------------

Canvas panel(float w, float h, float f, float radius, Rgba top, Rgba bottom, Rgba rim, float rimWidth = 3) {
  // The size, radius and rim are in full-size units and are scaled here. For example, a 300 by 80
  // frame at f = 0.5 becomes 150 by 40 with a rim of 1.5.
  Canvas c(static_cast<int>(w * f), static_cast<int>(h * f));
  // The rim's width also serves as the inset, which keeps the rim inside the canvas. A frame must
  // therefore be higher than twice its rim: with the default of 3, the 6-unit dividing line would
  // have no body left, so it passes 1.
  const float r = rimWidth * f;
  c.outlined(roundedBox(r, r, w * f - r, h * f - r, radius * f), vertical(top, bottom, 0, h * f), rim, r);
  return c;
}

Canvas starIcon(float size, float f, Rgba colour) {
  const float s = size * f;
  Canvas c(static_cast<int>(s), static_cast<int>(s));
  // The proportions follow s alone, so the three coloured stars and the grey one differ in nothing
  // but colour.
  c.outlined(grow(polygon(star(s / 2, s * 0.53f, s * 0.44f, s * 0.2f, 5)), s * 0.02f),
             radial(shade(colour, 1.5f), colour, s * 0.45f, s * 0.4f, s * 0.5f), shade(colour, 0.4f),
             s * 0.04f);
  return c;
}

enum class Mark { None, Check, Cross, Star };

// Mark::None matches no branch below and leaves a plain disc, which is how the online, offline,
// circle and bullet pictures are made.
Canvas badge(float size, float f, Rgba colour, Mark mark) {
  const float s = size * f;
  Canvas c(static_cast<int>(s), static_cast<int>(s));
  c.outlined(circle(s / 2, s / 2, s * 0.44f),
             radial(shade(colour, 1.4f), colour, s * 0.4f, s * 0.35f, s * 0.5f), shade(colour, 0.45f),
             s * 0.05f);
  const Rgba white = rgb(255, 255, 255);
  // One stroke thickness for both the check and the cross, so the two icons look equally heavy.
  const float t = s * 0.07f;
  if (mark == Mark::Check) {
    // The two strokes share the point 0.44, 0.68, which closes the corner of the check mark.
    c.fill(unite(capsule(s * 0.28f, s * 0.52f, s * 0.44f, s * 0.68f, t),
                 capsule(s * 0.44f, s * 0.68f, s * 0.74f, s * 0.34f, t)),
           white);
  } else if (mark == Mark::Cross) {
    c.fill(unite(capsule(s * 0.32f, s * 0.32f, s * 0.68f, s * 0.68f, t),
                 capsule(s * 0.68f, s * 0.32f, s * 0.32f, s * 0.68f, t)),
           white);
  } else if (mark == Mark::Star) {
    c.fill(polygon(star(s / 2, s * 0.53f, s * 0.3f, s * 0.13f, 5)), white);
  }
  return c;
}

// Angles are in degrees clockwise from twelve o'clock, with the minute hand first.
Canvas clockIcon(float f, Rgba colour, float minuteDeg, float hourDeg, bool festive) {
  const float s = 64 * f;
  Canvas c(static_cast<int>(s), static_cast<int>(s));
  c.outlined(circle(s / 2, s / 2, s * 0.44f), solid(colour), shade(colour, 0.4f), s * 0.05f);
  c.fill(circle(s / 2, s / 2, s * 0.34f), rgb(255, 255, 250));
  auto hand = [&](float deg, float length, float width) {
    // Angle 0 of cos and sin points right, so 90 is taken off to make 0 point up. Rows grow
    // downward, which makes rising angles turn clockwise: 90 becomes 0, giving cos 1 and sin 0, a
    // hand pointing at three.
    const float a = (deg - 90) * static_cast<float>(M_PI) / 180;
    c.fill(
        capsule(s / 2, s / 2, s / 2 + std::cos(a) * s * length, s / 2 + std::sin(a) * s * length, s * width),
        rgb(40, 30, 30));
  };
  // The longer hand reaches 0.28 of the side, inside the white face of radius 0.34.
  hand(minuteDeg, 0.28f, 0.03f);
  hand(hourDeg, 0.18f, 0.045f);
  // Centred at 0.78, 0.2 with a radius of 0.18, the star overlaps the clock's upper right and
  // still stays within the canvas.
  if (festive) c.fill(polygon(star(s * 0.78f, s * 0.2f, s * 0.18f, s * 0.08f, 5)), rgb(255, 200, 40));
  return c;
}

Canvas envelope(float f) {
  Canvas c(static_cast<int>(56 * f), static_cast<int>(40 * f));
  c.outlined(roundedBox(3 * f, 3 * f, 53 * f, 37 * f, 4 * f), solid(rgb(255, 250, 235)), rgb(120, 90, 40),
             2 * f);
  // Two strokes from the top corners meet at 28, 24, on the middle line of the 56-unit width, and
  // form the flap.
  c.fill(unite(capsule(5 * f, 6 * f, 28 * f, 24 * f, 1.5f * f),
               capsule(51 * f, 6 * f, 28 * f, 24 * f, 1.5f * f)),
         rgb(120, 90, 40));
  return c;
}

Canvas gift(float f) {
  const float s = 48 * f;
  Canvas c(static_cast<int>(s), static_cast<int>(s));
  c.outlined(roundedBox(s * 0.12f, s * 0.35f, s * 0.88f, s * 0.92f, s * 0.06f), solid(rgb(230, 50, 70)),
             rgb(110, 10, 30), s * 0.04f);
  c.fill(roundedBox(s * 0.44f, s * 0.35f, s * 0.56f, s * 0.92f, 0), rgb(255, 215, 60));
  // The two loops of the bow reach down to 0.26 + 0.09 = 0.35, exactly the top of the box, so they
  // rest on it.
  c.fill(unite(ellipse(s * 0.36f, s * 0.26f, s * 0.13f, s * 0.09f),
               ellipse(s * 0.64f, s * 0.26f, s * 0.13f, s * 0.09f)),
         rgb(255, 215, 60));
  return c;
}

Canvas boosterButton(float f, Rgba colour) {
  const float s = 120 * f;
  Canvas c(static_cast<int>(s), static_cast<int>(s));
  c.outlined(circle(s / 2, s / 2, s * 0.45f),
             radial(shade(colour, 1.5f), colour, s * 0.4f, s * 0.35f, s * 0.55f), shade(colour, 0.4f),
             s * 0.035f);
  c.fill(ring(circle(s / 2, s / 2, s * 0.38f), s * 0.025f), rgb(255, 255, 255, 0.6f));
  return c;
}

// Position of a row within its block. It decides which corners of the card stay round.
enum class TicketPart { Single, Top, Middle, Bottom };

// A group row: a rounded card with notches on the sides; rows of a block join up.
Canvas ticket(float f, TicketPart part, Rgba colour, bool focus) {
  // The value m is both the card's margin and its outline width, so the outline has room inside
  // the canvas.
  const float w = 560 * f, h = 100 * f, r = 18 * f, m = 3 * f;
  Canvas c(static_cast<int>(w), static_cast<int>(h));
  const bool roundTop = part == TicketPart::Single || part == TicketPart::Top;
  const bool roundBottom = part == TicketPart::Single || part == TicketPart::Bottom;
  Sdf card = roundedBox(m, m, w - m, h - m, r);
  // The card starts with four round corners. Adding a square-cornered box over one half fills in
  // that half's corners: at full size the box covers rows 3 to 50, so a Middle or Bottom card gets
  // a straight top that meets the row above.
  if (!roundTop) card = unite(card, roundedBox(m, m, w - m, h / 2, 0));
  if (!roundBottom) card = unite(card, roundedBox(m, h / 2, w - m, h - m, 0));
  // The notches have to be cut last. The square halves added above reach the same side edges and
  // would fill them in again. Each circle is centred on the card's edge, so half of it bites into
  // the card.
  card = subtract(card, unite(circle(m, h / 2, 12 * f), circle(w - m, h / 2, 12 * f)));
  // A focused ticket uses a lower shade factor, unlike the focused buttons of the play screen,
  // which use one above 1.
  const Rgba body = focus ? shade(colour, 0.8f) : colour;
  c.outlined(card, vertical(shade(body, 1.3f), body, 0, h), shade(colour, 0.45f), m);
  // A thin translucent line at 72 percent of the width, about 403 of 560, stops 14 short of the
  // top and bottom.
  c.fill(capsule(w * 0.72f, 14 * f, w * 0.72f, h - 14 * f, 1.5f * f), rgb(255, 255, 255, 0.6f));
  return c;
}

// The dir argument must end in a slash. The font is used only by the two splash pictures.
void writeLayout(const std::string& dir, float f, const Font& bold) {
  for (int kind = 0; kind < 7; ++kind) {
    // Picture and mask get the same size and file name in two folders, so a mask lines up with its
    // gem pixel for pixel.
    const int size = static_cast<int>(100 * f);
    save(gemPicture(kind, size), dir + "GameLayer/Candies/" + kGems[kind].name + ".png");
    save(gemMask(kind, size), dir + "masks/" + kGems[kind].name + ".png");
  }
  save(softDot(160 * f, rgb(255, 255, 255), rgb(255, 230, 120, 0)), dir + "GameLayer/flash.png");
  save(softDot(24 * f, rgb(255, 255, 255), rgb(255, 255, 255, 0)), dir + "snow.png");
  // The same arrow is written under two paths; a change to one should be made to both.
  save(arrow(f), dir + "UI/Arrow.png");
  save(arrow(f), dir + "Arrow.png");
  save(makerLogo(f, bold), dir + "quillo_logo.png");
  save(partnerSplash(f, bold), dir + "tarnly-2.jpg");

  const Rgba gold = rgb(255, 190, 40), blue = rgb(60, 140, 240), orange = rgb(255, 140, 30);
  // Frames are collected by file name and saved together at the end. A name must be used once
  // only: emplace keeps the first entry and silently drops a later one.
  std::map<std::string, Canvas> frames;
  frames.emplace("Claim_Star.png", starIcon(60, f, gold));
  frames.emplace("star_blue_01.png", starIcon(60, f, blue));
  frames.emplace("star_orange_01.png", starIcon(60, f, orange));
  frames.emplace("icon_sno.png", starIcon(60, f, rgb(150, 150, 150)));
  frames.emplace("icon_yes.png", badge(48, f, rgb(40, 180, 70), Mark::Check));
  frames.emplace("icon_no.png", badge(48, f, rgb(220, 50, 50), Mark::Cross));
  frames.emplace("icon_online.png", badge(24, f, rgb(60, 210, 60), Mark::None));
  frames.emplace("icon_offline.png", badge(24, f, rgb(150, 150, 150), Mark::None));
  frames.emplace("circle.png", badge(40, f, rgb(230, 40, 40), Mark::None));
  frames.emplace("icon_bullet.png", badge(56, f, rgb(255, 225, 150), Mark::None));
  frames.emplace("icon_msg.png", envelope(f));
  frames.emplace("gift_small.png", gift(f));
  // The minute hand stands at two and the hour hand at ten.
  frames.emplace("clock_minute.png", clockIcon(f, rgb(60, 180, 80), 60, 300, false));
  frames.emplace("clock_hour.png", clockIcon(f, rgb(60, 120, 230), 0, 90, false));
  frames.emplace("clock_festival.png", clockIcon(f, rgb(170, 70, 200), 180, 240, true));
  frames.emplace("btn_free_booster_1.png", boosterButton(f, orange));
  frames.emplace("btn_free_booster_blue.png", boosterButton(f, blue));
  // The popup layout centres its captions at 150, 40 on this picture, so a change of size here
  // needs a matching change in popupButton.
  frames.emplace("popup01.png", panel(300, 80, f, 20, rgb(90, 170, 255), rgb(30, 90, 200), rgb(10, 40, 100)));
  frames.emplace("popup01_red.png",
                 panel(300, 80, f, 20, rgb(255, 110, 100), rgb(200, 30, 30), rgb(100, 10, 10)));
  // The in-game popups stretch this frame to 440 by 560 and 440 by 380.
  frames.emplace("popup_scores.png",
                 panel(175, 85, f, 16, rgb(60, 50, 110), rgb(30, 20, 70), rgb(22, 255, 248)));
  // A rank row carries its number inside this plate, by the plate's right edge: a chip, not a
  // box big enough to look like a missing avatar. Stretched, it is the plate of larger panels.
  frames.emplace("bg_ranking.png",
                 panel(64, 60, f, 16, rgb(255, 220, 100), rgb(240, 160, 20), rgb(120, 70, 0)));
  frames.emplace("bg_luckywinner.png",
                 panel(120, 90, f, 18, rgb(190, 120, 255), rgb(120, 50, 200), rgb(60, 20, 110)));
  // The player's own row: light enough to stand out on the dark list, dark enough for the
  // row's white name.
  frames.emplace("bg_user.png",
                 panel(500, 90, f, 16, rgb(80, 150, 255), rgb(40, 100, 215), rgb(200, 225, 255)));
  // Entry boxes and the operator list: dark, for their white text.
  frames.emplace("textfield01.png",
                 panel(60, 60, f, 12, rgb(48, 66, 130), rgb(30, 44, 96), rgb(160, 185, 235), 2));
  frames.emplace("img_chat_bg.png",
                 panel(60, 60, f, 18, rgb(225, 245, 255), rgb(190, 225, 250), rgb(90, 140, 190), 2));
  frames.emplace("dividingline.png",
                 panel(560, 6, f, 3, rgb(200, 200, 210), rgb(170, 170, 185), rgb(150, 150, 160), 1));
  {
    Canvas c = panel(300, 60, f, 14, rgb(48, 66, 130), rgb(30, 44, 96), rgb(160, 185, 235), 2);
    // A triangle near the right end, 24 wide with its tip 14 lower, drawn as a drop-down mark.
    // These points are in full-size units, so they need the same scaling that panel applies to its
    // own sizes.
    std::vector<std::pair<float, float>> down = {{262, 24}, {286, 24}, {274, 38}};
    for (auto& p : down) p = {p.first * f, p.second * f};
    c.fill(polygon(down), rgb(220, 230, 255));
    // The canvas is moved into the map, so c must not be drawn on after this line.
    frames.emplace("Enter_name_button.png", std::move(c));
  }
  {
    Canvas c = panel(160, 60, f, 16, rgb(255, 100, 90), rgb(200, 30, 30), rgb(100, 10, 10));
    c.fill(ring(circle(40 * f, 30 * f, 15 * f), 4 * f), rgb(255, 255, 255));
    // The slash passes through the ring's centre at 40, 30. Its ends lie about 14 from there, so
    // they reach the ring's radius of 15 without sticking out far.
    c.fill(capsule(30 * f, 20 * f, 50 * f, 40 * f, 2 * f), rgb(255, 255, 255));
    frames.emplace("btn_block.png", std::move(c));
  }
  struct TicketSet {
    const char* prefix;
    Rgba colour;
    std::vector<std::pair<const char*, TicketPart>> parts;
  };
  // Each file name is the prefix, then the part name, then an optional "_focus". The nine parts
  // listed here give eighteen pictures, for example "ticket_joined_top_focus.png".
  const TicketSet sets[] = {
      {"ticket_",
       rgb(255, 205, 90),
       {{"single", TicketPart::Single},
        {"top", TicketPart::Top},
        {"middle", TicketPart::Middle},
        {"bottom", TicketPart::Bottom}}},
      {"ticket_mygroup_", rgb(140, 220, 120), {{"single", TicketPart::Single}}},
      {"ticket_joined_",
       rgb(130, 190, 255),
       {{"single", TicketPart::Single},
        {"top", TicketPart::Top},
        {"middle", TicketPart::Middle},
        {"bottom", TicketPart::Bottom}}},
  };
  for (const TicketSet& set : sets) {
    for (const auto& [name, part] : set.parts) {
      frames.emplace(std::string(set.prefix) + name + ".png", ticket(f, part, set.colour, false));
      frames.emplace(std::string(set.prefix) + name + "_focus.png", ticket(f, part, set.colour, true));
    }
  }
  // These go straight into the layout's own folder, in alphabetical order of name, as the map is
  // sorted.
  for (const auto& [name, canvas] : frames) save(canvas, dir + name);
}

}  // namespace

int main(int argc, char** argv) {
  return runGenerator(argc, argv, [](const std::string& root) {
    // Loaded once and passed by reference to both layouts; the text size is chosen on each
    // drawText call, so one font serves both scales.
    const Font bold(dejavu("DejaVuSans-Bold.ttf"));
    writeLayout(root + "/hd1/", 1.0f, bold);
    writeLayout(root + "/sd/", 0.5f, bold);
  });
}

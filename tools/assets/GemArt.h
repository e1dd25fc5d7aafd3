#pragma once
// The gem kinds' art, shared by the still pictures and the gems' skeletal animations: each
// kind's colour, silhouette, face and eyes on a 100-unit square.

#include <array>

#include "Raster.h"

namespace assets {

struct GemKind {
  const char* name;
  Rgba colour;
};
inline const GemKind kGems[] = {
    {"bear_01", rgb(150, 95, 55)},   {"dog_01", rgb(50, 120, 230)},    {"duck_01", rgb(250, 210, 30)},
    {"frog_01", rgb(60, 185, 60)},   {"monkey_01", rgb(150, 80, 210)}, {"pig_01", rgb(250, 130, 190)},
    {"tiger_01", rgb(250, 125, 20)},
};

// Every gem is drawn on a 100-unit square; u is pixels per unit.
inline Sdf silhouette(int kind, float u) {
  auto P = [u](std::vector<std::pair<float, float>> pts) {
    for (auto& p : pts) p = {p.first * u, p.second * u};
    return pts;
  };
  switch (kind) {
    case 0:  // bear: round head with two round ears
      return unite(circle(50 * u, 56 * u, 35 * u),
                   unite(circle(22 * u, 25 * u, 14 * u), circle(78 * u, 25 * u, 14 * u)));
    case 1:  // dog: rounded square with floppy ears
      return unite(roundedBox(20 * u, 14 * u, 80 * u, 86 * u, 18 * u),
                   unite(ellipse(15 * u, 48 * u, 10 * u, 25 * u), ellipse(85 * u, 48 * u, 10 * u, 25 * u)));
    case 2:  // duck: triangle pointing up
      return grow(polygon(P(regular(50, 60, 38, 3, -90))), 7 * u);
    case 3:  // frog: hexagon with eye bulbs on top
      return unite(polygon(P(regular(50, 58, 40, 6, 0))),
                   unite(circle(31 * u, 22 * u, 13 * u), circle(69 * u, 22 * u, 13 * u)));
    case 4:  // monkey: diamond
      return grow(polygon(P(regular(50, 50, 40, 4, -90))), 5 * u);
    case 5:  // pig: five-pointed star
      return grow(polygon(P(star(50, 54, 44, 24, 5))), 4 * u);
    default:  // tiger: shield pointing down
      return grow(polygon(P({{15, 14}, {85, 14}, {85, 52}, {50, 88}, {15, 52}})), 4 * u);
  }
}

inline void eye(Canvas& c, float x, float y, float r, float u) {
  c.fill(circle(x * u, y * u, r * u), rgb(255, 255, 255));
  c.fill(circle(x * u, (y + 0.8f) * u, r * 0.6f * u), rgb(20, 20, 25));
  c.fill(circle((x - r * 0.25f) * u, (y - r * 0.3f) * u, r * 0.22f * u), rgb(255, 255, 255));
}

// The two eyes of each kind (centre and radius in the 100-unit square): drawn open on the
// picture, closed over by the animation's eyelids when a gem blinks.
struct Eye {
  float x, y, r;
};
inline std::array<Eye, 2> gemEyes(int kind) {
  switch (kind) {
    case 0:
      return {{{37, 48, 6}, {63, 48, 6}}};
    case 1:
      return {{{38, 42, 6}, {62, 42, 6}}};
    case 2:
      return {{{41, 56, 5.5f}, {59, 56, 5.5f}}};
    case 3:
      return {{{31, 22, 8}, {69, 22, 8}}};
    case 4:
      return {{{41, 50, 5.5f}, {59, 50, 5.5f}}};
    case 5:
      return {{{42, 47, 5}, {58, 47, 5}}};
    default:
      return {{{38, 45, 6}, {62, 45, 6}}};
  }
}

// The skin around the eyes, which the eyelids take.
inline Rgba eyelidColour(int kind) { return kind == 4 ? rgb(245, 215, 180) : kGems[kind].colour; }

inline void face(Canvas& c, int kind, Rgba colour, float u) {
  const Rgba dark = shade(colour, 0.45f), light = shade(colour, 1.6f);
  switch (kind) {
    case 0:
      c.fill(circle(22 * u, 25 * u, 7 * u), dark);
      c.fill(circle(78 * u, 25 * u, 7 * u), dark);
      c.fill(ellipse(50 * u, 68 * u, 16 * u, 12 * u), light);
      c.fill(ellipse(50 * u, 62 * u, 6 * u, 4 * u), rgb(30, 20, 15));
      break;
    case 1:
      c.fill(ellipse(15 * u, 50 * u, 7 * u, 20 * u), dark);
      c.fill(ellipse(85 * u, 50 * u, 7 * u, 20 * u), dark);
      c.fill(ellipse(50 * u, 66 * u, 15 * u, 12 * u), rgb(255, 255, 255));
      c.fill(ellipse(50 * u, 60 * u, 6 * u, 4.5f * u), rgb(20, 20, 30));
      break;
    case 2:
      c.fill(ellipse(50 * u, 72 * u, 15 * u, 7 * u), rgb(250, 120, 20));
      c.fill(capsule(38 * u, 72 * u, 62 * u, 72 * u, 0.8f * u), rgb(150, 60, 0));
      break;
    case 3:
      c.fill(ring(ellipse(50 * u, 58 * u, 20 * u, 14 * u), 2.5f * u), dark);
      c.fill(roundedBox(26 * u, 40 * u, 74 * u, 58 * u, 0), colour);  // keeps only the smile's lower half
      c.fill(circle(38 * u, 48 * u, 2 * u), dark);
      c.fill(circle(62 * u, 48 * u, 2 * u), dark);
      break;
    case 4:
      c.fill(ellipse(50 * u, 56 * u, 22 * u, 19 * u), rgb(245, 215, 180));
      c.fill(capsule(44 * u, 66 * u, 56 * u, 66 * u, 1.5f * u), rgb(90, 40, 20));
      break;
    case 5:
      c.fill(ellipse(50 * u, 62 * u, 12 * u, 9 * u), shade(colour, 0.75f));
      c.fill(ellipse(46 * u, 62 * u, 2.2f * u, 3.2f * u), dark);
      c.fill(ellipse(54 * u, 62 * u, 2.2f * u, 3.2f * u), dark);
      break;
    default:
      for (float y : {28.f, 42.f}) {
        c.fill(capsule(13 * u, y * u, 25 * u, (y + 3) * u, 2.5f * u), rgb(30, 20, 10));
        c.fill(capsule(87 * u, y * u, 75 * u, (y + 3) * u, 2.5f * u), rgb(30, 20, 10));
      }
      c.fill(capsule(50 * u, 14 * u, 50 * u, 26 * u, 3 * u), rgb(30, 20, 10));
      c.fill(ellipse(50 * u, 64 * u, 13 * u, 9 * u), rgb(255, 245, 230));
      c.fill(ellipse(50 * u, 60 * u, 5 * u, 3.5f * u), rgb(30, 20, 10));
      break;
  }
  for (const Eye& e : gemEyes(kind)) eye(c, e.x, e.y, e.r, u);
}

inline Canvas gemPicture(int kind, int size) {
  const float u = size / 100.f;
  Canvas c(size, size);
  const Rgba colour = kGems[kind].colour;
  c.outlined(silhouette(kind, u), radial(shade(colour, 1.4f), colour, 38 * u, 34 * u, 60 * u),
             shade(colour, 0.4f), 3 * u);
  face(c, kind, colour, u);
  return c;
}

// The lightning mark: a glowing rim around the gem's silhouette and a bolt across it.
inline Canvas gemMask(int kind, int size) {
  const float u = size / 100.f;
  Canvas c(size, size);
  const Sdf edge = silhouette(kind, u);
  c.fill(ring(grow(edge, 1 * u), 7 * u), rgb(255, 255, 200, 0.55f));
  c.fill(ring(grow(edge, -1 * u), 3 * u), rgb(255, 250, 120));
  std::vector<std::pair<float, float>> bolt = {{58, 10}, {30, 54}, {47, 54}, {38, 90},
                                               {72, 42}, {54, 42}, {66, 10}};
  for (auto& p : bolt) p = {p.first * u, p.second * u};
  c.outlined(polygon(bolt), vertical(rgb(255, 255, 220), rgb(255, 200, 0), 10 * u, 90 * u), rgb(120, 60, 0),
             2.5f * u);
  return c;
}

}  // namespace assets

// Writes the game's skeletal animations (".ExportJson", format in resources/Armatures/README.md)
// with their bone pictures:
// - the seven gems, large layout only, into <resources>/hd1/Armatures/gems/<kind>/: the body is
//   the gem's still picture, so an animated gem at rest looks exactly like the still one; it
//   breathes and blinks (idle, looping), bounces and blinks (released) and wiggles with a
//   glow behind it (pressed);
// - the burst effect, the gift box and the loading spinner, in both layouts (full size into
//   hd1/, half size into sd/).
//
// Usage: make_armatures RESOURCES_DIR

#include <cstdio>
#include <fstream>
#include <sstream>

#include "GemArt.h"
#include "Raster.h"

using namespace assets;

namespace {

// ---- the document -------------------------------------------------------------------------

std::string num(float v) {
  // Four significant digits keep the documents short: 0.985f comes out as 0.985 and 150 as 150.
  // From 10000 up the exponent form appears (1e+04), which is still a valid JSON number.
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", v);
  return text;
}
std::string pair(float x, float y) { return "[" + num(x) + ", " + num(y) + "]"; }
// Nothing is escaped, so names and picture paths must hold no quotes, backslashes or control
// characters.
std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// One keyframe; only the values given are written (the others are the bone's setup values).
struct Key {
  int frame = 0;
  // Each piece brings its own leading comma, because json() writes the frame number first. Setting
  // the same value twice on one key would write the member twice.
  std::string values;  // ", \"scale\": ..." pieces

  explicit Key(int f) : frame(f) {}
  // The setters return the key itself so that calls chain inside a timeline's braces; the finished
  // key is copied into the vector before the temporary goes away.
  Key& at(float x, float y) {
    values += ", \"position\": " + pair(x, y);
    return *this;
  }
  Key& scale(float s) {
    values += ", \"scale\": " + num(s);
    return *this;
  }
  // Two axes are written as an array, while the single-number form above writes a bare number:
  // scale(1.04f) gives 1.04 and scale(1, 1) gives [1, 1].
  Key& scale(float sx, float sy) {
    values += ", \"scale\": " + pair(sx, sy);
    return *this;
  }
  Key& turn(float degrees) {
    values += ", \"rotation\": " + num(degrees);
    return *this;
  }
  Key& fade(int opacity) {
    values += ", \"opacity\": " + std::to_string(opacity);
    return *this;
  }
  Key& show(int display) {
    values += ", \"display\": " + std::to_string(display);
    return *this;
  }
  // Marks the key as not tweened. The eyelid timelines put it on each of their keys, since
  // switching pictures has no halfway state.
  Key& hold() {
    values += ", \"tween\": false";
    return *this;
  }
  std::string json() const { return "{\"frame\": " + std::to_string(frame) + values + "}"; }
};

// Bones are filled by position in braces (name, parent, images, x, y, ax, ay), so inserting or
// reordering fields here shifts the values in those lists. The defaults matter too: document()
// leaves out most fields that still hold them.
struct Bone {
  std::string name;
  std::string parent;
  std::vector<std::string> images;
  float x = 0, y = 0;
  // The anchor is a fraction of the picture's size, so 0.5, 0 is the bottom middle and stays put
  // when the bone is scaled or turned.
  float ax = 0.5f, ay = 0.5f;
  float scale = 1;
  float rotation = 0;
  int opacity = 255;
  int display = 0;
  int z = 0;
};

// Also filled by position. Durations and key frames count frames at the 60 per second that
// document() writes, so 30 is half a second.
struct Animation {
  std::string name;
  int duration = 0;
  bool loop = false;
  int blendFrames = 0;
  std::string easing = "linear";
  // Pairs of bone name and keys, in a vector so that they are written in the order given. Nothing
  // checks the names against the bones, so a misspelt one goes into the file unnoticed.
  std::vector<std::pair<std::string, std::vector<Key>>> timelines;
};

// Writes the JSON by hand, in vector order. Separators depend on the index, so an empty list or a
// last element leaves no stray comma. The callers list a parent before its children.
std::string document(const std::string& name, float width, float height, const std::vector<Bone>& bones,
                     const std::vector<Animation>& animations) {
  std::ostringstream out;
  out << "{\n  \"format\": \"scorvia-armature\",\n  \"version\": 1,\n  \"name\": " << quoted(name)
      << ",\n  \"frameRate\": 60,\n  \"size\": " << pair(width, height) << ",\n  \"bones\": [\n";
  for (size_t i = 0; i < bones.size(); ++i) {
    const Bone& b = bones[i];
    out << "    {\"name\": " << quoted(b.name);
    if (!b.parent.empty()) out << ", \"parent\": " << quoted(b.parent);
    if (!b.images.empty()) {
      out << ", \"images\": [";
      for (size_t k = 0; k < b.images.size(); ++k) out << (k ? ", " : "") << quoted(b.images[k]);
      out << "]";
    }
    // From here on a value is skipped when it equals the default in Bone, so whoever reads the
    // file has to assume the same defaults. Position and anchor are written for each bone.
    if (b.display != 0) out << ", \"display\": " << b.display;
    out << ", \"position\": " << pair(b.x, b.y) << ", \"anchor\": " << pair(b.ax, b.ay);
    if (b.scale != 1) out << ", \"scale\": " << num(b.scale);
    if (b.rotation != 0) out << ", \"rotation\": " << num(b.rotation);
    if (b.opacity != 255) out << ", \"opacity\": " << b.opacity;
    if (b.z != 0) out << ", \"zOrder\": " << b.z;
    out << "}" << (i + 1 < bones.size() ? "," : "") << "\n";
  }
  out << "  ],\n  \"animations\": [\n";
  for (size_t i = 0; i < animations.size(); ++i) {
    const Animation& a = animations[i];
    out << "    {\"name\": " << quoted(a.name) << ", \"duration\": " << a.duration
        << ", \"loop\": " << (a.loop ? "true" : "false");
    if (a.blendFrames) out << ", \"blendFrames\": " << a.blendFrames;
    out << ", \"easing\": " << quoted(a.easing) << ",\n     \"timelines\": {\n";
    for (size_t t = 0; t < a.timelines.size(); ++t) {
      out << "       " << quoted(a.timelines[t].first) << ": [";
      const auto& keys = a.timelines[t].second;
      for (size_t k = 0; k < keys.size(); ++k) out << (k ? ",\n         " : "") << keys[k].json();
      out << "]" << (t + 1 < a.timelines.size() ? "," : "") << "\n";
    }
    out << "     }}" << (i + 1 < animations.size() ? "," : "") << "\n";
  }
  out << "  ]\n}\n";
  return out.str();
}

// ---- gems ---------------------------------------------------------------------------------

constexpr int kGemSize = 100;

// The eyes closed: skin over each eye and a dark curve for the lashes.
Canvas eyelids(int kind) {
  const float u = kGemSize / 100.f;
  Canvas c(kGemSize, kGemSize);
  const Rgba skin = eyelidColour(kind), lash = shade(kGems[kind].colour, 0.35f);
  for (const Eye& e : gemEyes(kind)) {
    // The skin circle is 12 percent wider than the eye, so no rim of the open eye in the body
    // picture shows round it.
    c.fill(circle(e.x * u, e.y * u, e.r * 1.12f * u), shade(skin, 1.05f));
    // A thin ring cut by a box that starts at the eye's middle, which leaves only the lower curve.
    // For an eye at 40, 50 with radius 10, the circle has its centre at 46.5 and radius 8.5, so
    // the lash line dips to 55 and its ends lie near x 32 and 48.
    const Sdf lowerArc = intersect(ring(circle(e.x * u, (e.y - e.r * 0.35f) * u, e.r * 0.85f * u), 1.6f * u),
                                   roundedBox((e.x - e.r) * u, e.y * u, (e.x + e.r) * u, (e.y + e.r) * u, 0));
    c.fill(lowerArc, lash);
  }
  return c;
}

// A soft halo in the gem's colour, shown behind a pressed gem.
Canvas glow(int kind) {
  Canvas c(kGemSize, kGemSize);
  const Rgba light = shade(kGems[kind].colour, 1.7f);
  Rgba rim = light;
  // Same colour with zero alpha, so the halo thins out towards the edge without changing its hue.
  rim.a = 0;
  c.fill(circle(50, 50, 50), radial(light, rim, 50, 50, 50));
  return c;
}

// The three pictures have the same size, so lids and body line up when both are anchored at the
// bottom middle. The document goes into the same folder because the bones name their pictures
// without a path.
void writeGem(const std::string& root, int kind) {
  const std::string name = kGems[kind].name;
  const std::string dir = root + "/hd1/Armatures/gems/" + name + "/";
  save(gemPicture(kind, kGemSize), dir + "body.png");
  save(eyelids(kind), dir + "lids.png");
  save(glow(kind), dir + "glow.png");

  const float half = kGemSize / 2.f;
  std::vector<Bone> bones(3);
  // Centred and fully transparent at rest; only the released and pressed timelines make it
  // visible.
  bones[0] = {"glow", "", {"glow.png"}, half, half};
  bones[0].opacity = 0;
  // Standing on its bottom edge, the gem squashes and stretches from the base instead of about its
  // centre.
  bones[1] = {"body", "", {"body.png"}, half, 0, 0.5f, 0};
  bones[1].z = 1;
  // On the body's joint (its bottom middle), so it breathes and bends with it.
  bones[2] = {"lids", "body", {"lids.png"}, 0, 0, 0.5f, 0};
  bones[2].display = -1;
  bones[2].z = 1;

  // Each kind breathes at its own pace, so a full board does not blink as one.
  const int idleFrames = 110 + 14 * kind;
  // The lids close 14 frames before the end and open 7 frames later, so the eyes are open when the
  // loop restarts. Kind 0 has 110 frames and blinks from 96 to 103; kind 6 has 194 and blinks from
  // 180 to 187.
  const int blink = idleFrames - 14;
  Animation idle{"idle", idleFrames, true, 0, "easeInOut", {}};
  idle.timelines = {
      {"body", {Key(0).scale(1, 1), Key(idleFrames / 2).scale(0.985f, 1.03f), Key(idleFrames).scale(1, 1)}},
      {"lids", {Key(0).show(-1).hold(), Key(blink).show(0).hold(), Key(blink + 7).show(-1).hold()}},
  };
  // Starts wide and low, overshoots upwards and settles at the setup scale by the last frame, so
  // it can hand over to the idle animation without a jump. The glow is gone halfway through.
  Animation released{"released", 24, false, 4, "easeOut", {}};
  released.timelines = {
      {"body",
       {Key(0).scale(1.1f, 0.88f), Key(8).scale(0.95f, 1.07f), Key(16).scale(1.02f, 0.98f),
        Key(24).scale(1, 1)}},
      {"lids", {Key(0).show(-1).hold(), Key(5).show(0).hold(), Key(11).show(-1).hold()}},
      {"glow", {Key(0).fade(160), Key(12).fade(0)}},
  };
  // The swing dies down through -6, 5, -2 and 0 degrees. It ends slightly enlarged with the glow
  // still on, a pose that suits a gem kept pressed, and does not return to rest by itself.
  Animation pressed{"pressed", 16, false, 3, "easeOut", {}};
  pressed.timelines = {
      {"body",
       {Key(0).scale(1, 1), Key(4).scale(1.04f).turn(-6), Key(8).scale(1.04f).turn(5),
        Key(12).scale(1.04f).turn(-2), Key(16).scale(1.04f).turn(0)}},
      {"glow", {Key(0).fade(0).scale(0.8f), Key(8).fade(210).scale(1.08f), Key(16).fade(190).scale(1.05f)}},
  };
  writeText(dir + name + ".ExportJson", document(name, kGemSize, kGemSize, bones, {idle, released, pressed}));
}

// ---- effects ------------------------------------------------------------------------------

Canvas ringPicture(float f) {
  const float s = 100 * f;
  Canvas c(static_cast<int>(s), static_cast<int>(s));
  c.fill(ring(circle(s / 2, s / 2, s * 0.46f), s * 0.07f),
         radial(rgb(255, 255, 255), rgb(255, 210, 90), s / 2, s / 2, s / 2));
  return c;
}

Canvas sparkPicture(float f, Rgba colour) {
  const float s = 32 * f;
  Canvas c(static_cast<int>(s), static_cast<int>(s));
  // The star's tips reach 0.48 of the size and growing adds 0.02, so they just touch the picture's
  // edge: 15.36 + 0.64 = 16 in a 32 pixel picture.
  c.fill(grow(polygon(star(s / 2, s / 2, s * 0.48f, s * 0.12f, 4)), s * 0.02f),
         radial(rgb(255, 255, 255), colour, s / 2, s / 2, s * 0.45f));
  return c;
}

Canvas glowDot(float size, Rgba inner) {
  const int s = static_cast<int>(size);
  Canvas c(s, s);
  Rgba outer = inner;
  outer.a = 0;
  c.fill(circle(s / 2.f, s / 2.f, s / 2.f), radial(inner, outer, s / 2.f, s / 2.f, s / 2.f));
  return c;
}

// A flash, a ring and eight sparks flying out, over half a second.
void writeBurst(const std::string& dir, float f) {
  // The folder, the file and the armature inside it all take this one name.
  const std::string name = "Popout_effects_forproduction_v09";
  const std::string out = dir + "Armatures/" + name + "/";
  save(glowDot(80 * f, rgb(255, 250, 210)), out + "flash.png");
  save(ringPicture(f), out + "ring.png");
  save(sparkPicture(f, rgb(255, 200, 40)), out + "spark.png");
  save(sparkPicture(f, rgb(255, 120, 200)), out + "spark_pink.png");

  // Positions and pictures scale with f, while frames, angles and scale factors do not, so both
  // layouts move alike.
  const float size = 200 * f, c = size / 2;
  std::vector<Bone> bones;
  Bone flash{"flash", "", {"flash.png"}, c, c};
  flash.scale = 0.3f;
  bones.push_back(flash);
  Bone ringBone{"ring", "", {"ring.png"}, c, c};
  ringBone.scale = 0.2f;
  ringBone.z = 1;
  bones.push_back(ringBone);
  Animation burst{"burst", 30, false, 0, "easeOut", {}};
  burst.timelines.push_back(
      {"flash", {Key(0).scale(0.3f).fade(255), Key(6).scale(1.5f).fade(230), Key(16).scale(1.8f).fade(0)}});
  burst.timelines.push_back({"ring", {Key(0).scale(0.2f).fade(240), Key(20).scale(1.6f).fade(0)}});
  for (int i = 0; i < 8; ++i) {
    // The sparks are 45 degrees apart, tilted by 0.2 radians so that none flies straight along an
    // axis. Spark 0 has a reach of 88 and ends near 186, 117 in the 200 wide full-size layout.
    const float a = static_cast<float>(M_PI) * 2 * i / 8 + 0.2f;
    const float reach = (i % 2 ? 70 : 88) * f;
    Bone spark{"spark" + std::to_string(i), "", {i % 2 ? "spark_pink.png" : "spark.png"}, c, c};
    spark.z = 2;
    bones.push_back(spark);
    // Four fifths of the way is covered by frame 12, then the spark slows and shrinks. That key
    // gives no opacity, so the setup value of 255 holds there and the fade comes after it.
    burst.timelines.push_back(
        {spark.name,
         {Key(0).at(c, c).scale(0.4f).turn(0).fade(255),
          Key(12).at(c + std::cos(a) * reach * 0.8f, c + std::sin(a) * reach * 0.8f).scale(1.1f).turn(90),
          Key(28).at(c + std::cos(a) * reach, c + std::sin(a) * reach).scale(0.3f).turn(180).fade(0)}});
  }
  writeText(out + name + ".ExportJson", document(name, size, size, bones, {burst}));
}

Canvas giftBody(float f) {
  Canvas c(static_cast<int>(100 * f), static_cast<int>(80 * f));
  c.outlined(roundedBox(4 * f, 4 * f, 96 * f, 76 * f, 6 * f),
             vertical(rgb(250, 80, 95), rgb(190, 20, 50), 0, 80 * f), rgb(110, 10, 30), 3 * f);
  c.fill(roundedBox(42 * f, 4 * f, 58 * f, 76 * f, 0),
         vertical(rgb(255, 235, 110), rgb(240, 180, 20), 0, 80 * f));
  return c;
}

Canvas giftLid(float f) {
  Canvas c(static_cast<int>(116 * f), static_cast<int>(60 * f));
  c.fill(unite(ellipse(38 * f, 16 * f, 20 * f, 13 * f), ellipse(78 * f, 16 * f, 20 * f, 13 * f)),
         rgb(255, 215, 60));
  c.fill(unite(ellipse(38 * f, 16 * f, 9 * f, 6 * f), ellipse(78 * f, 16 * f, 9 * f, 6 * f)),
         rgb(200, 140, 0));
  // Painted after the bow, so the lid's top edge at 26 covers the lower ends of the loops, which
  // reach down to 29.
  c.outlined(roundedBox(4 * f, 26 * f, 112 * f, 56 * f, 6 * f),
             vertical(rgb(255, 110, 120), rgb(210, 40, 60), 26 * f, 56 * f), rgb(110, 10, 30), 3 * f);
  c.fill(roundedBox(48 * f, 26 * f, 68 * f, 56 * f, 0), rgb(255, 220, 70));
  return c;
}

// A gift box that wobbles, hops its lid and twinkles (idle, looping), and one that opens.
void writeGiftBox(const std::string& dir, float f) {
  const std::string out = dir + "Armatures/giftbox/";
  save(giftBody(f), out + "box.png");
  save(giftLid(f), out + "lid.png");
  save(sparkPicture(f, rgb(255, 240, 150)), out + "sparkle.png");

  const float w = 130 * f, h = 150 * f;
  std::vector<Bone> bones;
  bones.push_back({"box", "", {"box.png"}, w / 2, 4 * f, 0.5f, 0});
  // Placed relative to the box's joint, so the lid follows the wobble. A key's position replaces
  // this one instead of adding to it, which is why the resting height of 70 returns in the
  // timelines below and must change with it.
  Bone lid{"lid", "box", {"lid.png"}, 0, 70 * f, 0.5f, 0.1f};
  lid.z = 1;
  bones.push_back(lid);
  const float sparkles[3][2] = {{18, 120}, {112, 100}, {96, 142}};
  for (int i = 0; i < 3; ++i) {
    Bone s{"sparkle" + std::to_string(i), "", {"sparkle.png"}, sparkles[i][0] * f, sparkles[i][1] * f};
    s.opacity = 0;
    s.z = 2;
    bones.push_back(s);
  }
  Animation idle{"idle", 96, true, 0, "easeInOut", {}};
  idle.timelines = {
      {"box",
       {Key(0).turn(0).scale(1, 1), Key(12).turn(-4).scale(1.04f, 0.96f), Key(24).turn(4),
        Key(36).turn(0).scale(1, 1), Key(96).turn(0)}},
      {"lid",
       {Key(0).at(0, 70 * f), Key(60).at(0, 70 * f), Key(68).at(0, 84 * f).turn(-8),
        Key(76).at(0, 70 * f).turn(0)}},
  };
  for (int i = 0; i < 3; ++i) {
    // The sparkles take turns: they start at 10, 38 and 66 and last 18 frames, so each is gone
    // before the next begins and the last ends at 84, inside the 96 frame loop.
    const int start = 10 + 28 * i;
    idle.timelines.push_back(
        {"sparkle" + std::to_string(i),
         {Key(0).fade(0).scale(0.2f), Key(start).fade(0).scale(0.2f),
          Key(start + 8).fade(255).scale(1).turn(45), Key(start + 18).fade(0).scale(0.3f).turn(90)}});
  }
  // The lid flies up to the left and fades out by the final frame, leaving an open box. The
  // sparkles peak three frames apart and are gone by frame 34.
  Animation open{"open", 36, false, 4, "easeOut", {}};
  open.timelines = {
      {"box", {Key(0).scale(1.1f, 0.9f), Key(8).scale(0.95f, 1.05f), Key(16).scale(1, 1)}},
      {"lid",
       {Key(0).at(0, 70 * f), Key(14).at(-20 * f, 130 * f).turn(-25),
        Key(36).at(-40 * f, 150 * f).turn(-40).fade(0)}},
  };
  for (int i = 0; i < 3; ++i) {
    open.timelines.push_back({"sparkle" + std::to_string(i),
                              {Key(0).fade(0).scale(0.2f), Key(10 + 3 * i).fade(255).scale(1.3f).turn(60),
                               Key(30 + 2 * i).fade(0).scale(0.4f).turn(120)}});
  }
  writeText(out + "giftbox.ExportJson", document("giftbox", w, h, bones, {idle, open}));
}

// Light at the middle, blue at the rim: seen on the dark overlay and on light screens alike.
Canvas spinnerDot(float f) {
  const float s = 24 * f;
  Canvas c(static_cast<int>(std::ceil(s)), static_cast<int>(std::ceil(s)));
  c.outlined(circle(s / 2, s / 2, s * 0.42f),
             radial(rgb(235, 245, 255), rgb(70, 150, 250), s / 2, s / 2, s * 0.42f), rgb(20, 70, 170),
             s * 0.08f);
  return c;
}

// Eight dots round a circle, fading from the leading one, turning a full round a second.
void writeLoading(const std::string& dir, float f) {
  const std::string out = dir + "Armatures/loading/";
  save(spinnerDot(f), out + "dot.png");
  const float size = 100 * f, c = size / 2, radius = 36 * f;
  std::vector<Bone> bones;
  // A joint without a picture: turning it carries all the dots round, so they need no timelines of
  // their own.
  bones.push_back({"spinner", "", {}, c, c});
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(M_PI) * 2 * i / 8;
    Bone dot{"dot" + std::to_string(i), "spinner", {"dot.png"}, std::cos(a) * radius, std::sin(a) * radius};
    // The last dot ends up at opacity 59 and scale 0.58, still faintly visible.
    dot.opacity = 255 - 28 * i;
    dot.scale = 1.0f - 0.06f * i;
    bones.push_back(dot);
  }
  // Linear easing and a full turn make the loop seamless: the speed is constant and 360 degrees
  // looks the same as 0.
  Animation spin{"loading", 60, true, 0, "linear", {}};
  // Clockwise: the dots trail behind the first one, which sits at the angle 0.
  spin.timelines = {{"spinner", {Key(0).turn(0), Key(60).turn(360)}}};
  writeText(out + "loading.ExportJson", document("loading", size, size, bones, {spin}));
}

}  // namespace

int main(int argc, char** argv) {
  return runGenerator(argc, argv, [](const std::string& root) {
    for (int kind = 0; kind < 7; ++kind) writeGem(root, kind);
    // The folders carry both slashes because the writers append "Armatures/" directly. The first
    // pair spells out its type so that the list's type can be deduced.
    for (const auto& [folder, f] : {std::pair<const char*, float>{"/hd1/", 1.0f}, {"/sd/", 0.5f}}) {
      writeBurst(root + folder, f);
      writeGiftBox(root + folder, f);
      writeLoading(root + folder, f);
    }
  });
}

#pragma once
// Builds UI layout documents (format: resources/UI/README.md) for the asset generators. A
// widget is written in design units of the large layout; W::f scales every length, so one
// description gives both layouts (f 1 for "hd1", 0.5 for "sd").

#include <cstdio>
#include <string>
#include <vector>

namespace assets {

// One widget as JSON; lengths scale with the layout, children nest.
class W {
 public:
  W(const std::string& kind, const std::string& name) {
    add("kind", quote(kind));
    if (!name.empty()) add("name", quote(name));
  }
  W& text(const std::string& key, const std::string& value) { return add(key, quote(value)); }
  W& raw(const std::string& key, const std::string& json) { return add(key, json); }
  W& whole(const std::string& key, int value) { return add(key, std::to_string(value)); }
  W& flag(const std::string& key, bool value) { return add(key, value ? "true" : "false"); }
  W& number(const std::string& key, float value) { return add(key, num(value)); }
  // A design length (font size, margin, wrap width), scaled with the layout.
  W& length(const std::string& key, float value) { return add(key, num(value * f)); }
  W& lengths(const std::string& key, float a, float b) { return add(key, pair(a * f, b * f)); }
  // A pair of design lengths, scaled with the layout.
  W& at(float x, float y) { return add("position", pair(x * f, y * f)); }
  W& size(float w, float h) { return add("size", pair(w * f, h * f)); }
  W& anchor(float x, float y) { return add("anchor", pair(x, y)); }
  W& colour(const std::string& key, int r, int g, int b) {
    return add(key, "[" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + "]");
  }
  W& child(const W& w) {
    children_.push_back(w.json());
    return *this;
  }
  std::string json() const {
    std::string out = "{" + members_;
    if (!children_.empty()) {
      out += ", \"children\": [";
      for (size_t i = 0; i < children_.size(); ++i) out += (i ? ",\n " : "\n ") + children_[i];
      out += "]";
    }
    return out + "}";
  }

  static float f;

 private:
  static std::string quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
      if (c == '"' || c == '\\') out += '\\';
      if (c == '\n') {
        out += "\\n";
        continue;
      }
      out += c;
    }
    return out + "\"";
  }
  static std::string num(float v) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", v);
    return text;
  }
  static std::string pair(float a, float b) { return "[" + num(a) + ", " + num(b) + "]"; }
  W& add(const std::string& key, const std::string& json) {
    members_ += (members_.empty() ? "" : ", ") + quote(key) + ": " + json;
    return *this;
  }
  std::string members_;
  std::vector<std::string> children_;
};
inline float W::f = 1;

// A bitmap-font label with the font "UI/<font>/font.fnt".
inline W label(const std::string& name, const std::string& text, const std::string& font, float x, float y,
               float scale = 1) {
  W w("LabelBMFont", name);
  w.text("font", "UI/" + font + "/font.fnt").text("text", text).at(x, y);
  if (scale != 1) w.number("scale", scale);
  return w;
}

// The whole layout file around its root widget.
inline std::string document(const W& root) {
  return "{\n  \"format\": \"scorvia-ui\",\n  \"version\": 1,\n  \"root\": " + root.json() + "\n}\n";
}

}  // namespace assets

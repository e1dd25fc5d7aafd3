#pragma once
// Builds layout files ("scorvia-ui" documents, resources/UI/README.md) in code, for the
// generators of the screens' layouts. A widget is written in the large layout's design
// units; LayoutWidget::scale (1 for the large layout, 0.5 for the small one) scales every
// position and size as it is written, so one description gives both layouts.
//
//   LayoutWidget::scale = 0.5f;
//   LayoutWidget panel("Panel", "panel_score");
//   panel.size(640, 960).child(layoutLabel("text_score", "0", "yellowfont", 110, 872));
//   writeText(dir + "UI/score.ExportJson", layoutDocument(panel));

#include <cstdio>
#include <string>
#include <vector>

namespace assets {

// One widget as JSON; numbers scale with the layout, children nest.
class LayoutWidget {
 public:
  // The scale of the layout being written.
  static inline float scale = 1;

  LayoutWidget(const std::string& kind, const std::string& name) {
    add("kind", quote(kind));
    if (!name.empty()) add("name", quote(name));
  }
  LayoutWidget& text(const std::string& key, const std::string& value) { return add(key, quote(value)); }
  LayoutWidget& raw(const std::string& key, const std::string& json) { return add(key, json); }
  LayoutWidget& whole(const std::string& key, int value) { return add(key, std::to_string(value)); }
  LayoutWidget& flag(const std::string& key, bool value) { return add(key, value ? "true" : "false"); }
  LayoutWidget& number(const std::string& key, float value) { return add(key, num(value)); }
  // A pair of design lengths, scaled with the layout.
  LayoutWidget& at(float x, float y) { return add("position", pair(x * scale, y * scale)); }
  LayoutWidget& size(float w, float h) { return add("size", pair(w * scale, h * scale)); }
  LayoutWidget& anchor(float x, float y) { return add("anchor", pair(x, y)); }
  LayoutWidget& child(const LayoutWidget& w) {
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

 private:
  static std::string quote(const std::string& s) { return "\"" + s + "\""; }
  static std::string num(float v) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", v);
    return text;
  }
  static std::string pair(float a, float b) { return "[" + num(a) + ", " + num(b) + "]"; }
  LayoutWidget& add(const std::string& key, const std::string& json) {
    members_ += (members_.empty() ? "" : ", ") + quote(key) + ": " + json;
    return *this;
  }
  std::string members_;
  std::vector<std::string> children_;
};

// A bitmap-font label of the font "UI/<font>/font.fnt".
inline LayoutWidget layoutLabel(const std::string& name, const std::string& text, const std::string& font,
                                float x, float y, float scale = 1) {
  LayoutWidget w("LabelBMFont", name);
  w.text("font", "UI/" + font + "/font.fnt").text("text", text).at(x, y);
  if (scale != 1) w.number("scale", scale);
  return w;
}

// The whole layout file around its root widget.
inline std::string layoutDocument(const LayoutWidget& root) {
  return "{\n  \"format\": \"scorvia-ui\",\n  \"version\": 1,\n  \"root\": " + root.json() + "\n}\n";
}

}  // namespace assets

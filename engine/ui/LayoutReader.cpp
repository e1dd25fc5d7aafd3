/*
 * Turns JSON layouts into widget trees and widget trees back into JSON. LayoutParser checks the
 * document's head, then builds widgets recursively: creation, the kind's own keys, the common
 * keys, the children, and last the settings that depend on those. The first error ends the parse
 * without a root, while a missing picture or font just adds a warning. LayoutWriter goes the other
 * way and leaves out values the parser would assume anyway, so the defaults on the two sides have
 * to agree. Both halves share the kind names and the lists of choice names.
 */
#include "engine/ui/LayoutReader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <charconv>
#include <cmath>
#include <set>
#include <string_view>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/data/JsonFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

namespace engine::ui {

using engine::json::Fields;

namespace {

// The parser accepts exactly this name and version, and writeLayout() writes the same constants,
// so changing either one makes existing layouts unreadable.
constexpr const char* kFormat = "scorvia-ui";
constexpr int kVersion = 1;

// A new kind needs a name in kindsByName(), a row in keysOf(), a case in createOfKind(),
// isOfKind(), readContent() and writeWidget(), and a place in the list kindOf() walks.
enum class Kind {
  Panel,
  Button,
  ImageView,
  Label,
  LabelBMFont,
  LoadingBar,
  ScrollView,
  ListView,
  TextField,
  CheckBox
};

const std::map<std::string, Kind>& kindsByName() {
  static const std::map<std::string, Kind> kinds = {
      {"Panel", Kind::Panel},           {"Button", Kind::Button},           {"ImageView", Kind::ImageView},
      {"Label", Kind::Label},           {"LabelBMFont", Kind::LabelBMFont}, {"LoadingBar", Kind::LoadingBar},
      {"ScrollView", Kind::ScrollView}, {"ListView", Kind::ListView},       {"TextField", Kind::TextField},
      {"CheckBox", Kind::CheckBox}};
  return kinds;
}

// Searches the name map backwards, by value. The returned pointer stays valid because it points
// into a static map that is not changed after it is built.
const char* kindName(Kind kind) {
  for (const auto& [name, k] : kindsByName()) {
    if (k == kind) return name.c_str();
  }
  return "Panel";
}

bool isPanelKind(Kind k) { return k == Kind::Panel || k == Kind::ScrollView || k == Kind::ListView; }
// Text kinds have no "size" key: Label and TextField take "areaSize" and LabelBMFont takes
// "wrapWidth" instead.
bool isTextKind(Kind k) { return k == Kind::Label || k == Kind::LabelBMFont || k == Kind::TextField; }

// Looked up with the layout's own key texts, without making a string of each.
using KeySet = std::set<std::string, std::less<>>;

// Gives the full set of keys a kind may carry. The table is built on the first call from the
// common keys, the panel keys where they apply, and the kind's own. parseWidget() refuses a key
// that is not in it, so a key added to one of the read methods has to be added here too.
const KeySet& keysOf(Kind kind) {
  static const std::map<Kind, KeySet> table = [] {
    const KeySet common = {"kind",  "name",     "tag",     "position", "size",         "anchor",
                           "scale", "rotation", "visible", "enabled",  "touchEnabled", "bright",
                           "color", "opacity",  "zOrder",  "children"};
    const KeySet panel = {"backgroundColor", "backgroundOpacity", "backgroundImage", "backgroundScale9",
                          "capInsets",       "clipping",          "clippingType"};
    const std::map<Kind, KeySet> own = {
        {Kind::Panel, {}},
        {Kind::Button,
         {"normal", "pressed", "disabled", "scale9", "capInsets", "title", "titleFont", "titleFontSize",
          "titleColor", "pressedZoom", "active", "textTag"}},
        {Kind::ImageView, {"image", "scale9", "capInsets"}},
        {Kind::Label, {"text", "font", "fontSize", "areaSize", "hAlign", "vAlign"}},
        {Kind::LabelBMFont, {"font", "text", "wrapWidth", "align"}},
        {Kind::LoadingBar, {"image", "percent", "direction"}},
        {Kind::ScrollView, {"direction", "innerSize", "bounce", "inertia"}},
        {Kind::ListView, {"direction", "gravity", "itemMargin", "bounce", "inertia", "itemModel"}},
        {Kind::TextField,
         {"text", "placeholder", "font", "fontSize", "areaSize", "maxLength", "lettersOnly", "password"}},
        {Kind::CheckBox,
         {"background", "backgroundSelected", "cross", "backgroundDisabled", "crossDisabled", "selected"}},
    };
    std::map<Kind, KeySet> all;
    for (const auto& [kind, keys] : own) {
      KeySet s = common;
      // Thus "size" on a Label is reported as an unknown key instead of being silently ignored.
      if (isTextKind(kind)) s.erase("size");
      if (isPanelKind(kind)) s.insert(panel.begin(), panel.end());
      s.insert(keys.begin(), keys.end());
      all[kind] = s;
    }
    return all;
  }();
  // at() throws for a kind without a row in the table.
  return table.at(kind);
}

Widget* createOfKind(Kind kind) {
  switch (kind) {
    case Kind::Panel:
      return Layout::create();
    case Kind::Button:
      return Button::create();
    case Kind::ImageView:
      return ImageView::create();
    case Kind::Label:
      return Text::create();
    case Kind::LabelBMFont:
      return TextBMFont::create();
    case Kind::LoadingBar:
      return LoadingBar::create();
    case Kind::ScrollView:
      return ScrollView::create();
    case Kind::ListView:
      return ListView::create();
    case Kind::TextField:
      return TextField::create();
    case Kind::CheckBox:
      return CheckBox::create();
  }
  return nullptr;
}

// Tests by class, so a subclass counts as its base kind. Panel and ScrollView have to shut out
// their own subclasses: a ListView is also a ScrollView and a Layout, yet must match ListView
// alone.
bool isOfKind(const Widget* w, Kind kind) {
  switch (kind) {
    case Kind::Panel:
      return dynamic_cast<const Layout*>(w) && !dynamic_cast<const ScrollView*>(w);
    case Kind::Button:
      return dynamic_cast<const Button*>(w);
    case Kind::ImageView:
      return dynamic_cast<const ImageView*>(w);
    case Kind::Label:
      return dynamic_cast<const Text*>(w);
    case Kind::LabelBMFont:
      return dynamic_cast<const TextBMFont*>(w);
    case Kind::LoadingBar:
      return dynamic_cast<const LoadingBar*>(w);
    case Kind::ScrollView:
      return dynamic_cast<const ScrollView*>(w) && !dynamic_cast<const ListView*>(w);
    case Kind::ListView:
      return dynamic_cast<const ListView*>(w);
    case Kind::TextField:
      return dynamic_cast<const TextField*>(w);
    case Kind::CheckBox:
      return dynamic_cast<const CheckBox*>(w);
  }
  return false;
}

// The kind a widget is written as; false for widgets of no layout kind.
bool kindOf(const Widget* w, Kind& out) {
  // A class derived from one of these, such as a factory's own Button, is found under its base
  // kind and written as that.
  for (Kind k : {Kind::ListView, Kind::ScrollView, Kind::Panel, Kind::Button, Kind::CheckBox, Kind::ImageView,
                 Kind::LoadingBar, Kind::TextField, Kind::LabelBMFont, Kind::Label}) {
    if (isOfKind(w, k)) {
      out = k;
      return true;
    }
  }
  return false;
}

}  // namespace

namespace {

// Names of enumerated values, in enum order.
const std::vector<std::string> kClippingNames = {"stencil", "scissor"};
// The writer uses an enum value directly as an index into these lists, so reordering an enum or a
// list without the other writes wrong names.
const std::vector<std::string> kHAlignNames = {"left", "center", "right"};
const std::vector<std::string> kVAlignNames = {"top", "center", "bottom"};
const std::vector<std::string> kBarDirectionNames = {"left", "right"};
// Lists accept just entries 1 and 2, "vertical" and "horizontal".
const std::vector<std::string> kScrollDirectionNames = {"none", "vertical", "horizontal", "both"};
// The first three suit a vertical list and the last three a horizontal one; readList() picks the
// half by its offset, so the grouping matters.
const std::vector<std::string> kGravityNames = {"left", "right",  "centerHorizontal",
                                                "top",  "bottom", "centerVertical"};

}  // namespace

// Parses one document per object: error, warnings and the widget count build up during the run and
// are not reset. The read methods signal failure by returning false or null, and by then the
// reason is in error, set directly or through Fields.
class LayoutParser {
 public:
  LayoutParser(LayoutReader& reader, const std::string& file) : reader_(reader), file_(file) {}

  Widget* parse(const std::string& text) {
    rapidjson::Document doc;
    // The iterative flag keeps deeply nested text from using up the call stack. The stop flag ends
    // parsing after the first complete value, so text following it is not an error.
    doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
      return failDocument("not valid JSON (" + std::string(rapidjson::GetParseError_En(doc.GetParseError())) +
                          " at byte " + std::to_string(doc.GetErrorOffset()) + ")");
    }
    if (!doc.IsObject()) return failDocument("the document must be an object");
    // Runs before the head is checked, so a misspelled "verison" is named as an unknown key and
    // not reported as a missing version.
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
      const std::string key = it->name.GetString();
      if (key != "format" && key != "version" && key != "root")
        return failDocument("unknown key \"" + key + "\"");
    }
    auto format = doc.FindMember("format");
    if (format == doc.MemberEnd() || !format->value.IsString() ||
        std::string(format->value.GetString()) != kFormat) {
      return failDocument(std::string("\"format\" must be \"") + kFormat + "\"");
    }
    auto version = doc.FindMember("version");
    if (version == doc.MemberEnd() || !version->value.IsInt() || version->value.GetInt() != kVersion) {
      return failDocument("\"version\" must be " + std::to_string(kVersion));
    }
    auto root = doc.FindMember("root");
    if (root == doc.MemberEnd()) return failDocument("no \"root\" widget");
    // Widgets are made autoreleased, so the root outlives this call until the frame ends.
    RefPtr<Widget> widget = parseWidget(root->value, "", 1);
    return widget.get();
  }

  // Holds the first failure. Warnings may be present with or without one.
  std::string error;
  std::vector<std::string> warnings;

 private:
  Widget* failDocument(const std::string& what) {
    error = "layout \"" + file_ + "\": " + what;
    return nullptr;
  }

  void warn(const std::string& where, const std::string& what) { warnings.push_back(where + ": " + what); }

  // Builds one widget with everything below it, or returns null with error set. The RefPtr results
  // hold a half-built tree together while the recursion runs and let it go when a step fails.
  RefPtr<Widget> parseWidget(const rapidjson::Value& v, const std::string& parentPath, int depth) {
    const std::string prefix = "layout \"" + file_ + "\": widget ";
    // The root is at depth 1, and children and item models are one deeper than their owner. This
    // bounds the recursion, which the parser's iterative flag does not do.
    if (depth > LayoutReader::kMaxDepth) {
      error = prefix + "\"" + parentPath + "\": widgets nested deeper than " +
              std::to_string(LayoutReader::kMaxDepth);
      return {};
    }
    // Counts over the whole document, item models included, and before the value is looked at, so
    // an entry that turns out to be invalid counts too.
    if (++count_ > LayoutReader::kMaxWidgets) {
      error = "layout \"" + file_ + "\": more than " + std::to_string(LayoutReader::kMaxWidgets) + " widgets";
      return {};
    }
    if (!v.IsObject()) {
      error = prefix + "under \"" + parentPath + "\": a widget must be an object";
      return {};
    }
    std::string name;
    if (auto n = v.FindMember("name"); n != v.MemberEnd() && n->value.IsString()) name = n->value.GetString();
    // The path serves messages only: "buy" under a root named "shop" gives "shop/buy", an unnamed
    // root shows as "(root)", and an unnamed child ends in a bare slash.
    const std::string path = parentPath.empty() ? (name.empty() ? "(root)" : name) : parentPath + "/" + name;
    auto kindMember = v.FindMember("kind");
    if (kindMember == v.MemberEnd() || !kindMember->value.IsString()) {
      error = prefix + "\"" + path + "\": \"kind\" is missing or not a text";
      return {};
    }
    const std::string kindText = kindMember->value.GetString();
    auto known = kindsByName().find(kindText);
    if (known == kindsByName().end()) {
      error = prefix + "\"" + path + "\": unknown kind \"" + kindText + "\"";
      return {};
    }
    const Kind kind = known->second;
    Fields f(v, prefix + "\"" + path + "\" (" + kindText + ")", error);
    const KeySet& keys = keysOf(kind);
    // All keys are checked before the widget is made, so a misspelled one fails the layout and
    // does not quietly leave a default in place.
    for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
      if (!keys.count(std::string_view(it->name.GetString()))) {
        f.fail(it->name.GetString(), "is not a key of this kind");
        return {};
      }
    }
    RefPtr<Widget> widget = create(kind, kindText, f);
    // Own keys come before the common ones because loading a picture can adapt the widget to the
    // picture's natural size; a "size" from the layout has to be set after that to hold.
    if (!widget || !readContent(kind, *widget, f) || !readCommon(kind, *widget, f)) return {};
    if (!readChildren(kind, *widget, v, path, depth)) return {};
    if (!readAfterChildren(kind, *widget, f, path, depth)) return {};
    return widget;
  }

  RefPtr<Widget> create(Kind kind, const std::string& kindText, Fields& f) {
    // Factories are looked up by the kind's text and take precedence over the standard class.
    auto factory = reader_.factories_.find(kindText);
    Widget* w = factory != reader_.factories_.end() ? factory->second() : createOfKind(kind);
    // readContent() casts by kind without a further test, so a factory's result is checked here. A
    // subclass of the kind's class passes; null or another class is an error.
    if (!w || !isOfKind(w, kind)) {
      f.fail("kind", "has a factory that made no widget of this kind");
      return {};
    }
    return RefPtr<Widget>(w);
  }

  // Loads nothing itself: the caller passes the result of its own load call, and a false one
  // becomes a warning that names the key, while the layout goes on.
  void loadPicture(const Fields& f, const char* key, const std::string& name, bool loaded) {
    if (!loaded) warn(f.where(), std::string("picture \"") + name + "\" (\"" + key + "\") not found");
  }

  // Reads the keys shared by Panel, ScrollView and ListView. The values go into locals first and
  // are applied after the last one has been read, so a bad key leaves the panel as it was; the
  // other read methods follow mostly the same pattern. An absent key leaves its local at the
  // starting value.
  bool readPanel(Layout& panel, Fields& f) {
    Color3B color;
    int opacity = 255;
    std::string image;
    bool scale9 = false, clipping = panel.isClippingEnabled();
    Rect insets;
    ClippingType clippingType = ClippingType::Stencil;
    if (!f.color("backgroundColor", color) || !f.integer("backgroundOpacity", 0, 255, opacity) ||
        !f.text("backgroundImage", image) || !f.flag("backgroundScale9", scale9) ||
        !f.rect("capInsets", insets) || !f.flag("clipping", clipping) ||
        !f.choice("clippingType", kClippingNames, clippingType)) {
      return false;
    }
    // An opacity without a colour has no effect, since the fill is made solid only when
    // "backgroundColor" is given.
    if (f.has("backgroundColor")) {
      panel.setBackGroundColor(color);
      panel.setBackGroundColorOpacity(static_cast<uint8_t>(opacity));
      panel.setBackGroundColorType(BackgroundColorType::Solid);
    }
    // Insets and mode are set ahead of the picture, so the renderer builds its node once in the
    // right form.
    panel.setBackGroundImageCapInsets(insets);
    panel.setBackGroundImageScale9Enabled(scale9);
    if (!image.empty()) loadPicture(f, "backgroundImage", image, panel.setBackGroundImage(image));
    panel.setClippingEnabled(clipping);
    panel.setClippingType(clippingType);
    return true;
  }

  // Sends the widget to the reader for its kind. The casts rely on the check in create(). Scroll
  // views and lists are read as panels first and then for their own keys.
  bool readContent(Kind kind, Widget& w, Fields& f) {
    switch (kind) {
      case Kind::Panel:
        return readPanel(static_cast<Layout&>(w), f);
      case Kind::ScrollView:
        return readPanel(static_cast<Layout&>(w), f) && readScroll(static_cast<ScrollView&>(w), f);
      case Kind::ListView:
        return readPanel(static_cast<Layout&>(w), f) && readList(static_cast<ListView&>(w), f);
      case Kind::Button:
        return readButton(static_cast<Button&>(w), f);
      case Kind::ImageView:
        return readImageView(static_cast<ImageView&>(w), f);
      case Kind::Label:
        return readLabel(static_cast<Text&>(w), f);
      case Kind::LabelBMFont:
        return readBMFont(static_cast<TextBMFont&>(w), f);
      case Kind::LoadingBar:
        return readLoadingBar(static_cast<LoadingBar&>(w), f);
      case Kind::TextField:
        return readTextField(static_cast<TextField&>(w), f);
      case Kind::CheckBox:
        return readCheckBox(static_cast<CheckBox&>(w), f);
    }
    return false;
  }

  // Starts from the view's present values, so what a factory has set stays in place where the
  // layout says nothing.
  bool readScroll(ScrollView& view, Fields& f) {
    ScrollDirection direction = view.getDirection();
    bool bounce = view.isBounceEnabled(), inertia = view.isInertiaScrollEnabled();
    if (!f.choice("direction", kScrollDirectionNames, direction) || !f.flag("bounce", bounce) ||
        !f.flag("inertia", inertia)) {
      return false;
    }
    view.setDirection(direction);
    view.setBounceEnabled(bounce);
    view.setInertiaScrollEnabled(inertia);
    return true;
  }

  bool readList(ListView& list, Fields& f) {
    ScrollDirection direction = ScrollDirection::Vertical;
    bool bounce = list.isBounceEnabled(), inertia = list.isInertiaScrollEnabled();
    float margin = 0;
    // The last two arguments give the first index and the number of names allowed: from 1, two
    // names, which leaves out "none" and "both".
    if (!f.choice("direction", kScrollDirectionNames, direction, 1, 2) || !f.flag("bounce", bounce) ||
        !f.flag("inertia", inertia) || !f.nonNegative("itemMargin", margin)) {
      return false;
    }
    list.setListDirection(direction);
    // The default gravity depends on the direction, which is why "gravity" is read in a second
    // step, once the direction is known.
    ListViewGravity gravity = direction == ScrollDirection::Horizontal ? ListViewGravity::CenterVertical
                                                                       : ListViewGravity::CenterHorizontal;
    const bool vertical = direction != ScrollDirection::Horizontal;
    // A horizontal list starts at offset 3, so "top", "bottom" and "centerVertical" are allowed
    // and "left" is not; a vertical list starts at 0 and takes the first three.
    if (!f.choice("gravity", kGravityNames, gravity, vertical ? 0 : 3, 3)) return false;
    list.setGravity(gravity);
    list.setBounceEnabled(bounce);
    list.setInertiaScrollEnabled(inertia);
    list.setItemsMargin(margin);
    return true;
  }

  // Title font, size and colour start from the button's own values and so survive when their keys
  // are absent. Nine-slicing, pressed zoom and the active state start from fixed values, which
  // replace whatever a factory chose.
  bool readButton(Button& b, Fields& f) {
    std::string normal, pressed, disabled, title, font = b.getTitleFontName(), textTag;
    bool scale9 = false, zoom = false, active = true;
    Rect insets;
    float fontSize = b.getTitleFontSize();
    Color3B titleColor = b.getTitleColor();
    if (!f.text("normal", normal) || !f.text("pressed", pressed) || !f.text("disabled", disabled) ||
        !f.flag("scale9", scale9) || !f.rect("capInsets", insets) || !f.text("title", title) ||
        !f.text("titleFont", font) || !f.nonNegative("titleFontSize", fontSize) ||
        !f.color("titleColor", titleColor) || !f.flag("pressedZoom", zoom) || !f.flag("active", active) ||
        !f.text("textTag", textTag)) {
      return false;
    }
    b.setCapInsets(insets);
    b.setScale9Enabled(scale9);
    if (!normal.empty()) loadPicture(f, "normal", normal, b.loadTextureNormal(normal));
    if (!pressed.empty()) loadPicture(f, "pressed", pressed, b.loadTexturePressed(pressed));
    if (!disabled.empty()) loadPicture(f, "disabled", disabled, b.loadTextureDisabled(disabled));
    b.setTitleFontName(font);
    b.setTitleFontSize(fontSize);
    b.setTitleColor(titleColor);
    b.setTitleText(title);
    b.setPressedActionEnabled(zoom);
    b.setActive(active);
    b.setTextTag(textTag);
    return true;
  }

  bool readImageView(ImageView& view, Fields& f) {
    std::string image;
    bool scale9 = false;
    Rect insets;
    if (!f.text("image", image) || !f.flag("scale9", scale9) || !f.rect("capInsets", insets)) return false;
    view.setCapInsets(insets);
    view.setScale9Enabled(scale9);
    // Skipped for an empty name, because loading one would clear a picture that a factory had put
    // there.
    if (!image.empty()) loadPicture(f, "image", image, view.loadTexture(image));
    return true;
  }

  bool readLabel(Text& label, Fields& f) {
    std::string text, font = label.getFontName();
    float fontSize = label.getFontSize();
    // Stays an empty Size without "areaSize", which is the same value writeLabel() leaves out.
    Size area;
    TextHAlignment h = TextHAlignment::Left;
    TextVAlignment va = TextVAlignment::Top;
    if (!f.text("text", text) || !f.text("font", font) || !f.nonNegative("fontSize", fontSize) ||
        !f.size("areaSize", area) || !f.choice("hAlign", kHAlignNames, h) ||
        !f.choice("vAlign", kVAlignNames, va)) {
      return false;
    }
    label.setFontName(font);
    label.setFontSize(fontSize);
    label.setTextAreaSize(area);
    label.setTextHorizontalAlignment(h);
    label.setTextVerticalAlignment(va);
    label.setText(text);
    return true;
  }

  bool readBMFont(TextBMFont& label, Fields& f) {
    std::string font, text;
    float wrap = 0;
    TextHAlignment align = TextHAlignment::Left;
    if (!f.text("font", font) || !f.text("text", text) || !f.nonNegative("wrapWidth", wrap) ||
        !f.choice("align", kHAlignNames, align)) {
      return false;
    }
    // A font that does not load is a warning, and the text, width and alignment are still set.
    // Without a font name the label keeps the font it was made with.
    if (!font.empty() && !label.setFntFile(font))
      warn(f.where(), "font \"" + font + "\" (\"font\") not loaded");
    label.setTextWidth(wrap);
    label.setTextAlignment(align);
    label.setText(text);
    return true;
  }

  // The percent starts from the bar's own value, while the direction falls back to left even if a
  // factory set another.
  bool readLoadingBar(LoadingBar& bar, Fields& f) {
    std::string image;
    int percent = bar.getPercent();
    LoadingBarDirection direction = LoadingBarDirection::Left;
    if (!f.text("image", image) || !f.integer("percent", 0, 100, percent) ||
        !f.choice("direction", kBarDirectionNames, direction)) {
      return false;
    }
    bar.setDirection(direction);
    bar.setPercent(percent);
    if (!image.empty()) loadPicture(f, "image", image, bar.loadTexture(image));
    return true;
  }

  bool readTextField(TextField& field, Fields& f) {
    std::string text, placeholder, font = field.getFontName();
    float fontSize = field.getFontSize();
    Size area;
    int maxLength = 0;
    bool letters = false, password = false;
    if (!f.text("text", text) || !f.text("placeholder", placeholder) || !f.text("font", font) ||
        !f.nonNegative("fontSize", fontSize) || !f.size("areaSize", area) ||
        !f.integer("maxLength", 0, 100000, maxLength) || !f.flag("lettersOnly", letters) ||
        !f.flag("password", password)) {
      return false;
    }
    field.setFontName(font);
    field.setFontSize(fontSize);
    field.setTextAreaSize(area);
    field.setPlaceHolder(placeholder);
    // A length of 0, also the value when the key is absent, switches the limit off; 12 switches it
    // on at 12.
    field.setMaxLengthEnabled(maxLength > 0);
    field.setMaxLength(maxLength);
    field.setLettersOnly(letters);
    field.setPasswordEnabled(password);
    field.setText(text);
    return true;
  }

  bool readCheckBox(CheckBox& box, Fields& f) {
    // keys, names and loaded share one index, and the order is that of the parameters of
    // loadTextures(). Changing it in one place puts pictures into the wrong roles.
    const char* keys[5] = {"background", "backgroundSelected", "cross", "backgroundDisabled",
                           "crossDisabled"};
    std::string names[5];
    bool selected = false;
    for (int i = 0; i < 5; ++i) {
      if (!f.text(keys[i], names[i])) return false;
    }
    if (!f.flag("selected", selected)) return false;
    box.loadTextures(names[0], names[1], names[2], names[3], names[4]);
    const std::string loaded[5] = {box.getBackgroundImage(), box.getBackgroundSelectedImage(),
                                   box.getCrossImage(), box.getBackgroundDisabledImage(),
                                   box.getCrossDisabledImage()};
    for (int i = 0; i < 5; ++i) {
      if (!names[i].empty() && loaded[i].empty()) loadPicture(f, keys[i], names[i], false);
    }
    box.setSelectedState(selected);
    return true;
  }

  // Applies the keys common to the kinds. Tag, anchor, size, touch, colour and opacity start from
  // the widget's present values, since these may depend on its class; position, scale, rotation,
  // visibility, enabled and bright state and z order start from fixed ones.
  bool readCommon(Kind kind, Widget& w, Fields& f) {
    std::string name;
    int tag = w.getTag(), opacity = w.getOpacity(), zOrder = 0;
    Vec2 position, anchor = w.getAnchorPoint();
    Size size = w.getSize();
    float sx = 1, sy = 1, rotation = 0;
    bool visible = true, enabled = true, touch = w.isTouchEnabled(), bright = true;
    Color3B color = w.getColor();
    if (!f.text("name", name) || !f.integer("tag", INT32_MIN, INT32_MAX, tag) ||
        !f.vec2("position", position) || !f.size("size", size) || !f.vec2("anchor", anchor) ||
        !f.scale("scale", sx, sy) || !f.number("rotation", rotation) || !f.flag("visible", visible) ||
        !f.flag("enabled", enabled) || !f.flag("touchEnabled", touch) || !f.flag("bright", bright) ||
        !f.color("color", color) || !f.integer("opacity", 0, 255, opacity) ||
        !f.integer("zOrder", INT32_MIN, INT32_MAX, zOrder)) {
      return false;
    }
    w.setName(name);
    w.setTag(tag);
    w.setAnchorPoint(anchor);
    // Adaptation is switched off along with setting the size, so the picture no longer decides it.
    // Without a "size" key neither happens, and an ImageView goes on taking its picture's natural
    // size.
    if (f.has("size") && !isTextKind(kind)) {
      w.ignoreContentAdaptWithSize(false);
      w.setSize(size);
    }
    w.setPosition(position);
    w.setScaleX(sx);
    w.setScaleY(sy);
    w.setRotation(rotation);
    w.setVisible(visible);
    w.setEnabled(enabled);
    w.setTouchEnabled(touch);
    w.setBright(bright);
    w.setColor(color);
    // The 0 to 255 range passed to f.integer() is what lets this cast keep the value.
    w.setOpacity(static_cast<uint8_t>(opacity));
    w.setZOrder(zOrder);
    // A button holds a default scale of its own besides the node's, so it is given the same two
    // factors.
    if (auto* button = dynamic_cast<Button*>(&w)) button->setDefaultScale(sx, sy);
    return true;
  }

  // Adds the children in the order of the list. An absent list is fine, but one failing child
  // fails this widget and so the whole layout.
  bool readChildren(Kind kind, Widget& w, const rapidjson::Value& v, const std::string& path, int depth) {
    auto children = v.FindMember("children");
    if (children == v.MemberEnd()) return true;
    if (!children->value.IsArray()) {
      error = "layout \"" + file_ + "\": widget \"" + path + "\": \"children\" must be a list of widgets";
      return false;
    }
    for (const rapidjson::Value& c : children->value.GetArray()) {
      RefPtr<Widget> child = parseWidget(c, path, depth + 1);
      if (!child) return false;
      // A list takes its children as items, through its own method, and places them itself.
      if (kind == Kind::ListView) {
        static_cast<ListView&>(w).pushBackCustomItem(child.get());
      } else {
        // readCommon() has already put z order and tag on the child; they are passed on here so
        // that adding it keeps them.
        w.addChild(child.get(), child->getZOrder(), child->getTag());
      }
    }
    return true;
  }

  // Handles what cannot be set until the widget has its size and children.
  bool readAfterChildren(Kind kind, Widget& w, Fields& f, const std::string& path, int depth) {
    if (kind == Kind::ScrollView) {
      auto& view = static_cast<ScrollView&>(w);
      // Starts from the view's own size, which readCommon() has set by now: a 300 by 200 view
      // without "innerSize" gets an inner container of 300 by 200.
      Size inner = view.getSize();
      if (!f.size("innerSize", inner)) return false;
      view.setInnerContainerSize(inner);
      // Done after the inner size is set, since the scroll position belongs to that size.
      view.jumpToTop();
    }
    if (kind == Kind::ListView) {
      auto& list = static_cast<ListView&>(w);
      if (const rapidjson::Value* model = f.get("itemModel")) {
        // The model is parsed like any other widget, so the same depth and count limits apply;
        // "(itemModel)" in the path tells its messages apart from those of real items.
        RefPtr<Widget> item = parseWidget(*model, path + "/(itemModel)", depth + 1);
        if (!item) return false;
        list.setItemModel(item.get());
      }
      // The items are laid out before the list is moved to its top.
      list.refreshView();
      list.jumpToTop();
    }
    return true;
  }

  LayoutReader& reader_;
  std::string file_;
  size_t count_ = 0;
};

LayoutReader& LayoutReader::getInstance() {
  static LayoutReader reader;
  return reader;
}

// Drops the factories along with the last results, so later layouts use the standard classes until
// factories are set again.
void LayoutReader::reset() {
  factories_.clear();
  lastError_.clear();
  warnings_.clear();
}

// An empty function removes the entry and brings back the standard class. The kind is not checked
// here; a factory under an unknown name is not reached, because parseWidget() refuses that kind
// first.
void LayoutReader::setWidgetFactory(const std::string& kind, Factory factory) {
  if (factory) {
    factories_[kind] = std::move(factory);
  } else {
    factories_.erase(kind);
  }
}

Widget* LayoutReader::widgetFromJsonFile(const std::string& file) {
  const FileUtils& files = FileUtils::getInstance();
  const std::string path = files.fullPathForFilename(file);
  std::string text;
  if (path.empty()) {
    lastError_ = "layout \"" + file + "\": file not found";
  } else if (!files.getContents(path, text) || text.size() > kMaxFileSize) {
    lastError_ = "layout \"" + file + "\": unreadable or too large";
  } else {
    // Passes the name as it was asked for, not the resolved path, so messages show what the caller
    // wrote.
    return widgetFromJsonText(text, file);
  }
  // Reached when no text could be had; clearing keeps warnings of an earlier layout from being
  // taken for this one's.
  warnings_.clear();
  logError(lastError_);
  return nullptr;
}

// Parses the text and takes over the parser's results, replacing those of the previous call. The
// root is autoreleased, so a caller that needs it beyond the frame has to retain it or add it to a
// parent.
Widget* LayoutReader::widgetFromJsonText(const std::string& text, const std::string& fileName) {
  LayoutParser parser(*this, fileName);
  Widget* root = parser.parse(text);
  // Success goes by the root pointer, and lastError_ is then emptied. Warnings are taken over and
  // logged in either case.
  lastError_ = root ? std::string() : parser.error;
  warnings_ = parser.warnings;
  if (!root) logError(lastError_);
  for (const std::string& w : warnings_) logError(w);
  return root;
}

// ---- writing ----------------------------------------------------------------------------

namespace {

using JsonWriter = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Writes one tree to the given JSON writer. A key may be left out only when the parser arrives at
// the same value without it, so a default changed in LayoutParser has to be changed here as well.
class LayoutWriter {
 public:
  explicit LayoutWriter(JsonWriter& out) : out_(out) {}

  // Items of a list are placed by the list, so their positions are not written.
  void writeWidget(const Widget* w, bool positioned = true) {
    Kind kind;
    if (!kindOf(w, kind)) return;
    // A plain widget of the same kind shows the standard values to compare with. It comes from
    // createOfKind() and not from a factory, so a factory's settings that differ from the standard
    // class are written out.
    RefPtr<Widget> fresh(createOfKind(kind));
    out_.StartObject();
    key("kind");
    out_.String(kindName(kind));
    writeCommon(kind, *w, *fresh, positioned);
    switch (kind) {
      case Kind::Panel:
        writePanel(static_cast<const Layout&>(*w), static_cast<const Layout&>(*fresh));
        break;
      case Kind::ScrollView:
        writeScroll(static_cast<const ScrollView&>(*w), static_cast<const ScrollView&>(*fresh));
        break;
      case Kind::ListView:
        writeList(static_cast<const ListView&>(*w), static_cast<const ListView&>(*fresh));
        break;
      case Kind::Button:
        writeButton(static_cast<const Button&>(*w), static_cast<const Button&>(*fresh));
        break;
      case Kind::ImageView:
        writeImageView(static_cast<const ImageView&>(*w));
        break;
      case Kind::Label:
        writeLabel(static_cast<const Text&>(*w), static_cast<const Text&>(*fresh));
        break;
      case Kind::LabelBMFont:
        writeBMFont(static_cast<const TextBMFont&>(*w));
        break;
      case Kind::LoadingBar:
        writeLoadingBar(static_cast<const LoadingBar&>(*w));
        break;
      case Kind::TextField:
        writeTextField(static_cast<const TextField&>(*w), static_cast<const TextField&>(*fresh));
        break;
      case Kind::CheckBox:
        writeCheckBox(static_cast<const CheckBox&>(*w));
        break;
    }
    writeChildren(kind, *w);
    out_.EndObject();
  }

 private:
  void key(const char* k) { out_.Key(k); }
  void number(float v) {
    // JSON has no form for infinity or NaN, so 0 is written in their place.
    if (!std::isfinite(v)) v = 0;
    char buffer[32];
    // Gives the shortest text that reads back as the same float: 0.1f becomes 0.1, whereas widened
    // to double it would print as 0.10000000149011612. The text goes out raw, without quotes.
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), v);
    out_.RawValue(buffer, static_cast<size_t>(result.ptr - buffer), rapidjson::kNumberType);
  }
  void numberKey(const char* k, float v) {
    key(k);
    number(v);
  }
  void textKey(const char* k, const std::string& v) {
    // An empty text leaves out the key as well, so nothing dangles.
    if (v.empty()) return;
    key(k);
    out_.String(v.c_str(), static_cast<rapidjson::SizeType>(v.size()));
  }
  void flagKey(const char* k, bool v) {
    key(k);
    out_.Bool(v);
  }
  void pairKey(const char* k, float a, float b) {
    key(k);
    out_.StartArray();
    number(a);
    number(b);
    out_.EndArray();
  }
  void colorKey(const char* k, const Color3B& c) {
    key(k);
    out_.StartArray();
    out_.Int(c.r);
    out_.Int(c.g);
    out_.Int(c.b);
    out_.EndArray();
  }
  void rectKey(const char* k, const Rect& r) {
    // Insets left at the default are skipped; the read methods start from the same empty Rect.
    if (r == Rect()) return;
    key(k);
    out_.StartArray();
    number(r.origin.x);
    number(r.origin.y);
    number(r.size.width);
    number(r.size.height);
    out_.EndArray();
  }
  // The index is an enum value and is not checked, so the list needs an entry for each value
  // passed.
  void choiceKey(const char* k, const std::vector<std::string>& names, size_t index) {
    key(k);
    out_.String(names[index].c_str());
  }

  void writeCommon(Kind kind, const Widget& w, const Widget& fresh, bool positioned) {
    textKey("name", w.getName());
    if (w.getTag() != Node::kInvalidTag) {
      key("tag");
      out_.Int(w.getTag());
    }
    // A zero position is left out because readCommon() starts from zero.
    if (positioned && w.getPosition() != Vec2()) pairKey("position", w.getPositionX(), w.getPositionY());
    const bool picture =
        kind == Kind::Button || kind == Kind::ImageView || kind == Kind::LoadingBar || kind == Kind::CheckBox;
    // Panels write any size but an empty one. Picture widgets write theirs only once it has
    // stopped following the picture: an ImageView adapted to a 64 by 64 picture writes none and
    // gets 64 by 64 again on loading. Text kinds write none.
    if ((isPanelKind(kind) && w.getSize() != Size()) || (picture && !w.isIgnoreContentAdaptWithSize())) {
      pairKey("size", w.getSize().width, w.getSize().height);
    }
    // Compared with a fresh widget because the standard anchor is a matter of the class:
    // Layout::init() sets it to 0, 0.
    if (w.getAnchorPoint() != fresh.getAnchorPoint())
      pairKey("anchor", w.getAnchorPoint().x, w.getAnchorPoint().y);
    // Unequal factors are written as a pair, such as [1.5, 2], and equal ones as a single number;
    // 1 on both axes is left out.
    if (w.getScaleX() != w.getScaleY()) {
      pairKey("scale", w.getScaleX(), w.getScaleY());
    } else if (w.getScaleX() != 1) {
      numberKey("scale", w.getScaleX());
    }
    if (w.getRotation() != 0) numberKey("rotation", w.getRotation());
    if (!w.isVisible()) flagKey("visible", false);
    if (!w.isEnabled()) flagKey("enabled", false);
    if (w.isTouchEnabled() != fresh.isTouchEnabled()) flagKey("touchEnabled", w.isTouchEnabled());
    if (!w.isBright()) flagKey("bright", false);
    // readCommon() starts from the new widget's own colour and opacity, so leaving out white here
    // and 255 below relies on widgets being made with those values.
    if (w.getColor() != Color3B::white()) colorKey("color", w.getColor());
    if (w.getOpacity() != 255) {
      key("opacity");
      out_.Int(w.getOpacity());
    }
    if (w.getZOrder() != 0) {
      key("zOrder");
      out_.Int(w.getZOrder());
    }
  }

  void writePanel(const Layout& p, const Layout& fresh) {
    // The opacity is written inside this branch because readPanel() ignores it without a colour. A
    // colour stored while the type is None is not written.
    if (p.getBackGroundColorType() == BackgroundColorType::Solid) {
      colorKey("backgroundColor", p.getBackGroundColor());
      if (p.getBackGroundColorOpacity() != 255) {
        key("backgroundOpacity");
        out_.Int(p.getBackGroundColorOpacity());
      }
    }
    textKey("backgroundImage", p.getBackGroundImageName());
    if (p.isBackGroundImageScale9Enabled()) flagKey("backgroundScale9", true);
    rectKey("capInsets", p.getBackGroundImageCapInsets());
    if (p.isClippingEnabled() != fresh.isClippingEnabled()) flagKey("clipping", p.isClippingEnabled());
    if (p.getClippingType() == ClippingType::Scissor) choiceKey("clippingType", kClippingNames, 1);
  }

  void writeScroll(const ScrollView& v, const ScrollView& fresh) {
    writePanel(v, fresh);
    if (v.getDirection() != fresh.getDirection()) {
      choiceKey("direction", kScrollDirectionNames, static_cast<size_t>(v.getDirection()));
    }
    // The getter is not const, hence the cast.
    const Size inner = const_cast<ScrollView&>(v).getInnerContainerSize();
    // An inner size equal to the view's own is left out, as readAfterChildren() starts from
    // exactly that.
    if (inner != v.getSize()) pairKey("innerSize", inner.width, inner.height);
    if (v.isBounceEnabled() != fresh.isBounceEnabled()) flagKey("bounce", v.isBounceEnabled());
    if (v.isInertiaScrollEnabled() != fresh.isInertiaScrollEnabled())
      flagKey("inertia", v.isInertiaScrollEnabled());
  }

  void writeList(const ListView& l, const ListView& fresh) {
    writePanel(l, fresh);
    const bool horizontal = l.getDirection() == ScrollDirection::Horizontal;
    if (horizontal)
      choiceKey("direction", kScrollDirectionNames, static_cast<size_t>(ScrollDirection::Horizontal));
    // Has to match the default that readList() picks for the same direction, or a list would come
    // back with another gravity.
    const ListViewGravity standard =
        horizontal ? ListViewGravity::CenterVertical : ListViewGravity::CenterHorizontal;
    if (l.getGravity() != standard) choiceKey("gravity", kGravityNames, static_cast<size_t>(l.getGravity()));
    if (l.getItemsMargin() != 0) numberKey("itemMargin", l.getItemsMargin());
    if (l.isBounceEnabled() != fresh.isBounceEnabled()) flagKey("bounce", l.isBounceEnabled());
    if (l.isInertiaScrollEnabled() != fresh.isInertiaScrollEnabled())
      flagKey("inertia", l.isInertiaScrollEnabled());
    Kind modelKind;
    // The kind is tested before the key goes out, since writeWidget() writes nothing for a widget
    // of no kind and the key would stand without a value.
    if (Widget* model = l.getItemModel(); model && kindOf(model, modelKind)) {
      key("itemModel");
      writeWidget(model);
    }
  }

  void writeButton(const Button& b, const Button& fresh) {
    textKey("normal", b.getNormalImage());
    textKey("pressed", b.getPressedImage());
    textKey("disabled", b.getDisabledImage());
    if (b.isScale9Enabled()) flagKey("scale9", true);
    rectKey("capInsets", b.getCapInsets());
    textKey("title", b.getTitleText());
    if (b.getTitleFontName() != fresh.getTitleFontName()) textKey("titleFont", b.getTitleFontName());
    if (b.getTitleFontSize() != fresh.getTitleFontSize()) numberKey("titleFontSize", b.getTitleFontSize());
    if (b.getTitleColor() != Color3B::white()) colorKey("titleColor", b.getTitleColor());
    if (b.isPressedActionEnabled()) flagKey("pressedZoom", true);
    if (!b.isActive()) flagKey("active", false);
    textKey("textTag", b.getTextTag());
  }

  void writeImageView(const ImageView& v) {
    textKey("image", v.getImageName());
    if (v.isScale9Enabled()) flagKey("scale9", true);
    rectKey("capInsets", v.getCapInsets());
  }

  void writeLabel(const Text& t, const Text& fresh) {
    textKey("text", t.getStringValue());
    if (t.getFontName() != fresh.getFontName()) textKey("font", t.getFontName());
    if (t.getFontSize() != fresh.getFontSize()) numberKey("fontSize", t.getFontSize());
    if (t.getTextAreaSize() != Size())
      pairKey("areaSize", t.getTextAreaSize().width, t.getTextAreaSize().height);
    if (t.getTextHorizontalAlignment() != TextHAlignment::Left) {
      choiceKey("hAlign", kHAlignNames, static_cast<size_t>(t.getTextHorizontalAlignment()));
    }
    if (t.getTextVerticalAlignment() != TextVAlignment::Top) {
      choiceKey("vAlign", kVAlignNames, static_cast<size_t>(t.getTextVerticalAlignment()));
    }
  }

  void writeBMFont(const TextBMFont& t) {
    textKey("font", t.getFntFile());
    textKey("text", t.getStringValue());
    if (t.getTextWidth() != 0) numberKey("wrapWidth", t.getTextWidth());
    if (t.getTextAlignment() != TextHAlignment::Left) {
      choiceKey("align", kHAlignNames, static_cast<size_t>(t.getTextAlignment()));
    }
  }

  void writeLoadingBar(const LoadingBar& b) {
    textKey("image", b.getImageName());
    // readLoadingBar() starts from the bar's own percent, so leaving out 100 relies on a new bar
    // being full.
    if (b.getPercent() != 100) {
      key("percent");
      out_.Int(b.getPercent());
    }
    if (b.getDirection() == LoadingBarDirection::Right) choiceKey("direction", kBarDirectionNames, 1);
  }

  void writeTextField(const TextField& t, const TextField& fresh) {
    textKey("text", t.getStringValue());
    textKey("placeholder", t.getPlaceHolder());
    if (t.getFontName() != fresh.getFontName()) textKey("font", t.getFontName());
    if (t.getFontSize() != fresh.getFontSize()) numberKey("fontSize", t.getFontSize());
    if (t.getTextAreaSize() != Size())
      pairKey("areaSize", t.getTextAreaSize().width, t.getTextAreaSize().height);
    // A limit that is off or 0 is left out, and readTextField() then switches it off.
    if (t.isMaxLengthEnabled() && t.getMaxLength() > 0) {
      key("maxLength");
      out_.Int(t.getMaxLength());
    }
    if (t.isLettersOnly()) flagKey("lettersOnly", true);
    if (t.isPasswordEnabled()) flagKey("password", true);
  }

  void writeCheckBox(const CheckBox& c) {
    textKey("background", c.getBackgroundImage());
    textKey("backgroundSelected", c.getBackgroundSelectedImage());
    textKey("cross", c.getCrossImage());
    textKey("backgroundDisabled", c.getBackgroundDisabledImage());
    textKey("crossDisabled", c.getCrossDisabledImage());
    if (c.getSelectedState()) flagKey("selected", true);
  }

  // Where the children are found depends on the kind: a list gives its items, a scroll view keeps
  // them in its inner container, and the others hold them directly.
  void writeChildren(Kind kind, const Widget& w) {
    std::vector<Widget*> children;
    if (kind == Kind::ListView) {
      children = static_cast<const ListView&>(w).getItems();
    } else if (kind == Kind::ScrollView) {
      children = static_cast<const ScrollView&>(w).getInnerContainer()->getWidgetChildren();
    } else {
      children = w.getWidgetChildren();
    }
    Kind ignored;
    // Widgets of no layout kind are taken out before the key is written, so a parent with nothing
    // else gets no empty list.
    children.erase(
        std::remove_if(children.begin(), children.end(), [&](Widget* c) { return !kindOf(c, ignored); }),
        children.end());
    if (children.empty()) return;
    key("children");
    out_.StartArray();
    for (Widget* c : children) writeWidget(c, kind != Kind::ListView);
    out_.EndArray();
  }

  JsonWriter& out_;
};

}  // namespace

// Returns the whole document as text, indented by two spaces and with arrays such as positions
// kept on one line. A null root gives just the format and version, which the parser refuses for
// lack of a root.
std::string writeLayout(const Widget* root) {
  rapidjson::StringBuffer buffer;
  JsonWriter out(buffer);
  out.SetIndent(' ', 2);
  out.SetFormatOptions(rapidjson::kFormatSingleLineArray);
  out.StartObject();
  out.Key("format");
  out.String(kFormat);
  out.Key("version");
  out.Int(kVersion);
  if (root) {
    out.Key("root");
    LayoutWriter(out).writeWidget(root);
  }
  out.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

}  // namespace engine::ui

/*
 * Exercises loading widget trees from JSON layouts. A tree built in code is written out, read back
 * and written again, and the two texts must match; other tests feed the reader the README's
 * example, broken layouts, missing pictures and fonts, and replacement factories. The reader is a
 * shared instance that returns the root or null and keeps the error and warnings of its last load,
 * so these are checked before the next one. A malformed layout yields null with an error, while a
 * missing picture or font yields a tree with a warning.
 */
#include <fstream>
#include <sstream>
#include <string>

#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;
using testsupport::UiTest;

namespace {

class LayoutReaderTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Covers the pictures named by richTree. One left out would add a warning to the load and
    // break the round trip's check that there are none.
    for (const char* picture : {"bg.png", "btn.png", "btn_focus.png", "bar.png", "icon.png", "star.png"}) {
      writePng(picture, 100, 50);
    }
    font_ = writeTestFont();
  }
  LayoutReader& reader() { return LayoutReader::getInstance(); }
  std::string font_;
};

// Every kind with most of its properties away from their defaults.
Widget* richTree(const std::string& font) {
  // A property left at its default would read back equal even if the writer or the reader dropped
  // it, so a property added here needs an unusual value to be tested.
  Layout* root = Layout::create();
  root->setName("Panel_root");
  root->setSize({640, 960});
  root->setBackGroundColorType(BackgroundColorType::Solid);
  root->setBackGroundColor({0, 0, 0});
  root->setBackGroundColorOpacity(127);
  root->setBackGroundImage("bg.png");
  root->setBackGroundImageScale9Enabled(true);
  root->setBackGroundImageCapInsets(Rect(10, 10, 20, 20));
  root->setClippingEnabled(true);
  root->setClippingType(ClippingType::Scissor);

  Button* b = Button::create();
  b->setName("btn_play_now");
  b->setTag(4);
  b->loadTextures("btn.png", "btn_focus.png", "");
  b->setPosition({320, 100});
  b->setScale(0.9f);
  b->setRotation(15);
  b->setTitleText("Play");
  b->setTitleFontSize(36);
  b->setTitleColor({46, 94, 33});
  b->setPressedActionEnabled(true);
  b->setActive(false);
  b->setTextTag("t-1");
  b->setZOrder(3);
  root->addChild(b, 3);

  ImageView* image = ImageView::create();
  image->setName("img_user");
  image->loadTexture("icon.png");
  image->setScale9Enabled(true);
  image->setSize({150, 80});
  image->setAnchorPoint({0.8f, 0.5f});
  image->setScaleX(2);
  image->setScaleY(0.5f);
  image->setVisible(false);
  image->setColor({22, 255, 248});
  image->setOpacity(200);
  root->addChild(image);

  Text* text = Text::create();
  text->setName("txt_info");
  // The line feed has to be escaped in the JSON text and restored on reading.
  text->setText("Hello\nthere");
  text->setFontSize(30);
  text->setTextAreaSize({300, 0});
  text->setTextHorizontalAlignment(TextHAlignment::Center);
  text->setTextVerticalAlignment(TextVAlignment::Bottom);
  root->addChild(text);

  TextBMFont* label = TextBMFont::create();
  label->setName("txt_result_rank_number");
  label->setFntFile(font);
  label->setText("Rank: 0");
  label->setTextWidth(120);
  label->setTextAlignment(TextHAlignment::Right);
  label->setEnabled(false);
  root->addChild(label);

  LoadingBar* bar = LoadingBar::create();
  bar->setName("loading_bar");
  bar->loadTexture("bar.png");
  bar->setPercent(33);
  bar->setDirection(LoadingBarDirection::Right);
  root->addChild(bar);

  ScrollView* scroll = ScrollView::create();
  scroll->setName("scrollview_txt");
  scroll->setSize({400, 300});
  scroll->setDirection(ScrollDirection::Both);
  scroll->setInnerContainerSize({800, 900});
  scroll->setBounceEnabled(true);
  scroll->setInertiaScrollEnabled(false);
  Text* inside = Text::create();
  inside->setName("scroll_child");
  inside->setText("inside");
  scroll->addChild(inside);
  root->addChild(scroll);

  ListView* list = ListView::create();
  list->setName("ListView_Panel5");
  list->setSize({500, 400});
  // Left places rows across the direction of the list, so it suits one that runs downwards. The
  // reader refuses "top" for such a list, as the malformed cases show.
  list->setGravity(ListViewGravity::Left);
  list->setItemsMargin(25);
  list->setBounceEnabled(true);
  for (int i = 0; i < 3; ++i) {
    Layout* row = Layout::create();
    row->setName("row_" + std::to_string(i));
    row->setSize({500, 60});
    list->pushBackCustomItem(row);
  }
  Layout* model = Layout::create();
  model->setName("model");
  model->setSize({10, 10});
  // The model is a template kept beside the rows, not one of them: after reading, the test expects
  // three items and a separate model.
  list->setItemModel(model);
  root->addChild(list);

  TextField* field = TextField::create();
  field->setName("TextField_Name");
  field->setPlaceHolder("Enter Name:");
  field->setMaxLengthEnabled(true);
  field->setMaxLength(25);
  field->setLettersOnly(true);
  field->setPasswordEnabled(true);
  field->setFontName("Courier");
  field->setText("Abc");
  field->setTouchEnabled(false);
  root->addChild(field);

  CheckBox* box = CheckBox::create();
  box->setName("item");
  box->loadTextures("star.png", "star.png", "icon.png", "bg.png", "btn.png");
  box->setSelectedState(true);
  box->setBright(false);
  root->addChild(box);
  return root;
}

TEST_F(LayoutReaderTest, WrittenTreesReadBackEqual) {
  const std::string text = writeLayout(richTree(font_));
  Widget* root = reader().widgetFromJsonText(text, "UI/rich.ExportJson");
  ASSERT_NE(root, nullptr) << reader().getLastError();
  EXPECT_TRUE(reader().getLastWarnings().empty());
  // Comparing texts covers whatever the writer puts out, but a property it left out would be
  // missing from both and go unnoticed. The checks below therefore look at chosen values on the
  // widgets themselves.
  EXPECT_EQ(writeLayout(root), text);

  auto* button = dynamic_cast<Button*>(root->findWidgetByName("btn_play_now"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getTag(), 4);
  EXPECT_FLOAT_EQ(button->getDefaultScaleX(), 0.9f);
  EXPECT_FALSE(button->isActive());
  EXPECT_EQ(button->getZOrder(), 3);
  auto* list = dynamic_cast<ListView*>(root->findWidgetByName("ListView_Panel5"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getItemCount(), 3);
  EXPECT_EQ(list->getItem(2)->getName(), "row_2");
  EXPECT_FLOAT_EQ(list->getItemsMargin(), 25);
  ASSERT_NE(list->getItemModel(), nullptr);
  auto* field = dynamic_cast<TextField*>(root->findWidgetByName("TextField_Name"));
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->isLettersOnly());
  EXPECT_EQ(field->getMaxLength(), 25);
  EXPECT_EQ(field->getStringValue(), "Abc");
  auto* scroll = dynamic_cast<ScrollView*>(root->findWidgetByName("scrollview_txt"));
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->getInnerContainerSize(), Size(800, 900));
  EXPECT_NE(scroll->findWidgetByName("scroll_child"), nullptr);
  auto* panel = dynamic_cast<Layout*>(root);
  EXPECT_EQ(panel->getClippingType(), ClippingType::Scissor);
  EXPECT_EQ(panel->getBackGroundColorOpacity(), 127);
}

TEST_F(LayoutReaderTest, TheDocumentedExampleLoads) {
  const std::string example = testsupport::jsonExampleOf("resources/UI/README.md");
  ASSERT_FALSE(example.empty());
  writeFile("UI/example.ExportJson", example);
  // These files supply what the example refers to. A picture or font added to the README's example
  // has to be added here too, or the load warns and the check for no warnings fails.
  writePng("bg_ranking.png", 150, 80);
  writePng("btn_start.png", 200, 90);
  writePng("btn_start_focus.png", 200, 90);
  writeFile("UI/whitesmall/font.fnt", testsupport::testFontText());
  writePng("UI/whitesmall/test.png", 128, 128);
  Widget* root = reader().widgetFromJsonFile("UI/example.ExportJson");
  ASSERT_NE(root, nullptr) << reader().getLastError();
  // GoogleTest evaluates the streamed part only on failure, so front() is reached just when the
  // list has an entry.
  EXPECT_TRUE(reader().getLastWarnings().empty()) << reader().getLastWarnings().front();
  EXPECT_NE(root->findWidgetByName("btn_start"), nullptr);
  EXPECT_NE(root->findWidgetByName("list_scores"), nullptr);
}

TEST_F(LayoutReaderTest, MalformedLayoutsGiveAnErrorNamingFileAndWidget) {
  const std::string head = R"({"format": "scorvia-ui", "version": 1, "root": )";
  // Closes the object that head leaves open, so a case has to give just the root widget.
  auto layout = [&head](const std::string& root) { return head + root + "}"; };
  std::string deep = R"({"kind": "Panel"})";
  // Seventy wrappings around the innermost panel make 71 levels, past the limit of 64. Each pass
  // puts the text so far inside the children list of a new parent.
  for (int i = 0; i < 70; ++i) deep = R"({"kind": "Panel", "children": [)" + deep + "]}";
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  // The messages are fragments to search for, not whole errors. A widget is named by the path of
  // names from the root, followed by its kind, as in "p/b" (Button); without a kind the name
  // stands alone. Some values sit just past an edge: 256 for a colour part, 101 for a percentage,
  // and version 2 where 1 is expected.
  const Case cases[] = {
      {"not JSON", "{\"format\": ", "not valid JSON"},
      {"not an object", "[1, 2]", "must be an object"},
      {"wrong format", R"({"format": "other", "version": 1, "root": {"kind": "Panel"}})", "\"format\""},
      {"wrong version", R"({"format": "scorvia-ui", "version": 2, "root": {"kind": "Panel"}})",
       "\"version\""},
      {"no root", R"({"format": "scorvia-ui", "version": 1})", "no \"root\""},
      {"unknown top key", R"({"format": "scorvia-ui", "version": 1, "root": {"kind": "Panel"}, "x": 1})",
       "unknown key \"x\""},
      {"no kind", layout(R"({"name": "a"})"), "\"a\": \"kind\" is missing"},
      {"unknown kind", layout(R"({"kind": "Slider", "name": "s"})"), "unknown kind \"Slider\""},
      {"key of another kind", layout(R"({"kind": "Panel", "name": "p", "normal": "x.png"})"),
       "\"p\" (Panel): \"normal\" is not a key of this kind"},
      {"size on a label", layout(R"({"kind": "Label", "size": [1, 2]})"), "\"size\" is not a key"},
      {"tag as text",
       layout(R"({"kind": "Panel", "name": "p", "children": [{"kind": "Button", "name": "b", "tag": "4"}]})"),
       "\"p/b\" (Button): \"tag\" must be a whole number"},
      {"colour out of range", layout(R"({"kind": "Panel", "color": [0, 256, 0]})"),
       "\"color\" must be a list of 3"},
      {"position of three", layout(R"({"kind": "Panel", "position": [1, 2, 3]})"),
       "\"position\" must be a list of 2"},
      {"opacity too big", layout(R"({"kind": "Panel", "opacity": 300})"),
       "\"opacity\" must be a whole number"},
      {"scale as text", layout(R"({"kind": "Panel", "scale": "big"})"), "\"scale\" must be a list of 2"},
      {"negative size", layout(R"({"kind": "Panel", "size": [-1, 5]})"), "\"size\" must not be negative"},
      {"huge number", layout(R"({"kind": "Panel", "rotation": 1e30})"), "\"rotation\" must be a number"},
      {"children not a list", layout(R"({"kind": "Panel", "children": {}})"), "\"children\" must be a list"},
      {"child not an object", layout(R"({"kind": "Panel", "children": [3]})"), "a widget must be an object"},
      {"percent above 100", layout(R"({"kind": "LoadingBar", "percent": 101})"),
       "\"percent\" must be a whole number"},
      {"gravity across the list", layout(R"({"kind": "ListView", "gravity": "top"})"),
       "\"gravity\" must be one of"},
      {"bad clipping type", layout(R"({"kind": "Panel", "clippingType": "mask"})"),
       "must be one of \"stencil\", \"scissor\""},
      {"too deep", layout(deep), "nested deeper than 64"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(reader().widgetFromJsonText(c.text, "UI/bad.ExportJson"), nullptr) << c.what;
    const std::string& error = reader().getLastError();
    EXPECT_NE(error.find("layout \"UI/bad.ExportJson\""), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    // The error is kept for the caller and also has to reach the log with the same words.
    EXPECT_TRUE(logMentions(error)) << c.what;
  }
  EXPECT_EQ(reader().widgetFromJsonFile("UI/none.ExportJson"), nullptr);
  // Compares the whole message, so a change in its wording or punctuation fails here, unlike in
  // the cases above.
  EXPECT_EQ(reader().getLastError(), "layout \"UI/none.ExportJson\": file not found");
}

TEST_F(LayoutReaderTest, MissingPicturesAndFontsLoadWithWarnings) {
  // The button's normal picture and the label's font do not exist, while btn.png was written in
  // SetUp, so exactly two warnings are due.
  const std::string text = R"({"format": "scorvia-ui", "version": 1, "root": {"kind": "Panel", "name": "p",
    "children": [{"kind": "Button", "name": "b", "normal": "gone.png", "pressed": "btn.png"},
                 {"kind": "LabelBMFont", "name": "l", "font": "UI/gone/font.fnt", "text": "x"}]}})";
  Widget* root = reader().widgetFromJsonText(text, "UI/warn.ExportJson");
  ASSERT_NE(root, nullptr);
  // The warnings follow the order of the widgets in the layout, button first. ASSERT_EQ guards the
  // two index accesses below.
  ASSERT_EQ(reader().getLastWarnings().size(), 2u);
  EXPECT_NE(reader().getLastWarnings()[0].find("\"p/b\" (Button): picture \"gone.png\""), std::string::npos);
  EXPECT_NE(reader().getLastWarnings()[1].find("font \"UI/gone/font.fnt\""), std::string::npos);
  // A widget that lost its picture stays in the tree, so code that looks it up by name still finds
  // it.
  EXPECT_NE(root->findWidgetByName("b"), nullptr);
}

// Derives from TextBMFont, so the reader can set the font and text of a label on it as usual.
class CountingLabel : public TextBMFont {
 public:
  static CountingLabel* create() { return createAutoreleased<CountingLabel>(); }
  float current = 0;
};

TEST_F(LayoutReaderTest, FactoriesLetGameWidgetsStandInForAKind) {
  // The factory just makes the object; the reader still fills in the name, font and text from the
  // layout.
  reader().setWidgetFactory("LabelBMFont", [] { return CountingLabel::create(); });
  const std::string text = R"({"format": "scorvia-ui", "version": 1, "root": {"kind": "Panel", "children": [
    {"kind": "LabelBMFont", "name": "txt_result_total_todays_score", "font": "fonts/test.fnt", "text": "AB"}]}})";
  Widget* root = reader().widgetFromJsonText(text, "UI/result.ExportJson");
  ASSERT_NE(root, nullptr) << reader().getLastError();
  auto* label = dynamic_cast<CountingLabel*>(root->findWidgetByName("txt_result_total_todays_score"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getSize(), Size(20, 20));

  // A Layout is no Button, so the reader must refuse what this factory returns instead of setting
  // button properties on it. The load gives null and the error mentions the factory.
  reader().setWidgetFactory("Button", [] { return Layout::create(); });
  EXPECT_EQ(reader().widgetFromJsonText(
                R"({"format": "scorvia-ui", "version": 1, "root": {"kind": "Button"}})", "UI/x.ExportJson"),
            nullptr);
  EXPECT_NE(reader().getLastError().find("factory"), std::string::npos);
}

}  // namespace

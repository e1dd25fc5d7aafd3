// Draws every hub panel of both layouts to a PNG, for people to look at: the hub as the
// game builds it, each panel switched in and its buttons popped in, the booster buttons
// shown as the booster banner shows them, lists with a few rows cloned from their row
// templates (the chat with lines of the player's own), and the message bar slid in.
//
// Writes <layout>_<panel>.png at 640 x 960 and sheets of eight panels at half size
// (<layout>_sheet_<n>.png).
//
// Usage: hub_panel_shots OUTPUT_DIR

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/platform/Snapshot.h"
#include "engine/platform/SystemFonts.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "hub/GameUILayer.h"
#include "kit/GameNodes.h"
#include "kit/StaticLoaders.h"
#include "shell/HubWidgets.h"

using namespace engine;
using engine::ui::Widget;

namespace {

// Builds the hub without a window once per layout and saves what each panel looks like. drawLayout
// sets up the engine's shared state, switches the panels in one after another, lets time pass
// frame by frame and renders; each picture goes to its own file and to Sheets, which packs eight
// into one. Lists that have a row template and are still empty get four rows first, so chat lines
// added before are kept. Failed pictures are counted and decide the exit code.
void fillListsWithSampleRows(Widget* widget) {
  if (auto* list = dynamic_cast<ui::ListView*>(widget)) {
    if (list->getItemModel() && list->getItems().empty()) {
      for (int i = 0; i < 4; ++i) list->pushBackDefaultItem();
      list->refreshView();
      list->scrollToItemIndex(0);
    }
  }
  for (Widget* child : widget->getWidgetChildren()) fillListsWithSampleRows(child);
}

// Sheets of 4 x 2 panels, each drawn at half size.
class Sheets {
 public:
  Sheets(std::string stem) : stem_(std::move(stem)) {}
  // Writes the last sheet when it holds fewer than eight panels: 42 pictures make five full sheets
  // and one with two.
  ~Sheets() { flush(); }
  // Expects a picture of 640 by 960, as it reads every second pixel up to column 638 and row 958.
  // The result is false only when this picture filled the sheet and the sheet could not be saved.
  bool add(const platform::Image& panel) {
    if (count_ == 0) sheet_ = platform::Image(4 * 320, 2 * 480, {20, 20, 20, 255});
    // Slots fill row by row: the sixth picture, with count_ at 5, goes to x 320, y 480.
    const int ox = (count_ % 4) * 320, oy = (count_ / 4) * 480;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 320; ++x) sheet_.setPixel(ox + x, oy + y, panel.pixel(x * 2, y * 2));
    }
    return ++count_ < 8 || flush();
  }
  bool flush() {
    if (count_ == 0) return true;
    // Reset before saving, so a sheet that failed is not written again and the next add starts a
    // new one.
    count_ = 0;
    return platform::saveImage(sheet_, stem_ + std::to_string(++sheets_) + ".png");
  }

 private:
  std::string stem_;
  platform::Image sheet_;
  int count_ = 0;
  int sheets_ = 0;
};

void showBoosterButtons(Widget* panel) {
  for (int n = 1; n <= 4; ++n) {
    if (Widget* button = Widget::seekWidgetByName(panel, "btn_booster_" + std::to_string(n))) {
      button->setVisible(true);
    }
  }
}

int drawLayout(const std::string& resources, const std::string& layout, const std::string& out) {
  // mkdtemp writes the real name over the X's, so this has to be a writable array.
  char folder[] = "/tmp/hub-shots-XXXXXX";
  HeadlessOptions options;
  options.writablePath = std::string(mkdtemp(folder)) + "/";
  resetHeadless(options);
  installHubWidgets();
  platform::SystemFonts::getInstance().installAsMeasurer();
  const float f = layout == "hd1" ? 1.0f : 0.5f;
  StaticLoaders::ScaleFactor = f;
  const Size design{640 * f, 960 * f};
  Director::getInstance().setDesignResolutionSize(design.width, design.height, ResolutionPolicy::ExactFit);
  FileUtils::getInstance().setSearchPaths({resources + "/", resources + "/" + layout + "/"});
  int failures = 0;
  Sheets sheets(out + "/" + layout + "_sheet_");
  {
    // The inner block drops this reference to the scene before resetHeadless runs below.
    RefPtr<Scene> scene(Scene::create());
    Director::getInstance().runWithScene(scene.get());
    GameUILayer* hub = GameUILayer::create();
    if (!hub || hub->PanelList.empty()) return 1;
    scene->addChild(hub);
    // Steps of 1/60 second: the 150 frames used below are 2.5 seconds, time for a panel to finish
    // switching in.
    const auto frames = [](int n) {
      for (int i = 0; i < n; ++i) Director::getInstance().mainLoop(1.0f / 60);
    };
    frames(20);
    // Sample texts where the server's data would be.
    hub->setUserName("Rosalind");
    hub->setGameRulesText(
        "Rules\nPlay as often as you like: every game adds to your daily and monthly score.\n"
        "The top 100 players of the day win a recharge.\nFriends raise your score by a bonus each.\n"
        "Boosters multiply the score of the games you play while they run.");
    hub->AddLayer(0);
    for (Widget* panel : hub->PanelList) {
      hub->ToggleUIPanels(panel->getTag(), true);
      showBoosterButtons(panel);
      if (panel->getName() == "Panel_chat") {
        hub->createCustomChatItemLocal("Good luck today!", false, false);
        hub->createCustomChatItemLocal("Gift Booster sent successfully.", false, false);
        hub->createCustomChatItemLocal(
            "A rather long line typed by the player to see how the chat list shows a message of many words",
            false, false);
      }
      fillListsWithSampleRows(panel);
      frames(150);
      const std::string path = out + "/" + layout + "_" + panel->getName() + ".png";
      // Both layouts are rendered at 640 by 960, though the smaller one is designed at 320 by 480,
      // so Sheets can count on one size.
      const platform::Image image = platform::renderHeadless(scene.get(), 640, 960, design);
      // The conditions stop at the first failure, so a panel counts once at most and a picture
      // that was not saved stays off the sheet.
      if (image.empty() || !platform::saveImage(image, path) || !sheets.add(image)) ++failures;
    }
    // The registration form filled in, with the operator list open on a pick.
    if (hub->OperatorList && hub->NameEditBox && hub->ContactEditBox) {
      hub->ToggleUIPanels(21, true);
      frames(150);
      hub->NameEditBox->setText("Rosalind");
      hub->ContactEditBox->setText("9876543210");
      hub->OperatorList->setOpen(true);
      if (auto* pick = dynamic_cast<ui::CheckBox*>(hub->OperatorList->getListView()->getItem(1))) {
        pick->setSelectedState(true);
        hub->OperatorList->getShowButton()->setTitleText("Airtel");
      }
      frames(2);
      const platform::Image image = platform::renderHeadless(scene.get(), 640, 960, design);
      if (image.empty() || !platform::saveImage(image, out + "/" + layout + "_Panel_register_open.png") ||
          !sheets.add(image))
        ++failures;
      hub->OperatorList->setOpen(false);
    }
    if (hub->NotificationPanel) {
      // Takes the bar's own height off the top, which brings the whole bar just inside the screen.
      hub->NotificationPanel->setPosition(0, design.height - hub->NotificationPanel->getSize().height);
      setWidgetText(hub->NotificationDescription1, "Ann sent you a message:");
      setWidgetText(hub->NotificationDescription2, "Good luck today!");
      const platform::Image image = platform::renderHeadless(scene.get(), 640, 960, design);
      if (image.empty() || !platform::saveImage(image, out + "/" + layout + "_NotificationBar.png") ||
          !sheets.add(image))
        ++failures;
    }
  }
  // The engine is reset before its writable folder is deleted, so it is no longer set to a path
  // that is gone.
  resetHeadless();
  std::filesystem::remove_all(options.writablePath);
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  int failures = 0;
  // The layouts run one after the other because they share the engine's singletons and
  // ScaleFactor.
  for (const char* layout : {"hd1", "sd"}) failures += drawLayout(SCORVIA_RESOURCES_DIR, layout, argv[1]);
  return failures == 0 ? 0 : 1;
}

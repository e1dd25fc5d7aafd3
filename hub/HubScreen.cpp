// The hub screen: building it from its two layouts, switching between its panels (one on
// show, the others parked below the screen), the button pop-in, showing and hiding the
// hub around a play session, and the back key.

#include <cstdint>
#include <string>

#include "bridge/PlatformManager.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextBMFont.h"
#include "hub/GameUILayer.h"
#include "hub/HubLinks.h"
#include "hub/HubPanels.h"
#include "kit/LayoutFileName.h"
#include "kit/ScreenKit.h"
#include "kit/StaticLoaders.h"
#include "storage/CGameDataUtil.h"

using engine::ui::Button;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

// The widgets' touch group gets -200, the hub itself one less while it is on show, and 200 once
// RemoveLayer has hidden it.
constexpr int kMainTouchPriority = -200;
constexpr int kShownTouchPriority = -201;
constexpr int kHiddenTouchPriority = 200;
// The touch group with the panels is added without a z of its own; the snow is given 10 and the
// notification bar 100, which puts the bar above the snow.
constexpr int kSnowZ = 10;
constexpr int kNotificationZ = 100;
constexpr float kListItemMargin = 25;
constexpr float kSwitchTime = 0.6f;
constexpr float kSwitchPeriod = 1.3f;
constexpr float kPopInTime = 0.8f;
constexpr float kPopInPeriod = 0.5f;
// Buttons follow each other by this much: the first on a panel waits 0.1 s, the second 0.2 s, and
// so on.
constexpr float kPopInStagger = 0.1f;
constexpr float kBreathTime = 0.8f;
constexpr float kHostCallDelay = 0.25f;
const char* const kStarPicture = "Claim_Star.png";
const char* const kStarName = "img_claim_star";
const char* const kStarCountName = "txt_claim_count";
const char* const kSmallFont = "UI/whitesmall/font.fnt";

// Looks one level down only, so a widget of the same name deeper in the tree is not taken for a
// panel or for one of a panel's own buttons.
Widget* directChild(Widget* parent, const std::string& name) {
  if (!parent) return nullptr;
  for (Widget* child : parent->getWidgetChildren()) {
    if (child->getName() == name) return child;
  }
  return nullptr;
}

Widget* named(Widget* root, const std::string& name) { return Widget::seekWidgetByName(root, name); }

// What an empty list says, so that a panel opened before anything has come for it does not
// look unfinished.
struct EmptyNote {
  // The panel is needed beside the list's name, since "ListView_69" occurs on both the friend list
  // and the challenge board.
  int panel;
  const char* list;
  const char* text;
};
constexpr EmptyNote kEmptyNotes[] = {
    {kPanelFriendList, "ListView_69", "No friends yet: add some for a score bonus"},
    {kPanelRankLists, "ListView_friends", "No friends yet: add some for a score bonus"},
    {kPanelRankLists, "ListView_daily", "No ranks yet"},
    {kPanelRankLists, "ListView_monthly", "No ranks yet"},
    {kPanelInbox, "ListView_messages", "No messages yet"},
    {kPanelChat, "ListView_Chat", "No messages yet"},
    {kPanelGroupBoard, "ListView_GroupRank", "No group ranks yet"},
    {kPanelChallengeBoard, "ListView_69", "No challenges yet"},
};
constexpr float kEmptyNoteScale = 0.7f;
const engine::Color3B kEmptyNoteColour{190, 200, 235};

// A name the layout lacks is passed over silently.
void setShown(Widget* root, const std::string& name, bool shown) {
  if (Widget* widget = named(root, name)) widget->setVisible(shown);
}

void removeNamed(Widget* root, const std::string& name) {
  if (Widget* widget = named(root, name)) widget->removeFromParent();
}

// Every widget of that name below `root` (the groups panel has two "btn_add").
void collectNamed(Widget* root, const std::string& name, std::vector<Widget*>& out) {
  // The children of a match are searched as well, and a match comes before anything found below
  // it. The root itself is not compared and must not be null.
  for (Widget* child : root->getWidgetChildren()) {
    if (child->getName() == name) out.push_back(child);
    collectNamed(child, name, out);
  }
}

// An idle back button: ignored by the dispatcher and out of sight until a flow gives it a tag.
void idleBackButton(Widget* panel) {
  Widget* back = named(panel, "btn_back");
  if (!back) return;
  // The tag matters even for a hidden button: keyBackClicked finds "btn_back" by name and passes
  // it on without looking at whether it is enabled or visible.
  back->setTag(-1);
  back->setEnabled(false);
  back->setScale(0);
  back->setVisible(false);
}

// Scale over 0.8 s to (default x + 0.025, default y - 0.04), then back to (default x,
// default y + 0.04), forever.
engine::Action* breathing(const Button& button) {
  using namespace engine;
  // Worked out from the default scale, not the current one, so the cycle cannot drift. For a
  // default of 1 it goes to 1.025 by 0.96, then to 1 by 1.04, taking 1.6 s in all.
  const float x = button.getDefaultScaleX(), y = button.getDefaultScaleY();
  return RepeatForever::create(Sequence::create(
      {ScaleTo::create(kBreathTime, x + 0.025f, y - 0.04f), ScaleTo::create(kBreathTime, x, y + 0.04f)}));
}

}  // namespace

bool GameUILayer::skipLoadingFrndList = false;

// ---- building --------------------------------------------------------------------------

void GameUILayer::createGUI() {
  m_pUILayer = engine::ui::TouchGroup::create();
  m_pUILayer->scheduleUpdate();
  m_pUILayer->setTouchPriority(kMainTouchPriority);
  addChild(m_pUILayer);
  addSnow(this, engine::Director::getInstance().getVisibleSize(), kSnowZ);
  loadNotificationBar();
  loadPanels();
}

void GameUILayer::loadNotificationBar() {
  m_pNotificationLayer = engine::ui::TouchGroup::create();
  addChild(m_pNotificationLayer, kNotificationZ);
  Widget* root =
      engine::ui::LayoutReader::getInstance().widgetFromJsonFile(GET_JSON("UI/NotificationBarPopup.json"));
  // The notification layer exists by now even if its layout could not be loaded; the four
  // Notification pointers are then not set here.
  if (!root) return;
  m_pNotificationLayer->addWidget(root);
  NotificationPanel = named(root, "Panel_popup");
  NotificationHeader = named(root, "txt_header");
  NotificationDescription1 = named(root, "txt_description_1");
  NotificationDescription2 = named(root, "txt_description_2");
  // Just above the top edge; the message bar slides it in.
  if (NotificationPanel) NotificationPanel->setPosition(0, root->getSize().height);
}

// The order matters. Panels must be tagged and in PanelList before the prepare methods run,
// because those find their panels through getPanel. If the layout fails to load, PanelList gets
// nothing and getPanel keeps returning null.
void GameUILayer::loadPanels() {
  m_pRoot = engine::ui::LayoutReader::getInstance().widgetFromJsonFile(GET_JSON("UI/NewUi_1.json"));
  if (!m_pRoot) return;
  m_pUILayer->addWidget(m_pRoot);
  // Kept for parkPanel, which moves panels down by this height.
  m_RootHeight = m_pRoot->getSize().height;
  if (Widget* claim = directChild(m_pRoot, "Panel_daily_reward_claim")) claim->removeFromParent();
  for (const HubPanel& entry : hubPanels()) {
    Widget* panel = directChild(m_pRoot, entry.name);
    // A panel that is in the table but not in the layout is left out, so later code has to reckon
    // with a null from getPanel.
    if (!panel) continue;
    // From here on the tag is the panel's identity: getPanel and both toggle methods compare it
    // with the id they are given.
    panel->setTag(entry.id);
    PanelList.push_back(panel);
    wirePanel(panel, entry.id);
  }
  prepareMainPanel(getPanel(kPanelMain));
  prepareBoosterButtons(getPanel(kPanelMain));
  prepareBoosterButtons(getPanel(kPanelStart));
  prepareFixedTexts();
  prepareListViews(m_pRoot);
  addEmptyNotes();
  createEntryFields();
}

// Gives each list in the table its own label. A missing panel, or a widget that is not a list
// view, is skipped.
void GameUILayer::addEmptyNotes() {
  for (const EmptyNote& entry : kEmptyNotes) {
    auto* list = dynamic_cast<engine::ui::ListView*>(named(getPanel(entry.panel), entry.list));
    if (!list) continue;
    auto* note = engine::ui::TextBMFont::create();
    note->setFntFile(kSmallFont);
    note->setText(entry.text);
    note->setScale(kEmptyNoteScale * StaticLoaders::FontScaleFactor);
    note->setColor(kEmptyNoteColour);
    list->setEmptyNote(note);
  }
}

// Connects the buttons that the panel table names for this id. Each widget gets its tag and a
// handler, and the tag is what tells ButtonCallBack which button was meant.
void GameUILayer::wirePanel(Widget* panel, int id) {
  const engine::ui::TouchEventListener tap = [this](engine::Ref* sender, TouchEventType phase) {
    ButtonCallBack(sender, phase);
  };
  for (const HubPanel& entry : hubPanels()) {
    if (entry.id != id) continue;
    for (const NamedTag& button : entry.buttons) {
      // ButtonCallBack is the default; leaving a group and accepting a challenge are picked out by
      // tag and get handlers of their own.
      engine::ui::TouchEventListener handler = tap;
      if (button.tag == kTagLeaveGroupConfirm) {
        handler = [this](engine::Ref* sender, TouchEventType phase) {
          LeaveGroupButtonCallBack(sender, phase);
        };
      } else if (button.tag == kTagAcceptChallenge) {
        handler = [this](engine::Ref* sender, TouchEventType phase) {
          AcceptChallengeCallback(sender, phase);
        };
      }
      std::vector<Widget*> widgets;
      // All widgets of that name are wired with the same tag, not just the first.
      collectNamed(panel, button.name, widgets);
      for (Widget* widget : widgets) {
        // The player's picture on the main panel is an image that acts as the profile button.
        if (!dynamic_cast<Button*>(widget)) widget->setTouchEnabled(true);
        widget->setTag(button.tag);
        widget->addTouchEventListener(handler);
      }
    }
  }
}

void GameUILayer::prepareMainPanel(Widget* panel) {
  if (!panel) return;
  setTextByName(panel, "txt_addfriend", "Friends");
  removeNamed(panel, "btn_friend");
  if (Widget* inbox = named(panel, "btn_inbox")) {
    // This tag is set directly here, after wirePanel has run, so it replaces any that the table
    // gave the button.
    inbox->setTag(13);
    if (Widget* mark = named(inbox, "txt_num_msg")) {
      using namespace engine;
      // The mark swings for five turns of 0.25 s, rests for 1 s and starts again, a cycle of 2.25
      // s. The action is started once and repeats without end.
      mark->runAction(RepeatForever::create(Sequence::create(
          {RotateTo::create(0.25f, 20), RotateTo::create(0.25f, -20), RotateTo::create(0.25f, 10),
           RotateTo::create(0.25f, -10), RotateTo::create(0.25f, 0), DelayTime::create(1)})));
    }
  }
  setNewMsgIcon(true);
  if (Widget* profile = named(panel, "popup_profile")) profile->setScale(0);
  for (const char* hidden :
       {"clock01", "booster_minute", "booster_hour", "booster_festival", "txt_nextgame_x"}) {
    setShown(panel, hidden, false);
  }
}

// Hides the four booster buttons and gives each a star with a count that starts at "0". The star
// and the count get fixed names so that they can be looked up later. Each call adds another star,
// so call it once per panel.
void GameUILayer::prepareBoosterButtons(Widget* panel) {
  if (!panel) return;
  for (int n = 1; n <= 4; ++n) {
    Widget* button = named(panel, "btn_booster_" + std::to_string(n));
    if (!button) continue;
    button->setVisible(false);
    engine::ui::ImageView* star = engine::ui::ImageView::create(kStarPicture);
    // Without the star picture the button stays hidden and has no count, so code that looks for
    // the count must allow for its absence.
    if (!star) continue;
    star->setName(kStarName);
    star->setPosition(button->getSize().width / 2, button->getSize().height / 2);
    button->addChild(star);
    engine::ui::TextBMFont* count = engine::ui::TextBMFont::create();
    count->setName(kStarCountName);
    count->setFntFile(kSmallFont);
    // The point at 0.7 of the text's height sits on the star's centre, so the middle of the text
    // lies 0.2 of its height below that centre.
    count->setAnchorPoint({0.5f, 0.7f});
    count->setText("0");
    count->setPosition(star->getSize().width / 2, star->getSize().height / 2);
    star->addChild(count);
  }
}

void GameUILayer::prepareFixedTexts() {
  if (Widget* friends = getPanel(kPanelAddFriends)) {
    const std::pair<const char*, const char*> invites[] = {
        {"txt_friends_info", "Invite new frnds to 'Scorvia'"},
        {"txt_invite_friends", "Is your frnd playing'Scorvia'"},
        {"txt_enterfriendnumber", "Add existing 'Scorvia' player here"}};
    for (const auto& [name, text] : invites) {
      // A false result means the text was not set. The check also protects the next line, which
      // uses the found widget without testing it.
      if (!setTextByName(friends, name, text)) continue;
      named(friends, name)->setScale(0.7f * StaticLoaders::FontScaleFactor);
    }
    setShown(friends, "TextField_ObjectID", false);
  }
  setTextByName(getPanel(kPanelResult), "txt_result_rank_number", "Rank: 0");
  setTextByName(getPanel(kPanelResult), "txt_result_total_todays_score", "Score: 0 ");
  setShown(getPanel(kPanelRules), "scrollview_txt", false);
  setTextByName(
      getPanel(kPanelFeedback), "text_share",
      "    Above contacts has been added in your WhatsApp contact list. You can share your valueable "
      "feedback with us using it.");
  setTextByName(getPanel(kPanelFeedback), "text_number", "Quillo Mobile - Scorvia");
  for (int id : {kPanelDailyRank, kPanelMonthlyRank}) {
    const char* ended = id == kPanelDailyRank ? "Day Ended" : "Month Ended";
    setTextByName(getPanel(id), "txt_header", ended);
    setTextByName(getPanel(id), "txt_header_depth", ended);
  }
  for (int id : {kPanelDailyRank, kPanelMonthlyRank, kPanelRegister}) idleBackButton(getPanel(id));
  // Only the tag changes here. Unlike the buttons passed to idleBackButton, this one stays enabled
  // and keeps its scale and visibility.
  if (Widget* groupForm = getPanel(28)) {
    if (Widget* back = named(groupForm, "btn_back")) back->setTag(-1);
  }
  if (Widget* lucky = getPanel(kPanelLuckyDraw)) {
    setTextByName(lucky, "txt_lastscores", "Your last digits of score:");
    // These three widgets are taken out of the lucky draw panel, whatever their names suggest.
    for (const char* spare : {"don_not_remove_1", "don_not_remove_2", "don_not_remove_3"})
      removeNamed(lucky, spare);
  }
}

// Walks the whole tree below the given widget and sets up each list view it meets. Other widgets
// are only passed through, so lists nested at any depth are reached.
void GameUILayer::prepareListViews(Widget* widget) {
  if (!widget) return;
  if (auto* list = dynamic_cast<engine::ui::ListView*>(widget)) {
    list->setItemsMargin(kListItemMargin * StaticLoaders::ScaleFactor);
    list->setBounceEnabled(true);
    list->setInertiaScrollEnabled(true);
    // Without stencil support the lists are clipped by a scissor rectangle instead.
    if (!PlatformManager::getInstance()->isStencilCapable()) {
      list->setClippingType(engine::ui::ClippingType::Scissor);
    }
  }
  for (Widget* child : widget->getWidgetChildren()) prepareListViews(child);
}

void GameUILayer::setNewMsgIcon(bool on) {
  Widget* mark = named(getPanel(kPanelMain), "txt_num_msg");
  if (!mark) return;
  setWidgetText(mark, "!");
  mark->setVisible(on);
}

// Returns the first panel with this tag, or null if there is none. It finds nothing until
// loadPanels has filled PanelList.
Widget* GameUILayer::getPanel(int id) const {
  for (Widget* panel : PanelList) {
    if (panel->getTag() == id) return panel;
  }
  return nullptr;
}

// ---- switching -------------------------------------------------------------------------

void GameUILayer::ToggleUIPanels(int id, bool animate) {
  using namespace engine;
  // Set even when no panel has this id. In that case every panel is parked while ShownPanel still
  // points at the last one shown, so the two can differ.
  CurrentPanelId = id;
  // Read before the loop changes ShownPanel. Toggling to the panel already on show therefore makes
  // it its own predecessor.
  if (ShownPanel) PreviousPanelId = ShownPanel->getTag();
  for (Widget* panel : PanelList) {
    if (panel->getTag() != id) {
      parkPanel(panel);
      continue;
    }
    ShownPanel = panel;
    // The slide starts from wherever the panel stands, which after parkPanel is one root height
    // below its place.
    auto* move = EaseElasticOut::create(MoveTo::create(kSwitchTime, {0, 0}), kSwitchPeriod);
    // The flag decides more than its name says: the panel slides in either way, but only with it
    // is the content updated and are the buttons popped in. Without it, buttons that parkPanel
    // shrank stay at scale 0.
    if (animate) {
      updateGameUI(id);
      // The callback is spawned beside the move, not queued after it, so the buttons begin to grow
      // while the panel is still sliding in.
      panel->runAction(Spawn::create(
          {move, CallFuncN::create([this](Node* node) { panelActionCompletedCallBack(node); }, this)}));
    } else {
      panel->runAction(move);
    }
    // Visibility, scale and enabled state all have to be restored, since parkPanel takes away all
    // three.
    panel->setVisible(true);
    panel->setScale(1);
    panel->setEnabled(true);
  }
}

void GameUILayer::parkPanel(Widget* panel) {
  // Only buttons directly on the panel are stopped and shrunk. Stopping them ends the endless
  // breathing, and scale 0 is where the next pop-in starts.
  for (Widget* child : panel->getWidgetChildren()) {
    if (!dynamic_cast<Button*>(child)) continue;
    child->stopAllActions();
    child->setScale(0);
  }
  // With a root height of 1280 the panel goes to y = -1280, out of sight and at the start of its
  // next slide.
  panel->setPosition(0, -m_RootHeight);
  panel->setVisible(false);
  panel->setScale(0);
  panel->setEnabled(false);
}

// Shows a panel without parking the others: they stay where they are, and their direct buttons
// only lose their running actions and are made visible. CurrentPanelId and PreviousPanelId are not
// changed.
void GameUILayer::ToggleJoingroupPanel(int id) {
  using namespace engine;
  for (Widget* panel : PanelList) {
    if (panel->getTag() != id) {
      for (Widget* child : panel->getWidgetChildren()) {
        if (!dynamic_cast<Button*>(child)) continue;
        child->stopAllActions();
        child->setVisible(true);
      }
      continue;
    }
    ShownPanel = panel;
    updateGameUI(id);
    // The move takes no time, so the panel jumps into place; here the callback does come after the
    // move.
    panel->runAction(Sequence::create(
        {MoveTo::create(0, {0, 0}),
         CallFuncN::create([this](Node* node) { panelActionCompletedCallBack(node); }, this)}));
    panel->setVisible(true);
    panel->setScale(1);
    panel->setEnabled(true);
  }
}

void GameUILayer::toggleUIpanelDelay(engine::Node* sender) {
  (void)sender;
  // As long as no panel has the id -1, this parks all of them and shows none.
  ToggleUIPanels(-1, true);
}

void GameUILayer::delayedTogglePanel(engine::Node* node, void* data) {
  (void)node;
  // The pointer carries the panel id itself, packed by deferTogglePanel through intptr_t. It
  // points at nothing and must not be dereferenced.
  ToggleUIPanels(static_cast<int>(reinterpret_cast<intptr_t>(data)), true);
}

// Brings in the buttons of the panel that has just been shown, in one of three ways depending on
// its id: not at all, two named ones, or all direct ones in turn.
void GameUILayer::panelActionCompletedCallBack(engine::Node* panelNode) {
  auto* panel = dynamic_cast<Widget*>(panelNode);
  if (!panel) return;
  const int id = panel->getTag();
  // The daily reward panel gets its buttons from animActionDone3, after a box has been opened.
  if (id == kPanelDailyReward) return;
  const bool shareAndNextOnly = id == kPanelResult || id == kPanelNearRanks || id == kPanelDailyWinner ||
                                id == kPanelMonthlyWinner || id == kPanelDailyRank || id == kPanelMonthlyRank;
  // On these six panels only "btn_share" and "btn_next" are brought in, both at once. Any other
  // direct button keeps the scale 0 it got from parkPanel.
  if (shareAndNextOnly) {
    for (const char* name : {"btn_share", "btn_next"}) {
      Widget* button = directChild(panel, name);
      // The cast of a null pointer is null, so this covers both a missing widget and one that is
      // not a button.
      if (!dynamic_cast<Button*>(button)) continue;
      button->setScale(0);
      button->setVisible(true);
      popInButton(button, 0);
    }
    return;
  }
  int k = 0;
  for (Widget* child : panel->getWidgetChildren()) {
    if (!dynamic_cast<Button*>(child)) continue;
    // The scale is reset for the lucky draw's buttons too; they wait at 0 until
    // refreshLuckyDrawPanel pops "btn_next" in.
    child->setScale(0);
    // Counts buttons only, so other widgets between them leave no gap in the rhythm.
    ++k;
    // The lucky draw shows its button once the draw has been revealed.
    if (id != kPanelLuckyDraw) popInButton(child, k * kPopInStagger);
  }
}

// Grows a button from its current scale to its default one with an elastic swing, then starts the
// breathing. Callers shrink it to 0 first if it is to appear from nothing; widgets that are not
// buttons are ignored.
void GameUILayer::popInButton(Widget* widget, float delay) {
  using namespace engine;
  auto* button = dynamic_cast<Button*>(widget);
  if (!button) return;
  auto* grow = EaseElasticOut::create(
      ScaleTo::create(kPopInTime, button->getDefaultScaleX(), button->getDefaultScaleY()), kPopInPeriod);
  auto* breathe = CallFuncN::create([this](Node* node) { buttonActionCompletedCallBack(node); }, this);
  if (delay > 0) {
    button->runAction(Sequence::create({DelayTime::create(delay), grow, breathe}));
  } else {
    button->runAction(Sequence::create({grow, breathe}));
  }
}

void GameUILayer::buttonActionCompletedCallBack(engine::Node* node) {
  auto* button = dynamic_cast<Button*>(node);
  // Runs until the button's actions are stopped, as parkPanel does when the panel leaves the
  // screen.
  if (button) button->runAction(breathing(*button));
}

// ---- showing and hiding ------------------------------------------------------------------

void GameUILayer::AddLayer(int id) {
  // Does nothing while the hub is on show, not even change the panel. Callers that may find it
  // visible must use ToggleUIPanels instead, as showGameUI does.
  if (isVisible()) return;
  ToggleUIPanels(id, true);
  setScale(1);
  setTouchPriority(kShownTouchPriority);
  setTouchEnabled(true);
  setKeypadEnabled(true);
  setVisible(true);
  registerTouchHandler(kShownTouchPriority, false);
  registerKeypadHandler();
}

// Under a scene pushed over the root scene the hub keeps its panel but not the input. Back on
// stage it takes the touches and the back key again, after the root layer, which registers
// again as it re-enters, so that the hub hears the back key first.
void GameUILayer::onEnter() {
  engine::LayerColor::onEnter();
  if (!isVisible()) return;
  // The handlers may still be registered from AddLayer, so they are dropped first; registering
  // anew is also what moves the hub behind the root layer in the order of registration.
  unregisterTouchHandler();
  unregisterKeypadHandler();
  registerTouchHandler(kShownTouchPriority, false);
  registerKeypadHandler();
}

void GameUILayer::onExit() {
  // A hidden hub has given up its handlers in RemoveLayer already. onEnter makes the same test, so
  // leaving and entering a scene does not give a hidden hub the input.
  if (isVisible()) {
    unregisterTouchHandler();
    unregisterKeypadHandler();
  }
  engine::LayerColor::onExit();
}

// Undoes AddLayer but leaves the panels as they are: ShownPanel still names the last one, and the
// next AddLayer switches to its own.
void GameUILayer::RemoveLayer() {
  setScale(0);
  setVisible(false);
  unregisterTouchHandler();
  unregisterKeypadHandler();
  setTouchPriority(kHiddenTouchPriority);
  setTouchEnabled(false);
  setKeypadEnabled(false);
}

void GameUILayer::showSessionResult() {
  // Checked before anything else, so that a call with the hub already on show neither leaves the
  // game scene nor reports the end of play again.
  if (isVisible()) return;
  HubScreenLink::current().leaveGameScene();
  PlatformManager::getInstance()->notifyEndGamePlay();
  AddLayer(kPanelResult);
}

void GameUILayer::showGameUI() {
  setHasRegistered(true);
  // A player who has not yet claimed today's reward is taken to the reward panel first, otherwise
  // straight to the main one.
  const int target = getRewardClaimedForDay() ? kPanelMain : kPanelDailyReward;
  if (isVisible()) {
    ToggleUIPanels(target, true);
  } else {
    AddLayer(target);
  }
  CGameDataUtil::getInstance()->saveData();
}

// The back key acts as a press on the panel's own button, so the result depends on that button's
// tag. The main panel has the quit question instead, and a panel without the button ignores the
// key.
void GameUILayer::keyBackClicked() {
  if (!ShownPanel) return;
  const int id = ShownPanel->getTag();
  if (id == kPanelMain) {
    ToggleUIPanels(kPanelQuit, true);
    return;
  }
  // These three panels are left through "btn_closePopup" rather than "btn_back".
  const bool closesOverlay = id == kPanelFreeGiftSend || id == kPanelBlockConfirm || id == kPanelBuyGift;
  Widget* button = named(ShownPanel, closesOverlay ? "btn_closePopup" : "btn_back");
  if (button) ButtonCallBack(button, TouchEventType::Ended);
}

// Runs the action for a button tag 0.25 s later. The tag travels as the callback's data pointer,
// converted through intptr_t in both directions.
void GameUILayer::deferButtonCallBack(int tag) {
  using namespace engine;
  runAction(Sequence::create(
      {DelayTime::create(kHostCallDelay),
       CallFuncND::create([this](Node* node, void* data) { delayedButtonCallBack(node, data); },
                          reinterpret_cast<void*>(static_cast<intptr_t>(tag)), this)}));
}

// The same delay as deferButtonCallBack, but it ends in a panel switch with animation.
void GameUILayer::deferTogglePanel(int id) {
  using namespace engine;
  runAction(
      Sequence::create({DelayTime::create(kHostCallDelay),
                        CallFuncND::create([this](Node* node, void* data) { delayedTogglePanel(node, data); },
                                           reinterpret_cast<void*>(static_cast<intptr_t>(id)), this)}));
}

void GameUILayer::delayedButtonCallBack(engine::Node* node, void* data) {
  (void)node;
  // ButtonCallBack expects a sender, so a temporary button is made that carries just the tag; it
  // has no name, parent or panel to ask for. The RefPtr holds it until the call has returned.
  engine::RefPtr<Button> button(Button::create());
  button->setTag(static_cast<int>(reinterpret_cast<intptr_t>(data)));
  ButtonCallBack(button.get(), TouchEventType::Ended);
}

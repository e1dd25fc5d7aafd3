// The rank lists: the daily and monthly lists of panel 8, the ranks near the player on
// panel 4, the friends' ranks and the friend list of panel 7. Every list is rebuilt from
// its answer as a whole; the player's own row is highlighted.

#include <algorithm>
#include <cstdio>
#include <string>

#include "bridge/PlatformManager.h"
#include "contest/Results.h"
#include "engine/Dictionary.h"
#include "engine/Values.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextBMFont.h"
#include "hub/GameUILayer.h"
#include "hub/HubLinks.h"
#include "hub/HubPanels.h"
#include "kit/GameNodes.h"
#include "kit/StaticLoaders.h"

using engine::ui::ListView;
using engine::ui::Widget;

namespace {

const char* const kSmallFont = "UI/whitesmall/font.fnt";
const char* const kGreenFont = "UI/whitegreenfont/font.fnt";
// The top list shows at most this many rows.
constexpr size_t kTopListRows = 11;
// What the answers may hold at most, whatever the row limit: a bound on the reading.
constexpr size_t kMaxAnswerRows = 1000;

// Gives null for a missing panel, a missing widget or a widget of another type, so callers need
// just one test.
ListView* listNamed(Widget* root, const std::string& name) {
  return root ? dynamic_cast<ListView*>(Widget::seekWidgetByName(root, name)) : nullptr;
}

engine::ui::TextBMFont* makeText(const std::string& font, const std::string& text, float scale,
                                 engine::Vec2 anchor) {
  auto* label = engine::ui::TextBMFont::create();
  label->setFntFile(font);
  label->setText(text);
  label->setScale(scale);
  label->setAnchorPoint(anchor);
  return label;
}

// A missing key and a value that is not a String both read as empty text.
std::string friendText(const engine::Dictionary& entry, const char* key) {
  const auto* value = entry.objectForKeyAs<engine::String>(key);
  return value ? value->getString() : std::string();
}

// Rounds a score held as text to a whole number: "1234.6" gives "1235". Text that does not start
// with a number gives "0", and so do infinity and NaN, which strtod also accepts.
std::string scoreOf(const std::string& text) {
  char out[64];
  const double value = std::strtod(text.c_str(), nullptr);
  std::snprintf(out, sizeof(out), "%.0f", std::isfinite(value) ? value : 0.0);
  return out;
}

// The friends worth a row: a known name and a monthly score, with their 1-based position
// among all entries.
template <typename Visit>
void forEachListedFriend(const engine::Array* friends, Visit visit) {
  if (!friends) return;
  size_t position = 0;
  for (engine::Ref* item : *friends) {
    // Counted before the entry is judged, so skipped entries use up a number: if the second of
    // three is skipped, the visitor gets positions 1 and 3.
    ++position;
    auto* entry = dynamic_cast<engine::Dictionary*>(item);
    if (!entry) continue;
    const std::string name = friendText(*entry, "USER_NAME");
    const std::string monthly = friendText(*entry, "MONTHLY_SCORE");
    // "-1" stands for a value that is not known, in the name as well as in the score.
    if (name == "-1" || monthly == "-1") continue;
    visit(position, *entry, name, monthly);
  }
}

}  // namespace

// ---- the row -----------------------------------------------------------------------------

engine::ui::Layout* GameUILayer::buildRankRow(const RankEntry& entry, float width,
                                              const std::string& rankText, const std::string& scoreText,
                                              bool withStatus, bool& own) {
  const float F = StaticLoaders::FontScaleFactor;
  const float height = 90 * StaticLoaders::ScaleFactor;
  auto* row = engine::ui::Layout::create();
  row->setSize({width, height});
  row->setAnchorPoint({0, 0});
  // The empty test keeps an entry without an id from matching when the player's own id is empty
  // too. The result goes back through `own`, which the callers use to find the row to scroll to.
  own = !entry.objectId.empty() && entry.objectId == PlatformManager::getInstance()->getParseObjectID();
  // The player's own row takes no taps, and no row does until the player has a user name.
  if (!own && !getUserName().empty()) {
    setCustomItemCallBack(row, entry.name, entry.objectId, entry.installationId);
  }

  engine::Sprite* background = makePicture("bg_ranking.png");
  background->setAnchorPoint({0, 0.5f});
  background->setPosition(0, height / 2);
  row->addChild(background, 1);
  const float bgWidth = background->getContentSize().width;
  // On the background's middle line: on its lower edge the shipped picture hides it.
  auto* rank = makeText(kSmallFont, rankText, 0.5f * F, {1, 0.5f});
  rank->setPosition(bgWidth - 15, background->getContentSize().height / 2);
  background->addChild(rank);
  if (withStatus) {
    engine::Sprite* status = makePicture(entry.status == 1 ? "icon_online.png" : "icon_offline.png");
    status->setAnchorPoint({0, 0.4f});
    status->setPosition(0, 0);
    status->setScale(StaticLoaders::ScaleFactor);
    background->addChild(status, 1);
  }

  // The visible name goes through hideDigits, while the tap handler above received the name as it
  // came.
  auto* name = makeText(kSmallFont, hideDigits(entry.name), 0.8f * F, {0, 0});
  // Name and score share this point: the name's anchor is its lower left corner and the score's
  // its upper left, so one sits above the row's middle line and the other below it.
  name->setPosition(bgWidth + 15, height / 2);
  row->addChild(name, 1);
  auto* score = makeText(kGreenFont, scoreText, 0.5f * F, {0, 1});
  score->setPosition(bgWidth + 15, height / 2);
  row->addChild(score, 1);

  engine::Sprite* divider = makePicture("dividingline.png");
  divider->setPosition(width / 2, 0);
  row->addChild(divider, 1);
  if (own) {
    engine::Sprite* highlight = makePicture("bg_user.png");
    highlight->setAnchorPoint({0, 0.5f});
    highlight->setPosition(5, height / 2);
    // Order 0 puts the highlight beneath the row's other pictures and texts, which are added with
    // order 1.
    row->addChild(highlight, 0);
  }
  return row;
}

// Until the chat screens hand over a chat, a tap on a row remembers whom a message would go to.
void GameUILayer::setCustomItemCallBack(Widget* row, const std::string& name, const std::string& objectId,
                                        const std::string& installationId) {
  row->setTouchEnabled(true);
  row->addTouchEventListener(
      [this, name, objectId, installationId](engine::Ref*, engine::ui::TouchEventType type) {
        // Acts only when the touch ends on the row, so the earlier stages of a touch change
        // nothing.
        if (type != engine::ui::TouchEventType::Ended) return;
        setMessageReceipentName(name);
        setMessageToObjID(objectId);
        setMessageReceiverInstallationId(installationId);
        setIsGroupMessage(false);
        // Called last, so the recipient is already stored when the chat opens. The callback is
        // optional, and without it the tap just records the recipient.
        if (openChatWith) openChatWith(name, objectId, installationId);
      });
}

// ---- the answers -------------------------------------------------------------------------

void GameUILayer::parseCallBack(int code, const std::string& text1, const std::string& rankType,
                                const std::string& json) {
  (void)text1;
  switch (code) {
    case 40:
      if (rankType == "dailyRank" || rankType == "monthlyRank")
        buildFullRankList(rankType == "dailyRank", json);
      break;
    case 41:
      buildNearerRanks(json);
      break;
    case 42:
      buildTopRanks(json);
      break;
    default:
      break;
  }
  // Runs for unknown codes and rank types too, so an answer nobody handles still takes the
  // progress message away.
  HubScreenLink::current().hideProgress();
}

void GameUILayer::buildFullRankList(bool daily, const std::string& json) {
  ListView* list = listNamed(getPanel(kPanelRankLists), daily ? "ListView_daily" : "ListView_monthly");
  if (!list) return;
  list->removeAllItems();
  // A negative limit becomes 0 before the cast. Without that, -1 would turn into a huge size_t and
  // the bound below would let 1000 rows through instead of none. A limit of 5000 is cut to 1000.
  const int limit = std::max(0, PlatformManager::getInstance()->getMaxCustomItemCount());
  const std::vector<RankEntry> entries =
      readRankEntries(json, "UserRanks", std::min(static_cast<size_t>(limit), kMaxAnswerRows));
  int ownIndex = -1;
  for (size_t i = 0; i < entries.size(); ++i) {
    const RankEntry& e = entries[i];
    bool own = false;
    // The number shown is the row's place in the answer, starting at 1, so this list relies on the
    // entries arriving in rank order.
    list->pushBackCustomItem(buildRankRow(
        e, list->getSize().width, std::to_string(i + 1),
        rankScoreText(daily ? e.dailyScore : e.monthlyScore, e.friendsCount, "     "), false, own));
    if (own) ownIndex = static_cast<int>(i);
  }
  list->refreshView();
  list->jumpToTop();
  // Index 3 is the fourth row, so a player in the first four places leaves the list at its top and
  // one in fifth place or lower is scrolled to.
  if (ownIndex > 3) list->scrollToItemIndex(ownIndex);
}

void GameUILayer::buildNearerRanks(const std::string& json) {
  ListView* list = listNamed(getPanel(kPanelNearRanks), "ListView_Panel5");
  if (!list) return;
  list->removeAllItems();
  // RankPoints is refilled along with the rows, one rank and daily score pair for each, so the old
  // pairs must go when the old rows do.
  RankPoints.clear();
  const std::vector<RankEntry> entries = readRankEntries(json, "UserRanks", kMaxAnswerRows);
  for (const RankEntry& e : entries) {
    bool own = false;
    // Shows the rank from the entry and not the row number, because a list around the player can
    // begin at any rank, such as 57.
    list->pushBackCustomItem(buildRankRow(e, list->getSize().width, std::to_string(e.rank),
                                          rankScoreText(e.dailyScore, e.friendsCount, "     "), true, own));
    RankPoints.emplace_back(e.rank, e.dailyScore);
  }
  list->refreshView();
  list->jumpToTop();
  const int rows = list->getItemCount();
  // The first scroll stops just short of the end: with 10 rows it goes to index 8, the last but
  // one. The timer below finishes the movement a second later.
  if (rows > 2) list->scrollToItemIndex(rows - 2);
  // Dropping a pending timer first makes a second answer start the full second again.
  unschedule("autoScrollRankList");
  scheduleOnce(
      "autoScrollRankList", [this](float dt) { autoScrollRankList(dt); }, 1.0f);
}

// Fills the same list view and RankPoints as buildNearerRanks, so whichever answer comes later
// replaces the other's rows.
void GameUILayer::buildTopRanks(const std::string& json) {
  ListView* list = listNamed(getPanel(kPanelNearRanks), "ListView_Panel5");
  if (!list) return;
  list->removeAllItems();
  RankPoints.clear();
  const std::vector<RankEntry> entries = readRankEntries(json, "UserRanks", kTopListRows);
  int ownIndex = -1;
  for (size_t i = 0; i < entries.size(); ++i) {
    const RankEntry& e = entries[i];
    bool own = false;
    list->pushBackCustomItem(buildRankRow(e, list->getSize().width, std::to_string(i + 1),
                                          rankScoreText(e.dailyScore, e.friendsCount, "     "), true, own));
    if (own) ownIndex = static_cast<int>(i);
    // The pair holds the place in the list, matching the number on the row, where buildNearerRanks
    // stores the entry's own rank.
    RankPoints.emplace_back(static_cast<double>(i + 1), e.dailyScore);
  }
  list->refreshView();
  list->jumpToTop();
  if (ownIndex > 3) list->scrollToItemIndex(ownIndex);
}

void GameUILayer::autoScrollRankList(float dt) {
  (void)dt;
  // Looks the list up again when the timer fires, and does nothing if it is not found.
  if (ListView* list = listNamed(getPanel(kPanelNearRanks), "ListView_Panel5")) {
    list->scrollToItemIndex(list->getItemCount());
  }
}

// ---- panel 8's lists and the friends ----------------------------------------------------

std::vector<ListView*> GameUILayer::rankListViews() const {
  Widget* panel = getPanel(kPanelRankLists);
  // The order is the meaning of the tags: 0 daily, 1 friends, 2 monthly, 3 the friend list of
  // panel 7. A list that is not found keeps its slot as null, so the others do not shift.
  return {listNamed(panel, "ListView_daily"), listNamed(panel, "ListView_friends"),
          listNamed(panel, "ListView_monthly"), listNamed(getPanel(kPanelFriendList), "ListView_69")};
}

// Shows the list whose index equals the tag and hides the rest across both panels. A tag outside 0
// to 3 hides them all.
void GameUILayer::ToggleRanksListView(int tag) {
  const std::vector<ListView*> lists = rankListViews();
  for (size_t i = 0; i < lists.size(); ++i) {
    ListView* list = lists[i];
    if (!list) continue;
    const bool shown = static_cast<int>(i) == tag;
    // Filled before it becomes visible, so the friends list appears with its current rows.
    if (shown) updateRanksPanel(tag);
    list->setVisible(shown);
    list->setScale(shown ? 1 : 0);
    list->setTouchEnabled(shown);
  }
}

void GameUILayer::updateRanksPanel(int tag) {
  // Just the friends list is built from data already held; the daily and monthly ones are filled
  // by their answers. Without friend data the method leaves before clearing, so existing rows
  // stay.
  if (tag != 1 || !FriendsInfoList) return;
  ListView* list = listNamed(getPanel(kPanelRankLists), "ListView_friends");
  if (!list) return;
  list->removeAllItems();
  forEachListedFriend(FriendsInfoList.get(), [&](size_t position, const engine::Dictionary& entry,
                                                 const std::string& name, const std::string& monthly) {
    // Only the name and the ids are set, which is enough here: the score goes in as finished text
    // and no status icon is requested.
    RankEntry e;
    e.name = name;
    e.objectId = friendText(entry, "OBJECT_ID");
    e.installationId = friendText(entry, "INSTALLATION_ID");
    bool own = false;
    list->pushBackCustomItem(
        buildRankRow(e, list->getSize().width, std::to_string(position), scoreOf(monthly), false, own));
  });
  list->refreshView();
}

// Panel 7: the friends with their monthly scores, numbered on a bullet.
void GameUILayer::refreshFriendListPanel() {
  ListView* list = listNamed(getPanel(kPanelFriendList), "ListView_69");
  if (!list) return;
  list->removeAllItems();
  const float F = StaticLoaders::FontScaleFactor;
  const float width = list->getSize().width;
  const float height = 90 * StaticLoaders::ScaleFactor;
  int number = 0;
  // Missing friend data is treated as no friends, which leaves the list empty.
  forEachListedFriend(FriendsInfoList.get(), [&](size_t, const engine::Dictionary& entry,
                                                 const std::string& name, const std::string& monthly) {
    auto* row = engine::ui::Layout::create();
    row->setSize({width, height});
    engine::Sprite* bullet = makePicture("icon_bullet.png");
    bullet->setScale(0.8f);
    bullet->setPosition(24, height / 2);
    // Numbered by its own counter and not by the position passed in, so skipped entries leave no
    // gaps, unlike in the friends list of panel 8.
    auto* position = makeText(kSmallFont, std::to_string(++number), 0.7f * F, {0.5f, 0.5f});
    position->setColor({140, 27, 31});
    position->setPosition(bullet->getContentSize().width / 2, bullet->getContentSize().height / 2);
    // As a child of the bullet the number takes on its 0.8 scale as well, so it is drawn at 0.56
    // times the font factor.
    bullet->addChild(position);
    row->addChild(bullet);
    auto* shown = makeText(kSmallFont, hideDigits(name), 0.8f * F, {0, 0.5f});
    shown->setPosition(65, height / 2);
    row->addChild(shown);
    auto* score = makeText(kGreenFont, scoreOf(monthly), 0.8f * F, {1, 0.5f});
    score->setPosition(0.95f * width, height / 2);
    row->addChild(score);
    setCustomItemCallBack(row, name, friendText(entry, "OBJECT_ID"), friendText(entry, "INSTALLATION_ID"));
    list->pushBackCustomItem(row);
  });
  list->refreshView();
  // Makes this list visible and touchable, and hides the three lists of panel 8 in the same step.
  ToggleRanksListView(3);
}

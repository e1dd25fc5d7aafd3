#pragma once
// The hub layer: the hub screen, and the player's contest record (ContestRecord) and the
// contest data files (ContestDataFiles) it holds. There is one instance for the life of
// the process (getInstance()); screens reach the record through it, as
// GameUILayer::getInstance()->getDailyRank(), and contest code through
// ContestRecord::getInstance(), which is the same object.
//
// Where the members are implemented:
//   hub/GameUILayer.cpp       create, init, the record's timers, the screen hooks
//   hub/HubNetworkCheck.cpp   the network check and its message popup
//   hub/HubButtons.h/.cpp     the button dispatch: the tag table and the common steps
//   hub/HubScreen.cpp         building the hub, switching panels, showing and hiding it
//   hub/HubPanelRefresh.cpp   what each panel shows when it is switched in (updateGameUI)
//   hub/HubEntryFields.cpp    the entry boxes, the layout text fields and the operator list
//   hub/HubPanels.h           the panels, their layout names and their buttons' tags
//   hub/HubLinks.h            what the hub asks of the screens above it and of the host
//   contest/ContestRecord.h   the record's fields and rules (its own file index)
//   hub/ContestDataFiles.h    the data files and their records

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contest/ContestRecord.h"
#include "contest/Results.h"
#include "engine/Node.h"
#include "engine/sprites/LayerColor.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TouchGroup.h"
#include "engine/ui/Widget.h"
#include "hub/ContestDataFiles.h"
#include "hub/OperatorPicker.h"

class CArmatureUtil;
namespace engine::ui {
class Layout;
class ListView;
}  // namespace engine::ui

class GameUILayer : public engine::LayerColor,
                    public ContestRecord,
                    public ContestDataFiles,
                    public engine::ui::EditBoxDelegate {
 public:
  // Allocates and initialises the layer; on success it is scaled to 0, hidden, takes touch
  // priority 200 with touches off, is autoreleased and PreLoad runs. Null on failure.
  static GameUILayer* create();
  // The instance, once init has run; null before and after it is gone.
  static GameUILayer* getInstance() { return m_pGameUILayer; }

  ~GameUILayer() override;
  bool init() override;
  // While the hub is on show, it gives up the input when its scene leaves the stage and
  // takes it again, above the root layer, when the scene is back.
  void onEnter() override;
  void onExit() override;
  // Hooks run by create after init; the hub builds everything in init, so both are empty.
  virtual void PreLoad() {}
  virtual void Load() {}

  static GameUILayer* m_pGameUILayer;

  // ---- the result panel (hub/HubResults.cpp) ----
  // The rank answers: stored, shown on the panel on show; on the result panel the daily
  // rank starts the result sequence.
  void ranksFetchedCallbackDaily(float rank) override;
  void ranksFetchedCallbackMonthly(float rank) override;
  // The result sequence of an event game (its rank has arrived).
  void updateResultScreenAfterEventSession();
  // Makes `label` count from `from` to `to` (a CountingLabel; any other label shows `to`
  // and the sequence goes on with `nextType` at once).
  void runTextIncrementAction(engine::ui::Widget* label, const std::string& format, float from, float to,
                              float interval, float increment, int nextType);
  void labelActionStartCall(engine::ui::Widget* label);
  // A counting label has finished: the result sequence's step of that code (an Integer).
  void LabelActionDoneCallBack(engine::Ref* sender);

  // ---- the rank lists (hub/HubRankLists.cpp) ----
  void parseCallBack(int code, const std::string& text1, const std::string& rankType,
                     const std::string& json) override;
  // Shows list `tag` of the four rank lists (0 daily, 1 friends, 2 monthly, 3 panel 7's
  // friend list), rebuilding the friends' ranks for 1; -1 hides all.
  void ToggleRanksListView(int tag);
  void updateRanksPanel(int tag);
  void autoScrollRankList(float dt);
  // Panel 7's friend list, then list 3 on show.
  void refreshFriendListPanel();
  // Makes a row tappable for a message to that player; the tap remembers the recipient and
  // calls openChatWith, which the chat screens set.
  void setCustomItemCallBack(engine::ui::Widget* row, const std::string& name, const std::string& objectId,
                             const std::string& installationId);
  std::function<void(const std::string& name, const std::string& objectId, const std::string& installationId)>
      openChatWith;

  // ---- winners, lucky draw, reward box (hub/HubRewards.cpp) ----
  void setWinnerPanelData(int kind, const std::string& name, float score, bool isMe) override;
  void setWinnerRanksData(int kind, const std::string& json) override;
  // The refresh of the lucky draw panel: the draw, shown and, on a match, reported.
  void refreshLuckyDrawPanel();
  // The three closed boxes of the reward panel.
  void prepareRewardBoxes();
  void ccTouchEnded(engine::Touch* touch) override;
  void animActionDone(engine::Node* box);
  void animActionDone2(engine::Node* box);
  void animActionDone3(engine::Node* sender);
  std::vector<CArmatureUtil*> RewardBoxes;

  // The text the host reads as the rules list (ParseManager's GetRuleList).
  std::string RulesListText;
  // Empties the rules list ("listview_txt") and its text, so that it is built again.
  void clearRulesList() override;
  std::string getRulesListText() const override { return RulesListText; }

  // ---- the record's screen hooks ----
  bool isRecordOnShow() const override { return isVisible(); }
  // Opens the network error popup when the host reports no network, closes it once the
  // network is back.
  void checkNetworkStatus(float dt) override;
  // The main panel's friend count ("%d").
  void showFriendCount(int count) override;
  // The panel of that name among the layer's widget trees.
  engine::ui::Widget* getHubPanel(const std::string& name) const override;

  // The touch handler of the hub buttons: the common steps, then the tag's action
  // (hub/HubButtons.h).
  void ButtonCallBack(engine::Ref* sender, engine::ui::TouchEventType phase);

  // ---- the hub screen ----
  // Loads the two layouts and wires every panel and button; called once by init.
  void createGUI();
  // Switches to panel `id` (parking every other one); an id no panel has parks them all.
  // Animated: the panel is refreshed, springs into place and pops its buttons in.
  void ToggleUIPanels(int id, bool animate) override;
  // Shows panel `id` over the one on show, which stays where it is.
  void ToggleJoingroupPanel(int id);
  // ToggleUIPanels(-1, true): parks every panel.
  void toggleUIpanelDelay(engine::Node* sender);
  // ToggleUIPanels(data as int, true); the end callback of action sequences.
  void delayedTogglePanel(engine::Node* node, void* data);
  // Shows the hub with panel `id`, unless it is already on show.
  void AddLayer(int id) override;
  // Hides the hub and takes it off the input before a play session.
  void RemoveLayer();
  // The server's answer to a play session's score: the play session's scene goes, the
  // host hears that play has ended and the hub comes back with the result panel. Does
  // nothing more once the hub is on show, so a second answer (or the shell's hand-over
  // while no server answers) changes nothing.
  void showSessionResult() override;
  // The entry into the hub after registration or the start-of-day records: the main panel,
  // or the daily reward box while today's reward is unclaimed; then saves.
  void showGameUI() override;
  void keyBackClicked() override;
  // What panel `id` shows when it is switched in.
  void updateGameUI(int id);
  // End callbacks of the switching animation: the buttons pop in, then breathe.
  void panelActionCompletedCallBack(engine::Node* panel);
  void buttonActionCompletedCallBack(engine::Node* button);
  // ButtonCallBack, phase ended, for a fresh button tagged `data` (as an int).
  void delayedButtonCallBack(engine::Node* node, void* data);
  // What the host's ButtonCallBack and TogglePanel entry points do: the button action or the
  // animated switch 0.25 s later, through a delay action on the hub, so calls keep their order.
  void deferButtonCallBack(int tag);
  void deferTogglePanel(int id);
  // Opens the chat panel, empties its list and asks for the chat history, when the chat
  // is waiting to be entered (PendingPanelId 25).
  void enterChatSection();
  // The new-message mark on the main panel's inbox button ("!").
  void setNewMsgIcon(bool on);
  // Adds one of the player's own chat lines to the chat list at once, before the server has
  // it; the chat screens give the row its final look.
  void createCustomChatItemLocal(const std::string& text, bool received, bool fromAdmin);
  // Asks the server for the event's status; polled every 3 s while the event home is in use.
  void chkEventStatusScheduler(float dt);

  // ---- challenges ----
  // An offered challenge as the host sends it.
  struct ChallengeOffer {
    int id = 0;          // 0: a booster challenge, else a score-multiplier challenge
    int boosterId = -1;  // the booster a booster challenge grants; -1 means booster 0
    int multiplier = 0;
    int boosterCount = 0;
    int score = 0;
    int moves = 0;
  };
  // The offered challenges, in the server's order; empty until the host has sent them.
  std::vector<ChallengeOffer> ChallengeList;
  // The position in ChallengeList of the challenge accepted last.
  int SelectedChallengeIndex = -1;
  // Empties the challenge board and shows the player's rank and the number of challenges;
  // the board's rows come with the challenge screens.
  void DrawChallengeboard();
  // The booster reward of the challenge accepted last, then the board.
  void AddBoosterinamyAccount();

  // ---- groups ----
  // The tapped group row's tag: below 100 an own group, from 100 on another group.
  int SelectedGroupIndex = -1;
  std::string CurrentGroupId;
  // 1 when the selected group's admin value is "0"; passed to the group rank request.
  int GroupRankFlag = 0;
  bool ShowingYesterdayRanks = false;
  // The selected group's status from the server; 2 means deactivated.
  int GroupStatus = 0;
  std::string RemovalGroupId;
  std::string RemovalUserId;
  // How many groups the player is in; the group screens count them when they draw the
  // player's groups.
  int GroupCount = 0;
  // Hands the search text to the host's group search.
  void SearchGroupwithString(const std::string& text);

  // The own handlers of the group-leave and challenge-accept buttons; their flows come
  // with the group and challenge screens.
  virtual void LeaveGroupButtonCallBack(engine::Ref* sender, engine::ui::TouchEventType phase) {
    (void)sender;
    (void)phase;
  }
  virtual void AcceptChallengeCallback(engine::Ref* sender, engine::ui::TouchEventType phase) {
    (void)sender;
    (void)phase;
  }

  // What the player typed into the registration form (name, phone, the operator picker's
  // title) the add-friend number and the event code, read from the entry boxes (empty without a box).
  struct EntryTexts {
    std::string name;
    std::string phone;
    std::string operatorName;
    std::string friendNumber;
    std::string eventCode;
  };
  EntryTexts readEntryTexts() const;

  // ---- text entry (hub/HubEntryFields.cpp) ----
  // The five entry boxes, each laid over its layout placeholder; null when the layout has
  // no placeholder. Owned by the node tree, kept for the life of the layer.
  engine::ui::EditBox* PhoneNumberEditBox = nullptr;
  engine::ui::EditBox* NameEditBox = nullptr;
  engine::ui::EditBox* ContactEditBox = nullptr;
  engine::ui::EditBox* ChatMessageEditBox = nullptr;
  engine::ui::EditBox* EventCodeEditBox = nullptr;
  // The registration panel's operator list; null without a maker (hub/OperatorPicker.h).
  std::unique_ptr<OperatorPicker> OperatorList;
  // The operator button's touch handler: on release it opens or closes the list, and the
  // name and number boxes take touches only while the list is closed.
  void OpenOperatorListCallback(engine::Ref* sender, engine::ui::TouchEventType event);
  // Closes the open operator list on a touch outside its button and list; always claims.
  bool ccTouchBegan(engine::Touch* touch) override;
  // What the refresh of the registration panel and the buttons that open it do: the list
  // closed, the name and number boxes taking touches.
  void resetRegisterForm();
  void setRegisterBoxesTouchEnabled(bool enabled);
  void editBoxEditingDidBegin(engine::ui::EditBox* box) override;
  void editBoxEditingDidEnd(engine::ui::EditBox* box) override;
  void editBoxTextChanged(engine::ui::EditBox* box, const std::string& text) override;
  void editBoxReturn(engine::ui::EditBox* box) override;
  // The hidden chat text field's listener.
  void textFieldEventMessage(engine::Ref* sender, engine::ui::TextFieldEventType eventType);

  // The registered panel with tag `id`, or null.
  engine::ui::Widget* getPanel(int id) const;
  engine::ui::TouchGroup* getUILayer() const { return m_pUILayer; }
  engine::ui::TouchGroup* getNotificationLayer() const { return m_pNotificationLayer; }

  // Every panel, in the order createGUI registers them; each panel's tag is its id.
  std::vector<engine::ui::Widget*> PanelList;
  // The id last passed to ToggleUIPanels, and the tag of the panel on show at that call.
  int CurrentPanelId = -1;
  int PreviousPanelId = -1;
  // The panel on show; null until the first switch. Owned by the node tree.
  engine::ui::Widget* ShownPanel = nullptr;
  // The tag of the last hub button handled by ButtonCallBack.
  int LastButtonTag = 0;
  // The message bar and its three labels ("UI/NotificationBarPopup.json").
  engine::ui::Widget* NotificationPanel = nullptr;
  engine::ui::Widget* NotificationHeader = nullptr;
  engine::ui::Widget* NotificationDescription1 = nullptr;
  engine::ui::Widget* NotificationDescription2 = nullptr;
  // Set by the rank panel's back buttons so that the next refresh of panel 8 does not
  // fetch the rank lists again.
  static bool skipLoadingFrndList;

 private:
  void loadNotificationBar();
  void loadPanels();
  void createEntryFields();
  void createOperatorList(engine::ui::Widget* panel);
  void wirePanel(engine::ui::Widget* panel, int id);
  void prepareMainPanel(engine::ui::Widget* panel);
  void prepareBoosterButtons(engine::ui::Widget* panel);
  void prepareFixedTexts();
  void prepareListViews(engine::ui::Widget* widget);
  // Each list a player can open before anything has come for it says so while it is empty.
  void addEmptyNotes();
  void parkPanel(engine::ui::Widget* panel);
  void popInButton(engine::ui::Widget* button, float delay);
  void refreshMainPanel();
  void refreshStartPanel();
  void refreshProfilePanel();
  void refreshBalancePanel();
  void refreshRulesPanel();
  void addTutorialArrow();
  // Results, ranks and rewards.
  void startResultSequence(int next, bool tellHost);
  engine::ui::Widget* appendResultRow(const std::string& caption);
  bool findTimedBoosterMultiplier(bool festival, int& type, int& multiplier) const;
  float resultTotal(std::string& pattern) const;
  void showResultTotalStart();
  void countResultTotal();
  engine::ui::Layout* buildRankRow(const RankEntry& entry, float width, const std::string& rankText,
                                   const std::string& scoreText, bool withStatus, bool& own);
  void buildFullRankList(bool daily, const std::string& json);
  void buildNearerRanks(const std::string& json);
  void buildTopRanks(const std::string& json);
  std::vector<engine::ui::ListView*> rankListViews() const;
  engine::ui::Layout* luckyNumberRow(const engine::ui::ListView& list, const std::string& number, bool match);
  void openRewardBox(CArmatureUtil* touched);

  engine::ui::TouchGroup* m_pUILayer = nullptr;
  engine::ui::TouchGroup* m_pNotificationLayer = nullptr;
  engine::ui::Widget* m_pRoot = nullptr;
  float m_RootHeight = 0;

  void scheduleContestTimers();
  // The network check's answer on the message popup.
  void showNetworkState(bool available);
  void openNetworkErrorPopup(float dt);
};

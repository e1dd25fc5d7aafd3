#pragma once
// The hub's panels: each a direct child of the root of "UI/NewUi_1.json", found by its
// layout name and tagged with its panel id, with the buttons it holds and their tags. The
// list is in the order in which createGUI registers the panels (GameUILayer::PanelList).

#include <vector>

#include "kit/ScreenKit.h"

struct HubPanel {
  int id;
  const char* name;
  std::vector<NamedTag> buttons;
};

// Panel ids, for the panels the hub code names.
enum HubPanelId {
  kPanelMain = 0,
  kPanelStart = 1,
  kPanelResult = 3,
  kPanelNearRanks = 4,
  kPanelQuit = 5,
  kPanelAddFriends = 6,
  kPanelFriendList = 7,
  kPanelRankLists = 8,
  kPanelSchedule = 9,
  kPanelBalance = 10,
  kPanelProfile = 11,
  kPanelRules = 12,
  kPanelFeedback = 13,
  kPanelDailyWinner = 14,
  kPanelMonthlyWinner = 15,
  kPanelDailyRank = 16,
  kPanelMonthlyRank = 17,
  kPanelDailyReward = 18,
  kPanelRegister = 21,
  kPanelLuckyDraw = 23,
  kPanelInbox = 24,
  kPanelChat = 25,
  kPanelBlockConfirm = 26,
  kPanelCreateGroup = 28,
  kPanelGroup = 29,
  kPanelJoinGroup = 30,
  kPanelGroupDetails = 31,
  kPanelLeaveGroup = 32,
  kPanelEditGroup = 33,
  kPanelKickUser = 34,
  kPanelGroupBoard = 36,
  kPanelChallengeBoard = 37,
  kPanelChallengeDetails = 38,
  kPanelChallengeResult = 39,
  kPanelFreeGiftSend = 40,
  kPanelBuyGift = 41,
  kPanelEventHome = 42,
  kPanelEventStart = 43,
};

// Buttons with a handler of their own instead of GameUILayer::ButtonCallBack.
inline constexpr int kTagLeaveGroupConfirm = 93;
inline constexpr int kTagAcceptChallenge = 106;

const std::vector<HubPanel>& hubPanels();

#pragma once
// What the hub asks of the world outside it:
//   HubScreenLink  the screens above the hub (the progress overlay of the shell, the play
//                  session of gameplay); the shell installs one, and until then nothing
//                  shows and no play session starts. Tests install their own.
//   hubhost        the host operations the hub starts, through the bridge's call table, in
//                  one place until the bridge has them as PlatformManager methods. The
//                  analytics events go through ContestHostLink::logAnalyticsEvent, their one
//                  home.

#include <string>

#include "contest/ContestLinks.h"

class HubScreenLink {
 public:
  virtual ~HubScreenLink() = default;
  // The waiting overlay with a text, and its removal.
  virtual void showProgress(const std::string& text) { (void)text; }
  virtual void hideProgress() {}
  // Pushes a play session's scene onto the director (an event game when `event`).
  virtual void pushGameScene(bool event) { (void)event; }
  // Pops the play session's scene when one is on show; false when there is none.
  virtual bool leaveGameScene() { return false; }

  static HubScreenLink& current();
  // The object stays the caller's; null puts the default back.
  static void install(HubScreenLink* link);
};

// The message popup with the caption "OK"; kind 0 closes by itself after 3 s.
void showHubMessage(const std::string& title, const std::string& text, int kind = 0);

namespace hubhost {

void startTarnly();
void stopTarnly();
void fetchUserRanksFromServerDailyFirstTime(int n);
void fetchUserRanksFromServerDaily(float score, int n);
void fetchUserRanksFromServerMonthly(float score);
void fetchRanksFromServer(int a, int b);
void fetchNearerRanksFromServer(float score, float rank, int n);
void fetchMessagesFromServer(int n);
// WhatsApp shares: the text followed by the share link (the store link, "&referrer=" and the
// player's object id).
void shareOnWhatsApp(const std::string& text);
void shareOnWhatsAppScreenshot(const std::string& text);
// True when the host added the contacts, or has no such method.
bool addContactsToWhatsApp();
void doLaunchContactPicker();
void registerSocialComponentOnServer(const std::string& number, int code);
void setSocialInfo(const std::string& name, const std::string& contact, int n);
void registerRechargeInfo(const std::string& name, const std::string& contact, float amount);
void initMyChallengeArray();
// The event operations: loading the event (its answer opens the event home), the player's
// registration for it and its status (the answer updates the event panels).
void loadEventData();
void letMeParticipate(const std::string& eventId, const std::string& name, const std::string& contact);
void chkEventStatus(const std::string& eventId);
// A typed chat line: to one player (with the request code `code`), or to every member of
// the group `groupId`.
void sendMessage(const std::string& senderName, const std::string& receiverName,
                 const std::string& toObjectId, const std::string& fromObjectId, const std::string& text,
                 const std::string& senderInstallation, const std::string& receiverInstallation, int code);
void fetchGroupMembersAndSendMessage(const std::string& groupId, const std::string& text,
                                     const std::string& senderName);
// The group operations of the group panels; a description goes with every character
// outside letters, digits, blank and @!#$%&,._ masked as '*'.
void createGroup(const std::string& name, const std::string& description);
void fetchlatestGroupBoard();
void searchGroupWithQuery(const std::string& query);
// The player's group ranks (CheckGroupRank).
void checkGroupRank();
void fetchlatestGroupInfo();
void fetchGroupRankInfo(const std::string& groupId, int score, int isAdmin, int today);
void updateGroupDescription(const std::string& groupId, const std::string& description);
void removeUserFromTheGroup(const std::string& groupId, const std::string& userId);
// The rewarded video; the host reports it watched through its ad entry points.
void playAdVideo();
void fetchChatHistoryFromDB(const std::string& objectId);
// The block list changed; the host reads it through GetBlockUserList.
void updateBlockUserList(int n);
// A gift booster to the chat partner: the chat context, the message and the index of the
// booster of the gift's type among boosters 0 to 3 (-1 for none).
void sendGiftBoosters(const std::string& senderName, const std::string& receiverName,
                      const std::string& toObjectId, const std::string& fromObjectId, const std::string& text,
                      const std::string& senderInstallation, const std::string& receiverInstallation,
                      int boosterIndex);
// The profile or reward update of the player's current values with the request tag `reason`
// ("updateUserData" or "updateScoreAfterRewardClaim").
void updateUserProfile(const std::string& reason);
// Ends the scene director, then asks the host to end the process.
void exitGame();
// The full-page ad of placement `placement`, only while that placement is enabled and the
// player has played at least its unlock count of sessions today.
void showFullPageAd(int placement);

}  // namespace hubhost

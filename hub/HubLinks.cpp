/*
 * Carries the hub's requests outward by two routes: a replaceable screen link, and free functions
 * that hand a HostCalls entry with its arguments to JniHelpers. Many of these functions pass their
 * arguments on unchanged, while others append the share link, mask text, choose between two
 * queries, check conditions or fill in the player's record. The host calls are void apart from the
 * one for adding contacts, so a caller must not expect a result when a function returns. The state
 * kept here is the pointer to the installed screen link; player data is read from ContestRecord at
 * the time of the call.
 */
#include "hub/HubLinks.h"

#include "bridge/HostCalls.h"
#include "bridge/JniHelpers.h"
#include "bridge/PlatformManager.h"
#include "contest/ContestLinks.h"
#include "contest/ContestRecord.h"
#include "engine/Director.h"
#include "kit/StaticLoaders.h"
#include "storage/CGameDataUtil.h"

namespace {
// Stands in while no link is installed; its base class methods do nothing and report no game
// scene. It keeps the pointer below from ever being null, so callers of current() need no test.
HubScreenLink defaultLink;
HubScreenLink* installed = &defaultLink;
}  // namespace

// Fetch the link anew for each use: a reference kept across install() still names the earlier
// object.
HubScreenLink& HubScreenLink::current() { return *installed; }

// Ownership isn't taken, so whoever installed a link must call install(nullptr) or install another
// before destroying it; otherwise current() would return a dangling reference.
void HubScreenLink::install(HubScreenLink* link) { installed = link ? link : &defaultLink; }

void showHubMessage(const std::string& title, const std::string& text, int kind) {
  ContestPopupLink::current().show(title, text, "OK", kind);
}

namespace hubhost {

namespace {
// Every character the group description may not carry to the server becomes '*' (one
// '*' for a character of several bytes).
std::string escapeSpecialChar(const std::string& text) {
  // The punctuation that passes unchanged, including the blank. Any other ASCII character that is
  // not a letter or digit is masked, line breaks too.
  static const std::string kept = " @!#$%&,._";
  std::string escaped;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // In UTF-8, bytes of the form 10xxxxxx continue a character whose first byte has already
    // produced its '*'. "é" is C3 A9: C3 gives '*' and A9 is skipped, so "Go-é!" becomes "Go**!".
    if ((byte & 0xC0) == 0x80) continue;
    // Compares against the ASCII ranges directly, so the result doesn't depend on the locale and
    // accented letters are masked.
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    escaped += plain || kept.find(c) != std::string::npos ? c : '*';
  }
  return escaped;
}

// The referrer is joined with '&', so playStoreURL must already contain a '?' with a first
// parameter.
std::string shareLink() {
  return StaticLoaders::playStoreURL + "&referrer=" + PlatformManager::getInstance()->getParseObjectID();
}
}  // namespace

void startTarnly() { JniHelpers::jniCommonVoidCall(HostCalls::startTarnly); }

void stopTarnly() { JniHelpers::jniCommonVoidCall(HostCalls::stopTarnly); }

void fetchUserRanksFromServerDailyFirstTime(int n) {
  JniHelpers::jniCommonVoidCall(HostCalls::fetchUserRanksFromServerDailyFirstTime, n);
}

void fetchUserRanksFromServerDaily(float score, int n) {
  JniHelpers::jniCommonVoidCall(HostCalls::fetchUserRanksFromServerDaily, score, n);
}

void fetchUserRanksFromServerMonthly(float score) {
  JniHelpers::jniCommonVoidCall(HostCalls::fetchUserRanksFromServerMonthly, score);
}

void fetchRanksFromServer(int a, int b) {
  JniHelpers::jniCommonVoidCall(HostCalls::fetchRanksFromServer, a, b);
}

void fetchNearerRanksFromServer(float score, float rank, int n) {
  // The top ten have a query of their own.
  if (rank <= 10) {
    JniHelpers::jniCommonVoidCall(HostCalls::fetchNearerRanksFromServerForToppers, n);
    return;
  }
  JniHelpers::jniCommonVoidCall(HostCalls::fetchNearerRanksFromServer, score, static_cast<int>(rank), n);
}

void fetchMessagesFromServer(int n) { JniHelpers::jniCommonVoidCall(HostCalls::fetchMessagesFromServer, n); }

void shareOnWhatsApp(const std::string& text) {
  JniHelpers::jniCommonVoidCall(HostCalls::shareOnWhatsApp, text + shareLink());
}

void shareOnWhatsAppScreenshot(const std::string& text) {
  JniHelpers::jniCommonVoidCall(HostCalls::shareOnWhatsAppScreenshot, text + shareLink());
}

bool addContactsToWhatsApp() {
  // Only an explicit false from the host comes back as false; an empty result counts as success.
  return JniHelpers::jniCommonBoolCall(HostCalls::AddContactsToWhatsApp).value_or(true);
}

void doLaunchContactPicker() { JniHelpers::jniCommonVoidCall(HostCalls::doLaunchContactPicker); }

void registerSocialComponentOnServer(const std::string& number, int code) {
  JniHelpers::jniCommonVoidCall(HostCalls::registerSocialComponentOnServer, number, code);
}

void setSocialInfo(const std::string& name, const std::string& contact, int n) {
  JniHelpers::jniCommonVoidCall(HostCalls::setSocialInfo, name, contact, n);
}

void registerRechargeInfo(const std::string& name, const std::string& contact, float amount) {
  JniHelpers::jniCommonVoidCall(HostCalls::registerRechargeInfo, name, contact, amount);
}

void initMyChallengeArray() { JniHelpers::jniCommonVoidCall(HostCalls::InitMychallengeArray); }

void loadEventData() { JniHelpers::jniCommonVoidCall(HostCalls::loadEventData); }

void letMeParticipate(const std::string& eventId, const std::string& name, const std::string& contact) {
  JniHelpers::jniCommonVoidCall(HostCalls::letMeParticipate, eventId, name, contact);
}

void chkEventStatus(const std::string& eventId) {
  JniHelpers::jniCommonVoidCall(HostCalls::chkEventStatus, eventId);
}

void sendMessage(const std::string& senderName, const std::string& receiverName,
                 const std::string& toObjectId, const std::string& fromObjectId, const std::string& text,
                 const std::string& senderInstallation, const std::string& receiverInstallation, int code) {
  JniHelpers::jniCommonVoidCallVarAgs(HostCalls::sendMessage, senderName, receiverName, toObjectId,
                                      fromObjectId, text, senderInstallation, receiverInstallation, code);
}

void fetchGroupMembersAndSendMessage(const std::string& groupId, const std::string& text,
                                     const std::string& senderName) {
  JniHelpers::jniCommonVoidCall(HostCalls::fetchGroupMembersAndSendMessage, groupId, text, senderName);
}

void createGroup(const std::string& name, const std::string& description) {
  JniHelpers::jniCommonVoidCall(HostCalls::initCreategroup, name, description, std::string(), 0);
}

void fetchlatestGroupBoard() { JniHelpers::jniCommonVoidCall(HostCalls::fetchlatestGroupBoard); }

void searchGroupWithQuery(const std::string& query) {
  JniHelpers::jniCommonVoidCall(HostCalls::SearchGroupWithQuery, query);
}

void checkGroupRank() { JniHelpers::jniCommonVoidCall(HostCalls::fetchUserRankfromCloud); }

void fetchlatestGroupInfo() { JniHelpers::jniCommonVoidCall(HostCalls::fetchlatestGroupInfo, std::string()); }

void fetchGroupRankInfo(const std::string& groupId, int score, int isAdmin, int today) {
  JniHelpers::jniCommonVoidCall(HostCalls::fetchUserRankInfo, groupId, score, isAdmin, today);
}

// Masks only the description; the group id has to reach the host unchanged to name the right
// group.
void updateGroupDescription(const std::string& groupId, const std::string& description) {
  JniHelpers::jniCommonVoidCall(HostCalls::UpdateGroupDescription, groupId, escapeSpecialChar(description));
}

void removeUserFromTheGroup(const std::string& groupId, const std::string& userId) {
  JniHelpers::jniCommonVoidCall(HostCalls::RemoveUserFromtheGroup, groupId, userId);
}

void playAdVideo() { JniHelpers::jniCommonVoidCall(HostCalls::playAdVideo); }

void fetchChatHistoryFromDB(const std::string& objectId) {
  JniHelpers::jniCommonVoidCall(HostCalls::fetchChatHistoryFromDB, objectId);
}

void updateBlockUserList(int n) { JniHelpers::jniCommonVoidCall(HostCalls::updateBlockUserList, n); }

void sendGiftBoosters(const std::string& senderName, const std::string& receiverName,
                      const std::string& toObjectId, const std::string& fromObjectId, const std::string& text,
                      const std::string& senderInstallation, const std::string& receiverInstallation,
                      int boosterIndex) {
  JniHelpers::jniCommonVoidCallVarAgs(HostCalls::sendGiftBoosters, senderName, receiverName, toObjectId,
                                      fromObjectId, text, senderInstallation, receiverInstallation,
                                      boosterIndex);
}

// Sends nothing when there is no record. The arguments are matched by position, so their order and
// their types, including float zeros against int zeros, must stay in step with what the host
// method takes. The literal zeros go out as they are; the other values are the record's current
// ones and `reason`.
void updateUserProfile(const std::string& reason) {
  ContestRecord* r = ContestRecord::getInstance();
  if (!r) return;
  JniHelpers::jniCommonVoidCallVarAgs(HostCalls::updateUserScores, 0.0f, 0.0f, 0, r->getCurrentLevel(),
                                      r->getNetRewardAmount(), 0, 0, 0, r->getUserName(), r->getUserContact(),
                                      r->getIsDailyLuckyWinner(), reason, r->getDailyRank(),
                                      r->getMonthlyRank(), r->getFreeBoosterUsedCount(), 0.0f,
                                      r->getTodaysRoomAssigned(), r->getUserOperator());
}

void exitGame() {
  // What changed since the last timed save is kept: the process ends after this.
  CGameDataUtil::getInstance()->saveData();
  // The director is ended before the host is asked to exit, and both come after the save, which
  // would be lost if the process ended first.
  engine::Director::getInstance().end();
  JniHelpers::jniCommonVoidCall(HostCalls::nativeExit);
}

// Returns silently when a condition fails, so callers may ask at any time but can't tell whether
// an ad was requested.
void showFullPageAd(int placement) {
  ContestRecord* record = ContestRecord::getInstance();
  if (!record) return;
  // Held in a local for the whole function, because `ad` below refers to an entry reached through
  // this list.
  const AdList ads = record->getAds();
  // The range is tested before the entry is touched, and an entry inside the range may still be
  // empty. With three entries, placements 0 to 2 pass and 3 is refused.
  if (placement < 0 || placement >= static_cast<int>(ads.size()) || !ads[placement]) return;
  const Ad& ad = *ads[placement];
  // The unlock count itself is enough: with an unlock at 3, a player with 2 sessions today gets no
  // ad and one with 3 does.
  if (!ad.getEnabled() || record->getDailySessionCount() < ad.getUnlockSession()) return;
  // The placement is not passed on; it only decides whether the host is asked at all.
  JniHelpers::jniCommonVoidCall(HostCalls::showFullPageAd);
}

}  // namespace hubhost

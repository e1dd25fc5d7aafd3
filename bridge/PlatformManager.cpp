/*
 * Forwards the game's requests to entries of HostCalls through JniHelpers and keeps a little state
 * beside them. The first getInstance() creates the object and runs initialize(), which fetches the
 * object id, passes the writable path to the host and sets the two static flags. Most methods send
 * a request without waiting for a result; the text and boolean queries return the host's answer
 * directly, with a default chosen here for booleans. The three rank requests covered by
 * RankRequest first run a hook shared by the whole process.
 */
#include "bridge/PlatformManager.h"

#include <climits>

#include "bridge/HostCalls.h"
#include "bridge/JniHelpers.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"

bool PlatformManager::m_tIsStencilCapable = false;
bool PlatformManager::mIS_GBOARD_TUT_COMPLETE = false;

namespace {
PlatformManager* g_instance = nullptr;
// Not part of the instance: destroyInstance() leaves the hook installed.
PlatformManager::RankRequestHook g_rankRequestHook;

void beforeRankRequest(PlatformManager::RankRequest request) {
  if (g_rankRequestHook) g_rankRequestHook(request);
}
}  // namespace

// Replaces the earlier hook; an empty function turns the notification off.
void PlatformManager::setRankRequestHook(RankRequestHook hook) { g_rankRequestHook = std::move(hook); }

PlatformManager* PlatformManager::getInstance() {
  if (!g_instance) {
    // The pointer is stored before initialize() runs, so a nested getInstance() during the host
    // calls gets this object instead of creating a second one.
    g_instance = new PlatformManager();
    g_instance->initialize();
  }
  return g_instance;
}

// Does no harm without an instance, as deleting null does nothing. Pointers from an earlier
// getInstance() are invalid afterwards.
void PlatformManager::destroyInstance() {
  delete g_instance;
  g_instance = nullptr;
  m_tIsStencilCapable = false;
  mIS_GBOARD_TUT_COMPLETE = false;
}

void PlatformManager::initialize() {
  OutOfPlay = false;
  JniHelpers::jniCommonVoidCall(HostCalls::GetTime);
  // Asked for once per instance; a later id gets here only through setParseObjectID().
  ParseObjectID = JniHelpers::jniCommonStringCall(HostCalls::getParseObjectID);
  JniHelpers::jniCommonVoidCall(HostCalls::setWritablePath,
                                engine::FileUtils::getInstance().getWritablePath());
  JniHelpers::jniCommonVoidCall(HostCalls::initializeParseInstallation);
  ParseInstallationID.clear();
  checkStencilCapability();
  checkUserDefalutsforGroup();
}

void PlatformManager::checkStencilCapability() {
  // Tests whether the host answered at all, not whether the answer was true. Yes sets the row
  // limit to 10000, no sets it to 10, and no answer leaves it as it was, which is 0 in a new
  // instance.
  if (std::optional<bool> capable = JniHelpers::jniCommonBoolCall(HostCalls::checkStencilCapability)) {
    m_tIsStencilCapable = *capable;
    MaxCustomItemCount = *capable ? 10000 : 10;
  }
  // Lists are clipped either way; only the row limit keeps the host's answer.
  m_tIsStencilCapable = true;
}

void PlatformManager::checkUserDefalutsforGroup() {
  mIS_GBOARD_TUT_COMPLETE = engine::UserDefault::getInstance().getBoolForKey("IS_GBOARD_TUT_COMPLETE", false);
}

// Changes the caller's string as well as returning a copy: "AbC1" becomes "abc1" in both. Bytes
// outside A to Z, including those of multi-byte UTF-8 characters, stay as they are.
std::string PlatformManager::getLowerCaseString(std::string& text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool PlatformManager::isNetworkAvailable() {
  // The default applies only when there is no answer; a false from the host is passed on. An
  // unknown network state thus counts as online.
  return JniHelpers::jniCommonBoolCall(HostCalls::isNetworkAvailable).value_or(true);
}

bool PlatformManager::addContactsToWhatsApp() {
  return JniHelpers::jniCommonBoolCall(HostCalls::AddContactsToWhatsApp).value_or(true);
}

bool PlatformManager::IsAdVideoAvailable() {
  // Unlike the network query this defaults to false, so no video is reported without the host's
  // word.
  return JniHelpers::jniCommonBoolCall(HostCalls::isAdVideoAvailable).value_or(false);
}

void PlatformManager::checkNetworkTime() { JniHelpers::jniCommonVoidCall(HostCalls::GetTime); }

void PlatformManager::showProgressDialog(const std::string& title, const std::string& message) {
  JniHelpers::jniCommonVoidCall(HostCalls::showProgressDialog, title, message);
}

void PlatformManager::hideProgressDialog() { JniHelpers::jniCommonVoidCall(HostCalls::hideProgressDialog); }

void PlatformManager::updateUserScores(float sessionScore, float sessionScoreAgain, int reserved1, int level,
                                       float netReward, int dailySessions, int monthlySessions, int reserved2,
                                       const std::string& userName, const std::string& userContact,
                                       int isDailyLuckyWinner, const std::string& requestTag, float dailyRank,
                                       float monthlyRank, float freeBoosterUsedCount, float reserved3,
                                       int todaysRoom, const std::string& userOperator) {
  // The values are matched by position, and numbers convert silently between int and float. Two
  // swapped numeric arguments would still compile, so this order has to follow the HostCalls
  // entry.
  JniHelpers::jniCommonVoidCall(HostCalls::updateUserScores, sessionScore, sessionScoreAgain, reserved1,
                                level, netReward, dailySessions, monthlySessions, reserved2, userName,
                                userContact, isDailyLuckyWinner, requestTag, dailyRank, monthlyRank,
                                freeBoosterUsedCount, reserved3, todaysRoom, userOperator);
}

void PlatformManager::submitEventScore(const std::string& participationId, float score, int n) {
  JniHelpers::jniCommonVoidCall(HostCalls::submitEventScore, participationId, score, n);
}

void PlatformManager::fetchUserRanksFromServerDaily(float score, int n) {
  // The hook runs before the request leaves, so state it resets cannot wipe out an answer that has
  // already arrived. The monthly and first-time requests keep the same order.
  beforeRankRequest(RankRequest::Daily);
  JniHelpers::jniCommonVoidCall(HostCalls::fetchUserRanksFromServerDaily, score, n);
}

void PlatformManager::fetchUserRanksFromServerMonthly(float score) {
  beforeRankRequest(RankRequest::Monthly);
  JniHelpers::jniCommonVoidCall(HostCalls::fetchUserRanksFromServerMonthly, score);
}

void PlatformManager::fetchUserRanksFromServerDailyFirstTime(int n) {
  beforeRankRequest(RankRequest::DailyFirstTime);
  JniHelpers::jniCommonVoidCall(HostCalls::fetchUserRanksFromServerDailyFirstTime, n);
}

// Does not run the rank hook, and neither does fetchNearerRanksFromServer().
void PlatformManager::fetchRanksFromServer(int a, int b) {
  JniHelpers::jniCommonVoidCall(HostCalls::fetchRanksFromServer, a, b);
}

// Rank 10 goes to the toppers request, which needs neither score nor rank, while 10.5 takes the
// first branch and is sent as 10.
void PlatformManager::fetchNearerRanksFromServer(float score, float rank, int n) {
  if (rank > 10) {
    // The fraction is cut off, so 57.9 is sent as 57. Converting a float beyond the int range is
    // undefined, so larger ranks are held at INT_MAX. As a float that limit rounds up to
    // 2147483648, and the next smaller float, 2147483520, still fits an int.
    const int wholeRank = rank < static_cast<float>(INT_MAX) ? static_cast<int>(rank) : INT_MAX;
    JniHelpers::jniCommonVoidCall(HostCalls::fetchNearerRanksFromServer, score, wholeRank, n);
  } else {
    JniHelpers::jniCommonVoidCall(HostCalls::fetchNearerRanksFromServerForToppers, n);
  }
}

void PlatformManager::iAmALuckyWinner(const std::string& name, const std::string& contact, float score,
                                      const std::string& sessionDate) {
  JniHelpers::jniCommonVoidCallVarAgs(HostCalls::iAmALuckyWinner, name, contact, score, sessionDate);
}

void PlatformManager::registerRechargeInfo(const std::string& name, const std::string& contact,
                                           float amount) {
  JniHelpers::jniCommonVoidCall(HostCalls::registerRechargeInfo, name, contact, amount);
}

void PlatformManager::notifyStartGamePlay() {
  // Set before the host is called, so code that runs during the call already sees the new state.
  // notifyEndGamePlay() and checkInitialDataFromCloud() do the same.
  OutOfPlay = false;
  JniHelpers::jniCommonVoidCall(HostCalls::notifyStartGamePlay);
}

void PlatformManager::notifyEndGamePlay() {
  OutOfPlay = true;
  JniHelpers::jniCommonVoidCall(HostCalls::notifyEndGamePlay);
}

void PlatformManager::createParseUser(const std::string& userName, const std::string& userContact) {
  // Only the name and contact are real data; the rest are fixed fillers of zero and "na", in the
  // order and number the entry's signature demands.
  JniHelpers::jniCommonVoidCallVarAgs(HostCalls::saveParseUser, userName, userContact, 0.0f, 0.0f, 0, 0, 0.0f,
                                      "na", "na", "na", "na", "na", 0, 0, 0);
}

void PlatformManager::checkInitialDataFromCloud() {
  OutOfPlay = false;
  JniHelpers::jniCommonVoidCall(HostCalls::checkInitialDataFromCloud);
}

void PlatformManager::showUpdateAlertBox(const std::string& storeLink) {
  // The link must already contain a query part, since "&" only continues one. With an empty object
  // id the text ends in "&referrer=".
  JniHelpers::jniCommonVoidCall(HostCalls::displayAlertForUpdate,
                                "New Update is Available! Please update Scorvia through Play Store.",
                                storeLink + "&referrer=" + ParseObjectID);
}

void PlatformManager::checkBasicDataFromCloud() {
  JniHelpers::jniCommonVoidCall(HostCalls::checkBasicDataFromCloud);
}

std::string PlatformManager::getAppVersionPackage() {
  return JniHelpers::jniCommonStringCall(HostCalls::getAppVersionPackage);
}

void PlatformManager::setVideoNetworksEnabled(bool pokkt, bool adColony) {
  // Each network has its own host switch, so both calls are made whatever the values are.
  JniHelpers::jniCommonVoidCall(HostCalls::setPOKKTVideoEnable, pokkt);
  JniHelpers::jniCommonVoidCall(HostCalls::setADColonyVideoEnable, adColony);
}

void PlatformManager::getPendingBoosterGifts() {
  JniHelpers::jniCommonVoidCall(HostCalls::getPendingBoosterGifts);
}

void PlatformManager::checkSocialCenterRequests() {
  JniHelpers::jniCommonVoidCall(HostCalls::fetchSocialCenterRequestsFromParse);
}

void PlatformManager::updateExistingSocialFriendsData(const std::vector<std::string>& friendObjectIds) {
  if (friendObjectIds.empty()) return;
  std::string joined;
  // The comma goes before every id but the first, so a, b and c give "a,b,c" with none at the end.
  // The ids are not escaped and must not contain commas themselves.
  for (size_t i = 0; i < friendObjectIds.size(); ++i) joined += (i ? "," : "") + friendObjectIds[i];
  JniHelpers::jniCommonVoidCall(HostCalls::fetchUserDetailsFromParse, joined, 0);
}

void PlatformManager::setSocialInfo(const std::string& name, const std::string& contact, int n) {
  JniHelpers::jniCommonVoidCall(HostCalls::setSocialInfo, name, contact, n);
}

void PlatformManager::saveFriendsInfoOnCloud(int count) {
  JniHelpers::jniCommonVoidCall(HostCalls::saveFriendInfo, count);
}

void PlatformManager::GetFreeBooster(const std::string& id, const std::string& label) {
  JniHelpers::jniCommonVoidCall(HostCalls::GetFreeBooster, id, label);
}

void PlatformManager::exitGame() {
  // The director is ended first, because the process may be gone once the host has acted on the
  // exit request.
  engine::Director::getInstance().end();
  JniHelpers::jniCommonVoidCall(HostCalls::nativeExit);
}

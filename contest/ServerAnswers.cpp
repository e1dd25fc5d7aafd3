// The server's answers to the contest record: the start-of-day records, the periodic day
// and version check, the profile and score codes of the social callback, and the ranks.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

#include "bridge/PlatformManager.h"
#include "contest/ContestLinks.h"
#include "contest/ContestRecord.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "kit/GamePlayScene.h"
#include "kit/ScreenKit.h"
#include "kit/StaticLoaders.h"
#include "storage/CGameDataUtil.h"
#include "storage/CJSONFileReader.h"

namespace {

// Statuses of the start-of-day answer. Any value besides these three just hides the progress
// dialog and leaves the records alone.
constexpr int kStatusSuccess = 48;
constexpr int kStatusRetry = 49;
constexpr int kStatusConnectionError = 50;
constexpr int kPopupExit = 2;
constexpr int kPopupUpdate = 3;
constexpr int kPopupRestart = 4;
constexpr int kPopupPlain = 0;
// Passed to AddLayer in place of a panel number before the popups that stop play, such as
// maintenance or a required update.
constexpr int kParkAllPanels = -1;
constexpr int kResultPanel = 3;
constexpr int kMainPanel = 0;
constexpr int kDailyWinnerPanel = 14;
constexpr int kMonthlyWinnerPanel = 15;
constexpr int kDailyWinnerList = 16;
constexpr int kMonthlyWinnerList = 17;
constexpr int kRegistrationPanel = 21;
constexpr float kBasicDataInterval = 10;
const char* const kBasicDataKey = "ChkBasicGameDataSchedule";

// Buffer sizes of the links, less their terminating NUL.
constexpr size_t kStoreLinkMax = 199;
constexpr size_t kUpdateLinkMax = 299;
// Object and installation ids are short; a longer text is no id.
constexpr size_t kMaxIdLength = 128;

// These tags are compared with the first text of a score answer to choose the next screen. The
// session tag must stay equal to kSessionRequestTag in ScoreSubmission.cpp.
const char* const kSessionTag = "updateScoreAfterSession";
const char* const kProfileTag = "updateUserData";
const char* const kRewardClaimTag = "updateScoreAfterRewardClaim";

const char* const kExitCaption = "Exit";
const char* const kMaintenanceTitle = "Maintenance Break!";
const char* const kMaintenanceText = "Please try again after some time.";
const char* const kUpdateTitle = "Hurray!";
const char* const kUpdateText = "New Version in available. You need to update the game inorder to play";
const char* const kUpdateCaption = "Updatae Now";

void showPopup(const std::string& title, const std::string& text, const std::string& button, int kind) {
  ContestPopupLink::current().show(title, text, button, kind);
}

void showMaintenancePopup() { showPopup(kMaintenanceTitle, kMaintenanceText, kExitCaption, kPopupExit); }

void showUpdatePopup() { showPopup(kUpdateTitle, kUpdateText, kUpdateCaption, kPopupUpdate); }

ContestScreenLink& screens() { return ContestScreenLink::current(); }

// At most `limit` bytes, cut back to the start of a UTF-8 character.
std::string cutText(const std::string& text, size_t limit) {
  if (text.size() <= limit) return text;
  // The text is longer than limit here, so text[end] exists. If the limit falls inside a
  // character, end moves back to its first byte: "abc" followed by a two-byte character, cut at 4,
  // gives "abc".
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// The format must contain exactly one floating-point conversion, since a single double is passed
// for it.
std::string formatted(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

struct WinnerRecord {
  std::string name;
  float score;
  bool isMe;
};

// The winner records of `json` (array `arrayName`), read before any hook runs, since a
// hook may parse documents of its own.
std::vector<WinnerRecord> readWinners(const std::string& json, const char* arrayName) {
  CJSONFileReader* reader = CJSONFileReader::sharedJSONFileReader();
  reader->createDictFromString(json, arrayName);
  // The empty check below matters because a record without OBJECT_ID also reads as empty; without
  // it, a player who has no id yet would be marked as that winner.
  const std::string& me = PlatformManager::getInstance()->getParseObjectID();
  std::vector<WinnerRecord> winners;
  for (int i = 0; i < reader->getLength(); ++i) {
    const std::string objectId = reader->getStringVal("OBJECT_ID", i, "");
    winners.push_back({reader->getStringVal("USER_NAME", i, ""), reader->getFloatVal("DAILY_SCORE", i, 0),
                       !me.empty() && objectId == me});
  }
  return winners;
}

// A score answer's member as a number; false when it is missing or no finite number.
bool readScoreText(const CJSONFileReader& reader, const char* name, int index, double& out) {
  // The null default tells a missing member from a present one, so callers can keep the old value
  // instead of storing 0.
  const char* text = reader.getStringVal(name, index, nullptr);
  if (!text || !*text) return false;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  // Rejects text with no leading number, and also the "inf" and "nan" that strtod accepts. The
  // float limit is there because callers narrow the totals to float, where a larger value would
  // not fit.
  if (end == text || !std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
    return false;
  out = value;
  return true;
}

// Drops the fraction towards zero, so 7.9 becomes 7. The limits are tested first because
// converting a double outside the int range is undefined.
int truncatedLevel(double value) {
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

// The server sends its version as a float, so the local text is compared at float
// precision: "1.1" is not older than the server's 1.1f.
bool ContestRecord::isNewerThanLocal(float serverVersion) const {
  return serverVersion > static_cast<float>(decimaltext::toVersion(getAppVersionLocal()));
}

void ContestRecord::setHubLabelText(const std::string& name, const std::string& text) {
  setTextByName(getHubPanel(name), name, text);
}

// ---- start of day ------------------------------------------------------------------------

void ContestRecord::fetchInitialRecordsCallBack(const StartOfDayRecords& r) {
  // Maintenance is tested before the status, so it wins even over a successful answer. Every early
  // return comes before the game rules, prizes and lists are stored, so a failed answer leaves
  // those as they were.
  PlatformManager* platform = PlatformManager::getInstance();
  // Both links are stored ahead of all checks, so an answer that ends in a popup has refreshed
  // them too.
  StaticLoaders::playStoreURL = cutText(r.storeLink + "&store=tarnly", kStoreLinkMax);
  StaticLoaders::updateGameURL = cutText(r.updateLink, kUpdateLinkMax);

  if (r.maintenance) {
    AddLayer(kParkAllPanels);
    platform->hideProgressDialog();
    showMaintenancePopup();
    return;
  }
  if (r.status == kStatusRetry) {
    // Sends the request again and returns; nothing from this answer is used apart from the links.
    platform->checkInitialDataFromCloud();
    screens().showProgress("(Retrying) Please wait while initial records are being fetched...");
    platform->hideProgressDialog();
    return;
  }
  if (r.status == kStatusConnectionError) {
    platform->hideProgressDialog();
    AddLayer(kParkAllPanels);
    showPopup("Connection Error!",
              "Unable to connect with the server. Check your internet connection and try again.",
              kExitCaption, kPopupExit);
    return;
  }
  if (r.status != kStatusSuccess) {
    platform->hideProgressDialog();
    return;
  }

  platform->setOutOfPlay(true);
  GamePlayScene::setPointPerCombo(r.pointsPerCombo);
  GamePlayScene::setNumMovedAllowed(r.movesAllowed);
  platform->setmaxGroupVal(r.maxGroups);

  setMaxFriendBoosterPerc(r.maxFriendBoostPercent);
  setDailyWinnerPriceAmount(r.dailyWinnerPrize);
  setMonthlyWinnerPriceAmount(r.monthlyWinnerPrize);
  setLuckyWinnerPriceAmount(r.luckyWinnerPrize);
  setHubLabelText("text_day", "Day " + std::to_string(r.day));

  storeBoosterCatalogue(r.boosters);
  // An empty text keeps the current placements. The list is fetched after this step, so the
  // network switches below see the new enabled flags.
  if (!r.ads.empty()) storeAdPlacements(r.ads);
  const AdList ads = getAds();
  // The first two placements drive the two switches; one that is absent or null counts as
  // disabled.
  platform->setVideoNetworksEnabled(ads.size() > 0 && ads[0] && ads[0]->getEnabled(),
                                    ads.size() > 1 && ads[1] && ads[1]->getEnabled());

  for (const WinnerRecord& w : readWinners(r.dailyWinners, "DailyWinner"))
    setWinnerPanelData(kDailyWinnerPanel, w.name, w.score, w.isMe);

  DailyRewardValues = numberlist::floats(r.rewardValues);
  // Shuffles the values in place: at step k the value swaps with one at an index drawn through
  // nextInt(k + 1), which has to lie in 0..k. With three values, k = 1 draws between two places
  // and k = 2 among three. An empty or single-value list is left alone.
  for (size_t k = 1; k < DailyRewardValues.size(); ++k) {
    const size_t j = static_cast<size_t>(engine::Random::getInstance().nextInt(static_cast<int>(k + 1)));
    std::swap(DailyRewardValues[k], DailyRewardValues[j]);
  }

  for (const WinnerRecord& w : readWinners(r.monthlyWinners, "MonthlyWinner"))
    setWinnerPanelData(kMonthlyWinnerPanel, w.name, w.score, w.isMe);
  setWinnerRanksData(kDailyWinnerList, r.dailyWinnerRanks);
  setWinnerRanksData(kMonthlyWinnerList, r.monthlyWinnerRanks);

  setGameSchedules(r.schedules);
  updateGameSchedules(r.schedules, true);
  setLevelUpSystem(r.levelTable);
  CheckLevelUpSystem();
  setGameRulesText(r.rulesText);
  clearRulesList();
  LuckyNumbers = numberlist::ints(r.luckyNumbers);
  for (int value : numberlist::ints(r.powerUpValues)) PowerUpValues.emplace_back(PowerUpValue::create(value));
  setFriendBoostPercent(r.friendBoostPercent);
  setMinimumRechargeClaim(r.minimumRechargeClaim);
  // Must be stored before the version comparison below. The periodic check also skips its own
  // comparison while this text is empty.
  setAppVersionLocal(cutText(platform->getAppVersionPackage(), kMaxIdLength));

  // Comes before showFirstScreen, whose choice depends on the flags that say which winners have
  // been shown.
  applyStartOfDayRollover(r.day, r.month, numberlist::ints(r.roomWeights));

  if (isNewerThanLocal(r.serverVersion)) {
    AddLayer(kParkAllPanels);
    showUpdatePopup();
  } else {
    showFirstScreen();
  }

  // Reached with either first screen, so the check also runs behind the update popup. The callback
  // captures this, so the timer registered under m_timerTarget and kBasicDataKey must not outlive
  // the record.
  engine::Director::getInstance().getScheduler().schedule(
      m_timerTarget.get(), kBasicDataKey, [this](float dt) { ChkBasicGameDataSchedule(dt); },
      kBasicDataInterval, engine::Scheduler::kRepeatForever, 0, false);
  platform->getPendingBoosterGifts();
  platform->hideProgressDialog();
}

// Fills the existing Booster objects and creates none. Members absent from a record become empty
// or 0, which also means disabled, instead of keeping their former value.
void ContestRecord::storeBoosterCatalogue(const std::string& json) {
  CJSONFileReader* reader = CJSONFileReader::sharedJSONFileReader();
  reader->createDictFromString(json, "SCORVIA_BOOSTERS");
  const BoosterList list = getBoosters();
  // The smallest of the three sizes bounds the loops: surplus records are ignored, and boosters
  // beyond the last record stay unchanged.
  const int count =
      std::min<int>(reader->getLength(), std::min<int>(kBoosterCount, static_cast<int>(list.size())));
  for (int i = 0; i < count; ++i) {
    Booster* booster = list[i].get();
    if (!booster) continue;
    booster->setName(reader->getStringVal("NAME", i, ""));
    booster->setDescription(reader->getStringVal("DESCRIPTION", i, ""));
    booster->setEnabled(reader->getIntVal("ENABLED", i, 0) != 0);
    booster->setType(reader->getIntVal("TYPE", i, 0));
    booster->setMultiplier(reader->getIntVal("MULTIPLIER", i, 0));
    booster->setUnlockRankMin(reader->getIntVal("UNLK_RNK_MIN", i, 0));
    booster->setUnlockRankMax(reader->getIntVal("UNLK_RNK_MAX", i, 0));
    booster->setMaxTime(reader->getIntVal("TIME", i, 0));
  }
  // The labels after the records, since a label hook may read documents of its own.
  for (int i = 0; i < count; ++i) {
    // Multipliers are percentages, so 300 is shown as "3x"; the format rounds any fraction away.
    if (list[i]) showBoosterMultiplier(i, formatted("%.0fx", list[i]->getMultiplier() / 100.0));
  }
}

void ContestRecord::storeAdPlacements(const std::string& json) {
  CJSONFileReader* reader = CJSONFileReader::sharedJSONFileReader();
  reader->createDictFromString(json, "SCORVIA_ADS");
  const AdList ads = getAds();
  // Bounded like the booster catalogue, so a short answer leaves the remaining placements as they
  // are and a long one is cut off.
  const int count = std::min<int>(reader->getLength(), std::min<int>(kAdCount, static_cast<int>(ads.size())));
  for (int i = 0; i < count; ++i) {
    if (!ads[i]) continue;
    ads[i]->setEnabled(reader->getIntVal("ENABLED", i, 0) != 0);
    ads[i]->setUnlockSession(reader->getIntVal("SESSION", i, 0));
  }
}

// Shows one screen per call, taking the first condition that applies. Unseen daily winners come
// before unseen monthly ones, and both come before the game or the registration.
void ContestRecord::showFirstScreen() {
  if (!getIsDailyWinnerRankShownForDay()) {
    AddLayer(kDailyWinnerPanel);
  } else if (!getIsMonthlyWinnerRankShown()) {
    // Reached once the daily winners have been shown, so the two winner panels are not added in
    // the same call.
    AddLayer(kMonthlyWinnerPanel);
  } else if (getHasRegistered() && !getUserOperator().empty()) {
    // Registration alone is not enough: with an empty operator the player is sent to the
    // registration panel again.
    showGameUI();
  } else {
    ContestHostLink::current().logAnalyticsEvent("USER_LOGIN_PAGE_DISPLAYED");
    AddLayer(kRegistrationPanel);
  }
}

// ---- periodic check ----------------------------------------------------------------------

void ContestRecord::ChkBasicGameDataSchedule(float dt) {
  (void)dt;
  // Only sends the request; the values are taken over in fetchBasicGameDataCallBack.
  PlatformManager::getInstance()->checkBasicDataFromCloud();
}

void ContestRecord::fetchBasicGameDataCallBack(const BasicGameData& d) {
  PlatformManager* platform = PlatformManager::getInstance();
  if (d.maintenance) {
    platform->hideProgressDialog();
    AddLayer(kParkAllPanels);
    showMaintenancePopup();
    return;
  }
  // The month is compared as well because the day can drop when a month begins: going from day 30
  // of month 3 to day 1 of month 4 is noticed through the month. There is no return, so the
  // version check and the new rules still follow.
  if (d.day > getCurrentGameDay() || d.month > getCurrentGameMonth())
    showPopup("Day Updated!", "Please Restart the Game.", "Restart", kPopupRestart);
  // An empty local version means that no start-of-day answer has stored one yet, so there is
  // nothing to compare with.
  if (!getAppVersionLocal().empty() && isNewerThanLocal(d.serverVersion)) {
    platform->hideProgressDialog();
    AddLayer(kParkAllPanels);
    showUpdatePopup();
    return;
  }
  // These values take effect in the running game, without waiting for the next start-of-day
  // answer.
  GamePlayScene::setPointPerCombo(d.pointsPerCombo);
  GamePlayScene::setNumMovedAllowed(d.movesAllowed);
  setFriendBoostPercent(d.friendBoostPercent);
  setMaxFriendBoosterPerc(d.maxFriendBoostPercent);
  screens().removeProgress();
}

// ---- profile and score codes -------------------------------------------------------------

bool ContestRecord::handleProfileAndScoreAnswer(int code, const std::string& text1, const std::string& text2,
                                                const std::string& text3) {
  (void)text2;
  PlatformManager* platform = PlatformManager::getInstance();
  // Returns true for each code dealt with here; false tells the caller that the code is not one of
  // these.
  switch (code) {
    case 0:
      platform->hideProgressDialog();
      // The flag is set before saveData so that the saved state includes it. The request for the
      // initial records follows.
      setUserCreatedOnParse(true);
      CGameDataUtil::getInstance()->saveData();
      platform->checkInitialDataFromCloud();
      screens().showProgress("Please wait while initial records are being fetched...");
      return true;
    case 1:
      platform->hideProgressDialog();
      AddLayer(kParkAllPanels);
      showPopup("Connection Error!", "Please Check your network and date & time settings..", "Ok",
                kPopupExit);
      return true;
    case 44:
      platform->hideProgressDialog();
      screens().showProgress("Please wait while scores are being fetched...");
      return true;
    case 45:
      // Shows the result panel without storing totals, so the ranks are requested with the totals
      // already held. Code 46 is the variant that brings new ones.
      if (text1 == kSessionTag) {
        screens().leavePlaySession();
        AddLayer(kResultPanel);
        platform->hideProgressDialog();
        requestCurrentRanks();
      } else {
        platform->hideProgressDialog();
      }
      return true;
    case 46:
      // The totals go in first, because requestCurrentRanks sends them to the server and would
      // otherwise ask with the old scores.
      storeNewTotals(text3);
      CheckLevelUpSystem();
      // A reward claim or profile update returns to the game screen, while a finished session goes
      // to the result panel. Any other tag only stores the totals and runs the level check.
      if (text1 == kRewardClaimTag || text1 == kProfileTag) {
        showGameUI();
      } else if (text1 == kSessionTag) {
        screens().leavePlaySession();
        AddLayer(kResultPanel);
        platform->notifyEndGamePlay();
        requestCurrentRanks();
      }
      platform->hideProgressDialog();
      return true;
    case 28:
    case 43:
    case 47:
      platform->hideProgressDialog();
      return true;
    case 53:
      platform->hideProgressDialog();
      // The claimed minimum is taken off the local amount: 120 with a minimum of 50 leaves 70.
      // Code 54 below leaves the amount unchanged.
      setNetRewardAmount(getNetRewardAmount() - static_cast<float>(getMinimumRechargeClaim()));
      showPopup("Message", "Your recharge will be done very soon!", "OK", kPopupPlain);
      ToggleUIPanels(kMainPanel, true);
      return true;
    case 54:
      platform->hideProgressDialog();
      showPopup("Message", "Your recharge registered due to bad network connectivity!", "OK", kPopupPlain);
      return true;
    default:
      return false;
  }
}

// Every record in order, so the last one wins; a member that is missing or no number
// leaves its field as it was.
void ContestRecord::storeNewTotals(const std::string& json) {
  CJSONFileReader* reader = CJSONFileReader::sharedJSONFileReader();
  reader->createDictFromString(json, "UpdatedUserScore");
  for (int i = 0; i < reader->getLength(); ++i) {
    double value = 0;
    if (readScoreText(*reader, "DAILY_SCORE", i, value)) setDailyTotalScore(static_cast<float>(value));
    if (readScoreText(*reader, "MONTHLY_SCORE", i, value)) setMonthlyTotalScore(static_cast<float>(value));
    // The level is read as a number with a possible fraction, so "4.7" is stored as 4; values
    // beyond the int range end at its limits.
    if (readScoreText(*reader, "USER_LEVEL", i, value)) setCurrentLevel(truncatedLevel(value));
  }
}

// Checks the length and nothing else, so an empty id passes, as does one of exactly 128 bytes.
bool ContestRecord::isValidHostId(const std::string& id) { return id.size() <= kMaxIdLength; }

// ---- ranks -------------------------------------------------------------------------------

void ContestRecord::beforeRankRequest(int request) {
  using Request = PlatformManager::RankRequest;
  // There is no default case, so a number outside the three requests changes nothing.
  switch (static_cast<Request>(request)) {
    case Request::Daily:
      DailyRankFetched = false;
      screens().showProgress("Please wait while Ranks are being fetched...");
      break;
    case Request::DailyFirstTime:
      // Clears the flag like the plain daily request but shows no progress text.
      DailyRankFetched = false;
      break;
    case Request::Monthly:
      MonthlyRankFetched = false;
      screens().showProgress("Please wait while Ranks are being fetched...");
      break;
  }
}

// Both requests use the totals currently in the record, so new totals must be stored before this
// call.
void ContestRecord::requestCurrentRanks() {
  PlatformManager* platform = PlatformManager::getInstance();
  platform->fetchUserRanksFromServerDaily(getDailyTotalScore(), -1);
  platform->fetchUserRanksFromServerMonthly(getMonthlyTotalScore());
}

// A negative rank means failure, and NaN or infinity is turned into -1 to take the same path. A
// failure leaves the earlier rank and flag as they were; 0 counts as a valid rank.
void ContestRecord::ranksFetchedCallbackDaily(float rank) {
  if (!std::isfinite(rank)) rank = -1;
  if (rank >= 0) {
    setDailyRank(rank);
    DailyRankFetched = true;
  }
  // Progress stays until both ranks are in. If daily rank 12 arrives first, it is stored and the
  // display waits for the monthly one, while a failure removes it at once.
  if ((DailyRankFetched && MonthlyRankFetched) || rank < 0) screens().removeProgress();
}

// Mirrors the daily callback with the same closing test, so the two answers may arrive in either
// order and the later one removes the progress.
void ContestRecord::ranksFetchedCallbackMonthly(float rank) {
  if (!std::isfinite(rank)) rank = -1;
  if (rank >= 0) {
    setMonthlyRank(rank);
    MonthlyRankFetched = true;
  }
  if ((DailyRankFetched && MonthlyRankFetched) || rank < 0) screens().removeProgress();
}

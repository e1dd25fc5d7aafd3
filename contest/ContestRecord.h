#pragma once
// The player's contest record: scores, ranks, reward balance, session counters, the
// contest day and month the record belongs to, the booster catalogue, tutorial flags, the
// current event, the chat context and the player's identity. The hub layer (GameUILayer,
// hub/GameUILayer.h) is the one record of the running game and makes itself the instance;
// a record made on its own (tests) needs no scene.
//
// Every field with an accessor pair is declared with ENGINE_PROPERTY and starts at the
// value the game has before any saved state is restored. The lists and flags that the
// contest code uses directly are plain public members.
//
// Where the members are implemented:
//   contest/ContestRecord.cpp   instance, statics, placeholder records, what init resets
//   contest/ContestClock.cpp    contest clock, time texts, booster timers, day rollover
//   contest/FriendsCheck.cpp    the ten-second friends check and the friends file
//   contest/SavedGameState.cpp  the save record: building, restoring, first-run values
//   contest/BlockUserText.cpp   the text form of the block list
//   contest/ScoreSubmission.cpp the boosted score and the three score submissions
//   contest/BoosterSchedules.cpp the active schedule boosters and the upcoming list
//   contest/BoosterScreens.cpp  the booster banner, the booster buttons and the gift timer
//   contest/BoosterStart.cpp    starting a personal booster
//   contest/ScheduleRecord.h    the schedule records and the time texts they use
//   contest/ServerAnswers.cpp   the server's answers: start of day, periodic check, profile
//                               and score codes, ranks (contest/StartOfDay.h: the values)
// What the record needs from a screen (the network check while on show, the friend-count
// label) are the virtual screen hooks below; the hub layer overrides them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bridge/Ad.h"
#include "bridge/Booster.h"
#include "bridge/PowerUpValue.h"
#include "contest/StartOfDay.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Property.h"
#include "engine/Ref.h"

namespace engine::ui {
class Layout;
class Widget;
}  // namespace engine::ui

using BoosterList = std::vector<engine::RefPtr<Booster>>;
using AdList = std::vector<engine::RefPtr<Ad>>;
using PowerUpValueList = std::vector<engine::RefPtr<PowerUpValue>>;
using TextList = std::vector<std::string>;

class ContestRecord {
 public:
  static constexpr int kBoosterCount = 6;
  static constexpr int kAdCount = 8;

  ContestRecord() = default;
  ContestRecord(const ContestRecord&) = delete;
  ContestRecord& operator=(const ContestRecord&) = delete;
  virtual ~ContestRecord();

  // The record of the running game, once initPools has run on one; null before and after
  // it is gone.
  static ContestRecord* getInstance() { return s_instance; }

  // What init does to the record: the placeholder boosters and ads, the saved state (or
  // first-run values), then the fields a started game never takes from the save.
  void initContestRecord();

  // Index into the booster catalogue of the luck booster and of the super booster applied
  // to the next play session; -1 for none.
  static int m_tLuckBoosterApplied;
  static int m_tSuperBoosterApplied;
  // The booster catalogue: kBoosterCount records whose index is their identity (0 the luck
  // booster, 1 to 3 the super boosters, 4 the daily gift booster, 5 the gift booster a
  // player sends). Shared by every instance; the accessors copy the list, not the records.
  static BoosterList boosters;
  virtual BoosterList getBoosters() const { return boosters; }
  virtual void setBoosters(const BoosterList& list) { boosters = list; }

  // The statics back at their start values: no instance, no catalogue, nothing applied
  // (tests, relaunch).
  static void resetStatics();

  // ---- contest clock and day rollover ----
  // One-second tick: advances GameEntryTimer by 1000 and updates the booster timers, while
  // the clock is known (non-zero).
  void updateGameTimers(float dt);
  // A contest-clock value (milliseconds since 1970 UTC) as local time: mode 0
  // "%Y-%m-%d %X", 1 "%Y-%m-%d", 2 "%X", any other "%Y-%m".
  static std::string convertToTimeString(uint64_t milliseconds, int mode);
  // The start-of-day answer's rollover, with the server's contest day and month and the
  // room weights (percent).
  void applyStartOfDayRollover(int day, int month, const std::vector<int>& roomWeights);
  // The room that a roll in 0..99 lands in: the first index at which the running sum of the
  // weights passes the roll, or -1 when the weights add up to the roll or less.
  static int roomForRoll(int roll, const std::vector<int>& roomWeights);
  // Recomputes the remaining time of the running personal boosters 0 to 3.
  void updateBoosterTimes();

  // ---- periodic checks ----
  // Ten-second check: the network check while the record is on show, then the friend
  // list is written to the friends file when it has grown.
  void checkAndSaveFriendsInfo(float dt);
  // Four-second check: the active schedule boosters recomputed from GameSchedules.
  void checkGameSchedules(float dt);
  // One-second check of the gift panels: the chat panel's gift box, the gift offer's
  // time left until local midnight and its send caption.
  void updateGiftTimer(float dt);
  // The friends file in the writable folder.
  static std::string friendsInfoFilePath();

  // ---- score submission ----
  // The friend bonus in percent: FriendBoostPercent for each counted friend, at most
  // MaxFriendBoosterPerc.
  int getFriendsBoostPercent() const;
  // The raw score with the friend bonus and every booster that applies now added, each on
  // the raw score; changes nothing.
  float getProjectedScore(int score) const;
  // The three submissions of a finished game's raw score: a normal game, a reached
  // multiplier challenge (the score times the challenge's factor, no boosters) and an
  // event game (the raw score, no boosters).
  void updateScore(int score);
  void updateScoreofChallenge(int score);
  void updateScoreOfEvent(int score);
  // Whether a challenge game reached its target; also kept in ChallengeTargetReached.
  bool IsChallengeComplete(int score);
  // Reads an integer member of an ActiveBoosterList entry; false when it has none.
  static bool readBoosterEntryInteger(const engine::Dictionary& entry, const std::string& key, int& out);
  // Whether ActiveBoosterList entries of this type (0 minute, 1 hour, 2 festival) count now.
  bool isTimedBoosterTypeActive(int type) const;

  // ---- booster schedules, banner and buttons ----
  // Recomputes ActiveBoosterList and the three flags from the schedule JSON (kept in
  // GameSchedules) at the contest clock; with rebuildList also refills the upcoming list.
  void updateGameSchedules(const std::string& json, bool rebuildList);
  // Fills the main panel's booster banner (the next or running schedule booster) and starts
  // its countdown.
  void updateBoosterGUIForMainPanel();
  // Every second while the banner counts: the countdown and the booster buttons.
  void boosterScheduler(float dt);
  // A row of the upcoming list (autoreleased).
  static engine::ui::Layout* getBoosterListViewPanel(const std::string& icon, const std::string& caption,
                                                     int multiplier, const std::string& timeText);
  // The booster button of personal booster k (0..3): a waiting claim is taken, and one
  // second later the booster starts.
  void activateBooster(int index);
  // Starts personal booster k at once: it runs MaxTime seconds more from now, the player
  // is told, and the state is saved.
  void startBooster(int index);

  // ---- the server's answers ----
  // The start-of-day records: maintenance, retry and connection error stop at their popup
  // or retry; success stores every value, applies the day rollover, picks the first screen
  // and starts the ten-second periodic check.
  void fetchInitialRecordsCallBack(const StartOfDayRecords& records);
  // The periodic check: maintenance, a new contest day or month, a newer app version; then
  // the game values it carries.
  void fetchBasicGameDataCallBack(const BasicGameData& data);
  // Ten-second timer after a successful start: asks for the periodic check.
  void ChkBasicGameDataSchedule(float dt);
  // The profile and score codes of the host's social callback (0, 1, 28, 43 to 47, 53,
  // 54); false for any other code, which is left to its own handler.
  bool handleProfileAndScoreAnswer(int code, const std::string& text1, const std::string& text2,
                                   const std::string& text3);
  // The rank answers (a negative rank means none): the rank is stored, and the overlay
  // goes once both are in. The hub adds what its panels show.
  virtual void ranksFetchedCallbackDaily(float rank);
  virtual void ranksFetchedCallbackMonthly(float rank);
  // Before a rank request goes out: its fetched flag cleared, the overlay for the daily
  // and monthly requests.
  void beforeRankRequest(int request);
  // The daily and monthly rank requests with the current totals.
  void requestCurrentRanks();
  // Whether a text from the host can be an object or installation id (a short text).
  static bool isValidHostId(const std::string& id);

  // ---- screen hooks: what the record asks of the screen that shows it ----
  // A record without a screen is never on show, checks no network and shows nothing.
  virtual bool isRecordOnShow() const { return false; }
  // The network check (the message popup on a lost network); also run by the popup's
  // retry button.
  virtual void checkNetworkStatus(float dt) { (void)dt; }
  // The hub's friend-count label.
  virtual void showFriendCount(int count) { (void)count; }
  // The hub's panel with this layout name ("Panel_1"), or null.
  virtual engine::ui::Widget* getHubPanel(const std::string& name) const {
    (void)name;
    return nullptr;
  }
  // The hub with panel `id` on show; -1 parks every panel.
  virtual void AddLayer(int id) { (void)id; }
  // The hub's own entry view (main panel or reward box).
  virtual void showGameUI() {}
  virtual void ToggleUIPanels(int id, bool animate) {
    (void)id;
    (void)animate;
  }
  // A winner record for the winner panel (kind 14 daily, 15 monthly) and the winner lists
  // (16 daily, 17 monthly) from their JSON.
  virtual void setWinnerPanelData(int kind, const std::string& name, float score, bool isMe) {
    (void)kind;
    (void)name;
    (void)score;
    (void)isMe;
  }
  virtual void setWinnerRanksData(int kind, const std::string& json) {
    (void)kind;
    (void)json;
  }
  // Recomputes CurrentLevel from LevelUpSystem and the monthly total (contest/Results.cpp).
  virtual void CheckLevelUpSystem();
  // The rank list answers of the host's social callback (codes 40 to 42); the second text
  // is not read. The hub builds its lists from them.
  virtual void parseCallBack(int code, const std::string& text1, const std::string& rankType,
                             const std::string& json) {
    (void)code;
    (void)text1;
    (void)rankType;
    (void)json;
  }
  // Both multiplier labels of booster `index` show `text`.
  virtual void showBoosterMultiplier(int index, const std::string& text) {
    (void)index;
    (void)text;
  }
  // The rules list is emptied so that it is built again from GameRulesText.
  virtual void clearRulesList() {}
  // The rules-list text the host reads (built with the rules list).
  virtual std::string getRulesListText() const { return ""; }
  // Sets the text of the hub label of that name, if the hub has one.
  void setHubLabelText(const std::string& name, const std::string& text);
  // The server has answered a play session's score: the session's scene goes and the hub
  // comes back with the result panel.
  virtual void showSessionResult() {}

  // ---- saved state ----
  // A fresh save record of the current state (autoreleased).
  engine::Dictionary* getDataForSaving();
  // Resets the working fields and restores the saved record, or sets first-run values.
  void initPools();
  // The save record of the instance, for the save store; null while there is none.
  static engine::Dictionary* saveRecordOfInstance();
  // The block list as "[a,b,c]" (empty text for an empty list).
  std::string getBlockUserString() const;
  virtual TextList getBlockUserVector() const { return m_BlockUserVector; }
  virtual void setBlockUserVector(const TextList& list) { m_BlockUserVector = list; }

  // ---- scores (points) ----
  // Raw score of the last finished play session, before boosters.
  ENGINE_PROPERTY(float, DailyCurrentScore, 0)
  // Session score after the friend bonus.
  ENGINE_PROPERTY(float, ScoreAfterFriendsBoost, 0)
  // Session score submitted to the server.
  ENGINE_PROPERTY(float, FinalScoreAfterAllBoosts, 0)
  // Totals of the current contest day and month, as last reported by the server.
  ENGINE_PROPERTY(float, DailyTotalScore, 0)
  ENGINE_PROPERTY(float, MonthlyTotalScore, 0)
  // The monthly score stored on the player's server profile.
  ENGINE_PROPERTY(float, MonthlyScore, 0)
  ENGINE_PROPERTY(float, MyEventTotalScore, 0)

  // ---- ranks: 1-based places, 0 until a rank has arrived ----
  ENGINE_PROPERTY(float, DailyRank, 0)
  ENGINE_PROPERTY(float, MonthlyRank, 0)
  ENGINE_PROPERTY(float, LastRank, 0)
  // -1 before the first event rank arrives.
  ENGINE_PROPERTY(int, MyRankInEvent, -1)

  // ---- reward money (rupees) and limits ----
  ENGINE_PROPERTY(float, NetRewardAmount, 0)
  // Value drawn in today's reward box; 0 until drawn, 100 and more name a booster.
  ENGINE_PROPERTY(float, DailyRewardAmount, 0)
  ENGINE_PROPERTY(int, MinimumRechargeClaim, 0)
  ENGINE_PROPERTY(int, DailyWinnerPriceAmount, 0)
  ENGINE_PROPERTY(int, MonthlyWinnerPriceAmount, 0)
  ENGINE_PROPERTY(int, LuckyWinnerPriceAmount, 0)
  // Score bonus in percent per counted friend, and the cap of the total friend bonus.
  ENGINE_PROPERTY(int, FriendBoostPercent, 0)
  ENGINE_PROPERTY(int, MaxFriendBoosterPerc, 0)
  // 1 once today's lucky draw matched.
  ENGINE_PROPERTY(int, IsDailyLuckyWinner, 0)
  // Today's reward box may no longer be opened.
  ENGINE_PROPERTY(bool, RewardClaimedForDay, false)

  // ---- counters and level ----
  ENGINE_PROPERTY(int, DailySessionCount, 0)
  ENGINE_PROPERTY(int, MonthlySessionCount, 0)
  // How often booster 0 was activated.
  ENGINE_PROPERTY(float, FreeBoosterUsedCount, 0)
  // Friend entries last written to the friends file; -1 until the first write.
  ENGINE_PROPERTY(int, FriendsCount, -1)
  ENGINE_PROPERTY(int, CurrentLevel, 0)

  // ---- day and month bookkeeping ----
  // Contest clock: milliseconds since 1970-01-01 UTC from the server's network time.
  ENGINE_PROPERTY(uint64_t, GameEntryTimer, 0)
  // The server's contest day and month that the daily and monthly fields belong to.
  ENGINE_PROPERTY(int, CurrentGameDay, 13)
  ENGINE_PROPERTY(int, CurrentGameMonth, 2)
  ENGINE_PROPERTY(int, TodaysRoomAssigned, 0)
  ENGINE_PROPERTY(int, YesterdaysRoomAssigned, 0)
  // Local date ("%Y-%m-%d") of the contest clock at the last day rollover.
  ENGINE_PROPERTY(std::string, LastSessionTime)
  ENGINE_PROPERTY(std::string, CurrentSessionTime)
  ENGINE_PROPERTY(bool, IsDailyWinnerRankShownForDay, false)
  ENGINE_PROPERTY(bool, IsMonthlyWinnerRankShown, false)

  // ---- ads and schedules ----
  // kAdCount placements; the index is the placement.
  ENGINE_PROPERTY(AdList, Ads)
  // The last booster schedule JSON received.
  ENGINE_PROPERTY(std::string, GameSchedules)

  // ---- other contest data ----
  // Level table JSON.
  ENGINE_PROPERTY(std::string, LevelUpSystem)
  // Contest rules, lines separated by "\n".
  ENGINE_PROPERTY(std::string, GameRulesText)
  // The installed app version as the host reports it.
  ENGINE_PROPERTY(std::string, AppVersionLocal)

  // ---- identity and registration ----
  ENGINE_PROPERTY(std::string, UserName)
  ENGINE_PROPERTY(std::string, UserContact)
  ENGINE_PROPERTY(std::string, UserOperator)
  ENGINE_PROPERTY(bool, HasRegistered, false)
  ENGINE_PROPERTY(bool, UserCreatedOnParse, false)

  // ---- tutorial flags ----
  ENGINE_PROPERTY(bool, Tutorial_freeBoosterDisplay, false)
  ENGINE_PROPERTY(bool, Tutorial_freeBoosterUsed, false)
  ENGINE_PROPERTY(bool, Tutorial_useShufflePowerUp, false)

  // ---- event ----
  ENGINE_PROPERTY(std::string, EventID)
  // The event's access code as the server sends it; only stored and passed back.
  ENGINE_PROPERTY(std::string, EventSecret)
  ENGINE_PROPERTY(std::string, EventParticipates)
  ENGINE_PROPERTY(std::string, MyObjectIdForEvent)
  ENGINE_PROPERTY(bool, UserPlayingInEvent, false)
  ENGINE_PROPERTY(int, EventStatus, -1)
  ENGINE_PROPERTY(int, EventPreviousStatus, -1)

  // ---- chat and inbox context ----
  ENGINE_PROPERTY(std::string, MessageText)
  ENGINE_PROPERTY(std::string, MessageToObjID)
  ENGINE_PROPERTY(std::string, MessageFromObjID)
  ENGINE_PROPERTY(std::string, MessageReceipentName)
  ENGINE_PROPERTY(std::string, MessageSenderName)
  ENGINE_PROPERTY(std::string, MessageSenderInstallationId)
  ENGINE_PROPERTY(std::string, MessageReceiverInstallationId)
  ENGINE_PROPERTY(bool, IsGroupMessage, false)
  ENGINE_PROPERTY(bool, IsSendByAdmin, false)
  // JSON of the player's group.
  ENGINE_PROPERTY(std::string, Groupinfo)

  // ---- hub panel switching ----
  // 25 while the chat panel must be entered as soon as possible, otherwise -1.
  ENGINE_PROPERTY(int, PendingPanelId, -1)

  // ---- used directly, without accessors ----
  // The timed schedule boosters active now: dictionaries with "BoosterType" (integer: 0
  // minute, 1 hour, 2 festival), "BoosterStartTime", "BoosterEndTime" (texts),
  // "BoosterMultiplier" (integer percent) and "BoosterText".
  engine::RefPtr<engine::Array> ActiveBoosterList{engine::Array::create()};
  bool MinuteBoosterActive = false;
  bool HourBoosterActive = false;
  bool FestivalBoosterActive = false;
  // Seconds shown on the hub's booster banner.
  double BoosterCountdown = 0;
  // The player's friends: dictionaries of texts ("USER_NAME", "OBJECT_ID", ...). A friend
  // whose "USER_NAME" is "-1" is a placeholder.
  engine::RefPtr<engine::Array> FriendsInfoList{engine::Array::create()};
  // Carried through the save record unchanged.
  engine::RefPtr<engine::Array> FriendObjectList{engine::Array::create()};
  engine::RefPtr<engine::Array> SocialRequestList{engine::Array::create()};
  // The booster array the host reads; nothing adds to it.
  engine::RefPtr<engine::Array> HostBoosterList{engine::Array::create()};
  // The values behind the three reward boxes.
  std::vector<float> DailyRewardValues;
  std::vector<int> LuckyNumbers;
  // One point per row of the last nearer-ranks or top list built: (rank, daily score), in
  // list order. The play screen's rank banner reads it.
  std::vector<std::pair<double, double>> RankPoints;
  bool DailyRankFetched = false;
  bool MonthlyRankFetched = false;
  bool ChallengeTargetReached = false;
  // The server's power-up prices, by power-up kind (shuffle, blast, hit); empty until the
  // start-of-day records arrive.
  PowerUpValueList PowerUpValues;
  // The balance panel's claim button asked for a recharge claim.
  bool RechargeClaimPending = false;

 protected:
  TextList m_BlockUserVector;

 private:
  static ContestRecord* s_instance;

  // What the booster timers are scheduled on: the record itself is no node.
  class TimerTarget : public engine::Ref {};
  engine::RefPtr<TimerTarget> m_timerTarget = engine::RefPtr<TimerTarget>::adopt(new TimerTarget());
  // `total` with the timed, luck and super boosters added on `score`, and with the
  // analytics events of a submission when `logEvents`.
  float addBoosters(int score, float total, bool logEvents) const;
  void submitSessionScore();
  void refreshBoosterButtons(engine::ui::Widget* panel);

  void createPlaceholderRecords();
  // Parts of the start-of-day and score answers.
  void storeBoosterCatalogue(const std::string& json);
  void storeAdPlacements(const std::string& json);
  void showFirstScreen();
  void storeNewTotals(const std::string& json);
  bool isNewerThanLocal(float serverVersion) const;
  // The parts of initPools.
  void resetWorkingFields();
  void setFirstRunState();
  void restoreSavedRecord(const engine::Dictionary& record);
  void resetAfterRestore();
};

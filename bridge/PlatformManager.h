#pragma once
// The host bridge: the one object through which the game asks the host for server,
// social, ad and device services, and which keeps the bridge's own state. Created and
// initialised by the first getInstance() and kept for the whole process.

#include <functional>
#include <string>
#include <vector>

class PlatformManager {
 public:
  static PlatformManager* getInstance();
  // Drops the instance and the static flags, so the next getInstance() starts afresh (tests).
  static void destroyInstance();

  // Set by checkStencilCapability; true after it in every case.
  static bool m_tIsStencilCapable;
  // Whether the group-board hint was completed (user default "IS_GBOARD_TUT_COMPLETE").
  static bool mIS_GBOARD_TUT_COMPLETE;

  virtual const std::string& getParseInstallationID() const { return ParseInstallationID; }
  virtual void setParseInstallationID(const std::string& value) { ParseInstallationID = value; }
  virtual ~PlatformManager() = default;
  virtual int getmaxGroupVal() const { return maxGroupVal; }
  virtual void setmaxGroupVal(int value) { maxGroupVal = value; }
  virtual int getmaxUserInGroup() const { return maxUserInGroup; }
  virtual void setmaxUserInGroup(int value) { maxUserInGroup = value; }
  virtual int getISRecommended() const { return ISRecommended; }
  virtual void setISRecommended(int value) { ISRecommended = value; }
  virtual int getMaxCustomItemCount() const { return MaxCustomItemCount; }
  virtual void setMaxCustomItemCount(int value) { MaxCustomItemCount = value; }
  virtual bool getIsScreenshotSaved() const { return IsScreenshotSaved; }
  virtual void setIsScreenshotSaved(bool value) { IsScreenshotSaved = value; }

  // The player's Parse object id; empty until the host has one.
  const std::string& getParseObjectID() const { return ParseObjectID; }
  void setParseObjectID(const std::string& value) { ParseObjectID = value; }
  bool getOutOfPlay() const { return OutOfPlay; }
  void setOutOfPlay(bool value) { OutOfPlay = value; }

  // Lower-cases the ASCII letters of `text` in place and returns the result.
  static std::string getLowerCaseString(std::string& text);

  // True when the host's method is missing.
  bool isNetworkAvailable();
  // True when the host's method is missing.
  bool addContactsToWhatsApp();
  // False when the host's method is missing.
  bool IsAdVideoAvailable();
  // Asks the host for the server time; it arrives through setNetworkTime.
  void checkNetworkTime();
  void showProgressDialog(const std::string& title, const std::string& message);
  void hideProgressDialog();
  // The player's scores and profile values for the server, in the host's order; the
  // answer comes back tagged with `requestTag`.
  void updateUserScores(float sessionScore, float sessionScoreAgain, int reserved1, int level,
                        float netReward, int dailySessions, int monthlySessions, int reserved2,
                        const std::string& userName, const std::string& userContact, int isDailyLuckyWinner,
                        const std::string& requestTag, float dailyRank, float monthlyRank,
                        float freeBoosterUsedCount, float reserved3, int todaysRoom,
                        const std::string& userOperator);
  void submitEventScore(const std::string& participationId, float score, int n);

  // ---- ranks, lucky draw and recharge ----
  // Which rank request is about to go out, for the contest record's hook.
  enum class RankRequest { Daily, DailyFirstTime, Monthly };
  using RankRequestHook = std::function<void(RankRequest)>;
  // Runs before each of the three rank requests (the contest record clears its fetched
  // flag and shows the waiting overlay); installed from above, empty means nothing.
  static void setRankRequestHook(RankRequestHook hook);
  void fetchUserRanksFromServerDaily(float score, int n);
  void fetchUserRanksFromServerMonthly(float score);
  void fetchUserRanksFromServerDailyFirstTime(int n);
  void fetchRanksFromServer(int a, int b);
  // The ranks around the player; ranks 10 and better ask for the toppers instead.
  void fetchNearerRanksFromServer(float score, float rank, int n);
  void iAmALuckyWinner(const std::string& name, const std::string& contact, float score,
                       const std::string& sessionDate);
  void registerRechargeInfo(const std::string& name, const std::string& contact, float amount);
  void notifyStartGamePlay();
  void notifyEndGamePlay();
  bool isStencilCapable() const { return m_tIsStencilCapable; }

  // ---- start of the contest day (the host's answers come through the entry points) ----
  // Asks the server for a new player account with the player's name and contact.
  void createParseUser(const std::string& userName, const std::string& userContact);
  // Asks for the start-of-day records; the player is no longer counted as out of play.
  void checkInitialDataFromCloud();
  // The host's update alert with the store link followed by "&referrer=" and the object id.
  void showUpdateAlertBox(const std::string& storeLink);
  // The periodic day, version and maintenance check; the answer is fetchBasicGameData.
  void checkBasicDataFromCloud();
  // The installed app version as the host reports it (empty without a host).
  std::string getAppVersionPackage();
  // Whether the POKKT and AdColony video networks may run.
  void setVideoNetworksEnabled(bool pokkt, bool adColony);
  // Gift boosters other players sent that wait for this player.
  void getPendingBoosterGifts();

  // ---- social polling ----
  void checkSocialCenterRequests();
  // The friends' object ids joined with ","; nothing is sent for an empty list.
  void updateExistingSocialFriendsData(const std::vector<std::string>& friendObjectIds);
  // The player's name and number for the social server.
  void setSocialInfo(const std::string& name, const std::string& contact, int n);
  // The number of friends, after the friends file has grown.
  void saveFriendsInfoOnCloud(int count);

  // ---- device ----
  void GetFreeBooster(const std::string& id, const std::string& label);
  // Ends the scene director, then asks the host to end the process.
  void exitGame();

  void checkStencilCapability();
  void checkUserDefalutsforGroup();

 private:
  PlatformManager() = default;
  void initialize();

  std::string ParseObjectID;
  std::string ParseInstallationID;
  int maxGroupVal = 0;
  int maxUserInGroup = 0;
  int ISRecommended = 1;
  int MaxCustomItemCount = 0;
  bool IsScreenshotSaved = false;
  bool OutOfPlay = false;
};

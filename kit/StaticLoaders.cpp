/*
 * Defines the process-wide settings, the layer and tag numbers and the text tables that other code
 * shares. The settings are plain mutable globals that start at fixed values, and resetSettings
 * puts them back. The tables are reached through functions that build their list on the first call
 * and then hand out the same list by reference, so callers need not copy it.
 */
#include "kit/StaticLoaders.h"

namespace StaticLoaders {

float ScaleFactor = 1.0f;
float FontScaleFactor = 1.0f;
int screen_width = 1536;
int screen_height = 2048;
int maxMapZOrder = 75;
std::string playStoreURL;
std::string updateGameURL;

// The values repeat the initialisers above, so a changed start value has to be changed in both
// places.
void resetSettings() {
  ScaleFactor = 1.0f;
  FontScaleFactor = 1.0f;
  screen_width = 1536;
  screen_height = 2048;
  maxMapZOrder = 75;
  playStoreURL.clear();
  updateGameURL.clear();
}

}  // namespace StaticLoaders

// A const at namespace scope is private to its file by default; the extern declarations in the
// included header are what let other files link to these.
const int kZOrderGamePlay = 1;
const int kZOrderNotification = 2;
const int kZOrderHud = 10;
const int kZOrderPopups = 11;
const int kZOrderBoosterLayer = 15;
const int kZOrderHardTurotial = 1990;
const int kZOrderQuestPopup = 1991;
const int kZOrderBankLayer = 1992;
// Shares 1992 with kZOrderBankLayer, so the numbers alone do not rank the two.
const int kZOrderEnergyBankLayer = 1992;
const int kZOrderConfirmation = 1993;
const int kZOrderLevelUpLayer = 1994;
const int kZOrderStatusPanel = 1995;
const int kZOrderOptions = 1996;
const int kZOrderSocialMsg = 1997;
const int kTagLoaderScene = 1560;
const int kTagSuggestiveTutorialArrow = 65669;
const int kTagSuggestiveTutorialArrow2 = 47586;

const std::vector<std::string>& praiseTexts() {
  static const std::vector<std::string> texts{"Good!!", "Excellent!!", "Awesome!!"};
  return texts;
}

const std::vector<std::string>& mobileOperators() {
  static const std::vector<std::string> operators{"Aircel",
                                                  "Airtel",
                                                  "BSNL",
                                                  "Tata Docomo GSM",
                                                  "Tata Docomo CDMA",
                                                  "Idea",
                                                  "MTNL Delhi",
                                                  "Reliance CDMA",
                                                  "Reliance GSM",
                                                  "Uninor",
                                                  "Vodafone",
                                                  "MTS",
                                                  "Videocon Mobile",
                                                  "Virgin GSM",
                                                  "Virgin CDMA",
                                                  "T24",
                                                  "Other"};
  return operators;
}

const std::vector<std::string>& eventStatusTexts() {
  // Seven entries, indexes 0 to 6. Indexes 0 and 2 read the same, so a text cannot be turned back
  // into its status.
  static const std::vector<std::string> texts{"Starting Soon", "Try", "Starting Soon", "Play", "Completed",
                                              "Event Ended",   ""};
  return texts;
}

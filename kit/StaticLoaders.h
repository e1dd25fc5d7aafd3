#pragma once
// Process-wide settings, z-order and tag constants, and the constant text tables the
// screens share.

#include <string>
#include <vector>

namespace StaticLoaders {

// Size multiplier of the board geometry and some effects: 1.0 on the large layout, 0.5 on
// the small one. Chosen at launch.
extern float ScaleFactor;
extern float FontScaleFactor;
// Reference screen size used to pick layout variants.
extern int screen_width;
extern int screen_height;
// Base z-order of the progress overlay.
extern int maxMapZOrder;
// Store and update links filled by the version check.
extern std::string playStoreURL;
extern std::string updateGameURL;

// Puts every setting back to its start value (tests, relaunch).
void resetSettings();

}  // namespace StaticLoaders

extern const int kZOrderGamePlay;
extern const int kZOrderNotification;
extern const int kZOrderHud;
extern const int kZOrderPopups;
extern const int kZOrderBoosterLayer;
extern const int kZOrderHardTurotial;
extern const int kZOrderQuestPopup;
extern const int kZOrderBankLayer;
extern const int kZOrderEnergyBankLayer;
extern const int kZOrderConfirmation;
extern const int kZOrderLevelUpLayer;
extern const int kZOrderStatusPanel;
extern const int kZOrderOptions;
extern const int kZOrderSocialMsg;
extern const int kTagLoaderScene;
extern const int kTagSuggestiveTutorialArrow;
extern const int kTagSuggestiveTutorialArrow2;

// Praise shown at the end of a move, weakest first: "Good!!", "Excellent!!", "Awesome!!".
const std::vector<std::string>& praiseTexts();
// The mobile operators offered in the operator list, in display order.
const std::vector<std::string>& mobileOperators();
// Texts of the event states, by status index.
const std::vector<std::string>& eventStatusTexts();

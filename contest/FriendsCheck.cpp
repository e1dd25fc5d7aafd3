// The hub's ten-second friends check and the network check it runs first.

#include "contest/ContestLinks.h"
#include "contest/GameUILayer.h"
#include "contest/PlainPropertyList.h"
#include "engine/FileUtils.h"

namespace {
constexpr int kNetworkErrorPopupKind = 1;
constexpr float kNetworkErrorReopenDelay = 0.7f;
}  // namespace

std::string GameUILayer::friendsInfoFilePath() {
  return engine::FileUtils::getInstance().getWritablePath() + "ScorviaFriendsInfo.plist";
}

void GameUILayer::checkAndSaveFriendsInfo(float dt) {
  (void)dt;
  if (isVisible()) checkNetworkStatus(0);

  const int count = static_cast<int>(FriendsInfoList->count());
  if (count <= 0 || getFriendsCount() >= count) return;
  engine::Dictionary* file = engine::Dictionary::create();
  file->setObject(FriendsInfoList.get(), "FriendsInfo");
  // A failed write changes nothing, so the next check tries again.
  if (!writePlainPropertyList(*file, friendsInfoFilePath())) return;
  setFriendsCount(count);
  showFriendCount(count);
  ContestHostLink::current().saveFriendsInfoOnCloud(count);
}

void GameUILayer::checkNetworkStatus(float dt) {
  (void)dt;
  showNetworkState(ContestHostLink::current().isNetworkAvailable());
}

void GameUILayer::showNetworkState(bool available) {
  ContestPopupLink& popup = ContestPopupLink::current();
  if (available) {
    if (popup.isShowing() && popup.kind() == kNetworkErrorPopupKind) popup.close();
    return;
  }
  if (popup.isShowing()) {
    popup.close();
    scheduleOnce(&GameUILayer::openNetworkErrorPopup, kNetworkErrorReopenDelay);
  } else {
    openNetworkErrorPopup(0);
  }
}

void GameUILayer::openNetworkErrorPopup(float dt) {
  (void)dt;
  ContestPopupLink::current().show("Error", "Network unavailable, please try again", "Retry",
                                   kNetworkErrorPopupKind);
}

void GameUILayer::showFriendCount(int count) { (void)count; }

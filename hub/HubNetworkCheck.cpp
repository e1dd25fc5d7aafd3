// The hub's network check: the message popup while the host reports no network.

#include "contest/ContestLinks.h"
#include "hub/GameUILayer.h"

namespace {
constexpr int kNetworkErrorPopupKind = 1;
constexpr float kNetworkErrorReopenDelay = 0.7f;
}  // namespace

void GameUILayer::checkNetworkStatus(float dt) {
  (void)dt;
  showNetworkState(ContestHostLink::current().isNetworkAvailable());
}

// While the network is unavailable, each call puts the error up afresh.
void GameUILayer::showNetworkState(bool available) {
  ContestPopupLink& popup = ContestPopupLink::current();
  if (available) {
    // The kind test leaves popups that carry other messages open when the network is available.
    if (popup.isShowing() && popup.kind() == kNetworkErrorPopupKind) popup.close();
    return;
  }
  // Whatever popup is open gives way, the network one included, and the error follows 0.7 seconds
  // after the close.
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

#pragma once
// What the hub asks of the world outside it:
//   HubScreenLink  the screens above the hub (the progress overlay of the shell, the play
//                  session of gameplay); the shell installs one, and until then nothing
//                  shows and no play session starts. Tests install their own.
//   hubhost        the host operations the hub starts, through the bridge's call table, in
//                  one place until the bridge has them as PlatformManager methods.

#include <string>

class HubScreenLink {
 public:
  virtual ~HubScreenLink() = default;
  // The waiting overlay with a text, and its removal.
  virtual void showProgress(const std::string& text) { (void)text; }
  virtual void hideProgress() {}
  // Pushes a play session's scene onto the director (an event game when `event`).
  virtual void pushGameScene(bool event) { (void)event; }

  static HubScreenLink& current();
  // The object stays the caller's; null puts the default back.
  static void install(HubScreenLink* link);
};

namespace hubhost {

void trackEvent(const std::string& name);
void startTarnly();
void stopTarnly();
void fetchUserRanksFromServerDailyFirstTime(int n);
void fetchUserRanksFromServerDaily(float score, int n);
void fetchUserRanksFromServerMonthly(float score);
void fetchRanksFromServer(int a, int b);
void fetchNearerRanksFromServer(float score, float rank, int n);
void fetchMessagesFromServer(int n);
// The full-page ad of placement `placement`, only while that placement is enabled and the
// player has played at least its unlock count of sessions today.
void showFullPageAd(int placement);

}  // namespace hubhost

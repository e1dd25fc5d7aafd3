#pragma once
// The hub layer: the hub screen, and the player's contest record (ContestRecord) and the
// contest data files (ContestDataFiles) it holds. There is one instance for the life of
// the process (getInstance()); screens reach the record through it, as
// GameUILayer::getInstance()->getDailyRank(), and contest code through
// ContestRecord::getInstance(), which is the same object.
//
// Where the members are implemented:
//   hub/GameUILayer.cpp       create, init, the record's timers, the screen hooks
//   hub/HubNetworkCheck.cpp   the network check and its message popup
//   hub/HubButtons.h/.cpp     the button dispatch: the tag table and the common steps
//   contest/ContestRecord.h   the record's fields and rules (its own file index)
//   hub/ContestDataFiles.h    the data files and their records

#include "contest/ContestRecord.h"
#include "engine/Node.h"
#include "engine/sprites/LayerColor.h"
#include "engine/ui/Widget.h"
#include "hub/ContestDataFiles.h"

class GameUILayer : public engine::LayerColor, public ContestRecord, public ContestDataFiles {
 public:
  // Allocates and initialises the layer; on success it is scaled to 0, hidden, takes touch
  // priority 200 with touches off, is autoreleased and PreLoad runs. Null on failure.
  static GameUILayer* create();
  // The instance, once init has run; null before and after it is gone.
  static GameUILayer* getInstance() { return m_pGameUILayer; }

  ~GameUILayer() override;
  bool init() override;
  // The building of the hub's widgets and panels: empty until the hub's panels land.
  virtual void PreLoad() {}
  virtual void Load() {}

  static GameUILayer* m_pGameUILayer;

  // Where a counting label that has finished leads to the result sequence's next step;
  // empty until the result screens land.
  void LabelActionDoneCallBack(engine::Ref* sender);

  // ---- the record's screen hooks ----
  bool isRecordOnShow() const override { return isVisible(); }
  // Opens the network error popup when the host reports no network, closes it once the
  // network is back.
  void checkNetworkStatus(float dt) override;
  // No friend-count label yet: it comes with the hub's panels.
  void showFriendCount(int count) override { (void)count; }
  // The panel of that name among the layer's widget trees.
  engine::ui::Widget* getHubPanel(const std::string& name) const override;

  // The touch handler of the hub buttons: the common steps, then the tag's action
  // (hub/HubButtons.h).
  void ButtonCallBack(engine::Ref* sender, engine::ui::TouchEventType phase);

  // The panel on show; null until the first switch. Owned by the node tree.
  engine::Node* ShownPanel = nullptr;
  // The tag of the last hub button handled by ButtonCallBack.
  int LastButtonTag = 0;

 private:
  void scheduleContestTimers();
  // The network check's answer on the message popup.
  void showNetworkState(bool available);
  void openNetworkErrorPopup(float dt);
};

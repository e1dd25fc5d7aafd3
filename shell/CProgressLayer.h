#pragma once
// The waiting overlay shown while a server operation runs. The dialog the player sees is the
// host's own progress dialog, which the overlay opens and closes through the host bridge; the
// overlay itself is a transparent layer over the window with a label that is never shown.
// Made once by the loading steps and kept by the root layer.

#include <string>

#include "engine/sprites/LayerColor.h"
#include "engine/text/LabelBMFont.h"

class CProgressLayer : public engine::LayerColor {
 public:
  static constexpr float kDialogDelay = 0.2f;

  static CProgressLayer* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;
  // Takes every touch and does nothing with it; it does not swallow.
  bool ccTouchBegan(engine::Touch* touch) override;

  // Closes the open dialog at once and opens one with `text` 0.2 s later.
  void AddLayer(const std::string& text);
  // Closes the dialog 0.2 s later.
  void RemoveLayer();

  const std::string& getText() const { return m_pLabel->getString(); }

 private:
  // Runs `step` after the dialog delay; steps run in the order they were asked for.
  void afterDelay(std::function<void()> step);

  engine::LabelBMFont* m_pLabel = nullptr;  // owned by the node tree
};

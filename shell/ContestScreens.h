#pragma once
// The screens above the hub that the contest record's answers reach: the root layer's
// progress overlay and the play session on show. Installed by the root layer while it
// lives.

#include "contest/ContestLinks.h"

class ShellContestScreens : public ContestScreenLink {
 public:
  void showProgress(const std::string& text) override;
  void removeProgress() override;
  // Takes the play session's layer down and pops its scene, back to the root scene.
  void leavePlaySession() override;
};

/*
 * Makes blank booster records and passes them to autorelease, so a caller that keeps one must
 * retain it.
 */
#include "bridge/Booster.h"

Booster* Booster::create() {
  auto* booster = new Booster();
  booster->autorelease();
  return booster;
}

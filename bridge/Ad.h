#pragma once
// One ad placement; its index in the placement list is the placement.

#include "engine/Property.h"
#include "engine/Ref.h"

class Ad : public engine::Ref {
 public:
  // A disabled placement of type 0.
  static Ad* create();

  ENGINE_PROPERTY(bool, Enabled, false)
  ENGINE_PROPERTY(int, Type, 0)
  // The daily session count from which the placement may show.
  ENGINE_PROPERTY(int, UnlockSession, 0)
};

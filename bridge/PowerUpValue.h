#pragma once
// One entry of the server's power-up price list: the price of the power-up at its index in
// burst gems, or -1 when the game's own price applies.

#include "engine/Property.h"
#include "engine/Ref.h"

class PowerUpValue : public engine::Ref {
 public:
  static PowerUpValue* create(int value);

  ENGINE_PROPERTY(int, PowerUpValue, -1)
};

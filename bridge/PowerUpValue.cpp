/*
 * Makes a price record for the autorelease pool; keepers must retain it.
 */
#include "bridge/PowerUpValue.h"

PowerUpValue* PowerUpValue::create(int value) {
  auto* record = new PowerUpValue();
  record->setPowerUpValue(value);
  record->autorelease();
  return record;
}

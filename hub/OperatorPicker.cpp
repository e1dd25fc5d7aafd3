/*
 * Holds the installed maker in one function-local static, so setting it is safe before other
 * globals are initialised.
 */
#include "hub/OperatorPicker.h"

namespace {
OperatorPicker::Maker& maker() {
  static OperatorPicker::Maker instance;
  return instance;
}
}  // namespace

void OperatorPicker::setMaker(Maker newMaker) { maker() = std::move(newMaker); }

std::unique_ptr<OperatorPicker> OperatorPicker::make() { return maker() ? maker()() : nullptr; }

#pragma once
// A scene is the root of what the director shows; it fills the design resolution.

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
};

}  // namespace engine

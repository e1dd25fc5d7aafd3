#pragma once
// One gem on its way down a column: its node, its kind, its height in row units above the
// board's bottom edge (7.0 is just above the top row) and its speed in rows per frame.

#include "engine/BlockPool.h"
#include "engine/Ref.h"
#include "gameplay/GemSprite.h"

class FallingGem : public engine::Ref {
 public:
  // Every landing and every start of a fall makes or drops one.
  static void* operator new(size_t bytes) { return engine::blockpool::allocate(bytes); }
  static void operator delete(void* p, size_t bytes) noexcept { engine::blockpool::deallocate(p, bytes); }

  static FallingGem* createWithInfo(GemSprite* sprite, int kind, float row, float velocity) {
    auto* gem = new FallingGem();
    gem->sprite = sprite;
    gem->kind = kind;
    gem->row = row;
    gem->velocity = velocity;
    gem->autorelease();
    return gem;
  }

  engine::RefPtr<GemSprite> sprite;
  int kind = 0;
  float row = 0;
  float velocity = 0;

 private:
  FallingGem() = default;
};

/*
 * Polls the game and the message popup once per scheduled tick and reports a screen's name to the
 * listener after its condition has held for enough ticks in a row. The game's three screens each
 * have a one-shot counter, while popups share one counter that restarts when the popup goes away,
 * plus a set of the names already reported. That state lives in shared pointers held by the
 * scheduled callbacks.
 */
#include "shell/ScreenWatch.h"

#include <cctype>
#include <memory>
#include <set>

#include "engine/Scene.h"
#include "gameplay/GameLayer.h"
#include "gameplay/InGamePopup.h"
#include "kit/GameNodes.h"
#include "kit/GamePlayScene.h"
#include "shell/MessagePopup.h"

namespace {
const char* const kGameWatchKey = "ScreenWatchGame";
const char* const kPopupWatchKey = "ScreenWatchPopup";
constexpr size_t kMaxPopupName = 40;

// Counts the frames a condition has held and says once when it has held `settle` frames.
class SettleCounter {
 public:
  explicit SettleCounter(int settle) : settle_(settle) {}
  // One miss starts the count again: with settle 10, nine good frames and a bad one need ten more.
  // After its single true it stays false for good. The settle value must be at least 1, as 0 would
  // report on the first call even if the condition fails.
  bool settledNow(bool holds) {
    if (done_) return false;
    frames_ = holds ? frames_ + 1 : 0;
    done_ = frames_ >= settle_;
    return done_;
  }

 private:
  int settle_;
  int frames_ = 0;
  bool done_ = false;
};

bool boardTakesTouches(const GameLayer& game) {
  const InGamePopup* popup = game.getInGamePopup();
  return game.isRunning() && game.isVisible() && !game.isGameOver() && game.isTouchActive() &&
         game.isBoardIdle() && !game.isBusy() && !game.isFloatingTextShown() && !(popup && popup->isOpen());
}

struct GameWatch {
  SettleCounter board{ScreenSettleFrames::kBoard};
  SettleCounter pause{ScreenSettleFrames::kPopup};
  SettleCounter over{ScreenSettleFrames::kGameOver};
};
}  // namespace

std::string popupScreenName(const std::string& title) {
  std::string words;
  for (const char c : title) {
    const unsigned char u = static_cast<unsigned char>(c);
    // The bound keeps the bytes of multi-byte characters out under any locale; they act as
    // separators. "50% Off!" gives "50-off", since a second separator in a row adds nothing and
    // the trailing one is dropped.
    if (std::isalnum(u) && u < 0x80) {
      words.push_back(static_cast<char>(std::tolower(u)));
    } else if (!words.empty() && words.back() != '-') {
      words.push_back('-');
    }
    if (words.size() >= kMaxPopupName) break;
  }
  while (!words.empty() && words.back() == '-') words.pop_back();
  return "popup-" + (words.empty() ? std::string("message") : words);
}

void watchGameScreens(engine::Scene* scene, GameLayer* game, const ScreenListener& named) {
  if (!scene || !game || !named) return;
  // The callback holds its own reference, so the game layer outlives its removal from the scene
  // for as long as the callback is scheduled.
  engine::RefPtr<GameLayer> kept(game);
  auto watch = std::make_shared<GameWatch>();
  scene->schedule(kGameWatchKey, [kept, watch, named](float) {
    const GameLayer& g = *kept;
    if (watch->board.settledNow(boardTakesTouches(g))) named("game-board");
    const InGamePopup* popup = g.getInGamePopup();
    if (watch->pause.settledNow(popup && popup->isOpen())) named("game-pause");
    if (watch->over.settledNow(g.isCompletedShown())) named("game-over");
  });
}

void watchPopups(engine::Node* root, const ScreenListener& named) {
  if (!root || !named) return;
  auto seen = std::make_shared<std::set<std::string>>();
  auto frames = std::make_shared<int>(0);
  root->schedule(kPopupWatchKey, [seen, frames, named](float) {
    const MessagePopup* popup = GamePlayScene::pMessagePopup;
    if (!popup || !popup->isVisible() || popup->isClosing()) {
      *frames = 0;
      return;
    }
    // Equality, not "at least", makes a popup that stays open reach this point just once.
    if (++*frames != ScreenSettleFrames::kPopup) return;
    const std::string name = popupScreenName(getWidgetText(popup->getWidget("txt_msg_header")));
    if (seen->insert(name).second) named(name);
  });
}

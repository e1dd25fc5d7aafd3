// The play session: game start, challenge start and restart, the end of a game with its
// banner and hand-over, the contest record a game reads and writes, the booster icons,
// event games and tear-down.

#include <algorithm>

#include "gameplay/BoardFixture.h"
#include "gameplay/Boards.h"

using testsupport::BoardTest;

namespace {

// Drives a game layer through stepped frames and injected touches and checks what it shows, hands
// over and writes into the hub. Several tests prepare the hub, the static challenge values and the
// rank first and create the layer afterwards, because a starting game reads them then. Moves on a
// dealt board come from the game's own move finder, while tests that need a known result set a
// fixed board. Where a result leaves the program, the recorded host calls show it.
class SessionTest : public BoardTest {
 protected:
  // Plays the move finder's move once the board takes touches; false when none came.
  bool playOneMove() {
    // Up to 60 * 30 = 1800 frames are spent waiting for a board that takes touches, rests and has
    // a move to offer.
    for (int frame = 0; frame < 60 * 30; ++frame) {
      if (game().isTouchActive() && isSettled() && !game().isBusy()) {
        const std::vector<BoardCell> move = game().getHintCombos();
        if (move.size() == 2) {
          const int moves = game().getMovesAllowed();
          touch().swap(move[0], move[1]);
          // The charge may come some frames after the swipe, so up to 40 frames pass before the
          // counter is read. It must have dropped by exactly one; a swap that costs nothing leaves
          // it unchanged and gives false.
          for (int i = 0; i < 40 && game().getMovesAllowed() == moves; ++i) step();
          return game().getMovesAllowed() == moves - 1;
        }
      }
      step();
    }
    return false;
  }
  bool hasGemInPlay() const {
    for (int c = 0; c < GameLayer::kColumns; ++c) {
      if (const_cast<SessionTest*>(this)->game().getColumnFill(c) > 0) return true;
    }
    return false;
  }
};

TEST_F(SessionTest, DefaultGameOfFiveMovesEndsWithTheBannerAfterTheLastRemovalAndHandsOverTheScore) {
  for (int move = 1; move <= 5; ++move) ASSERT_TRUE(playOneMove()) << "move " << move;
  EXPECT_EQ(text(game().getMovesLabel()), "0/5");
  // The end waits for a settled board and two whole seconds after the last group removal.
  int frames = 0;
  while (!game().isGameOver() && frames < 60 * 20) {
    step();
    ++frames;
    // The checks below run just once, on the frame that ends the game, because the loop stops
    // after it.
    if (!game().isGameOver()) continue;
    EXPECT_TRUE(isSettled());
    EXPECT_GE(now() - game().getLastComboExecutionTime(), 2);
  }
  ASSERT_TRUE(game().isGameOver());
  EXPECT_FALSE(completedShowing()) << "the banner starts on the next frame";
  step();
  EXPECT_TRUE(completedShowing());
  EXPECT_EQ(soundsPlayed().back(), "Sounds/android/win.ogg");
  EXPECT_FALSE(game().getPauseButton()->isEnabled());
  EXPECT_FALSE(game().getEndGameButton()->isEnabled());
  for (int kind = 0; kind < GameLayer::kPowerUpKinds; ++kind) {
    EXPECT_FALSE(game().getPowerUpButton(kind)->isTouchEnabled());
  }
  const std::string frozen = game().boardText();
  // One frame has already run since the banner began, so this makes 89 frames, or about 1.48 s at
  // 60 a second. The next two make 91 and pass the 1.5 s mark.
  step(88);
  EXPECT_TRUE(handOvers_.empty()) << "the banner is on for 1.5 s";
  step(2);
  ASSERT_EQ(handOvers_.size(), 1u);
  EXPECT_EQ(handOvers_[0].kind, GameLayer::SessionKind::Normal);
  EXPECT_EQ(handOvers_[0].score, game().getLocalScore());
  EXPECT_GT(handOvers_[0].score, 0);
  EXPECT_EQ(text(game().getScoreLabel()), std::to_string(game().getLocalScore()));
  EXPECT_FALSE(completedShowing());
  step(120);
  EXPECT_EQ(game().boardText(), frozen) << "the board stays frozen";
  EXPECT_EQ(handOvers_.size(), 1u);
}

TEST_F(SessionTest, FailedSwapOnTheLastMoveCostsNothingAndTheGameGoesOn) {
  game().setBoard(boards::kNoMoves);
  game().setMovesAllowed(1);
  touch().swap({2, 3}, {3, 3});
  // Four seconds are longer than the two-second wait before a game's end, so a move charged by
  // mistake would show up as a finished game.
  step(60 * 4);
  EXPECT_EQ(game().getMovesAllowed(), 1);
  EXPECT_FALSE(game().isGameOver());
  game().setBoard(boards::kOneMove);
  touch().swap({2, 1}, {2, 0});
  step(60 * 8);
  EXPECT_EQ(game().getMovesAllowed(), 0);
  EXPECT_TRUE(game().isGameOver());
}

TEST_F(SessionTest, WithoutARankTheRankLabelStaysEmpty) {
  // The largest int stands for no rank: the start must neither change it nor print it.
  myOldRank = 2147483647;
  createLayer();
  EXPECT_EQ(myOldRank, 2147483647);
  EXPECT_EQ(game().getRankLabel()->getString(), "");
}

TEST_F(SessionTest, GameStartWritesTheSessionIntoTheContestRecord) {
  GameUILayer& hub = makeHub();
  hub.setMonthlySessionCount(4);
  hub.ChallengeTargetReached = true;
  hub.setDailyRank(12.7f);
  GamePlayScene::setIsChallengeTypeMultiplier(true);
  PlatformManager::getInstance()->setIsScreenshotSaved(true);
  createLayer();
  EXPECT_EQ(hub.getMonthlySessionCount(), 5);
  EXPECT_FALSE(hub.ChallengeTargetReached);
  EXPECT_FALSE(GamePlayScene::getIsChallengeTypeMultiplier());
  EXPECT_FALSE(PlatformManager::getInstance()->getIsScreenshotSaved());
  // The rank of 12.7 is cut to 12, not rounded to 13, for both the variable and the label.
  EXPECT_EQ(myOldRank, 12);
  EXPECT_EQ(game().getRankLabel()->getString(), "12");
  EXPECT_TRUE(game().getPauseButton()->isEnabled() && game().getPauseButton()->isActive());
  EXPECT_FALSE(game().getEndGameButton()->isEnabled());
  EXPECT_EQ(text(game().getScoreLabel()), "0");
  EXPECT_EQ(text(game().getMovesLabel()), "5/5");
}

// Booster 0 is reported on its own; among boosters 1 and up the lowest index with time left is
// taken, and -1 means none. With 5 s on booster 2 and 3 s on booster 4 the result is 2.
TEST_F(SessionTest, AppliedBoostersAreTheLuckBoosterAndTheFirstRunningOtherOne) {
  struct Case {
    std::vector<double> remaining;  // seconds left of boosters 0..5
    int luck;
    int super;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 0, 0}, -1, -1},
      {{30, 0, 0, 0, 0, 0}, 0, -1},
      {{0, 0, 5, 0, 3, 0}, -1, 2},
      {{1, 0, 0, 0, 0, 9}, 0, 5},
      {{0, 2}, -1, 1},  // a short catalogue
  };
  GameUILayer& hub = makeHub();
  for (bool challenge : {false, true}) {
    for (const Case& c : cases) {
      BoosterList boosters;
      // The list is as long as the row, so the last row gives a hub with two boosters and the scan
      // has to stop at its end.
      for (double seconds : c.remaining) {
        boosters.emplace_back(Booster::create());
        boosters.back()->setRemainingTime(seconds);
      }
      hub.setBoosters(boosters);
      GameLayer::mbIsChallenge = challenge;
      createLayer();
      EXPECT_EQ(GameUILayer::m_tLuckBoosterApplied, c.luck) << "challenge " << challenge;
      EXPECT_EQ(GameUILayer::m_tSuperBoosterApplied, c.super) << "challenge " << challenge;
    }
  }
}

// The values are set to what a normal start would change, such as a count of 4 and a saved
// screenshot, so that finding them untouched shows the challenge start skipped that step. The
// event flag is the exception: it has to be cleared.
TEST_F(SessionTest, ChallengeStartsWithItsOwnAllowanceAndTargetAndLeavesTheSessionRecordAlone) {
  GameUILayer& hub = makeHub();
  hub.setMonthlySessionCount(4);
  hub.ChallengeTargetReached = true;
  hub.setUserPlayingInEvent(true);
  hub.setDailyRank(3);
  GamePlayScene::setIsChallengeTypeMultiplier(true);
  GamePlayScene::setNumMovedAllowedChallenge(7);
  GamePlayScene::setTargetScoreForChallenge(500);
  PlatformManager::getInstance()->setIsScreenshotSaved(true);
  GameLayer::mbIsChallenge = true;
  createLayer();

  EXPECT_EQ(game().getMovesAllowed(), 7);
  EXPECT_EQ(text(game().getMovesLabel()), "7/7");
  EXPECT_EQ(text(game().getScoreLabel()), "0/500");
  EXPECT_FALSE(hub.getUserPlayingInEvent());
  EXPECT_EQ(hub.getMonthlySessionCount(), 4);
  EXPECT_TRUE(hub.ChallengeTargetReached);
  EXPECT_TRUE(GamePlayScene::getIsChallengeTypeMultiplier());
  EXPECT_TRUE(PlatformManager::getInstance()->getIsScreenshotSaved());
  EXPECT_EQ(myOldRank, INT_MAX) << "the rank is not taken";
  EXPECT_FALSE(game().getPauseButton()->isEnabled());
  EXPECT_TRUE(game().getEndGameButton()->isEnabled() && game().getEndGameButton()->isActive());

  // The back key asks whether to end the challenge.
  director().getKeypadDispatcher().dispatchBackClicked();
  InGamePopup* popup = game().getInGamePopup();
  EXPECT_TRUE(popup->isOpen());
  EXPECT_TRUE(popup->getConfirmationPanel()->isVisible());
  EXPECT_FALSE(popup->getPausePanel()->isVisible());

  popup->RemoveLayer();
  game().setBoard(boards::kOneMove);
  touch().swap({2, 1}, {2, 0});
  step(30);
  EXPECT_EQ(text(game().getScoreLabel()), "60/500");
  EXPECT_EQ(text(game().getMovesLabel()), "6/7");
  // Called directly, the end hands over at once, without the banner's 1.5 s.
  game().GameOverScreen();
  ASSERT_EQ(handOvers_.size(), 1u);
  EXPECT_EQ(handOvers_[0].kind, GameLayer::SessionKind::Challenge);
}

TEST_F(SessionTest, RestartResetsTheGameButNotTheSessionRecord) {
  GameUILayer& hub = makeHub();
  createLayer();
  ASSERT_EQ(hub.getMonthlySessionCount(), 1);
  ASSERT_TRUE(playOneMove());
  ASSERT_GT(settle(), 0);
  game().setTotalBlockBurst(30);
  game().resetPowerUpButtons(false);
  tapWidget(game().getPowerUpButton(GameLayer::kBlast));
  ASSERT_TRUE(game().isPowerUpArmed());
  ASSERT_GT(game().getLocalScore(), 0);
  hub.ChallengeTargetReached = true;
  hub.setDailyRank(8);
  // Nothing in the new list is running, so working out the applied boosters again would give -1;
  // the 0 shows that a restart keeps them.
  GameUILayer::m_tLuckBoosterApplied = 0;
  BoosterList boosters{engine::RefPtr<Booster>(Booster::create())};
  hub.setBoosters(boosters);  // nothing running now

  game().GameReStart();
  EXPECT_EQ(game().getLocalScore(), 0);
  EXPECT_EQ(game().getMovesAllowed(), 5);
  EXPECT_EQ(game().getTotalBlockBurst(), 0);
  EXPECT_FALSE(game().isPowerUpArmed());
  EXPECT_FALSE(game().isBusy());
  EXPECT_TRUE(game().isBoardIdle());
  EXPECT_EQ(text(game().getScoreLabel()), "0");
  EXPECT_EQ(text(game().getMovesLabel()), "5/5");
  step();
  EXPECT_EQ(text(game().getBurstLabel()), "0") << "the frame loop shows the burst count";
  for (int c = 0; c < GameLayer::kColumns; ++c) EXPECT_EQ(game().getColumnFill(c), 0);
  // Unlike the session count, the rank is read anew: it follows the 8 set after the start.
  EXPECT_EQ(myOldRank, 8);
  EXPECT_EQ(hub.getMonthlySessionCount(), 1);
  EXPECT_TRUE(hub.ChallengeTargetReached);
  EXPECT_EQ(GameUILayer::m_tLuckBoosterApplied, 0) << "the applied boosters stay";
  EXPECT_TRUE(game().isTouchActive()) << "touches work at once";
  EXPECT_GT(settle(), 0);
  EXPECT_TRUE(playOneMove());
}

TEST_F(SessionTest, BoosterIconsShowTheRunningTimedBoostersWithTheirMultipliers) {
  GameUILayer& hub = makeHub();
  // A negative argument leaves its key out of the entry, which is how the rows below get an entry
  // without a type or without a multiplier.
  auto entry = [](int type, int multiplier) {
    engine::Dictionary* d = engine::Dictionary::create();
    if (type >= 0) d->setObject(engine::Integer::create(type), "BoosterType");
    if (multiplier >= 0) d->setObject(engine::Integer::create(multiplier), "BoosterMultiplier");
    return d;
  };
  hub.ActiveBoosterList->addObject(entry(0, 350));   // minute, running
  hub.ActiveBoosterList->addObject(entry(1, 200));   // hour, but its flag is off
  hub.ActiveBoosterList->addObject(entry(2, -1));    // festival, no multiplier
  hub.ActiveBoosterList->addObject(entry(-1, 900));  // no type: skipped
  hub.MinuteBoosterActive = true;
  hub.FestivalBoosterActive = true;
  createLayer();
  // Icon order differs from the booster types above: type 0 is the minute booster but its icon has
  // index 1, and type 1, the hour booster, has index 0.
  enum { kHour, kMinute, kFestival };
  EXPECT_FALSE(game().getBoosterIcon(kHour)->isVisible());
  EXPECT_TRUE(game().getBoosterIcon(kMinute)->isVisible());
  EXPECT_TRUE(game().getBoosterIcon(kFestival)->isVisible());
  // The multiplier is stored in hundredths and cut to a whole number: 350 / 100 gives 3.
  EXPECT_EQ(game().getBoosterLabel(kMinute)->getString(), "3x");
  EXPECT_EQ(game().getBoosterLabel(kFestival)->getString(), "");
  EXPECT_EQ(game().getBoosterLabel(kMinute)->getParent(), game().getBoosterIcon(kMinute));

  // The two active flags stay on, so the icons can vanish only because the list is empty: an icon
  // needs both.
  hub.ActiveBoosterList->removeAllObjects();
  game().GameReStart();
  for (int icon : {kHour, kMinute, kFestival}) EXPECT_FALSE(game().getBoosterIcon(icon)->isVisible());
}

TEST_F(SessionTest, EventGamePollsItsStatusAndAClosedEventEndsItWithOrWithoutAScore) {
  struct Case {
    int status;
    bool scoreSent;
  };
  // Status 4 closes the event with the score sent, status 2 without it.
  for (const Case& c : {Case{4, true}, Case{2, false}}) {
    GameUILayer& hub = makeHub();
    hub.setUserPlayingInEvent(true);
    hub.setEventID("event-7");
    RecordingHostTransport& host = recordHostCalls();
    host.clearCalls();
    // The game scene is pushed over another, as the hub does.
    director().pushScene(GameLayer::scene(false));
    step();
    GameLayer* game = GameLayer::pGameLayer;
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->getPauseButton()->isEnabled());
    EXPECT_TRUE(game->getEndGameButton()->isEnabled());
    game->schedule(&GameLayer::chkEventStatusScheduler, 3.0f);
    // Three seconds are 180 frames; the extra one absorbs rounding, and the next poll is still far
    // off, so exactly one call is expected.
    step(181);
    const auto polls = host.callsTo(HostCalls::chkEventStatus.info());
    ASSERT_EQ(polls.size(), 1u);
    EXPECT_EQ(std::get<std::string>(polls[0].arguments.at(0)), "event-7");

    hub.setEventStatus(c.status);
    game->updateUiForEventScheduler(0);
    EXPECT_TRUE(game->isGameOver());
    EXPECT_FALSE(game->isScheduled(&GameLayer::chkEventStatusScheduler));
    EXPECT_EQ(hub.getEventPreviousStatus(), c.status);
    handOvers_.clear();
    // 100 frames outlast the banner's 90, so a score due for hand-over has arrived by then.
    step(100);
    EXPECT_EQ(handOvers_.size(), c.scoreSent ? 1u : 0u) << c.status;
    if (c.scoreSent) {
      EXPECT_EQ(handOvers_[0].kind, GameLayer::SessionKind::Event);
      EXPECT_EQ(director().getSceneCount(), 2u);
      // After a hand-over the game scene is still on the stack and the test takes it off; in the
      // other case the game has left by itself and told the host.
      director().popScene();
    } else {
      EXPECT_EQ(director().getSceneCount(), 1u) << "back to the hub's scene";
      EXPECT_EQ(host.callsTo(HostCalls::notifyEndGamePlay.info()).size(), 1u);
    }
    step();
  }
}

TEST_F(SessionTest, TearDownLeavesNoBoardNodesTimersOrInputHandlers) {
  game().setBoard(boards::kOneMove);
  engine::TouchDispatcher& touches = director().getTouchDispatcher();
  ASSERT_TRUE(touches.hasDelegate(&game()));
  // RemoveLayer leaves the node itself alive, so its state can still be inspected below.
  game().RemoveLayer();
  EXPECT_FALSE(touches.hasDelegate(&game()));
  EXPECT_FALSE(director().getKeypadDispatcher().hasDelegate(&game()));
  EXPECT_EQ(game().getChildrenCount(), 0u);
  EXPECT_FALSE(game().isVisible());
  EXPECT_EQ(game().getGemSprite(2, 0), nullptr);
  EXPECT_FALSE(game().isScheduled(&GameLayer::shakeSpritesRandomly));
  step(60);  // nothing runs on the torn-down layer
  EXPECT_EQ(game().getChildrenCount(), 0u);
  director().getKeypadDispatcher().dispatchBackClicked();

  // A game scene left without tear-down stops taking input with it.
  createLayer();
  GameLayer* left = &game();
  ASSERT_TRUE(touches.hasDelegate(left));
  // Here RemoveLayer is not called, so leaving the scene must by itself unregister both handlers.
  // Afterwards the pointer serves just as a key to look up.
  left->removeFromParent();
  EXPECT_FALSE(touches.hasDelegate(left));
  EXPECT_FALSE(director().getKeypadDispatcher().hasDelegate(left));
}

TEST_F(SessionTest, SceneHoldsAStartedGameThatLeavesNoDanglingPointerBehind) {
  // Cleared first so that a pointer left by the fixture's layer cannot satisfy the check below.
  GameLayer::pGameLayer = nullptr;
  director().pushScene(GameLayer::scene(true));
  step();
  EXPECT_TRUE(GameLayer::mbIsChallenge);
  ASSERT_NE(GameLayer::pGameLayer, nullptr);
  EXPECT_EQ(GameLayer::pGameLayer->getParent(), director().getRunningScene());
  EXPECT_TRUE(GameLayer::pGameLayer->isVisible());
  EXPECT_FALSE(GameLayer::pGameLayer->isTouchActive());
  director().popScene();
  // Two frames give the popped scene time to go, after which the static pointer must be null again
  // rather than point at the old layer.
  step(2);
  EXPECT_EQ(GameLayer::pGameLayer, nullptr);
}

TEST_F(SessionTest, TheHandOverSubmitsTheScoreThroughTheContestRecord) {
  struct Case {
    const char* what;
    bool challenge;
    bool event;
    bool multiplier;
    int score;
    float sessionScore;  // sent with updateUserScores; < 0: not sent
    bool eventScoreSent;
  };
  // The friend boost of 10 percent makes 400 into 440 in a normal game. The multiplier challenge
  // sends 500 * 3 = 1500, without the boost that would give 1650, and with a target of 500 a score
  // of 499 sends nothing.
  const Case cases[] = {
      {"normal game", false, false, false, 400, 440, false},
      {"reached multiplier challenge", true, false, true, 500, 1500, false},
      {"missed multiplier challenge", true, false, true, 499, -1, false},
      {"reached challenge of another kind", true, false, false, 600, -1, false},
      {"event game", false, true, false, 400, -1, true},
  };
  for (const Case& c : cases) {
    GameUILayer& hub = makeHub();
    hub.setFriendBoostPercent(10);
    hub.setMaxFriendBoosterPerc(50);
    engine::Dictionary* friendEntry = engine::Dictionary::create();
    friendEntry->setObject(engine::String::create("Ravi"), "USER_NAME");
    hub.FriendsInfoList->addObject(friendEntry);
    hub.setUserPlayingInEvent(c.event);
    hub.setEventStatus(c.event ? 3 : -1);
    GamePlayScene::setTargetScoreForChallenge(500);
    GamePlayScene::setScoreMultiplierForChallenge(3);
    GamePlayScene::setIsChallengeTypeMultiplier(c.multiplier);
    GameLayer::mbIsChallenge = c.challenge;
    RecordingHostTransport& host = recordHostCalls();
    host.clearCalls();
    handOvers_.clear();

    game().setLocalScore(c.score);
    // One layer serves all rows, so GameOverScreen must hand over again at each call.
    game().GameOverScreen();
    const auto scores = host.callsTo(HostCalls::updateUserScores.info());
    ASSERT_EQ(scores.size(), c.sessionScore < 0 ? 0u : 1u) << c.what;
    if (!scores.empty()) {
      EXPECT_EQ(std::get<float>(scores[0].arguments.at(0)), c.sessionScore) << c.what;
    }
    EXPECT_EQ(host.callsTo(HostCalls::submitEventScore.info()).size(), c.eventScoreSent ? 1u : 0u) << c.what;
    EXPECT_EQ(hub.ChallengeTargetReached, c.challenge && c.score >= 500) << c.what;
    EXPECT_EQ(handOvers_.size(), 1u) << "the listener hears every hand-over: " << c.what;
  }
}

TEST_F(SessionTest, TheRankBannerComparesTheBoostedScore) {
  GameUILayer& hub = makeHub();
  hub.setDailyTotalScore(1000);
  hub.setFriendBoostPercent(50);
  hub.setMaxFriendBoosterPerc(50);
  engine::Dictionary* friendEntry = engine::Dictionary::create();
  friendEntry->setObject(engine::String::create("Ravi"), "USER_NAME");
  hub.FriendsInfoList->addObject(friendEntry);
  // 200 * 1.5 = 300 comes on top of 1000; without the boost the total would be 1200.
  EXPECT_EQ(game().projectedDailyTotal(200), 1300.0);
}

}  // namespace

// Power-up prices, the buttons' states, buying and arming, the blast and hit effects and
// their scores, and the shuffle bought on its button.

#include <algorithm>

#include "gameplay/BoardFixture.h"
#include "gameplay/Boards.h"

using testsupport::BoardTest;
using testsupport::GemLook;
using testsupport::lookOf;

namespace {

// Gives the tests a purse of burst gems and ways to buy with it. The total of burst gems is the
// currency, so scoring and spending act on the same number.
class PowerUpTest : public BoardTest {
 protected:
  // Sets the purse to count rather than adding to it, then refreshes the buttons, whose states and
  // labels follow from the purse.
  void giveGems(int count) {
    game().setTotalBlockBurst(count);
    game().resetPowerUpButtons(false);
  }
  // Goes through a tap on the widget, so a button that refuses touches also refuses the purchase.
  void buy(int kind) { tapWidget(game().getPowerUpButton(kind)); }
  // Each label tells how many of that kind the purse can pay for, rounded down: 39 gems at a price
  // of 20 show "1".
  std::vector<std::string> countLabels() {
    std::vector<std::string> labels;
    for (int kind = 0; kind < GameLayer::kPowerUpKinds; ++kind)
      labels.push_back(text(game().getPowerUpCountLabel(kind)));
    return labels;
  }
  std::vector<bool> activeButtons() {
    std::vector<bool> active;
    for (int kind = 0; kind < GameLayer::kPowerUpKinds; ++kind) {
      engine::ui::Button* button = game().getPowerUpButton(kind);
      // The focused button is the armed one. It stays lit while its touch is off, so the rule that
      // lit, touchable and pulsing go together holds only for the others.
      if (!button->isFocused()) {
        EXPECT_EQ(button->isActive(), button->isTouchEnabled());
        EXPECT_EQ(button->isActive(), button->getActionByTag(GameLayer::kButtonPulseTag) != nullptr)
            << "affordable buttons pulse, the others rest";
      }
      active.push_back(button->isActive());
    }
    return active;
  }
  int marks() const {
    int count = 0;
    // The cast is needed because game() can't be called on a const object. The grid is only read
    // here.
    for (const auto& column : const_cast<PowerUpTest*>(this)->game().grid()) {
      count += static_cast<int>(std::count(column.begin(), column.end(), GameLayer::kRemovalMark));
    }
    return count;
  }
};

TEST_F(PowerUpTest, PricesComeFromTheServerListWithDefaultsAndSetTheButtonStates) {
  struct Case {
    std::vector<int> server;  // empty: no list yet
    int gems;
    std::vector<int> costs;
    std::vector<std::string> labels;
    std::vector<bool> active;
  };
  const Case cases[] = {
      {{}, 39, {10, 20, 40}, {"3", "1", "0"}, {true, true, false}},
      {{-1, -1, -1}, 0, {10, 20, 40}, {"0", "0", "0"}, {false, false, false}},
      {{-1, 15, -1}, 39, {10, 15, 40}, {"3", "2", "0"}, {true, true, false}},
      {{12, 0, -7}, 40, {12, 20, 40}, {"3", "2", "1"}, {true, true, true}},  // unusable prices: defaults
      {{5}, 9, {5, 20, 40}, {"1", "0", "0"}, {true, false, false}},          // a short list
  };
  GameUILayer& hub = makeHub();
  for (const Case& c : cases) {
    hub.PowerUpValues.clear();
    // The prices must be in the hub before createLayer(), since the new layer takes its costs from
    // this list. Zero and negative entries, and places past the end of a short list, fall back to
    // 10, 20 and 40.
    for (int value : c.server) hub.PowerUpValues.emplace_back(PowerUpValue::create(value));
    createLayer();
    std::vector<int> costs;
    for (int kind = 0; kind < GameLayer::kPowerUpKinds; ++kind) costs.push_back(game().getPowerUpCost(kind));
    EXPECT_EQ(costs, c.costs) << c.gems;
    giveGems(c.gems);
    EXPECT_EQ(countLabels(), c.labels) << c.gems;
    EXPECT_EQ(activeButtons(), c.active) << c.gems;
    engine::ui::Button* hit = game().getPowerUpButton(GameLayer::kHit);
    EXPECT_EQ(hit->getShownImage(),
              c.active[2] ? "GameLayer/btn_power_3.png" : "GameLayer/btn_power_3_disabled.png");
  }
}

TEST_F(PowerUpTest, BuyingBlastAtTwentyFiveLeavesFiveArmsItAndSetsTheGemsBreathing) {
  game().setBoard(boards::kNoMoves);
  giveGems(25);
  buy(GameLayer::kBlast);
  EXPECT_EQ(game().getTotalBlockBurst(), 5);
  EXPECT_EQ(countLabels(), (std::vector<std::string>{"0", "0", "0"}));
  EXPECT_EQ(activeButtons(), (std::vector<bool>{false, true, false})) << "only the armed one is lit";
  engine::ui::Button* bought = game().getPowerUpButton(GameLayer::kBlast);
  EXPECT_TRUE(bought->isFocused()) << "the bought one";
  EXPECT_FALSE(bought->isTouchEnabled()) << "it cannot be bought twice";
  EXPECT_NE(bought->getActionByTag(GameLayer::kButtonPulseTag), nullptr);
  EXPECT_TRUE(game().isPowerUpArmed());
  EXPECT_EQ(game().getPowerUpKind(), GameLayer::kBlast);
  for (int c = 0; c < GameLayer::kColumns; ++c) {
    for (int r = 0; r < GameLayer::kRows; ++r) {
      GemSprite* gem = game().getGemSprite(c, r);
      ASSERT_NE(gem->getActionByTag(GameLayer::kBreathingTag), nullptr);
      EXPECT_EQ(lookOf(gem), GemLook::Pressed);
    }
  }
  // Kind 0 breathes at once, kind 1 only after 2 s: the squash starts kind by kind.
  step(15);
  // The gems are held at a scale of 0.9 while a power-up waits, and breathing squashes them
  // further. After a quarter of a second kind 0 is below 0.9 and kind 1 hasn't begun.
  EXPECT_LT(game().getGemSprite(0, 0)->getScaleY(), 0.9f);        // kind 0
  EXPECT_FLOAT_EQ(game().getGemSprite(1, 0)->getScaleY(), 0.9f);  // kind 1
  EXPECT_FALSE(game().isScheduled(&GameLayer::shakeSpritesRandomly)) << "no idle blink while armed";

  giveGems(10);
  EXPECT_EQ(activeButtons(), (std::vector<bool>{true, true, false})) << "five more gems reopen shuffle";
  // Shuffle is lit and affordable at this point, so what stops the purchase is the armed blast and
  // not the price.
  buy(GameLayer::kShuffle);
  EXPECT_EQ(game().getTotalBlockBurst(), 10) << "nothing is bought while a power-up waits";
}

// Bought with the last gems, the armed button must not look like one that cannot be bought.
TEST_F(PowerUpTest, AnArmedButtonShowsItsFocusedPictureUntilItsTargetIsPicked) {
  // Shuffle is left out because it runs as soon as it is bought and never waits for a target.
  for (int kind : {GameLayer::kBlast, GameLayer::kHit}) {
    createLayer();
    game().setBoard(boards::kNoMoves);
    giveGems(game().getPowerUpCost(kind));
    buy(kind);
    ASSERT_EQ(game().getTotalBlockBurst(), 0) << kind;
    // The picture names count from 1 and the kinds from 0, so kind 2 uses btn_power_3.
    const std::string stem = "GameLayer/btn_power_" + std::to_string(kind + 1);
    for (int other = 0; other < GameLayer::kPowerUpKinds; ++other) {
      const std::string shown = game().getPowerUpButton(other)->getShownImage();
      if (other == kind) {
        EXPECT_EQ(shown, stem + "_focus.png") << "armed";
      } else {
        EXPECT_EQ(shown, "GameLayer/btn_power_" + std::to_string(other + 1) + "_disabled.png") << other;
      }
    }
    step(30);  // bursts elsewhere refresh the buttons; the armed look stays
    EXPECT_EQ(game().getPowerUpButton(kind)->getShownImage(), stem + "_focus.png");
    touch().tap(2, 3);
    step();
    EXPECT_FALSE(game().isPowerUpArmed());
    EXPECT_FALSE(game().getPowerUpButton(kind)->isFocused());
    // The gems burst by the power-up don't pay for another: a blast brings in 1 against its price
    // of 20, a hit 6 against 40.
    EXPECT_EQ(game().getPowerUpButton(kind)->getShownImage(), stem + "_disabled.png") << "spent";
  }
}

TEST_F(PowerUpTest, BlastRemovesTheTouchedGemAndItsNeighboursAndScoresThemAsOneMove) {
  struct Case {
    BoardCell at;
    int gems;
  };
  // The counts are the cells of the 3 by 3 square that lie on the board: 4 in a corner, 6 at an
  // edge and 9 inside.
  for (const Case& c : {Case{{0, 0}, 4}, Case{{0, 3}, 6}, Case{{2, 3}, 9}, Case{{5, 6}, 4}}) {
    createLayer();
    game().setBoard(boards::kNoMoves);
    giveGems(20);
    buy(GameLayer::kBlast);
    clearSounds();
    touch().tap(c.at.column, c.at.row);
    const int p = 10;
    // The gems are valued one after another as in a move and then summed: nine give 10 * 9 * 10 /
    // 2 = 450.
    const int total = p * c.gems * (c.gems + 1) / 2;
    EXPECT_EQ(game().getLocalScore(), total) << c.gems;
    EXPECT_EQ(stepCollectingTexts(0), (std::vector<std::string>{"+" + std::to_string(total)}))
        << "only the touched gem bursts, with the whole blast's value";
    // The purchase emptied the purse, and only the touched gem counts as burst, although the score
    // and the combo counter take in the whole blast.
    EXPECT_EQ(game().getTotalBlockBurst(), 1);
    EXPECT_EQ(game().getComboCounter(), c.gems);
    EXPECT_EQ(marks(), c.gems);
    EXPECT_FALSE(game().isPowerUpArmed());
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"Sounds/android/combo2.ogg"}));
    EXPECT_EQ(game().getGemSprite(c.at.column, c.at.row), nullptr);
    // Picks a gem the blast can't reach: the top right corner, or the bottom left one when the top
    // right is the target.
    const BoardCell far = c.at == BoardCell{5, 6} ? BoardCell{0, 0} : BoardCell{5, 6};
    GemSprite* untouched = game().getGemSprite(far.column, far.row);
    EXPECT_EQ(untouched->getActionByTag(GameLayer::kBreathingTag), nullptr) << "the gems stop breathing";
    EXPECT_EQ(lookOf(untouched), GemLook::Released);

    step(59);
    EXPECT_EQ(marks(), c.gems) << "the board waits a second";
    EXPECT_TRUE(game().isBusy());
    step(1);
    EXPECT_FALSE(game().isBusy());
    EXPECT_GT(settle(), 0);
  }
}

TEST_F(PowerUpTest, HitBurstsEveryGemOfTheTouchedKindEachWorthItsPlaceInTheMove) {
  game().setBoard(boards::kNoMoves);  // six gems of every kind
  giveGems(41);
  buy(GameLayer::kHit);
  // Taken before the tap, as the hit overwrites the burst cells with the removal mark.
  const std::string before = game().boardText();
  touch().tap(2, 3);  // kind (2 + 2 * 3) % 7 = 1
  std::vector<std::string> texts = stepCollectingTexts(0);
  // The order in which the gems burst doesn't matter here, only that each place in the move is
  // used once. All the values have two digits, so sorting them as text also sorts them by number.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"+10", "+20", "+30", "+40", "+50", "+60"}));
  EXPECT_EQ(game().getLocalScore(), 10 * 21);
  EXPECT_EQ(game().getTotalBlockBurst(), 1 + 6);
  for (int c = 0; c < GameLayer::kColumns; ++c) {
    for (int r = 0; r < GameLayer::kRows; ++r) {
      // The text runs from the top row down with seven characters a line, so (2,3) is at (6 - 3) *
      // 7 + 2 = 23.
      const bool wasKind = before.at(static_cast<size_t>(6 - r) * 7 + static_cast<size_t>(c)) == '1';
      EXPECT_EQ(game().getGemType(c, r) == GameLayer::kRemovalMark, wasKind) << c << "," << r;
    }
  }
  EXPECT_FALSE(game().isPowerUpArmed());
  step(8);
  EXPECT_EQ(marks(), 0) << "no pause after a hit: the countdown goes on";
}

TEST_F(PowerUpTest, ArmedPowerUpWaitsThroughTouchesThatMissTheBoardsGems) {
  game().setBoard(boards::noMovesWithCell(5, 6, '.'));
  game().scriptSpawns("0");  // makes no line at (5,6)
  // The refill comes due with the next frames. The taps below come before any step, so the cell at
  // (5,6) is still empty when it is touched.
  game().makeSpawnsDue();
  giveGems(20);
  buy(GameLayer::kBlast);
  touch().tap(5, 6);                  // the empty cell
  ScriptedPlayer::tapAt({12, 500});   // left of the board
  ScriptedPlayer::tapAt({320, 930});  // over the score
  EXPECT_TRUE(game().isPowerUpArmed());
  EXPECT_EQ(game().getTotalBlockBurst(), 0);
  EXPECT_EQ(game().getLocalScore(), 0);
  settle();
  touch().tap(2, 2);
  EXPECT_FALSE(game().isPowerUpArmed());
  // The blast bought before the missed taps still works in full: nine gems around (2,2) for 450.
  EXPECT_EQ(game().getLocalScore(), 450);
}

TEST_F(PowerUpTest, ShuffleButtonShowsItsHintArrowUntilTheFirstShuffle) {
  GameUILayer& hub = makeHub();
  createLayer();
  game().setBoard(boards::kNoMoves);
  EXPECT_EQ(game().getChildByTag(kTagSuggestiveTutorialArrow2), nullptr) << "not affordable yet";
  giveGems(10);
  auto* arrow = dynamic_cast<engine::Sprite*>(game().getChildByTag(kTagSuggestiveTutorialArrow2));
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->getResourceName(), "UI/Arrow.png");
  engine::ui::Button* shuffle = game().getPowerUpButton(GameLayer::kShuffle);
  EXPECT_FLOAT_EQ(arrow->getPositionX(), shuffle->getWorldPosition().x);
  EXPECT_GT(arrow->getPositionY(), shuffle->getWorldPosition().y);
  // The buttons are refreshed a second time with the same purse. The same pointer shows that the
  // arrow already there was kept.
  giveGems(10);
  EXPECT_EQ(game().getChildByTag(kTagSuggestiveTutorialArrow2), arrow) << "one arrow";

  buy(GameLayer::kShuffle);
  EXPECT_EQ(game().getTotalBlockBurst(), 0);
  EXPECT_FALSE(game().isPowerUpArmed()) << "the shuffle runs at once";
  EXPECT_TRUE(game().isBusy());
  // The shuffle keeps the board busy for about half a second. Once it is over, the arrow is gone
  // and the hub records that the hint has done its work.
  step(29);
  EXPECT_TRUE(game().isBusy());
  step(2);
  EXPECT_EQ(game().getChildByTag(kTagSuggestiveTutorialArrow2), nullptr);
  EXPECT_TRUE(hub.getTutorial_useShufflePowerUp());

  // The hub outlives the layer, so its record keeps the arrow away in a new game even though
  // shuffle is affordable again.
  createLayer();
  giveGems(10);
  EXPECT_EQ(game().getChildByTag(kTagSuggestiveTutorialArrow2), nullptr) << "the hint is done for good";
}

TEST_F(PowerUpTest, PowerUpBoughtAfterTheLastMoveStaysArmedAndSpentUntilTheGameEnds) {
  game().setBoard(boards::kNoMoves);
  game().setMovesAllowed(0);
  giveGems(20);
  buy(GameLayer::kBlast);
  ASSERT_TRUE(game().isPowerUpArmed());
  // With no moves left the board refuses touches, so the blast finds no target. It stays armed and
  // its price of 20 is not paid back.
  touch().tap(2, 2);
  EXPECT_TRUE(game().isPowerUpArmed());
  EXPECT_EQ(game().getTotalBlockBurst(), 0);
  step(100);
  EXPECT_TRUE(game().isGameOver());
  EXPECT_TRUE(game().isPowerUpArmed());
  // The end of the game also turns off the buttons that were not bought.
  EXPECT_FALSE(game().getPowerUpButton(GameLayer::kShuffle)->isTouchEnabled());
}

}  // namespace

// Whole games played by the scripted player through injected touches.

#include <numeric>

#include "gameplay/BoardFixture.h"
#include "gameplay/Boards.h"

using testsupport::BoardTest;

namespace {

// Steps games frame by frame with the player node in the scene and holds the score handed over
// against a total summed from the floating texts. handOvers_, inherited from the board fixture,
// ends the play loop and then supplies the values to check. The last test asks the player for its
// targets first, then gives it a burst total to spend.
class ScriptedSessionTest : public BoardTest {
 protected:
  // Plays until the score is handed over; returns the sum of every floating score text.
  int playToTheEnd(ScriptedPlayer* player, int maxFrames = 60 * 180) {
    scene()->addChild(player);
    std::vector<std::string> texts = stepCollectingTexts(0);
    // The default limit is 60 * 180 = 10800 frames, so a game that never hands over its score
    // leaves the loop and fails the caller's size check.
    for (int frame = 0; frame < maxFrames && handOvers_.empty(); ++frame) {
      const std::vector<std::string> more = stepCollectingTexts(1);
      texts.insert(texts.end(), more.begin(), more.end());
    }
    // substr(1) drops the leading sign, so a sign followed by 60 adds 60; an empty text or one
    // without digits there would throw.
    return std::accumulate(texts.begin(), texts.end(), 0,
                           [](int sum, const std::string& t) { return sum + std::stoi(t.substr(1)); });
  }
};

TEST_F(ScriptedSessionTest, WholeScriptedGameEndsWithTheScoreTheBoardProduced) {
  struct Case {
    bool powerUps;
    bool tapSwaps;
  };
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    createLayer();
    // A hand-over left from the first pass would stop the second one's loop before its first
    // frame.
    handOvers_.clear();
    ScriptedPlayer::Options options;
    options.usePowerUps = c.powerUps;
    options.alternateTapSwaps = c.tapSwaps;
    options.thinkFrames = 5;
    ScriptedPlayer* player = ScriptedPlayer::create(&game(), options);
    const int produced = playToTheEnd(player);

    ASSERT_EQ(handOvers_.size(), 1u) << "power-ups " << c.powerUps;
    EXPECT_EQ(handOvers_[0].kind, GameLayer::SessionKind::Normal);
    EXPECT_EQ(handOvers_[0].score, game().getLocalScore());
    EXPECT_EQ(handOvers_[0].score, produced) << "every point came from a burst gem's text";
    EXPECT_EQ(text(game().getScoreLabel()), std::to_string(produced));
    EXPECT_EQ(player->getSwapsMade(), 5);
    EXPECT_EQ(text(game().getMovesLabel()), "0/5");
    if (c.powerUps) {
      EXPECT_GT(player->getPowerUpsBought(), 0);
      EXPECT_GT(player->getPowerUpsFired(), 0);
    } else {
      EXPECT_EQ(player->getPowerUpsBought(), 0);
    }
    player->removeFromParent();
  }
}

TEST_F(ScriptedSessionTest, PlayerFiresEachPowerUpAtItsBestTarget) {
  ScriptedPlayer* player = ScriptedPlayer::create(&game());
  game().setBoard(boards::noMovesWithCell(3, 2, '6'));  // seven gems of kind 6
  EXPECT_EQ(game().getGemType(player->powerUpTarget(GameLayer::kHit).column,
                              player->powerUpTarget(GameLayer::kHit).row),
            6)
      << "kind 6 is the most common";
  const BoardCell blast = player->powerUpTarget(GameLayer::kBlast);
  // On this board of six columns and seven rows a three by three blast loses cells at the rim:
  // nine inside, six on an edge, four in a corner.
  EXPECT_TRUE(blast.column > 0 && blast.column < 5 && blast.row > 0 && blast.row < 6) << "nine gems";

  // Enough for all three in turn: shuffle, blast, hit.
  game().setTotalBlockBurst(70);
  game().resetPowerUpButtons(false);
  scene()->addChild(player);
  for (int frame = 0; frame < 60 * 20 && player->getPowerUpsFired() < 3; ++frame) step();
  EXPECT_EQ(player->getPowerUpsBought(), 3);
  EXPECT_EQ(player->getPowerUpsFired(), 3);
  EXPECT_FALSE(game().isPowerUpArmed());
}

}  // namespace

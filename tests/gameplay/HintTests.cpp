// Move finding, hint timing, the planted move, the idle blink and the shuffle.

#include <algorithm>

#include "gameplay/BoardFixture.h"
#include "gameplay/Boards.h"

using testsupport::BoardTest;
using testsupport::GemLook;
using testsupport::lookOf;

namespace {

// What getHintPoint returns when the board has no move; it lies outside the grid, so it can't be
// mistaken for a cell.
const BoardCell kNone{-1, -1};

// Flattens and sorts the grid, so two boards compare equal when they hold the same gems in any
// order: columns 3 1 and 1 2 give 1 1 2 3.
std::vector<int> kindsOf(const GameLayer::Grid& grid) {
  std::vector<int> kinds;
  for (const auto& column : grid) kinds.insert(kinds.end(), column.begin(), column.end());
  std::sort(kinds.begin(), kinds.end());
  return kinds;
}

class HintTest : public BoardTest {
 protected:
  // Steps `seconds` of frames and returns the whole seconds, from the start, at which a
  // hint preview began.
  std::vector<int64_t> hintSecondsOver(int seconds) {
    const int64_t start = now();
    std::vector<int64_t> at;
    int64_t last = game().getLastHintTime();
    for (int frame = 0; frame < seconds * 60; ++frame) {
      step();
      // A preview is noticed by the change of its time stamp. The stamps are whole seconds, so the
      // results are too.
      if (game().getLastHintTime() != last) {
        last = game().getLastHintTime();
        at.push_back(last - start);
      }
    }
    return at;
  }
};

TEST_F(HintTest, MoveSearchFindsTheFirstMoveFromTheTopRowDown) {
  struct Case {
    const char* name;
    const char* board;
    BoardCell from, to;
  };
  // In the third board the 6 at (3,5) moves down into row 4 and joins the 6s on both sides. The
  // lower move would bring the 0 at (2,1) down beside the two 0s of row 0.
  const Case cases[] = {
      {"no move", boards::kNoMoves, kNone, kNone},
      {"one move", boards::kOneMove, {2, 1}, {2, 0}},
      // Two moves: the one in the higher row is found first, although a lower one exists.
      {"higher row first",
       "5 6 0 1 2 3\n"
       "3 4 5 6 0 1\n"
       "1 6 6 4 6 6\n"
       "6 0 1 2 3 4\n"
       "4 5 6 0 1 2\n"
       "2 3 0 5 6 0\n"
       "0 0 2 3 4 5\n",
       {3, 5},
       {3, 4}},
  };
  for (const Case& c : cases) {
    game().setBoard(c.board);
    const GameLayer::Grid before = game().grid();
    EXPECT_EQ(game().getHintPoint(), c.from) << c.name;
    const std::vector<BoardCell> combos = game().getHintCombos();
    if (c.from == kNone) {
      EXPECT_TRUE(combos.empty()) << c.name;
    } else {
      EXPECT_EQ(combos, (std::vector<BoardCell>{c.from, c.to})) << c.name;
    }
    EXPECT_EQ(game().grid(), before) << "the search works on a copy";
  }
}

TEST_F(HintTest, HintPreviewRunsThreeToFourSecondsAfterTheLastActivityAndThenRepeats) {
  game().setBoard(boards::kOneMove);
  // Each preview comes four seconds after the one before, and the next, at 16, lies beyond the 13
  // seconds stepped.
  EXPECT_EQ(hintSecondsOver(13), (std::vector<int64_t>{4, 8, 12}));

  // The preview slides the two gems into each other's place and back; the grid stays.
  createLayer();
  game().setBoard(boards::kOneMove);
  // Setting the last touch four seconds back makes the hint due on the very next frame, without
  // stepping through the wait.
  game().setLastTouchTime(now() - 4);
  step();
  ASSERT_EQ(game().getLastHintTime(), now());
  // The slide takes 18 frames each way, so the gems have changed places here and are home again
  // after 18 more.
  step(18);
  EXPECT_EQ(game().getGemSprite(2, 1)->getPosition(), game().cellCentre(2, 0));
  EXPECT_EQ(game().getGemSprite(2, 0)->getPosition(), game().cellCentre(2, 1));
  step(18);
  EXPECT_EQ(game().getGemSprite(2, 1)->getPosition(), game().cellCentre(2, 1));
  EXPECT_EQ(game().boardText(), boards::text(boards::kOneMove));
}

TEST_F(HintTest, NoHintRunsWhileAPowerUpWaitsOrAGemIsTouchedMeanwhile) {
  game().setBoard(boards::kOneMove);
  game().armPowerUp(1);
  EXPECT_TRUE(hintSecondsOver(6).empty());

  createLayer();
  game().setBoard(boards::kOneMove);
  // Each tap comes 2.5 seconds after the last, short of the four a hint needs. The three seconds
  // watched afterwards are short of it too.
  for (int i = 0; i < 4; ++i) {
    step(150);
    touch().tap(5, 6);  // selects, then deselects: both are activity
  }
  EXPECT_TRUE(hintSecondsOver(3).empty());
}

TEST_F(HintTest, BoardWithoutMovesGetsAPlantedMoveThatTheNextFrameShows) {
  game().setBoard(boards::kNoMoves);
  const int64_t start = now();
  int frames = 0;
  // The limit of six seconds lets a move that is never planted fail the check below instead of
  // looping forever.
  while (game().getHintPoint() == kNone && frames < 6 * 60) {
    step();
    ++frames;
  }
  ASSERT_NE(game().getHintPoint(), kNone);
  EXPECT_EQ(now() - start, 4);
  EXPECT_EQ(game().getLastHintTime(), 0) << "the preview found nothing in the planting frame";
  step();
  EXPECT_EQ(game().getLastHintTime(), now());

  // The planted pattern: k at (c, r) and (c + 1, r), and k above (c + 2, r).
  const BoardCell from = game().getHintCombos()[0];
  const BoardCell to = game().getHintCombos()[1];
  EXPECT_EQ(to, (BoardCell{from.column, from.row - 1}));
  const int kind = game().getGemType(from.column, from.row);
  // Read back from the hint, from is (c + 2, r + 1), so the cells one row down and one or two
  // columns to the left are (c + 1, r) and (c, r).
  EXPECT_EQ(game().getGemType(from.column - 1, from.row - 1), kind);
  EXPECT_EQ(game().getGemType(from.column - 2, from.row - 1), kind);
  EXPECT_EQ(game().getGemSprite(from.column, from.row)->getCharId(), kind);
  EXPECT_EQ(game().getGemSprite(from.column, from.row)->getOpacity(), 0);
}

TEST_F(HintTest, PlantedMoveAtTheTopOfColumnThreeChangesOnlyOneGem) {
  game().setBoard(boards::kNoMoves);
  game().plantMoveAt({3, 6});
  // (4,6) takes the 1 of (3,6); (5,7) is off the board.
  EXPECT_EQ(game().boardText(), boards::text("5 6 0 1 1 3\n3 4 5 6 0 1\n1 2 3 4 5 6\n6 0 1 2 3 4\n"
                                             "4 5 6 0 1 2\n2 3 4 5 6 0\n0 1 2 3 4 5\n"));

  game().setBoard(boards::kNoMoves);
  // The cell (3,2) holds a 0, so (4,2) and (5,3) become 0 too. Swapping (5,3) down into (5,2) then
  // makes a line of three.
  game().plantMoveAt({3, 2});
  EXPECT_EQ(game().getGemType(4, 2), 0);
  EXPECT_EQ(game().getGemType(5, 3), 0);
  EXPECT_NE(game().getHintPoint(), kNone);
}

TEST_F(HintTest, IdleBlinkRecentresStillGemsAndBlinksOneEveryTwoSeconds) {
  // A blink leaves a gem in the Released look, so counting that look counts the gems that have
  // blinked.
  auto blinks = [&] {
    int count = 0;
    for (int c = 0; c < GameLayer::kColumns; ++c) {
      for (int r = 0; r < GameLayer::kRows; ++r)
        count += lookOf(game().getGemSprite(c, r)) == GemLook::Released;
    }
    return count;
  };
  for (bool busy : {false, true}) {
    createLayer();
    game().setBoard(boards::kNoMoves);
    game().setBusy(busy);
    GemSprite* strayed = game().getGemSprite(1, 1);
    strayed->setPosition(0, 0);
    // Frame 120, the two-second mark, is the first to blink. The same pass brings the strayed gem
    // back to its cell, and a busy board does neither.
    step(119);
    EXPECT_EQ(blinks(), 0);
    step(1);
    EXPECT_EQ(blinks(), busy ? 0 : 1) << "busy " << busy;
    EXPECT_EQ(strayed->getPosition() == game().cellCentre(1, 1), !busy) << "busy " << busy;
  }
}

TEST_F(HintTest, ShuffleRedealsTheSameGemsAndPausesTheBoardUntilItCompletes) {
  game().setBoard(boards::kOneMove);
  const std::vector<int> kinds = kindsOf(game().grid());
  const std::string before = game().boardText();
  game().powerup_Shuffle();
  EXPECT_EQ(kindsOf(game().grid()), kinds);
  EXPECT_NE(game().boardText(), before);
  EXPECT_TRUE(game().isBusy());
  EXPECT_FALSE(game().isBoardIdle());
  for (int c = 0; c < GameLayer::kColumns; ++c) {
    for (int r = 0; r < GameLayer::kRows; ++r) {
      EXPECT_EQ(game().getGemSprite(c, r)->getCharId(), game().getGemType(c, r));
    }
  }
  touch().tap(2, 3);
  EXPECT_FALSE(game().isGemSelected()) << "no touches during a shuffle";
  // After 15 frames the gems rest on their cells, yet the board stays busy for 15 more.
  step(15);
  EXPECT_EQ(game().getGemSprite(4, 4)->getPosition(), game().cellCentre(4, 4));
  EXPECT_EQ(kindsOf(game().grid()), kinds);
  EXPECT_TRUE(game().isBusy());
  step(15);
  EXPECT_FALSE(game().isBusy());
  EXPECT_GT(settle(), 0) << "lines dealt by the shuffle are removed and the board refills";
}

}  // namespace

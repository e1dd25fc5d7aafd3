// The board model: filling, the removal countdown and column collapse, groups, the line
// test, the full-board scan and the board's geometry.

#include <algorithm>
#include <cstdint>

#include "gameplay/BoardFixture.h"
#include "gameplay/Boards.h"
#include "kit/GameNodes.h"

using testsupport::BoardTest;

namespace {

int spawnedIn(const GameLayer& layer, int column) {
  return layer.getColumnFill(column) + static_cast<int>(layer.getFallingCount(column));
}

TEST_F(BoardTest, FreshBoardGivesEveryColumnAGemOnTheSixthFrameThenOneEveryFiveUntilFull) {
  for (int frame = 1; frame <= 45; ++frame) {
    step();
    const int expected = frame < 6 ? 0 : std::min(7, (frame - 6) / 5 + 1);
    for (int c = 0; c < GameLayer::kColumns; ++c) {
      ASSERT_EQ(spawnedIn(game(), c), expected) << "frame " << frame << " column " << c;
    }
  }
  EXPECT_GT(settle(), 0) << "the board fills and settles";
}

struct CollapseCase {
  const char* name;
  const char* board;
  int fillAfter;     // column 2 on the frame its marks end
  int fallingAfter;  // gems above that turned into falling gems, plus the spawn
};

class CollapseTest : public BoardTest, public ::testing::WithParamInterface<CollapseCase> {};

TEST_P(CollapseTest, MarksHoldTheColumnForEightFramesThenEverythingAboveFalls) {
  const CollapseCase& c = GetParam();
  game().setBoard(c.board);
  const std::string before = game().boardText();
  for (int frame = 1; frame <= 7; ++frame) {
    step();
    ASSERT_EQ(game().getColumnFill(2), 7) << "frame " << frame;
    ASSERT_EQ(game().getFallingCount(2), 0u) << "frame " << frame;
  }
  step();
  EXPECT_EQ(game().getColumnFill(2), c.fillAfter);
  EXPECT_EQ(static_cast<int>(game().getFallingCount(2)), c.fallingAfter);
  for (int row = c.fillAfter; row < GameLayer::kRows; ++row) EXPECT_EQ(game().getGemType(2, row), -1);
  EXPECT_NE(before, game().boardText());
  EXPECT_GT(settle(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Board, CollapseTest,
    ::testing::Values(
        // One removed gem at the bottom with six gems above: all six fall, one gem spawns.
        CollapseCase{
            "single",
            "5 6 0 1 2 3\n3 4 5 6 0 1\n1 2 3 4 5 6\n6 0 1 2 3 4\n4 5 6 0 1 2\n2 3 4 5 6 0\n0 1 # 3 4 5\n", 0,
            7},
        // Two removed in one frame: the lower one takes the upper mark and the four gems
        // above with it, so the fill drops by two plus four.
        CollapseCase{
            "double",
            "5 6 0 1 2 3\n3 4 5 6 0 1\n1 2 3 4 5 6\n6 0 # 2 3 4\n4 5 6 0 1 2\n2 3 # 5 6 0\n0 1 2 3 4 5\n", 1,
            5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, OutsideCellsReadEmptyAndSetGemTypeOnlyReplacesGems) {
  game().setBoard(boards::kNoMoves);
  game().setGemCell(1, 1, -5);
  EXPECT_EQ(game().getGemType(6, 0), -1);
  EXPECT_EQ(game().getGemType(0, 7), -1);
  EXPECT_EQ(game().getGemType(-1, 3), -1);

  GemSprite* old = game().getGemSprite(0, 0);
  game().setGemType(0, 0, 4);
  EXPECT_EQ(game().getGemType(0, 0), 4);
  ASSERT_NE(game().getGemSprite(0, 0), nullptr);
  EXPECT_NE(game().getGemSprite(0, 0), old);
  EXPECT_EQ(game().getGemSprite(0, 0)->getCharId(), 4);
  EXPECT_EQ(game().getGemSprite(0, 0)->getZOrder(), 40);
  EXPECT_EQ(game().getGemSprite(0, 0)->getPosition(), game().cellCentre(0, 0));

  game().setGemType(1, 1, 4);  // counting down
  game().setGemType(6, 0, 4);  // off the board
  EXPECT_EQ(game().getGemType(1, 1), -5);
  EXPECT_EQ(game().getGemSprite(1, 1)->getCharId(), 3) << "the cell's node is left alone";
}

TEST_F(BoardTest, CellGeometryFollowsTheScaleFactor) {
  struct Case {
    float scale;
    engine::Vec2 origin, centreOf00, centreOf53;
    std::vector<std::pair<engine::Vec2, BoardCell>> points;
  };
  const Case cases[] = {
      {1.0f,
       {30, 150},
       {78.5f, 197},
       {563.5f, 479},
       {{{30, 150}, {0, 0}},
        {{126.9f, 243.9f}, {0, 0}},
        {{127, 244}, {1, 1}},
        {{29.9f, 150}, {-1, 0}},
        {{612, 808}, {6, 7}}}},
      {0.5f,
       {15, 75},
       {39.25f, 98.5f},
       {281.75f, 239.5f},
       {{{15, 75}, {0, 0}}, {{63.5f, 122}, {1, 1}}, {{63.4f, 121.9f}, {0, 0}}}},
  };
  for (const Case& c : cases) {
    StaticLoaders::ScaleFactor = c.scale;
    createLayer();
    EXPECT_EQ(game().getBoardOrigin(), c.origin) << c.scale;
    EXPECT_EQ(game().cellCentre(0, 0), c.centreOf00) << c.scale;
    EXPECT_EQ(game().cellCentre(5, 3), c.centreOf53) << c.scale;
    for (const auto& [point, cell] : c.points) EXPECT_EQ(game().cellAtPoint(point), cell) << c.scale;
  }
  ASSERT_GT(settle(), 0);
  for (int c = 0; c < GameLayer::kColumns; ++c) {
    for (int r = 0; r < GameLayer::kRows; ++r) {
      EXPECT_EQ(game().getGemSprite(c, r)->getZOrder(), 40 - r) << "landed gems overlap the row above";
    }
  }
}

TEST(BoardLineTest, LineTestComparesValuesIncludingRemovalMarks) {
  struct Case {
    const char* name;
    std::vector<std::pair<BoardCell, int>> cells;  // written over a grid of distinct values
    BoardCell at;
    bool line;
  };
  const Case cases[] = {
      {"start of a row", {{{0, 0}, 3}, {{1, 0}, 3}, {{2, 0}, 3}}, {0, 0}, true},
      {"middle of a row", {{{1, 0}, 3}, {{2, 0}, 3}, {{3, 0}, 3}}, {2, 0}, true},
      {"end of a row", {{{3, 0}, 3}, {{4, 0}, 3}, {{5, 0}, 3}}, {5, 0}, true},
      {"middle of a column", {{{4, 2}, 6}, {{4, 3}, 6}, {{4, 4}, 6}}, {4, 3}, true},
      {"top of a column", {{{4, 4}, 6}, {{4, 5}, 6}, {{4, 6}, 6}}, {4, 6}, true},
      {"three equal marks", {{{2, 5}, -9}, {{3, 5}, -9}, {{4, 5}, -9}}, {3, 5}, true},
      {"marks at different counts", {{{2, 5}, -9}, {{3, 5}, -8}, {{4, 5}, -9}}, {3, 5}, false},
      {"two only", {{{0, 0}, 3}, {{1, 0}, 3}}, {1, 0}, false},
      {"a corner is no line", {{{0, 0}, 3}, {{1, 0}, 3}, {{0, 1}, 3}}, {0, 0}, false},
      {"off the board", {}, {6, 0}, false},
  };
  for (const Case& c : cases) {
    GameLayer::Grid grid{};
    for (int col = 0; col < GameLayer::kColumns; ++col) {
      for (int row = 0; row < GameLayer::kRows; ++row) grid[col][row] = 100 + col * 7 + row;
    }
    for (const auto& [cell, value] : c.cells) grid[cell.column][cell.row] = value;
    EXPECT_EQ(GameLayer::checkGridPositionForValidMoveOnBoard(c.at, grid), c.line) << c.name;
  }
}

// The settled-board and move-search caches rest on this: a change in any one cell, to any
// value, is seen.
TEST(BoardLineTest, SameGridSeesAChangeInEveryCell) {
  GameLayer::Grid grid{};
  for (int col = 0; col < GameLayer::kColumns; ++col) {
    for (int row = 0; row < GameLayer::kRows; ++row) grid[col][row] = col * 7 + row - 9;
  }
  EXPECT_TRUE(GameLayer::sameGrid(grid, grid));
  for (int col = 0; col < GameLayer::kColumns; ++col) {
    for (int row = 0; row < GameLayer::kRows; ++row) {
      for (int value : {grid[col][row] + 1, grid[col][row] ^ INT32_MIN, GameLayer::kEmpty}) {
        GameLayer::Grid changed = grid;
        changed[col][row] = value;
        EXPECT_EQ(GameLayer::sameGrid(grid, changed), value == grid[col][row]) << col << "," << row;
        EXPECT_EQ(GameLayer::sameGrid(changed, grid), value == grid[col][row]) << col << "," << row;
      }
    }
  }
}

TEST_F(BoardTest, ConnectedGroupIsVisitedRightLeftUpDownFromTheStartCell) {
  game().setBoard(
      "0 1 0 1 0 1\n"
      "1 0 1 0 1 0\n"
      "0 1 0 1 0 1\n"
      "1 0 6 6 1 0\n"
      "0 6 6 6 0 1\n"
      "1 0 6 0 1 0\n"
      "0 1 0 1 0 1\n");
  // Codes are row * 6 + column: (2,2) 14, (3,2) 15, (3,3) 21, (2,3) 20, (1,2) 13, (2,1) 8.
  EXPECT_EQ(game().findConnectedGems(2, 2), (std::vector<int>{14, 15, 21, 20, 13, 8}));
  EXPECT_EQ(game().findConnectedGems(2, 1), (std::vector<int>{8, 14, 15, 21, 20, 13}));
  EXPECT_EQ(game().findConnectedGems(0, 0), (std::vector<int>{0}));
  game().setGemCell(2, 2, -9);
  EXPECT_TRUE(game().findConnectedGems(2, 2).empty()) << "a counting-down cell starts no group";
}

TEST_F(BoardTest, ScanRemovesALineMadeByASpawnWithoutSpendingAMove) {
  // Column 5's top cell is empty; the scripted gem for it completes 2 2 2 in the top row.
  game().setBoard(
      "5 6 0 2 2 .\n"
      "3 4 5 6 0 1\n"
      "1 2 3 4 5 6\n"
      "6 0 1 2 3 4\n"
      "4 5 6 0 1 2\n"
      "2 3 4 5 6 0\n"
      "0 1 2 3 4 5\n");
  game().scriptSpawns("2  4 5 6");
  game().makeSpawnsDue();
  const std::vector<std::string> texts = stepCollectingTexts(120);
  EXPECT_EQ(texts, (std::vector<std::string>{"+10", "+20", "+30"}));
  EXPECT_EQ(game().getLocalScore(), 60);
  EXPECT_EQ(game().getMovesAllowed(), 5);
  EXPECT_EQ(game().getTotalBlockBurst(), 3);
  EXPECT_GT(settle(), 0);
  EXPECT_EQ(game().boardText(), boards::text("5 6 0 4 5 6\n3 4 5 6 0 1\n1 2 3 4 5 6\n6 0 1 2 3 4\n"
                                             "4 5 6 0 1 2\n2 3 4 5 6 0\n0 1 2 3 4 5\n"));
}

// A settled board is not scanned again each frame, yet any change of its grid is seen, and
// the burst label follows the count however it changes.
TEST_F(BoardTest, SettledBoardNoticesAGridOrCountChangedBetweenFrames) {
  game().setBoard(boards::kNoMoves);
  step(30);
  EXPECT_EQ(game().boardText(), boards::text(boards::kNoMoves));
  game().setGemCell(1, 0, 0);
  game().setGemCell(2, 0, 0);
  step(2);  // the scan finds it, the removal runs a frame later
  EXPECT_EQ(game().boardText().substr(42), "###345\n") << "the line written into the grid bursts";

  game().setBoard(boards::kNoMoves);
  step();
  ASSERT_NE(game().getBurstLabel(), nullptr);
  game().setTotalBlockBurst(7);
  step();
  EXPECT_EQ(getWidgetText(game().getBurstLabel()), "7");
}

TEST_F(BoardTest, NoSecondLightningGemSpawnsWhileOneIsOnTheBoard) {
  // A lightning gem top left, and room for one gem top right.
  game().setBoard(boards::withCell(boards::noMovesWithCell(5, 6, '.'), 0, 6, 'a'));
  game().scriptSpawns("b");  // a lightning roll for the gem that fills (5,6)
  game().makeSpawnsDue();
  settle();
  ASSERT_NE(game().getGemSprite(5, 6), nullptr);
  EXPECT_EQ(game().getGemType(5, 6), 1);
  EXPECT_FALSE(game().getGemSprite(5, 6)->isSpecial());
  EXPECT_TRUE(game().getGemSprite(0, 6)->isSpecial());
  EXPECT_TRUE(game().isLightningOnBoard());
}

TEST_F(BoardTest, GemThatLandsAgainDuringItsBounceComesToRestAtItsNewCell) {
  // The gem spawned into (2,6) completes the board, the line of 5s under it bursts at once,
  // and the gem drops into (2,5) while still bouncing from its first landing.
  game().setBoard(
      "5 6 . 1 2 3\n"
      "5 5 5 6 0 1\n"
      "1 2 3 4 5 6\n"
      "6 0 1 2 3 4\n"
      "4 5 6 0 1 2\n"
      "2 3 4 5 6 0\n"
      "0 1 2 3 4 5\n");
  game().scriptSpawns("0  4 5 6");
  game().makeSpawnsDue();
  ASSERT_GT(settle(), 0);
  step(20);
  ASSERT_EQ(game().getGemType(2, 5), 0);
  for (int c = 0; c < GameLayer::kColumns; ++c) {
    for (int r = 0; r < GameLayer::kRows; ++r) {
      EXPECT_EQ(game().getGemSprite(c, r)->getPosition(), game().cellCentre(c, r)) << c << "," << r;
    }
  }
}

}  // namespace

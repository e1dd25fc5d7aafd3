// Touch input, swaps, group removal with cascades and lightning, scoring and praise.

#include <algorithm>
#include <sstream>

#include "gameplay/BoardFixture.h"
#include "gameplay/Boards.h"

using testsupport::BoardTest;
using testsupport::GemLook;
using testsupport::lookOf;

namespace {

// ---- selection and drags ----------------------------------------------------------------

struct DragCase {
  float scale;
  float dx, dy;
  BoardCell target;  // (-1, -1): no swap yet
};

class DragTest : public BoardTest, public ::testing::WithParamInterface<DragCase> {};

// No frame is stepped between the drag and the checks, so a swap has to show in the grid as soon
// as the finger has moved far enough. The slide of the gems comes later, which is why the board is
// busy while the two kinds have already changed places.
TEST_P(DragTest, DragOfAtLeastACellHeightSwapsWithTheNeighbourOnTheDominantAxis) {
  const DragCase& c = GetParam();
  // The scale is set before createLayer() so that the layer is built at this case's layout. The
  // drag distances in the case are meant for that layout.
  StaticLoaders::ScaleFactor = c.scale;
  createLayer();
  game().setBoard(boards::kNoMoves);
  // This has to be a copy, because the swap changes the layer's own grid in place and the checks
  // below compare against the old kinds.
  const GameLayer::Grid before = game().grid();
  touch().drag(2, 3, c.dx, c.dy);
  if (c.target.column < 0) {
    EXPECT_EQ(game().grid(), before);
    EXPECT_TRUE(game().isGemSelected()) << "a short drag keeps the gem selected";
    EXPECT_FALSE(game().isBusy());
    return;
  }
  EXPECT_TRUE(game().isBusy());
  EXPECT_FALSE(game().isGemSelected());
  EXPECT_EQ(game().getGemType(2, 3), before[c.target.column][c.target.row]);
  EXPECT_EQ(game().getGemType(c.target.column, c.target.row), before[2][3]);
}

// The axis depends on whether |dx| passes the threshold, not on which of |dx| and |dy| is larger.
// A drag of (90, 60) goes up to (2,4) although its sideways part is the longer one. The distance
// itself may equal the threshold, as the drag of exactly 94 downwards shows.
INSTANTIATE_TEST_SUITE_P(Moves, DragTest,
                         ::testing::Values(
                             // Large layout: the threshold is 94 for the distance and for |dx|.
                             DragCase{1.0f, 100, 0, {3, 3}},    // |dx| 100 > 94
                             DragCase{1.0f, -100, 0, {1, 3}},   // to the left
                             DragCase{1.0f, 90, 60, {2, 4}},    // distance 108, |dx| 90 is not above 94
                             DragCase{1.0f, 0, -94, {2, 2}},    // exactly one cell height
                             DragCase{1.0f, 60, 60, {-1, -1}},  // distance 85
                             // Small layout: both thresholds halve to 47.
                             DragCase{0.5f, 50, 0, {3, 3}},    // |dx| 50 > 47
                             DragCase{0.5f, 45, 30, {2, 4}},   // distance 54, |dx| 45 is not above 47
                             DragCase{0.5f, 30, 30, {-1, -1}}  // distance 42
                             ));

TEST_F(BoardTest, DragOffTheBoardKeepsTheGemSelected) {
  game().setBoard(boards::kNoMoves);
  // Column 5 is the last one, so 120 to the right is long enough for a swap but points at column
  // 6, where there is no gem to swap with.
  touch().drag(5, 3, 120, 0);
  EXPECT_TRUE(game().isGemSelected());
  EXPECT_FALSE(game().isBusy());
}

TEST_F(BoardTest, TapsSelectDeselectAndSwap) {
  struct Case {
    const char* name;
    std::vector<BoardCell> taps;
    bool selected;
    bool swapping;
  };
  const Case cases[] = {
      {"one tap selects", {{2, 3}}, true, false},
      {"the same gem again deselects on its touch end", {{2, 3}, {2, 3}}, false, false},
      {"a gem that is not adjacent drops the selection", {{2, 3}, {4, 3}}, false, false},
      {"a diagonal neighbour is not adjacent", {{2, 3}, {3, 4}}, false, false},
      {"an adjacent gem swaps", {{2, 3}, {2, 4}}, false, true},
  };
  // The cases share one layer. Each starts from a newly set board and ends with settle(), so that
  // the running swap of one case can't spill over into the next.
  for (const Case& c : cases) {
    game().setBoard(boards::kNoMoves);
    for (BoardCell t : c.taps) touch().tap(t.column, t.row);
    EXPECT_EQ(game().isGemSelected(), c.selected) << c.name;
    EXPECT_EQ(game().isBusy(), c.swapping) << c.name;
    GemSprite* first = game().getGemSprite(2, 3);
    // After a swap the cell (2,3) holds the neighbour's gem, so the look and the wobble are
    // checked only where the tapped gem is still in its place.
    if (!c.swapping) {
      EXPECT_EQ(lookOf(first), c.selected ? GemLook::Pressed : GemLook::Released) << c.name;
      EXPECT_EQ(first->getActionByTag(GameLayer::kWobbleTag) != nullptr, c.selected) << c.name;
    }
    // The gem at (4,3) is tapped in the third case. It must stay idle there, because a tap that is
    // not adjacent drops the old selection without starting a new one.
    EXPECT_EQ(lookOf(game().getGemSprite(4, 3)), GemLook::Idle) << c.name;
    settle();
  }
}

TEST_F(BoardTest, TouchesAreRefusedUntilTheBoardAcceptsThem) {
  struct Case {
    const char* name;
    std::function<void(ScriptedGameLayer&)> prepare;
    int touchId;
  };
  const Case cases[] = {
      {"second finger", [](ScriptedGameLayer&) {}, 1},
      {"busy board", [](ScriptedGameLayer& g) { g.setBusy(true); }, 0},
      {"no moves left", [](ScriptedGameLayer& g) { g.setMovesAllowed(0); }, 0},
  };
  for (const Case& c : cases) {
    game().setBoard(boards::kNoMoves);
    c.prepare(game());
    touch().tap(2, 3, c.touchId);
    EXPECT_FALSE(game().isGemSelected()) << c.name;
  }

  // A new game turns touches on 2.5 s after its start.
  createLayer();
  EXPECT_FALSE(game().isTouchActive());
  // At 60 frames a second 2.5 s are 150 frames: after 149 touches are still off, and the next
  // frame turns them on.
  step(149);
  EXPECT_FALSE(game().isTouchActive());
  step(1);
  EXPECT_TRUE(game().isTouchActive());
}

// The selection has to survive the exchange of the node it was made on. The second tap must swap
// whatever gem stands in the selected cell now, not the one that stood there when it was touched.
TEST_F(BoardTest, SelectedGemReplacedByAPlantedMoveStillSwapsSafely) {
  game().setBoard(boards::kNoMoves);
  touch().tap(1, 2);
  ASSERT_TRUE(game().isGemSelected());
  game().plantMoveAt({0, 2});  // gives (1,2) a new gem node
  step(2);
  touch().tap(1, 3);
  EXPECT_TRUE(game().isBusy()) << "the swap of (1,3) and (1,2) runs";
  // The kind read here comes from the gem planted at (1,2) after the selection, which shows that
  // the swap took the new gem and not the old one.
  EXPECT_EQ(game().getGemType(1, 3), 4) << "the planted kind moved up";
  EXPECT_GT(settle(), 0);
}

// ---- swaps ------------------------------------------------------------------------------

TEST_F(BoardTest, SwapThatMakesNoLineSwapsBackAndCostsNothing) {
  game().setBoard(boards::kNoMoves);
  const std::string before = game().boardText();
  touch().tap(2, 3);
  // Clearing after the first tap leaves only the sounds of the swap and its return, which must
  // come to a single button sound.
  clearSounds();
  touch().tap(3, 3);
  EXPECT_NE(game().boardText(), before) << "the grid swaps at once";
  // One second is enough for the gems to slide over and back again.
  step(60);
  EXPECT_EQ(game().boardText(), before);
  EXPECT_EQ(game().getMovesAllowed(), 5);
  EXPECT_EQ(game().getLocalScore(), 0);
  EXPECT_EQ(text(game().getMovesLabel()), "5/5");
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"Sounds/android/button.ogg"}));
  // Both gems must be back exactly on their cell centres and at their resting draw order of 40
  // minus the row, here 37. A leftover offset or raised order would show up in later moves.
  for (BoardCell cell : {BoardCell{2, 3}, BoardCell{3, 3}}) {
    EXPECT_EQ(game().getGemSprite(cell.column, cell.row)->getPosition(), game().cellCentre(cell));
    EXPECT_EQ(game().getGemSprite(cell.column, cell.row)->getZOrder(), 40 - cell.row);
  }
  EXPECT_TRUE(game().isBoardIdle());
}

TEST_F(BoardTest, SwapCompletingTwoLinesSpendsOneMoveAndScoresBothGroupsInTheMove) {
  // Moving the 3 at (2,0) right makes 3 3 3 at its new cell and 1 1 1 at its old one.
  game().setBoard(boards::noMovesWithBottomRow("1 1 3 1 3 3"));
  // Six gems burst, so six are scripted. No two neighbours in the list are equal, which keeps the
  // refill from making another line and raising the counter past 6.
  game().scriptSpawns("3 4 5 0 1 2");
  touch().swap({2, 0}, {3, 0});
  // Stepping one frame at a time stops at the first removal mark, so the state between the two
  // groups can be seen. The limit of 30 frames ends the loop if no mark ever appears.
  for (int frame = 0; frame < 30 && game().boardText().find('#') == std::string::npos; ++frame) step();
  // The text has seven lines of six cells and a line break, top row first, so the bottom row
  // starts at 6 * 7 = 42.
  EXPECT_EQ(game().boardText().substr(42), "111###\n") << "the touched neighbour's group goes first";
  EXPECT_EQ(game().getMovesAllowed(), 4);
  EXPECT_EQ(text(game().getMovesLabel()), "4/5");
  step();
  EXPECT_EQ(game().boardText().substr(42), "######\n") << "the other line follows at once";
  ASSERT_GT(settle(), 0);
  EXPECT_EQ(game().getComboCounter(), 6);
  // The counter runs on from the first group into the second: 10 * 6 = 60 for gems one to three,
  // 10 * 15 = 150 for four to six, 210 together.
  EXPECT_EQ(game().getLocalScore(), 10 * (1 + 2 + 3) + 10 * (4 + 5 + 6));
  EXPECT_EQ(game().getMovesAllowed(), 4);
  EXPECT_EQ(praiseShowing(), (std::vector<std::string>{"Good!!", "+ 210"}));
}

TEST_F(BoardTest, ThreeThenACascadeOfFourScoresTheKthGemOfTheMoveAtKTimesThePointValue) {
  // Moving the 0 at (3,0) left lines up 0 0 0; the columns above it drop onto the 1 1 at
  // (3,1) and (4,1) and make a line of four 1s.
  game().setBoard(
      "3 4 5 6 3 4\n"
      "5 6 3 4 5 6\n"
      "3 4 5 6 3 4\n"
      "5 6 3 4 5 6\n"
      "3 1 1 6 3 4\n"
      "5 6 3 1 1 6\n"
      "0 0 2 0 3 4\n");
  // The first three replace the line of 0s and the last four the line of 1s. With unscripted gems
  // a further line could form and change the texts and the total.
  game().scriptSpawns("4 5 0  0 1 1 0");
  clearSounds();
  touch().swap({3, 0}, {2, 0});
  std::vector<std::string> texts = stepCollectingTexts(60);
  ASSERT_GT(settle(), 0);
  // With 0 frames this only gathers the texts that came up during settle(), which doesn't collect
  // them itself.
  const std::vector<std::string> rest = stepCollectingTexts(0);
  texts.insert(texts.end(), rest.begin(), rest.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"+10", "+20", "+30", "+40", "+50", "+60", "+70"}));
  // Seven gems in one move give 10 * (1 + 2 + ... + 7) = 10 * 28 = 280. The cascade carries on at
  // the fourth gem instead of starting again at one.
  EXPECT_EQ(game().getLocalScore(), 280);
  EXPECT_EQ(text(game().getScoreLabel()), "280");
  EXPECT_EQ(game().getTotalBlockBurst(), 7);
  EXPECT_EQ(text(game().getBurstLabel()), "7");
  EXPECT_EQ(game().getMovesAllowed(), 4);
  EXPECT_EQ(praiseShowing(), (std::vector<std::string>{"Good!!", "+ 280"}));
  std::vector<std::string> combos;
  // Only the combo sounds are kept, as the swap and the falling gems may play others. Two removals
  // give two of them.
  for (const std::string& s : soundsPlayed()) {
    if (s.find("combo") != std::string::npos) combos.push_back(s);
  }
  EXPECT_EQ(combos, (std::vector<std::string>{"Sounds/android/combo1.ogg", "Sounds/android/combo2.ogg"}));

  // The praise shows once per move, however many idle frames follow.
  step(120);
  EXPECT_TRUE(praiseShowing().empty());
}

TEST_F(BoardTest, LightningGemBurstsThreeMoreGemsAndFreezesTheBoardForASecond) {
  // A lightning gem (a, kind 0) in a line of three 0s, found by the scan.
  game().setBoard(boards::noMovesWithBottomRow("a 0 0 3 4 5"));
  ASSERT_TRUE(game().isLightningOnBoard());
  step(2);  // the scan finds the line, the removal runs at the next frame's start
  auto marks = [&] {
    // Counts the cells holding -9, the mark of a burst gem whose cell has not been emptied yet.
    int count = 0;
    for (const auto& column : game().grid())
      count += static_cast<int>(std::count(column.begin(), column.end(), -9));
    return count;
  };
  // Three marks are the line itself and three are the extra gems struck by the lightning. All six
  // go through the same counter, so they score 60 + 150 = 210.
  EXPECT_EQ(marks(), 6);
  EXPECT_FALSE(game().isLightningOnBoard());
  EXPECT_EQ(game().getComboCounter(), 6);
  EXPECT_EQ(game().getLocalScore(), 10 * (1 + 2 + 3) + 10 * (4 + 5 + 6));
  EXPECT_EQ(game().getTotalBlockBurst(), 6);
  EXPECT_EQ(stepCollectingTexts(0), (std::vector<std::string>{"+10", "+20", "+30", "+40", "+50", "+60"}));
  EXPECT_EQ(soundsPlayed().back(), "Sounds/android/combo2.ogg");

  auto pictures = [&] {
    int count = 0;
    for (engine::Node* child : game().getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      // The comparison adds 1 or 0. The null test comes first because the cast gives null for
      // children that aren't sprites.
      count += sprite && sprite->getResourceName() == "GameLayer/flash.png";
    }
    return count;
  };
  EXPECT_EQ(pictures(), 4) << "a pulsing flash and three flying ones";
  // The freeze lasts 60 frames. After 59 the six marks must still stand, although the flash
  // pictures have already gone.
  step(59);
  EXPECT_EQ(marks(), 6) << "no countdown for a second";
  EXPECT_EQ(pictures(), 0);
  step(1);
  EXPECT_EQ(marks(), 0) << "the countdown goes on";
  EXPECT_GT(settle(), 0);
}

// ---- praise -----------------------------------------------------------------------------

TEST_F(BoardTest, PraiseFollowsTheMoveCountAndABigTotalAsksForOneScreenshot) {
  struct Case {
    int gems;
    std::vector<std::string> shown;
    int screenshots;  // so far in the game
  };
  const Case cases[] = {
      {4, {}, 0},
      {5, {"Good!!", "+ 150"}, 0},
      {8, {"Excellent!!", "+ 360"}, 0},
      {14, {"Excellent!!", "+ 1050"}, 1},  // the first total of 1000 or more
      {14, {"Excellent!!", "+ 1050"}, 1},  // not above the best so far
      {15, {"Awesome!!", "+ 1200"}, 2},
  };
  // One layer serves all cases, because the best total so far has to carry over: the second 1050
  // asks for no screenshot only because the first one has set the mark.
  game().setBoard(boards::kNoMoves);
  for (const Case& c : cases) {
    game().beginMoveCounters();
    // Setting the counter stands in for a real move of that many gems. The total shown is 10 * n *
    // (n + 1) / 2, so 14 gems give 1050 and 15 give 1200.
    game().setComboCounter(c.gems);
    game().addInGameText("");
    EXPECT_EQ(praiseShowing(), c.shown) << c.gems;
    // The praise is gone after 1.1 s, or 66 frames, so 70 leave the layer clear for the next case.
    step(70);
    EXPECT_TRUE(praiseShowing().empty()) << "the praise slides away";
    EXPECT_EQ(game().getScreenshotRequests(), c.screenshots) << c.gems;
  }
}

// The floating texts on the layer whose string passes `keep`, with their boxes on screen.
template <class Keep>
std::vector<std::pair<std::string, engine::Rect>> floatingTexts(GameLayer& game, Keep keep) {
  std::vector<std::pair<std::string, engine::Rect>> texts;
  // Only direct children are looked at, so the rim copies that hang below a label are not listed
  // as texts of their own. Each box is taken from layer to world coordinates, to be compared with
  // the panel and the screen.
  for (engine::Node* child : game.getChildren()) {
    auto* label = dynamic_cast<engine::LabelBMFont*>(child);
    if (label && keep(label->getString()))
      texts.emplace_back(label->getString(), game.nodeToWorldTransform().applyToRect(label->boundingBox()));
  }
  return texts;
}

TEST_F(BoardTest, GemTextsOfNeighbouringCellsStayApartAndBelowTheTopPanel) {
  game().setBoard(boards::kNoMoves);
  // Long values side by side along the top row, where they used to rise over the counters.
  for (int c = 0; c < GameLayer::kColumns; ++c) {
    // The counter gives the value shown: 995 makes +9950 in the first column and 1000 makes +10000
    // in the last, the widest text of the row.
    game().setComboCounter(995 + c);
    const engine::Vec2 at = game().cellCentre(c, GameLayer::kRows - 1);
    game().addSplashParticleEffect(at.x, at.y, -1);
  }
  const float cell = game().cellCentre(1, 0).x - game().cellCentre(0, 0).x;
  const engine::Rect moves = game().getMovesLabel()->getWorldRect();
  // A gem's text has its digits right after the plus sign, while a move's total reads "+ 210" with
  // a space. The size test keeps t[1] within the string.
  auto isGemText = [](const std::string& t) { return t.size() > 1 && t[0] == '+' && t[1] != ' '; };
  for (int frame = 0; frame < 60; ++frame) {
    const auto texts = floatingTexts(game(), isGemText);
    // All six texts must last the full 60 frames. The index is also the column below, since the
    // texts were added from left to right.
    ASSERT_EQ(texts.size(), 6u) << frame;
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i].first, "+" + std::to_string(10 * (995 + static_cast<int>(i)))) << "values unchanged";
      const engine::Rect& box = texts[i].second;
      ASSERT_LE(box.size.width, cell) << frame << " " << texts[i].first;
      ASSERT_LE(box.getMaxY(), game().boardTop()) << frame << " " << texts[i].first;
      ASSERT_FALSE(box.intersectsRect(moves)) << frame;
      if (i > 0) {
        // Boxes may touch but not overlap, in each frame of the rise and not only at its start.
        ASSERT_LE(texts[i - 1].second.getMaxX(), box.getMinX()) << frame << " " << texts[i].first;
      }
    }
    step();
  }
}

TEST_F(BoardTest, GemTextShownAgainRisesFadesAndCarriesItsRimAsANewOne) {
  game().setBoard(boards::kNoMoves);
  const engine::Vec2 at = game().cellCentre(2, 3);
  // Gives the last label among the layer's direct children, or null once the text has left. A null
  // leaves that frame's record empty.
  auto gemText = [&] {
    auto* found = static_cast<engine::LabelBMFont*>(nullptr);
    for (engine::Node* child : game().getChildren()) {
      if (auto* label = dynamic_cast<engine::LabelBMFont*>(child)) found = label;
    }
    return found;
  };
  // Every frame of a text's life: its box, look and each rim copy's text, place and look.
  auto life = [&](int amount, engine::LabelBMFont** shown) {
    game().addSplashParticleEffect(at.x, at.y, amount);
    *shown = gemText();
    std::vector<std::string> frames;
    // Two frames more than the text's one second, so that the last record shows it gone.
    for (int frame = 0; frame < 62; ++frame) {
      std::ostringstream out;
      if (engine::LabelBMFont* label = gemText()) {
        const engine::Rect box = label->boundingBox();
        out << label->getString() << " " << box.origin.x << "," << box.origin.y << " " << box.size.width
            << "x" << box.size.height << " s" << label->getScaleX() << "/" << label->getScaleY() << " o"
            << int(label->getDisplayedOpacity()) << " z" << label->getZOrder() << " r"
            << label->getRotation();
        for (engine::Node* child : label->getChildren()) {
          auto* rim = static_cast<engine::LabelBMFont*>(child);
          out << " [" << rim->getString() << " " << rim->getPosition().x << "," << rim->getPosition().y
              << " o" << int(rim->getDisplayedOpacity()) << " c" << int(rim->getColor().r) << " z"
              << rim->getZOrder() << "]";
        }
      }
      // The record is taken before the step, so the first one shows the text just as it was added.
      frames.push_back(out.str());
      step();
    }
    return frames;
  };
  // Each text first on a layer of its own, then on one whose only text showed the other.
  for (auto [shownFirst, shownThen] : {std::pair{1250, 7}, std::pair{7, 1250}}) {
    engine::LabelBMFont* fresh = nullptr;
    // This needs a layer that has shown no gem text yet, so that the record comes from a new label
    // and can serve as the measure for the reused one.
    const std::vector<std::string> asNew = life(shownThen, &fresh);
    EXPECT_TRUE(asNew.back().empty()) << "gone after its second";

    createLayer();
    game().setBoard(boards::kNoMoves);
    engine::LabelBMFont* first = nullptr;
    life(shownFirst, &first);
    engine::LabelBMFont* again = nullptr;
    // The texts differ in length, so a scale, opacity or rim string left over from the first
    // showing would make some frame differ.
    EXPECT_EQ(life(shownThen, &again), asNew) << shownFirst << " then " << shownThen;
    // Equal pointers mean that the same label node came back and no second one was made.
    EXPECT_EQ(again, first) << "a text that has left is shown again";
    createLayer();
    game().setBoard(boards::kNoMoves);
  }
}

TEST_F(BoardTest, PraiseAndMoveTotalsStayInsideTheScreenOnceInAndFadeWhereTheyStand) {
  game().setBoard(boards::kNoMoves);
  const float width = director().getVisibleSize().width;
  auto praise = [](const std::string& t) { return t != "Completed!"; };
  // The first three counts bring up the three praise words. The last makes a very wide total, 10 *
  // 60 * 61 / 2 = 18300.
  for (int gems : {5, 8, 15, 60}) {
    game().beginMoveCounters();
    game().setComboCounter(gems);
    game().addInGameText("");
    step(16);  // in from the left in 0.25 s
    // The slide in takes 15 frames, so from frame 16 on both texts must lie fully on screen. The
    // loop ends at frame 66, where their 1.1 s are over.
    for (int frame = 16; frame < 66; ++frame) {
      const auto texts = floatingTexts(game(), praise);
      ASSERT_EQ(texts.size(), 2u) << gems << " at frame " << frame;
      for (const auto& [text, box] : texts) {
        ASSERT_GE(box.getMinX(), 0) << text << " at frame " << frame;
        ASSERT_LE(box.getMaxX(), width) << text << " at frame " << frame;
      }
      step();
    }
    step(4);
    EXPECT_TRUE(floatingTexts(game(), praise).empty()) << "gone after 1.1 s";
  }
}

// Each pair is a rank and its score. The result is the best rank whose score the total equals or
// exceeds, so 499 still gives rank 3 while 300 is just enough for it. If no score is reached, or
// the list is empty, the rank passed in comes back.
TEST(RankBannerTest, ProjectedTotalReachesTheBestRankWhoseScoreItMatches) {
  const GameLayer::RankList ranks{{1, 900}, {2, 500}, {3, 300}};
  EXPECT_EQ(GameLayer::rankReachedByScore(ranks, 100, 7), 7);
  EXPECT_EQ(GameLayer::rankReachedByScore(ranks, 300, 7), 3);
  EXPECT_EQ(GameLayer::rankReachedByScore(ranks, 499, 7), 3);
  EXPECT_EQ(GameLayer::rankReachedByScore(ranks, 1000, 7), 1);
  EXPECT_EQ(GameLayer::rankReachedByScore({}, 1000, 7), 7);
}

// The combo sound rotates over removals, across games too: the counter is process-wide.
TEST_F(BoardTest, ComboSoundsRotateOverRemovalsAndGames) {
  std::vector<int> heard;
  for (int i = 0; i < 8; ++i) {
    if (i == 4) createLayer();  // a new game in between
    game().setBoard(boards::noMovesWithBottomRow("1 1 1 0 3 4"));
    clearSounds();
    // The group is removed directly, without a swap, so each round adds one removal to the
    // rotation.
    game().removeConnectedGems({0, 0});
    for (const std::string& s : soundsPlayed()) {
      // The digit stands just before ".ogg", five characters from the end: "combo2.ogg" gives 2.
      if (s.find("combo") != std::string::npos) heard.push_back(s[s.size() - 5] - '0');
    }
  }
  // The rotation goes on across the new layer made at i = 4: the fifth sound is 3 again, where a
  // counter kept per game would start over at 1.
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 2, 3, 3, 1, 1, 2}));
}

}  // namespace

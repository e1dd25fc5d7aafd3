// The in-game screen and the pause popup: layout file names, the two layouts' widgets,
// the code-made parts, opening and closing the popup, its buttons and the sound toggle.

#include <algorithm>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/sprites/Scale9Sprite.h"
#include "gameplay/BoardFixture.h"
#include "gameplay/Boards.h"
#include "kit/LayoutFileName.h"

using testsupport::BoardTest;

namespace {

// The choice rests on height divided by width: from 1.5 up the name ends in .long.json, below that
// in .ExportJson. 2048 / 1536 is about 1.33 and 1920 / 1080 about 1.78. A width of 0 counts as the
// ordinary shape.
TEST(LayoutFileName, PicksTheVariantByTheReferenceScreensShape) {
  struct Case {
    const char* path;
    int width, height;
    std::string name;
  };
  const Case cases[] = {
      {"UI/ingame.json", 1536, 2048, "UI/ingame.ExportJson"},
      {"UI/ingame.json", 1080, 1920, "UI/ingame.long.json"},
      {"UI/ingame.json", 1000, 1500, "UI/ingame.long.json"},  // exactly 1.5
      {"UI/a.json.json", 1536, 2048, "UI/a.ExportJson"},      // up to the first ".json"
      {"UI/plain", 1536, 2048, "UI/plain.ExportJson"},
      {"UI/ingame.json", 0, 2048, "UI/ingame.ExportJson"},
  };
  for (const Case& c : cases) {
    StaticLoaders::screen_width = c.width;
    StaticLoaders::screen_height = c.height;
    EXPECT_EQ(GET_JSON(c.path), c.name) << c.path << " " << c.width << "x" << c.height;
  }
  // However long the path, the resulting name is cut to 99 characters.
  EXPECT_EQ(GET_JSON(std::string(200, 'x')).size(), 99u);
  // The screen size is static and shared by all tests, and this one has no fixture, so it puts the
  // settings back itself.
  StaticLoaders::resetSettings();
}

// ---- layouts ----------------------------------------------------------------------------

struct NamedWidget {
  const char* name;
  // Compared with the text that getDescription returns for the widget.
  const char* kind;
};

// Runs its tests once per resource folder; the parameter is the folder's name.
class LayoutFilesTest : public BoardTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // A failed load is recorded here but doesn't stop the test, and null is returned, so callers
  // must check the result before using it. Every warning from the reader counts as a failure of
  // its own.
  engine::ui::Widget* load(const std::string& file) {
    engine::ui::LayoutReader& reader = engine::ui::LayoutReader::getInstance();
    engine::ui::Widget* root = reader.widgetFromJsonFile(file);
    EXPECT_NE(root, nullptr) << reader.getLastError();
    for (const std::string& warning : reader.getLastWarnings()) ADD_FAILURE() << warning;
    return root;
  }
  // A missing widget ends this helper at once but not the test that called it, so widgets later in
  // the list go unchecked. A wrong kind is noted and the search goes on.
  void expectWidgets(engine::ui::Widget* root, const std::vector<NamedWidget>& widgets) {
    for (const NamedWidget& w : widgets) {
      engine::ui::Widget* found = engine::ui::Widget::seekWidgetByName(root, w.name);
      ASSERT_NE(found, nullptr) << w.name;
      EXPECT_EQ(found->getDescription(), w.kind) << w.name;
    }
  }
};

TEST_P(LayoutFilesTest, LayoutsHoldEveryWidgetTheScreenNamesWithAllTheirPictures) {
  const std::string folder = GetParam();
  useResources(folder);
  engine::ui::Widget* hud = load(GET_JSON("UI/ingame.json"));
  ASSERT_NE(hud, nullptr);
  expectWidgets(hud, {{"panel_gameplay", "Panel"},
                      {"btn_pause", "Button"},
                      {"btn_endgame", "Button"},
                      {"booster_hour", "ImageView"},
                      {"booster_minute", "ImageView"},
                      {"booster_festival", "ImageView"},
                      {"btn_power_1", "Button"},
                      {"btn_power_2", "Button"},
                      {"btn_power_3", "Button"},
                      {"txt_power_1_count", "LabelBMFont"},
                      {"txt_power_2_count", "LabelBMFont"},
                      {"txt_power_3_count", "LabelBMFont"},
                      {"txt_total_combos", "LabelBMFont"},
                      {"txt_total_combos_title", "LabelBMFont"},
                      {"text_moves", "LabelBMFont"},
                      {"text_moves01", "LabelBMFont"},
                      {"text_score", "LabelBMFont"},
                      {"text_score01", "LabelBMFont"},
                      {"panel_boosters", "Panel"}});
  // The hd1 layout is 640 by 960 and the other half of that, 320 by 480. The power-up buttons must
  // end below 150 on the first and below 75 on the second.
  const float scale = folder == "hd1" ? 1.0f : 0.5f;
  EXPECT_EQ(hud->getContentSize(), engine::Size(640 * scale, 960 * scale));
  for (const char* name : {"btn_power_1", "btn_power_2", "btn_power_3"}) {
    auto* button = dynamic_cast<engine::ui::Button*>(engine::ui::Widget::seekWidgetByName(hud, name));
    EXPECT_LT(button->getWorldRect().getMaxY(), 150 * scale) << name << " sits below the board";
    EXPECT_FALSE(button->getDisabledImage().empty()) << name;
  }

  engine::ui::Widget* popup = load(GET_JSON("UI/inGamePopup.json"));
  ASSERT_NE(popup, nullptr);
  expectWidgets(popup, {{"Panel_popup_0_1", "Panel"},
                        {"btn_resume", "Button"},
                        {"btn_restart", "Button"},
                        {"btn_sound", "Button"},
                        {"text_sound", "LabelBMFont"},
                        {"btn_exit", "Button"},
                        {"Panel_confirmation", "Panel"},
                        {"btn_yes", "Button"},
                        {"btn_no", "Button"}});
  EXPECT_EQ(popup->getAnchorPoint(), engine::Vec2(0.5f, 0.5f)) << "it grows from the middle";
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, LayoutFilesTest, ::testing::Values("hd1", "sd"));

// ---- the screen -------------------------------------------------------------------------

TEST_F(BoardTest, ScreenPartsMadeInCodeFollowTheLayoutsScale) {
  // The scale factor has to be set before createLayer, because the layer builds its parts from it.
  for (float sf : {1.0f, 0.5f}) {
    StaticLoaders::ScaleFactor = sf;
    createLayer();
    engine::ui::TouchGroup* hud = game().getHud();
    EXPECT_EQ(hud->getTouchPriority(), 103);
    EXPECT_EQ(hud->getZOrder(), -1);
    EXPECT_EQ(game().getInGamePopup()->getZOrder(), 1000);
    EXPECT_FALSE(game().getInGamePopup()->isOpen());

    engine::Scale9Sprite* banner = game().getRankBanner();
    EXPECT_EQ(banner->getContentSize(), engine::Size(150 * sf, 80 * sf));
    EXPECT_EQ(banner->getAnchorPoint(), engine::Vec2(0.8f, 0.5f));
    // The 640 is not scaled, only the offset: at 0.5 the banner waits at (715, 399). With its
    // anchor at 0.8 and a width of 150, its left edge at full scale stands at 670, past the 640.
    EXPECT_EQ(banner->getPosition(), engine::Vec2(640 + 150 * sf, 798 * sf)) << "waiting off the right edge";
    EXPECT_EQ(banner->getZOrder(), 61);
    EXPECT_FLOAT_EQ(game().getRankLabel()->getScale(), 0.8f);
    EXPECT_EQ(game().getRankLabel()->getAnchorPoint(), engine::Vec2(1, 1));

    for (int kind = 0; kind < GameLayer::kPowerUpKinds; ++kind) {
      EXPECT_EQ(game().getPowerUpButton(kind)->getTag(), kind);
      EXPECT_FALSE(game().getPowerUpButton(kind)->isActive());
    }
    engine::ParticleSystem* snow = game().getSnow();
    if (sf < 1) {
      EXPECT_EQ(snow, nullptr) << "no snow on the small layout";
      // The remaining checks concern the snow alone, so the small layout is done here.
      continue;
    }
    ASSERT_NE(snow, nullptr);
    EXPECT_EQ(snow->getZOrder(), 1001);
    EXPECT_EQ(snow->getPosition(), engine::Vec2(320, 960));
    // Ten particles a second, each living about ten seconds, add up to the limit of 100.
    EXPECT_EQ(snow->getTotalParticles(), 100);
    EXPECT_FLOAT_EQ(snow->getEmissionRate(), 10);
    EXPECT_FLOAT_EQ(snow->getLife(), 10);
    EXPECT_FLOAT_EQ(snow->getStartColor().b, 0.9f);
    EXPECT_FLOAT_EQ(snow->getStartColorVar().b, 0.1f);
    EXPECT_NE(snow->getTexture(), nullptr);
  }
}

TEST_F(BoardTest, GameWithoutItsLayoutStillPlays) {
  // With only the test's temporary folder to search, the screen layout is not found, and the layer
  // has to run without its labels and popup widgets.
  engine::FileUtils::getInstance().setSearchPaths({temp_.file("res/")});
  // The messages of the expected failed load are swallowed. The sink is cleared right after
  // createLayer, so messages from the rest of the test are not hidden.
  engine::setLogSink([](const std::string&) {});
  createLayer();
  engine::setLogSink({});
  EXPECT_EQ(game().getScoreLabel(), nullptr);
  game().setBoard(boards::kOneMove);
  touch().swap({2, 1}, {2, 0});
  step(30);
  EXPECT_EQ(game().getLocalScore(), 60);
  // The back key would normally open the popup; without its layout it has to stay closed.
  director().getKeypadDispatcher().dispatchBackClicked();
  EXPECT_FALSE(game().getInGamePopup()->isOpen());
}

// ---- the board under the top panel ------------------------------------------------------

engine::Rect worldRect(const engine::Node* node) {
  // The bounding box is given in the parent's space, so it is the parent's transform that takes it
  // to the world. The node must therefore have a parent.
  return node->getParent()->nodeToWorldTransform().applyToRect(node->boundingBox());
}

// Where a node shows on screen: its box in world space, cut by every clipping widget above it.
engine::Rect shownRect(const engine::Node* node) {
  engine::Rect r = worldRect(node);
  // The walk starts at the parent because a widget's clipping applies to what lies below it. Each
  // clipping ancestor narrows the result further.
  for (const engine::Node* n = node->getParent(); n; n = n->getParent()) {
    const auto* widget = dynamic_cast<const engine::ui::Widget*>(n);
    if (!widget || !widget->clipsChildren()) continue;
    const engine::Rect clip = widget->getClippingRect();
    const float minX = std::max(r.getMinX(), clip.getMinX()), minY = std::max(r.getMinY(), clip.getMinY());
    const float maxX = std::min(r.getMaxX(), clip.getMaxX()), maxY = std::min(r.getMaxY(), clip.getMaxY());
    // Without the lower limit of 0, boxes that don't meet would get a negative size: a node from
    // 10 to 20 under a clip from 30 to 40 would be -10 wide.
    r = engine::Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
  }
  return r;
}

class TopPanelTest : public BoardTest {
 protected:
  // Searches the whole tree below the node, so it also finds gems that are shown but have no cell
  // in the grid, such as ones on their way out.
  void collectGems(engine::Node* node, std::vector<GemSprite*>& out) {
    for (engine::Node* child : node->getChildren()) {
      if (auto* gem = dynamic_cast<GemSprite*>(child)) out.push_back(gem);
      collectGems(child, out);
    }
  }
  // Steps `frames` frames; at each one no part of a gem that shows may cover the score,
  // the move counter or the pause button. The first covering frame is reported.
  void stepCheckingTheTopPanel(int frames, const char* phase) {
    // These pointers are fetched once and used for all the frames, so the layer must not be
    // replaced while this runs.
    const engine::ui::Widget* parts[] = {game().getScoreLabel(), game().getMovesLabel(),
                                         game().getPauseButton()};
    for (int frame = 1; frame <= frames; ++frame) {
      step();
      std::vector<GemSprite*> gems;
      collectGems(&game(), gems);
      for (const GemSprite* gem : gems) {
        const engine::Rect shown = shownRect(gem);
        // A gem that is wholly cut away covers nothing, but its empty box could still count as
        // touching when it lies on the edge of a part.
        if (shown.size.width <= 0 || shown.size.height <= 0) continue;
        for (const engine::ui::Widget* part : parts) {
          ASSERT_FALSE(shown.intersectsRect(part->getWorldRect()))
              << phase << ", frame " << frame << ": a gem covers " << part->getName();
        }
      }
    }
  }
};

// Watches the three times when many gems drop in at once, for four seconds each. The widgets are
// checked first because the helper uses them without a null test.
TEST_F(TopPanelTest, NewGemsEnterFromBehindTheTopPanelAtStartRestartAndAfterALargeRemoval) {
  ASSERT_NE(game().getScoreLabel(), nullptr);
  stepCheckingTheTopPanel(240, "start");
  ASSERT_TRUE(isSettled());
  // The whole top row shows once it rests: the board is not cut too low.
  for (int c = 0; c < GameLayer::kColumns; ++c) {
    const GemSprite* gem = game().getGemSprite(c, GameLayer::kRows - 1);
    // The clipped box equals the full one only if nothing of the gem is cut away.
    EXPECT_EQ(shownRect(gem), worldRect(gem)) << c;
  }

  game().GameReStart();
  stepCheckingTheTopPanel(240, "restart");

  game().setBoard(boards::kNoMoves);
  // The order matters: the total is raised to exactly the price of the hit, the buttons are then
  // refreshed from it, the tap on the button arms the hit and the tap on the board uses it up.
  game().setTotalBlockBurst(game().getPowerUpCost(GameLayer::kHit));
  game().resetPowerUpButtons(false);
  tapWidget(game().getPowerUpButton(GameLayer::kHit));
  touch().tap(2, 3);
  stepCheckingTheTopPanel(240, "a hit");
}

// ---- the popup --------------------------------------------------------------------------

class PopupTest : public BoardTest {
 protected:
  // Asks for the popup on every call, so it stays right after createLayer has put a new layer in
  // place.
  InGamePopup& popup() { return *game().getInGamePopup(); }
  engine::ui::Widget* widget(const char* name) { return popup().getWidget(name); }
};

TEST_F(PopupTest, PauseOpensOnceTakesEveryTouchAndTheBackKeyClosesIt) {
  game().setBoard(boards::kOneMove);
  // Empties the record so that the sound list checked below holds just the button's own sound.
  clearSounds();
  tapWidget(game().getPauseButton());
  ASSERT_TRUE(popup().isOpen());
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"Sounds/android/button.ogg"}));
  EXPECT_TRUE(popup().getPausePanel()->isVisible());
  EXPECT_TRUE(popup().getPausePanel()->isEnabled());
  EXPECT_FALSE(popup().getConfirmationPanel()->isVisible());
  EXPECT_FALSE(popup().getConfirmationPanel()->isEnabled());
  EXPECT_EQ(popup().getTouchPriority(), -2100);

  // A second open (the back key reaching the game) changes nothing.
  step(10);
  // Read only ten frames into the opening, so a second opening that started the growth again would
  // give another scale.
  const float grown = widget("Panel_popup")->getScale();
  game().keyBackClicked();
  EXPECT_FLOAT_EQ(widget("Panel_popup")->getScale(), grown) << "the opening is not restarted";
  EXPECT_TRUE(popup().getPausePanel()->isVisible());

  // Touches on the board and the screen's buttons around the panel go nowhere while it is open.
  game().setTotalBlockBurst(40);
  game().resetPowerUpButtons(false);
  touch().tap(0, 3);
  EXPECT_FALSE(game().isGemSelected());
  touch().swap({0, 1}, {0, 0});
  EXPECT_FALSE(game().isBusy());
  ScriptedPlayer::tapWidget(game().getPowerUpButton(GameLayer::kBlast));
  EXPECT_FALSE(game().isPowerUpArmed());
  ScriptedPlayer::tapWidget(game().getPauseButton());
  step(30);
  // No swap got through, so the count is still 5. After closing, the same kind of swap takes it to
  // 4.
  EXPECT_EQ(game().getMovesAllowed(), 5);

  director().getKeypadDispatcher().dispatchBackClicked();
  EXPECT_FALSE(popup().isOpen());
  EXPECT_EQ(popup().getScale(), 0);
  // While open the popup stands at -2100, ahead of the screen's 103. Closed, it goes to 2100,
  // behind it, so touches reach the board again.
  EXPECT_EQ(popup().getTouchPriority(), 2100);
  touch().swap({2, 1}, {2, 0});
  step(30);
  EXPECT_EQ(game().getMovesAllowed(), 4) << "the board takes touches again";
}

// Each button gets its own new layer with 60 points already scored. A restart then shows as a
// score of 0, and a hand-over carries the 60; btn_yes alone hands the game over.
TEST_F(PopupTest, ButtonsResumeRestartConfirmAndDecline) {
  struct Case {
    const char* button;
    bool confirm;
    bool restarted;
    bool handedOver;
  };
  const Case cases[] = {
      {"btn_resume", false, false, false},
      {"btn_restart", false, true, false},
      {"btn_no", true, false, false},
      {"btn_yes", true, false, true},
  };
  for (const Case& c : cases) {
    createLayer();
    handOvers_.clear();
    game().setBoard(boards::kOneMove);
    touch().swap({2, 1}, {2, 0});
    step(30);
    ASSERT_EQ(game().getLocalScore(), 60);
    // With true the popup opens on the yes and no question, with false on the pause buttons, so
    // the flag has to fit the button that is tapped.
    popup().AddLayer(c.confirm);
    // One second lets the panel finish growing before its button is tapped.
    step(60);
    tapWidget(widget(c.button));
    EXPECT_FALSE(popup().isOpen()) << c.button;
    EXPECT_EQ(game().getLocalScore(), c.restarted ? 0 : 60) << c.button;
    ASSERT_EQ(handOvers_.size(), c.handedOver ? 1u : 0u) << c.button;
    if (c.handedOver) {
      EXPECT_EQ(handOvers_[0].score, 60) << "at once, without the end banner";
    }
  }
}

// Opening writes the present state on the label, while a tap writes what the next tap will do.
// Starting with sound on, the label reads On at opening, On after the tap that mutes, Off after
// the tap that restores, On when reopened, and Off when reopened after another muting tap.
TEST_F(PopupTest, SoundButtonTogglesMusicAndEffectsAndItsLabelNamesTheNextTap) {
  engine::AudioEngine& audio = engine::AudioEngine::getInstance();
  // Music has to be running beforehand, or the checks that it stops and starts again would mean
  // nothing.
  audio.playBackgroundMusic("Sounds/android/bgm.ogg");
  popup().AddLayer(false);
  step(60);
  EXPECT_EQ(text(popup().getSoundLabel()), "Sound:On");
  tapWidget(widget("btn_sound"));
  EXPECT_TRUE(popup().isOpen()) << "the popup stays";
  EXPECT_EQ(text(popup().getSoundLabel()), "Sound:On");
  EXPECT_EQ(audio.getBackgroundMusicVolume(), 0);
  EXPECT_EQ(audio.getEffectsVolume(), 0);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  tapWidget(widget("btn_sound"));
  EXPECT_EQ(text(popup().getSoundLabel()), "Sound:Off");
  EXPECT_EQ(audio.getBackgroundMusicVolume(), 1);
  EXPECT_EQ(audio.getEffectsVolume(), 1);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  // Closing and opening again without a tap makes the label switch from the next action to the
  // present state.
  popup().RemoveLayer();
  popup().AddLayer(false);
  EXPECT_EQ(text(popup().getSoundLabel()), "Sound:On");

  tapWidget(widget("btn_sound"));
  popup().RemoveLayer();
  popup().AddLayer(false);
  EXPECT_EQ(text(popup().getSoundLabel()), "Sound:Off") << "opening names the state: off";
  // Stopping the effects is checked through the recorded calls, since the volume alone does not
  // show that running effects were cut off.
  const std::vector<engine::RecordingAudioBackend::Call>& calls = audio.recording()->calls();
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                          [](const auto& call) { return call.what == "stopAllEffects"; }));
}

TEST_F(PopupTest, ExitQuitsTheGameWithoutAScore) {
  // The recorder has to be in place before the game starts, so that no call to the host is missed.
  RecordingHostTransport& host = recordHostCalls();
  // The game gets a scene of its own on top of the existing one, so leaving it can be seen as the
  // count falling back to 1.
  director().pushScene(GameLayer::scene(false));
  step();
  // A plain pointer to the layer of the new scene. It is valid only until the exit has taken
  // effect and is not used after the two steps below.
  GameLayer* game = GameLayer::pGameLayer;
  game->getInGamePopup()->AddLayer(false);
  step(60);
  tapWidget(game->getInGamePopup()->getWidget("btn_exit"));
  step(2);
  EXPECT_EQ(director().getSceneCount(), 1u);
  // Quitting tells the host once that play has ended but hands over no score, unlike btn_yes.
  EXPECT_TRUE(handOvers_.empty());
  EXPECT_EQ(host.callsTo(HostCalls::notifyEndGamePlay.info()).size(), 1u);
  EXPECT_EQ(GameLayer::pGameLayer, nullptr);
  director().getKeypadDispatcher().dispatchBackClicked();  // nothing of the game is left to hear it
}

}  // namespace

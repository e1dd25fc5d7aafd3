/*
 * Builds a single scene that puts the game's pictures, animations, fonts and widgets on one layer
 * and lets the user try some of them. The animation files are registered first, then the layer
 * fills itself section by section, with positions written for the 640 x 960 layout and scaled to
 * the current one. Touches go to the gems through the layer's own handler, while the gift button
 * has its own listener. The layer keeps plain pointers to the nodes it must reach again, and the
 * node tree holds the nodes.
 */
#include "shell/AssetPreview.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "kit/StaticLoaders.h"

using namespace engine;

namespace {

// Indexed by gem kind, 0 to 6. Each name also forms the gem's animation file, its still picture
// and its lightning mask, so an entry needs matching files for all three.
const char* const kGemNames[] = {"bear_01",   "dog_01", "duck_01", "frog_01",
                                 "monkey_01", "pig_01", "tiger_01"};
// Positions of the movements inside a gem's animation, as passed to playByIndex.
constexpr int kIdle = 0, kReleased = 1, kPressed = 2;

bool largeLayout() { return StaticLoaders::ScaleFactor >= 1.0f; }

void loadAnimations() {
  ArmatureDataManager& armatures = ArmatureDataManager::getInstance();
  armatures.addArmatureFileInfo(
      "Armatures/Popout_effects_forproduction_v09/Popout_effects_forproduction_v09.ExportJson");
  armatures.addArmatureFileInfo("Armatures/giftbox/giftbox.ExportJson");
  armatures.addArmatureFileInfo("Armatures/loading/loading.ExportJson");
  // The small layout draws gems as still pictures, so their animation files are not needed there.
  if (!largeLayout()) return;
  for (const char* gem : kGemNames) {
    // "bear_01" becomes "Armatures/gems/bear_01/bear_01.ExportJson".
    armatures.addArmatureFileInfo(std::string("Armatures/gems/") + gem + "/" + gem + ".ExportJson");
  }
}

// A gem as the board shows one: an invisible square with the animation (large layout) or the
// still picture (small layout) at its origin, at 0.9 scale until pressed.
class PreviewGem : public Node {
 public:
  // `kind` indexes kGemNames unchecked, so it must be from 0 to 6.
  static PreviewGem* create(int kind, bool lightning) {
    auto* gem = createAutoreleased<PreviewGem>();
    const std::string name = kGemNames[kind];
    Node* look = nullptr;
    if (largeLayout()) gem->animation_ = Armature::create(name);
    // The still picture is also the fallback on the large layout when the animation cannot be
    // created.
    if (gem->animation_) {
      gem->animation_->getAnimation()->playByIndex(kIdle);
      look = gem->animation_;
    } else {
      look = Sprite::create("GameLayer/Candies/" + name + ".png");
    }
    if (look) {
      // With its anchor in the corner, the look fills the gem's content box exactly, and that box
      // is what taps are tested against.
      look->setAnchorPoint({0, 0});
      gem->setContentSize(look->getContentSize());
      gem->addChild(look, 1);
    }
    if (lightning) {
      if (Sprite* mask = Sprite::create("masks/" + name + ".png")) {
        // Centred on the gem and placed above the look, 2 against 1; a missing mask picture just
        // leaves the gem unmarked.
        mask->setPosition(gem->getContentSize().width / 2, gem->getContentSize().height / 2);
        gem->addChild(mask, 2);
      }
    }
    // A central anchor makes the change between 0.9 and 1.0 grow and shrink the gem in place.
    gem->setAnchorPoint({0.5f, 0.5f});
    gem->setScale(0.9f);
    return gem;
  }
  void press() {
    setScale(1.0f);
    if (animation_) animation_->getAnimation()->playByIndex(kPressed);
  }
  void release() {
    setScale(0.9f);
    if (animation_) animation_->getAnimation()->playByIndex(kReleased);
  }

 private:
  // Null when the gem is a still picture; pressing then changes only the scale.
  Armature* animation_ = nullptr;
};

class PreviewLayer : public Layer {
 public:
  static PreviewLayer* create() { return createAutoreleased<PreviewLayer>(); }

  bool init() override {
    if (!Layer::init()) return false;
    // Set before the add methods run, since at() and the font sizes multiply by it.
    s_ = StaticLoaders::ScaleFactor;
    // At -10 it stays behind the flash, which sits at -1.
    addChild(LayerColor::create({250, 246, 236, 255}), -10);
    addTitle();
    addGems();
    addEffects();
    addFonts();
    addFrames();
    addWidgets();
    addSnow();
    return true;
  }

  void onEnter() override {
    Layer::onEnter();
    registerTouchHandler(0, false);
    registerKeypadHandler();
  }
  void onExit() override {
    unregisterTouchHandler();
    unregisterKeypadHandler();
    Layer::onExit();
  }

  bool ccTouchBegan(Touch* touch) override {
    for (PreviewGem* gem : gems_) {
      // The box is in this layer's space, so the test relies on the layer staying unmoved and
      // unscaled in its scene.
      if (gem->boundingBox().containsPoint(touch->getLocation())) {
        pressed_ = gem;
        gem->press();
        AudioEngine::getInstance().playEffect("Sounds/android/touch.ogg");
        return true;
      }
    }
    return false;
  }
  void ccTouchEnded(Touch*) override {
    // pressed_ is set only when a touch began on a gem, and it is cleared at the end or on cancel,
    // so one press gives one release.
    if (!pressed_) return;
    pressed_->release();
    burstAt(pressed_->getPosition());
    AudioEngine::getInstance().playEffect("Sounds/android/combo1.ogg");
    pressed_ = nullptr;
  }
  void ccTouchCancelled(Touch*) override {
    // A cancelled touch restores the gem but plays neither burst nor sound.
    if (pressed_) pressed_->release();
    pressed_ = nullptr;
  }
  void keyBackClicked() override { Director::getInstance().end(); }

 private:
  // Turns large-layout coordinates into current ones: at (320, 915) with a scale of 0.5 gives
  // (160, 457.5).
  Vec2 at(float x, float y) const { return {x * s_, y * s_}; }

  // Passes a null node through as null, so callers can create, place and test in one expression
  // and a missing asset simply leaves a gap.
  template <class T>
  T* place(T* node, Vec2 position, int z = 0) {
    if (!node) return nullptr;
    node->setPosition(position);
    addChild(node, z);
    return node;
  }

  void addTitle() {
    place(LabelBMFont::create("Scorvia", "UI/yellowfont/font.fnt"), at(320, 915));
    SystemLabel* hint = SystemLabel::create("Asset preview: tap a gem, press the button", "Arial", 22 * s_);
    if (place(hint, at(320, 868))) hint->setColor({70, 60, 90});
  }

  void addGems() {
    for (int row = 0; row < 2; ++row) {
      for (int kind = 0; kind < 7; ++kind) {
        // Columns run from x = 56 to 56 + 88 * 6 = 584. The upper row, at 780, is plain and the
        // lower one, at 675, carries the lightning masks.
        PreviewGem* gem = place(PreviewGem::create(kind, row == 1), at(56 + 88 * kind, row == 0 ? 780 : 675));
        gems_.push_back(gem);
      }
    }
  }

  void addEffects() {
    if (Sprite* flash = place(Sprite::create("GameLayer/flash.png"), at(80, 545), -1)) {
      flash->runAction(RepeatForever::create(
          Sequence::create({ScaleTo::create(0.4f, 1.1f), ScaleTo::create(0.4f, 0.7f)})));
    }
    if (Sprite* arrow = place(Sprite::create("UI/Arrow.png"), at(200, 560))) {
      arrow->runAction(RepeatForever::create(
          Sequence::create({MoveBy::create(0.5f, at(0, 15)), MoveBy::create(0.5f, at(0, -15))})));
    }
    // Kept because the button's listener plays the opening on it later.
    giftBox_ = place(Armature::create("giftbox"), at(330, 545));
    if (giftBox_) giftBox_->getAnimation()->playByIndex(0);
    if (Armature* loading = place(Armature::create("loading"), at(450, 545))) {
      loading->getAnimation()->playByIndex(0);
    }
    // The burst again and again, as gems burst on the board.
    runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(1.2f), CallFunc::create([this] { burstAt(at(565, 545)); })})));
  }

  // Used both by the repeating demonstration and by a released gem. Each call makes its own node,
  // so bursts can overlap: one starts every 1.2 s and lasts 2 s, which leaves up to two of the
  // repeated ones alive together.
  void burstAt(Vec2 position) {
    Armature* burst = Armature::create("Popout_effects_forproduction_v09");
    if (!burst) return;
    burst->getAnimation()->playByIndex(0);
    burst->setPosition(position);
    // Above the gems at 0 and the buttons at 10, below the snow at 30.
    addChild(burst, 20);
    // Removal goes by a fixed time, not by the end of the animation, so a movement longer than 2 s
    // would be cut off.
    burst->runAction(Sequence::create({DelayTime::create(2.0f), RemoveSelf::create()}));
  }

  void addFonts() {
    struct Sample {
      const char* font;
      const char* text;
      float x;
    };
    const Sample samples[] = {{"UI/pinkfont01/font.fnt", "+120", 95},
                              {"UI/whitegreenfont/font.fnt", "Good!!", 265},
                              {"UI/whitesmall/font.fnt", "1,250 Rs.", 440}};
    for (const Sample& sample : samples)
      place(LabelBMFont::create(sample.text, sample.font), at(sample.x, 440));
    // Same font as the price sample, to show that a bitmap font can be recoloured.
    if (LabelBMFont* tinted = place(LabelBMFont::create("x2", "UI/whitesmall/font.fnt"), at(580, 440))) {
      tinted->setColor({230, 60, 60});
    }
  }

  void addFrames() {
    static const char* kFrames[] = {
        "Claim_Star.png",   "star_blue_01.png", "star_orange_01.png", "icon_sno.png",
        "icon_yes.png",     "icon_no.png",      "icon_online.png",    "icon_offline.png",
        "circle.png",       "icon_bullet.png",  "icon_msg.png",       "gift_small.png",
        "clock_minute.png", "clock_hour.png",   "clock_festival.png", "btn_free_booster_1.png"};
    // The bound must match the number of names in kFrames. Eight go in a row: i = 11 gives column
    // 3, row 1, hence (281, 288).
    for (int i = 0; i < 16; ++i) {
      const int column = i % 8, row = i / 8;
      Sprite* frame =
          place(Sprite::createWithSpriteFrameName(kFrames[i]), at(50 + 77 * column, 360 - 72 * row));
      // Only the last entry, the booster button, is shrunk.
      if (frame && i == 15) frame->setScale(0.6f);
    }
  }

  void addWidgets() {
    if (Scale9Sprite* row = place(Scale9Sprite::create("ticket_single.png"), at(320, 170))) {
      row->setPreferredSize({600 * s_, 70 * s_});
      SystemLabel* name = SystemLabel::create("1.  Player One        12,340", "Arial", 26 * s_);
      name->setColor({80, 50, 0});
      // Relative to the row, not the layer: half of 600 x 70, so the text sits in the middle.
      name->setPosition(300 * s_, 35 * s_);
      row->addChild(name);
    }
    ui::TouchGroup* group = ui::TouchGroup::create();
    addChild(group, 10);
    ui::Button* open = ui::Button::create();
    open->loadTextures("popup01.png", "popup01_red.png", "");
    open->setTitleText("Open the gift");
    open->setTitleFontName("Arial Bold");
    open->setTitleFontSize(26 * s_);
    open->setPressedActionEnabled(true);
    open->setPosition(at(170, 80));
    open->addTouchEventListener([this](Ref*, ui::TouchEventType type) {
      // Acts only when the press is completed on the button, and not at all if the gift box could
      // not be created.
      if (type != ui::TouchEventType::Ended || !giftBox_) return;
      AudioEngine::getInstance().playEffect("Sounds/android/button.ogg");
      giftBox_->getAnimation()->playByIndex(1);
      // Movement 1 plays for 1.5 s, then the box returns to movement 0, the one it started with.
      giftBox_->runAction(Sequence::create(
          {DelayTime::create(1.5f), CallFunc::create([this] { giftBox_->getAnimation()->playByIndex(0); })}));
    });
    group->addWidget(open);
    ui::Button* inactive = ui::Button::create();
    inactive->loadTextures("popup01.png", "", "");
    inactive->setTitleText("Inactive");
    inactive->setTitleFontSize(26 * s_);
    inactive->setActive(false);
    inactive->setPosition(at(470, 80));
    group->addWidget(inactive);
  }

  void addSnow() {
    ParticleSnow* snow = ParticleSnow::create();
    snow->setTexture(TextureCache::getInstance().addImage("snow.png"));
    // The middle of the top edge in the 640 x 960 layout, so the flakes fall across the whole
    // preview.
    snow->setPosition(at(320, 960));
    addChild(snow, 30);
  }

  float s_ = 1;
  // Not owned: the gems are children of this layer and live as long as it keeps them.
  std::vector<PreviewGem*> gems_;
  PreviewGem* pressed_ = nullptr;
  Armature* giftBox_ = nullptr;
};

}  // namespace

Scene* createAssetPreviewScene() {
  // Must come before the layer is created, because its gems and effects look their animations up
  // by name.
  loadAnimations();
  Scene* scene = Scene::create();
  scene->addChild(PreviewLayer::create());
  return scene;
}

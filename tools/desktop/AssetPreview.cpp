/*
 * Builds a scene with a single layer that lays out sample pictures, animates two of them and
 * reacts to taps. The picture nodes hold only a file name and a size; the drawing is done by a
 * painter, which has to be registered with the scene drawer for them to appear. The painter is
 * registered from here because the node type is local to this code.
 */
#include "AssetPreview.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Image.h"
#include "shell/StaticLoaders.h"

using namespace engine;

namespace preview {

namespace {

// A picture file drawn at its own size.
class PictureNode : public Node {
 public:
  // The image is loaded here only to learn its size; the painter later loads the texture by the
  // same name. If loading fails, the node keeps its default size and is still returned, so callers
  // can place it without a check.
  static PictureNode* create(const std::string& file) {
    auto* node = createAutoreleased<PictureNode>();
    node->file_ = file;
    platform::Image image;
    if (platform::loadImage(file, image)) {
      node->setContentSize({static_cast<float>(image.width), static_cast<float>(image.height)});
    }
    node->setAnchorPoint({0.5f, 0.5f});
    return node;
  }
  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

class PreviewLayer : public Layer {
 public:
  static PreviewLayer* create() { return createAutoreleased<PreviewLayer>(); }

  bool init() override {
    if (!Layer::init()) return false;
    // Positions below are written for a scale factor of 1 and multiplied by s, so they follow the
    // chosen layout. Node scales such as 0.9 are ratios and stay as they are.
    const float s = StaticLoaders::ScaleFactor;
    static const char* kGems[] = {"bear_01",   "dog_01", "duck_01", "frog_01",
                                  "monkey_01", "pig_01", "tiger_01"};
    for (int row = 0; row < 2; ++row) {
      for (int kind = 0; kind < 7; ++kind) {
        PictureNode* gem = add(std::string("GameLayer/Candies/") + kGems[kind] + ".png",
                               {(56 + 88 * kind) * s, (row == 0 ? 780 : 670) * s});
        gem->setScale(0.9f);
        gems_.push_back(gem);
        // Only the lower row carries marks. The mark is a child of its gem, placed at half the
        // gem's size to sit in its middle, and so grows with the gem when pressed.
        if (row == 1) {
          PictureNode* mask = PictureNode::create(std::string("masks/") + kGems[kind] + ".png");
          mask->setPosition(gem->getContentSize().width / 2, gem->getContentSize().height / 2);
          gem->addChild(mask, 2);
        }
      }
    }
    // The depth of -1 puts the flash behind the other pictures, which use 0.
    PictureNode* flash = add("GameLayer/flash.png", {126 * s, 560 * s}, -1);
    flash->runAction(
        RepeatForever::create(Sequence::create({ScaleTo::create(0.4f, 1.2f), ScaleTo::create(0.4f, 0.8f)})));
    PictureNode* arrow = add("UI/Arrow.png", {320 * s, 560 * s});
    // The two moves cancel each other, so the arrow does not drift as the loop repeats.
    arrow->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(0.5f, {0, 15 * s}), MoveBy::create(0.5f, {0, -15 * s})})));
    add("snow.png", {420 * s, 560 * s});
    add("quillo_logo.png", {320 * s, 880 * s})->setScale(0.45f);
    static const char* kFrames[] = {
        "Claim_Star.png",   "star_blue_01.png", "star_orange_01.png", "icon_sno.png",
        "icon_yes.png",     "icon_no.png",      "icon_online.png",    "icon_offline.png",
        "circle.png",       "icon_bullet.png",  "icon_msg.png",       "gift_small.png",
        "clock_minute.png", "clock_hour.png",   "clock_festival.png", "btn_free_booster_1.png"};
    // Two rows of eight: index 9 has column 1 and row 1, giving (134, 390) before scaling.
    for (int i = 0; i < 16; ++i) add(kFrames[i], {(60 + 74 * (i % 8)) * s, (470 - 80 * (i / 8)) * s});
    const char* kWide[] = {"ticket_top.png", "ticket_middle_focus.png", "ticket_bottom.png",
                           "ticket_joined_single.png"};
    for (int i = 0; i < 4; ++i) add(kWide[i], {320 * s, (270 - 100 * i) * s});
    return true;
  }

  // Handlers are registered on entering and removed on leaving, so the layer gets input only while
  // it is on stage.
  void onEnter() override {
    Layer::onEnter();
    registerTouchHandler(0, true);
    registerKeypadHandler();
  }
  void onExit() override {
    unregisterTouchHandler();
    unregisterKeypadHandler();
    Layer::onExit();
  }

  // The first gem whose box holds the point is pressed, and returning true claims the touch so
  // that its end is reported here. A miss returns false and leaves the touch to others.
  bool ccTouchBegan(Touch* touch) override {
    for (Node* gem : gems_) {
      if (gem->boundingBox().containsPoint(touch->getLocation())) {
        pressed_ = gem;
        gem->setScale(1.0f);
        AudioEngine::getInstance().playEffect("Sounds/android/touch.ogg");
        return true;
      }
    }
    return false;
  }
  void ccTouchEnded(Touch*) override {
    // This must be the same scale that init gives the gems, or a tap would leave a gem at a
    // different size.
    if (pressed_) pressed_->setScale(0.9f);
    pressed_ = nullptr;
  }
  void keyBackClicked() override { Director::getInstance().end(); }

 private:
  PictureNode* add(const std::string& file, Vec2 position, int z = 0) {
    PictureNode* node = PictureNode::create(file);
    node->setPosition(position);
    addChild(node, z);
    return node;
  }

  // These pointers do not own the gems; the layer keeps them alive as its children.
  std::vector<Node*> gems_;
  Node* pressed_ = nullptr;
};

}  // namespace

Scene* createAssetPreviewScene() {
  Scene* scene = Scene::create();
  scene->addChild(PreviewLayer::create());
  return scene;
}

void registerPreviewPainters(platform::SceneDrawer& drawer) {
  drawer.registerPainter<PictureNode>([](PictureNode& node, const platform::DrawState& s) {
    // A picture whose texture cannot be loaded is skipped, and the rest of the scene is still
    // drawn.
    if (platform::Texture* texture = s.renderer.loadTexture(node.file())) {
      s.renderer.drawTexture(*texture, s.transform, s.color, s.opacity);
    }
  });
}

}  // namespace preview

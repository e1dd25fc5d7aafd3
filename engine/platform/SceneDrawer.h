#pragma once
// Draws the running scene through a Renderer: clears, walks the node tree in drawing order
// (children below z 0 first, then the node, then the others; invisible nodes and disabled
// widgets hide their subtree) and presents. What a node looks like is decided by the painter registered for
// its type, so node kinds stay free of any drawing back end.

#include <functional>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/platform/Renderer.h"

namespace engine::platform {

// What a painter gets for one node: the node-to-design transform, the displayed colour and
// opacity (after cascading), and the renderer to draw with.
struct DrawState {
  Renderer& renderer;
  AffineTransform transform;
  Color3B color;
  uint8_t opacity;
};

struct NodePainter {
  // Draws the node itself (its children are drawn by the walk).
  std::function<void(Node&, const DrawState&)> draw;
  // When set and it gives a rectangle (node space), the node's own picture and its
  // subtree are clipped to it.
  std::function<std::optional<Rect>(Node&)> clip;
};

class SceneDrawer : public FrameDrawer {
 public:
  explicit SceneDrawer(Renderer& renderer) : renderer_(renderer) {}

  // The painter for nodes of type T and its subclasses. When several registered types
  // match a node, the one registered last wins: register base kinds first.
  template <class T>
  void registerPainter(std::function<void(T&, const DrawState&)> draw,
                       std::function<std::optional<Rect>(T&)> clip = {}) {
    NodePainter painter;
    painter.draw = [draw](Node& n, const DrawState& s) {
      if (draw) draw(static_cast<T&>(n), s);
    };
    if (clip) painter.clip = [clip](Node& n) { return clip(static_cast<T&>(n)); };
    addPainter([](const Node& n) { return dynamic_cast<const T*>(&n) != nullptr; }, std::move(painter));
  }
  const NodePainter* painterFor(const Node& node);

  void setClearColor(Color4B color) { clearColor_ = color; }
  Renderer& renderer() { return renderer_; }

  // FrameDrawer: clear, draw, hand the picture to a waiting capture, present.
  void drawFrame(Scene* scene) override;
  // Clear and draw without presenting.
  void drawScene(Node* root);
  // Draws the scene and reads the picture back.
  Image captureScene(Node* root);
  // Draws the scene into an off-screen picture of width x height pixels, leaving the
  // output as it is (a picture taken in the middle of a frame). Empty when it cannot.
  Image drawOffscreen(Node* root, int width, int height);
  // The next drawFrame passes its picture to `sink` before presenting.
  void captureNextFrame(std::function<void(const Image&)> sink) { pendingCapture_ = std::move(sink); }
  // When on, drawFrame draws only the frames that are captured (nobody sees the others).
  void setDrawsOnlyCapturedFrames(bool on) { onlyCaptured_ = on; }

  unsigned long nodesDrawnLastFrame() const { return nodesDrawn_; }

 private:
  struct Entry {
    std::function<bool(const Node&)> matches;
    NodePainter painter;
  };
  void addPainter(std::function<bool(const Node&)> matches, NodePainter painter);
  void visit(Node& node, const AffineTransform& parentTransform);

  Renderer& renderer_;
  Color4B clearColor_{0, 0, 0, 255};
  std::vector<Entry> entries_;
  std::unordered_map<std::type_index, const NodePainter*> byType_;
  std::function<void(const Image&)> pendingCapture_;
  bool onlyCaptured_ = false;
  unsigned long nodesDrawn_ = 0;
};

}  // namespace engine::platform

/*
 * Draws a node tree depth first, joining each node's transform to its parent's and handing the
 * node to the painter found for its type. drawFrame, captureScene and drawOffscreen share
 * drawScene and differ in where the picture goes. Painter lookups are cached by type until another
 * painter is added.
 */
#include "engine/platform/SceneDrawer.h"

#include "engine/Scene.h"
#include "engine/ui/Widget.h"

namespace engine::platform {

void SceneDrawer::addPainter(std::function<bool(const Node&)> matches, NodePainter painter) {
  entries_.push_back({std::move(matches), std::move(painter)});
  // Cached pointers lead into entries_, which push_back may move, and the new painter may now win
  // for a known type.
  byType_.clear();
}

const NodePainter* SceneDrawer::painterFor(const Node& node) {
  const std::type_index type(typeid(node));
  auto known = byType_.find(type);
  if (known != byType_.end()) return known->second;
  const NodePainter* found = nullptr;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->matches(node)) {
      found = &it->painter;
      break;
    }
  }
  // A null result is kept too, so a type without a painter is searched for once.
  byType_.emplace(type, found);
  return found;
}

void SceneDrawer::drawFrame(Scene* scene) {
  if (onlyCaptured_ && !pendingCapture_) return;
  drawScene(scene);
  if (pendingCapture_) {
    auto sink = std::move(pendingCapture_);
    // Emptied before the call, so a sink that asks for another capture is not overwritten.
    pendingCapture_ = nullptr;
    sink(renderer_.readPixels());
  }
  renderer_.present();
}

void SceneDrawer::drawScene(Node* root) {
  renderer_.clear(clearColor_);
  nodesDrawn_ = 0;
  if (root) visit(*root, AffineTransform::identity());
}

Image SceneDrawer::captureScene(Node* root) {
  drawScene(root);
  return renderer_.readPixels();
}

Image SceneDrawer::drawOffscreen(Node* root, int width, int height) {
  if (!renderer_.beginOffscreen(width, height)) return Image();
  const unsigned long drawnInFrame = nodesDrawn_;
  drawScene(root);
  // drawScene restarted the count; the interrupted frame gets its own back.
  nodesDrawn_ = drawnInFrame;
  return renderer_.endOffscreen();
}

void SceneDrawer::visit(Node& node, const AffineTransform& parentTransform) {
  if (!ui::Widget::isDrawn(&node)) return;
  const AffineTransform transform = parentTransform.concat(node.nodeToParentTransform());
  const NodePainter* painter = painterFor(node);
  bool clipped = false;
  if (painter && painter->clip) {
    if (std::optional<Rect> box = painter->clip(node)) {
      renderer_.pushClip(*box, transform);
      clipped = true;
    }
  }
  const std::vector<Node*> children = node.getSortedChildren();
  // Both loops share i: the sorted children from z 0 on follow the node's own picture.
  size_t i = 0;
  for (; i < children.size() && children[i]->getZOrder() < 0; ++i) visit(*children[i], transform);
  if (painter && painter->draw) {
    ++nodesDrawn_;
    painter->draw(node,
                  DrawState{renderer_, transform, node.getDisplayedColor(), node.getDisplayedOpacity()});
  }
  for (; i < children.size(); ++i) visit(*children[i], transform);
  if (clipped) renderer_.popClip();
}

}  // namespace engine::platform

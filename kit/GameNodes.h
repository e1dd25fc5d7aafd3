#pragma once
// Labels and pictures for the play screen that are never null: a font or picture that
// cannot be loaded gives a node without it (the engine logs which), so the game keeps
// its nodes, texts and timing whatever the asset set holds.

#include <string>

#include "engine/sprites/Sprite.h"
#include "engine/text/LabelBMFont.h"

engine::LabelBMFont* makeLabel(const std::string& text, const std::string& fntFile);
engine::Sprite* makePicture(const std::string& file);
engine::Sprite* makeFramePicture(const std::string& frameName);

// A node kept to be shown again, back to a new one's placement and look: at the origin with
// the given anchor, unscaled, unrotated, visible, opaque, white, untagged, unnamed, no user
// data, at z 0, its actions and schedules stopped. Its children and content size stay.
void restoreNewNodeLook(engine::Node* node, engine::Vec2 anchor);

namespace engine::ui {
class Widget;
}

// The text of a label widget (bitmap-font or system-font); nothing for other widgets or null.
void setWidgetText(engine::ui::Widget* widget, const std::string& text);
std::string getWidgetText(const engine::ui::Widget* widget);

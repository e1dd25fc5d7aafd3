#pragma once
// What every screen builds itself from, in one place below the screens:
//   kit/GameNodes.h     labels and pictures that are never null, a label widget's text
//   this header         buttons found by name wired to tags and one handler, a label's
//                       text set by widget name, and the snow of the game and the hub

#include <initializer_list>
#include <string>

#include "engine/Geometry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Widget.h"
#include "kit/GameNodes.h"

// A button of a layout by its widget name, and the tag it gets.
struct NamedTag {
  const char* name;
  int tag;
};

// Every button of `buttons` found under `root` gets its tag and `handler` as its touch
// handler; a name that is missing, or names a widget other than a button, is skipped.
// Returns how many were wired.
int wireButtons(engine::ui::Widget* root, std::initializer_list<NamedTag> buttons,
                const engine::ui::TouchEventListener& handler);

// Sets the text of the label widget called `name` under `root`; false when there is no
// label of that name.
bool setTextByName(engine::ui::Widget* root, const std::string& name, const std::string& text);

// The falling snow over a screen of `winSize`: 100 flakes of "snow.png" from the top
// centre, ten a second, living about ten seconds, slightly blue-white.
engine::ParticleSnow* makeSnow(const engine::Size& winSize);
// The snow added to `parent` at `z`, on the large layout only (scale factor at least 1);
// null on the small one.
engine::ParticleSnow* addSnow(engine::Node* parent, const engine::Size& winSize, int z);

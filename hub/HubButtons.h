#pragma once
// The hub's button dispatch. Almost every hub button has GameUILayer::ButtonCallBack as its
// touch handler and an integer tag; ButtonCallBack runs the steps common to every tap here
// (only a finished touch counts, the button sound, the last-button rule, the cut-off tag)
// and then the action the table holds for the tag. No switch over all the tags: each
// group of panels has its own file, hub/HubButtons<Group>.cpp, with a function that adds
// its tags' actions, and hubButtonTable() calls those functions once.
//
// A new group: its file defining `void add<Group>Buttons(HubButtonTable&)`, a row
// X(<Group>) in SCORVIA_HUB_BUTTON_GROUPS below, and the file in hub/CMakeLists.txt.

#include <array>
#include <functional>
#include <initializer_list>

#include "engine/Ref.h"
#include "engine/ui/Widget.h"

class GameUILayer;

class HubButtonTable {
 public:
  // Tags above this one, and negative tags, do nothing beyond the common steps.
  static constexpr int kLastTag = 124;

  // What a tag does; `sender` is the button tapped (or made for a delayed tap).
  using Action = std::function<void(GameUILayer& hub, engine::ui::Widget* sender)>;

  // Gives each of `tags` the action. False, and the table unchanged, when a tag is out of
  // range or already has an action (logged): two files cannot claim one tag.
  bool add(std::initializer_list<int> tags, Action action);
  bool has(int tag) const { return inRange(tag) && static_cast<bool>(actions_[tag]); }

  // The common steps, then the tag's action: nothing unless the touch has ended; the button
  // sound; the hub's LastButtonTag becomes the tag unless the tap keepsLastButtonTag; a
  // tag out of range stops here; a tag without an action does nothing more.
  void dispatch(GameUILayer& hub, engine::Ref* sender, engine::ui::TouchEventType phase) const;

  // The chat and gift taps, which leave LastButtonTag where it was so that leaving the
  // chat returns to the list it was opened from.
  static bool keepsLastButtonTag(int tag);

 private:
  static bool inRange(int tag) { return tag >= 0 && tag <= kLastTag; }
  std::array<Action, kLastTag + 1> actions_;
};

// The panel groups, one row each:
//   Navigation  switches between panels: the hub's menus, the morning sequence, the rank
//               tabs and the quit question
//   Action      starting play, the result panel's next and share buttons, sharing,
//               friends, the registration and claim form, the daily reward box, the inbox
//               and the overlay closers
//   Boosters    the booster buttons of the main and the start panel
//   Chat        the chat panel's buttons: leave, send, reload, block and unblock, the
//               gift overlays and their sends
//   Challenges  the challenge board, its detail overlay's close and the result panel
//   Events      the event home and the event start panel
//   Groups      the group board, the player's groups, creating, joining, the details,
//               editing, sharing and removing a member
#define SCORVIA_HUB_BUTTON_GROUPS(X) \
  X(Navigation)                      \
  X(Action)                          \
  X(Boosters)                        \
  X(Chat)                            \
  X(Challenges)                      \
  X(Events)                          \
  X(Groups)

#define SCORVIA_HUB_BUTTON_GROUP_DECLARATION(group) void add##group##Buttons(HubButtonTable& table);
SCORVIA_HUB_BUTTON_GROUPS(SCORVIA_HUB_BUTTON_GROUP_DECLARATION)
#undef SCORVIA_HUB_BUTTON_GROUP_DECLARATION

// The hub's table, filled by every group's function on first use.
const HubButtonTable& hubButtonTable();

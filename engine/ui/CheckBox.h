#pragma once
// A check box made of five pictures: the background, the background shown while the box
// is pressed, the check mark (shown while selected), and the background and check mark
// used instead while the box is not bright (disabled look). A tap (touch ended on the
// box) flips the selected state and reports it to the listener.

#include <functional>
#include <string>

#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

enum class CheckBoxEventType { Selected, Unselected };
using CheckBoxEventListener = std::function<void(Ref* sender, CheckBoxEventType type)>;

class CheckBox : public Widget {
 public:
  static CheckBox* create();
  CheckBox();
  bool init() override;
  std::string getDescription() const override { return "CheckBox"; }

  // False when any named picture cannot be found.
  bool loadTextures(const std::string& background, const std::string& backgroundSelected,
                    const std::string& cross, const std::string& backgroundDisabled,
                    const std::string& crossDisabled);
  const std::string& getBackgroundImage() const { return background_.getName(); }
  const std::string& getBackgroundSelectedImage() const { return backgroundSelected_.getName(); }
  const std::string& getCrossImage() const { return cross_.getName(); }
  const std::string& getBackgroundDisabledImage() const { return backgroundDisabled_.getName(); }
  const std::string& getCrossDisabledImage() const { return crossDisabled_.getName(); }

  // Changes the state without telling the listener.
  void setSelectedState(bool selected);
  bool getSelectedState() const { return selected_; }
  void addEventListenerCheckBox(CheckBoxEventListener listener) { checkListener_ = std::move(listener); }

  // The pictures visible now, bottom to top (for the renderer and tests).
  std::vector<std::string> getShownImages() const;
  void onTouchEnded(const Vec2& world) override;

 protected:
  Widget* createCloneInstance() const override { return create(); }
  void copySpecialProperties(const Widget* model) override;
  void onSizeChanged() override { refresh(); }
  void onLookChanged() override { refresh(); }

 private:
  void refresh();
  ImageRenderer background_;
  ImageRenderer backgroundSelected_;
  ImageRenderer cross_;
  ImageRenderer backgroundDisabled_;
  ImageRenderer crossDisabled_;
  bool selected_ = false;
  CheckBoxEventListener checkListener_;
};

}  // namespace engine::ui

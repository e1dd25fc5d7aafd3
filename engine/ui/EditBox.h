#pragma once
// A one-line text box standing in for the phone's native edit box. It takes touches
// itself, as a targeted handler at its own priority (swallowing), while it is on a
// running scene and touch enabled; a tap on it, while it is shown (visible, not on a
// disabled widget, not scaled to nothing), opens the keyboard (TextInput).
//
// Typed pieces are filtered by the input mode (Numeric keeps digits; PhoneNumber digits
// and "+*#-() "; Decimal digits, '.' and ','; the others keep everything) and cut to
// the max length in characters (0: no limit). The delegate hears, in this order:
// editing began (keyboard opened), text changed (after each change), editing ended
// (keyboard closed, by return or otherwise), return (the return key).

#include <string>

#include "engine/Node.h"
#include "engine/TouchDispatcher.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/text/SystemLabel.h"
#include "engine/ui/TextInput.h"

namespace engine::ui {

enum class EditBoxInputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
enum class EditBoxInputFlag {
  Password,
  Sensitive,
  InitialCapsWord,
  InitialCapsSentence,
  InitialCapsAllCharacters
};
enum class EditBoxReturnType { Default, Done, Send, Search, Go };

class EditBox;

class EditBoxDelegate {
 public:
  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox* box) { (void)box; }
  virtual void editBoxEditingDidEnd(EditBox* box) { (void)box; }
  virtual void editBoxTextChanged(EditBox* box, const std::string& text) {
    (void)box;
    (void)text;
  }
  virtual void editBoxReturn(EditBox* box) = 0;
};

class EditBox : public Node, public TouchDelegate, public TextInputReceiver {
 public:
  static constexpr float kTextMargin = 5.0f;

  // The background may be null.
  static EditBox* create(const Size& size, Scale9Sprite* background);
  ~EditBox() override;
  bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background);

  void setContentSize(const Size& size) override;
  // Cut to the max length.
  void setText(const std::string& text);
  const std::string& getText() const { return text_; }
  void setFont(const std::string& name, float size);
  void setFontName(const std::string& name);
  void setFontSize(float size);
  const std::string& getFontName() const { return fontName_; }
  float getFontSize() const { return fontSize_; }
  void setFontColor(const Color3B& color);
  const Color3B& getFontColor() const { return fontColor_; }
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return placeholder_; }
  void setPlaceholderFont(const std::string& name, float size);
  void setPlaceholderFontColor(const Color3B& color);
  const Color3B& getPlaceholderFontColor() const { return placeholderColor_; }
  void setMaxLength(int length);
  int getMaxLength() const { return maxLength_; }
  void setInputMode(EditBoxInputMode mode) { inputMode_ = mode; }
  EditBoxInputMode getInputMode() const { return inputMode_; }
  void setInputFlag(EditBoxInputFlag flag);
  EditBoxInputFlag getInputFlag() const { return inputFlag_; }
  void setReturnType(EditBoxReturnType type) { returnType_ = type; }
  EditBoxReturnType getReturnType() const { return returnType_; }
  void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
  EditBoxDelegate* getDelegate() const { return delegate_; }

  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setTouchPriority(int priority);
  int getTouchPriority() const { return touchPriority_; }

  void openKeyboard();
  void closeKeyboard();
  bool isEditing() const { return TextInput::getInstance().getReceiver() == this; }

  Scale9Sprite* getBackground() const { return background_; }
  // Shows the text ('*' per character with the Password flag), or the placeholder.
  SystemLabel* getLabel() const { return label_; }

  void onEnter() override;
  void onExit() override;
  bool ccTouchBegan(Touch* touch) override;
  void ccTouchEnded(Touch* touch) override;
  void ccTouchCancelled(Touch* touch) override { (void)touch; }
  void insertText(const std::string& piece) override;
  void deleteBackward() override;
  void insertReturn() override;
  void didDetachFromInput() override;

 private:
  bool containsTouch(const Vec2& world) const;
  void updateRegistration();
  void refresh();
  std::string filtered(const std::string& piece) const;
  void changed();

  Scale9Sprite* background_ = nullptr;
  SystemLabel* label_ = nullptr;
  std::string text_;
  std::string placeholder_;
  std::string fontName_ = "Arial";
  float fontSize_ = 20;
  std::string placeholderFontName_ = "Arial";
  float placeholderFontSize_ = 20;
  Color3B fontColor_ = Color3B::white();
  Color3B placeholderColor_{127, 127, 127};
  int maxLength_ = 0;
  EditBoxInputMode inputMode_ = EditBoxInputMode::Any;
  EditBoxInputFlag inputFlag_ = EditBoxInputFlag::InitialCapsAllCharacters;
  EditBoxReturnType returnType_ = EditBoxReturnType::Default;
  EditBoxDelegate* delegate_ = nullptr;
  bool touchEnabled_ = true;
  int touchPriority_ = 0;
  bool registered_ = false;
};

}  // namespace engine::ui

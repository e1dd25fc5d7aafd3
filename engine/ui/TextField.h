#pragma once
// A text entry widget of layouts. A tap on it gives it the keyboard (TextInput); typed
// pieces are filtered and limited here:
// - letters only: a piece whose first character is not A-Z or a-z is dropped whole;
// - max length (when enabled): a piece is cut to what still fits, in characters.
// The return key takes the keyboard away. The label shows the text (or '*' per
// character in password mode), or the placeholder in kPlaceholderColor while empty.

#include <functional>
#include <string>

#include "engine/text/SystemLabel.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

enum class TextFieldEventType { AttachWithIME, DetachWithIME, InsertText, DeleteBackward };
using TextFieldEventListener = std::function<void(Ref* sender, TextFieldEventType type)>;

class TextField : public Widget, public TextInputReceiver {
 public:
  static constexpr Color3B kPlaceholderColor{127, 127, 127};

  static TextField* create();
  ~TextField() override;
  bool init() override;
  std::string getDescription() const override { return "TextField"; }

  // Cut to the max length when one is enabled.
  void setText(const std::string& text);
  const std::string& getStringValue() const { return text_; }
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return placeholder_; }
  void setFontName(const std::string& name);
  const std::string& getFontName() const { return label_->getFontName(); }
  void setFontSize(float size);
  float getFontSize() const { return label_->getFontSize(); }
  // Zero means "as large as the text".
  void setTextAreaSize(const Size& size);
  const Size& getTextAreaSize() const { return label_->getDimensions(); }

  void setMaxLengthEnabled(bool enabled);
  bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
  void setMaxLength(int length);
  int getMaxLength() const { return maxLength_; }
  void setLettersOnly(bool lettersOnly) { lettersOnly_ = lettersOnly; }
  bool isLettersOnly() const { return lettersOnly_; }
  void setPasswordEnabled(bool enabled);
  bool isPasswordEnabled() const { return password_; }

  void addEventListenerTextField(TextFieldEventListener listener) { fieldListener_ = std::move(listener); }

  void attachWithIME();
  // Gives the keyboard up (closes it when this field has it).
  void detachWithIME();
  bool isAttachedWithIME() const { return TextInput::getInstance().getReceiver() == this; }
  bool isShowingPlaceholder() const { return text_.empty(); }
  SystemLabel* getLabelRenderer() const { return label_; }

  void onTouchEnded(const Vec2& world) override;
  // Leaving the screen gives the keyboard up.
  void onExit() override;
  void insertText(const std::string& piece) override;
  void deleteBackward() override;
  void insertReturn() override { detachWithIME(); }
  void didDetachFromInput() override { report(TextFieldEventType::DetachWithIME); }

 protected:
  Widget* createCloneInstance() const override { return create(); }
  void copySpecialProperties(const Widget* model) override;

 private:
  void refresh();
  void report(TextFieldEventType type);
  std::string limited(const std::string& text) const;
  SystemLabel* label_ = nullptr;
  std::string text_;
  std::string placeholder_;
  bool maxLengthEnabled_ = false;
  int maxLength_ = 0;
  bool lettersOnly_ = false;
  bool password_ = false;
  TextFieldEventListener fieldListener_;
};

}  // namespace engine::ui

/*
 * Holds the text of a one-line input box, shows it through a child label and lets the shared
 * TextInput keyboard edit it. A touch that begins and ends on the box calls openKeyboard(); typed
 * pieces come back through insertText() and deleteBackward(), which change text_ and go on to
 * changed() to redraw and tell the delegate. The look setters store their value and end in
 * refresh(), which fills the label afresh. Touch registration follows the enabled flag and the
 * running state.
 */
#include "engine/ui/EditBox.h"

#include <cstring>

#include "engine/Director.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
  auto* box = new EditBox();
  if (!box->initWithSizeAndBackgroundSprite(size, background)) {
    delete box;
    return nullptr;
  }
  box->autorelease();
  return box;
}

// TextInput may still hold this box as its receiver, so it has to let go before the memory is
// freed.
EditBox::~EditBox() { TextInput::getInstance().forget(this); }

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background) {
  if (!Node::init()) return false;
  setAnchorPoint({0.5f, 0.5f});
  setCascadeOpacityEnabled(true);
  background_ = background;
  if (background_) addChild(background_, -1);
  label_ = SystemLabel::create("", fontName_, fontSize_);
  label_->setAnchorPoint({0, 0.5f});
  addChild(label_, 0);
  setContentSize(size);
  return true;
}

void EditBox::setContentSize(const Size& size) {
  Node::setContentSize(size);
  if (background_) {
    background_->setPreferredSize(size);
    background_->setPosition({size.width / 2, size.height / 2});
  }
  refresh();
}

void EditBox::refresh() {
  if (!label_) return;
  const bool placeholder = text_.empty();
  if (placeholder) {
    label_->setFontName(placeholderFontName_);
    label_->setFontSize(placeholderFontSize_);
    label_->setString(placeholder_);
    label_->setColor(placeholderColor_);
  } else {
    label_->setFontName(fontName_);
    label_->setFontSize(fontSize_);
    const bool hidden = inputFlag_ == EditBoxInputFlag::Password;
    // One star per character, not per byte: a two-byte letter such as é shows one.
    label_->setString(hidden ? std::string(utf8Length(text_), '*') : text_);
    label_->setColor(fontColor_);
  }
  label_->setPosition({kTextMargin, getContentSize().height / 2});
}

void EditBox::setText(const std::string& text) {
  // With a limit of 3, "abcde" is kept as "abc". Neither the input mode's filter nor the delegate
  // is involved here.
  text_ = maxLength_ > 0 ? utf8Prefix(text, static_cast<size_t>(maxLength_)) : text;
  refresh();
}

void EditBox::setFont(const std::string& name, float size) {
  fontName_ = name;
  fontSize_ = size;
  refresh();
}

void EditBox::setFontName(const std::string& name) { setFont(name, fontSize_); }

void EditBox::setFontSize(float size) { setFont(fontName_, size); }

void EditBox::setFontColor(const Color3B& color) {
  fontColor_ = color;
  refresh();
}

void EditBox::setPlaceHolder(const std::string& text) {
  placeholder_ = text;
  refresh();
}

void EditBox::setPlaceholderFont(const std::string& name, float size) {
  placeholderFontName_ = name;
  placeholderFontSize_ = size;
  refresh();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
  placeholderColor_ = color;
  refresh();
}

void EditBox::setMaxLength(int length) {
  maxLength_ = length < 0 ? 0 : length;
  // Runs the present text through the new limit; raising it later does not bring back what was
  // cut.
  setText(text_);
}

void EditBox::setInputFlag(EditBoxInputFlag flag) {
  inputFlag_ = flag;
  refresh();
}

// ---- touches ----------------------------------------------------------------------------

void EditBox::setTouchEnabled(bool enabled) {
  touchEnabled_ = enabled;
  updateRegistration();
}

void EditBox::setTouchPriority(int priority) {
  touchPriority_ = priority;
  if (registered_) Director::getInstance().getTouchDispatcher().setPriority(priority, this);
}

void EditBox::onEnter() {
  Node::onEnter();
  updateRegistration();
}

void EditBox::onExit() {
  Node::onExit();
  updateRegistration();
  closeKeyboard();
}

void EditBox::updateRegistration() {
  TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
  const bool wanted = touchEnabled_ && isRunning();
  // registered_ mirrors what the dispatcher was last told, so repeated calls neither add the box
  // twice nor remove it twice.
  if (wanted && !registered_) touches.addTargetedDelegate(this, touchPriority_, true);
  if (!wanted && registered_) touches.removeDelegate(this);
  registered_ = wanted;
}

bool EditBox::containsTouch(const Vec2& world) const {
  if (!Widget::isShownOnScreen(this)) return false;  // hidden, or on a disabled panel
  const AffineTransform t = nodeToWorldTransform();
  // A scale of 0 on either axis makes the determinant 0, and such a transform has no inverse.
  if (t.a * t.d - t.b * t.c == 0) return false;
  const Vec2 local = t.inverse().apply(world);
  const Size s = getContentSize();
  return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height;
}

bool EditBox::ccTouchBegan(Touch* touch) { return touchEnabled_ && containsTouch(touch->getLocation()); }

void EditBox::ccTouchEnded(Touch* touch) {
  // Tested again at the lifting point, so dragging off the box leaves the keyboard closed.
  if (touchEnabled_ && containsTouch(touch->getLocation())) openKeyboard();
}

// ---- keyboard ---------------------------------------------------------------------------

void EditBox::openKeyboard() {
  if (isEditing()) return;
  // attach() and the delegate may run code that releases the box; this reference keeps it alive
  // until the method returns.
  RefPtr<EditBox> keep(this);
  TextInput::getInstance().attach(this);
  if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() { TextInput::getInstance().detach(this); }

std::string EditBox::filtered(const std::string& piece) const {
  const char* allowed = nullptr;
  switch (inputMode_) {
    case EditBoxInputMode::Numeric:
      allowed = "0123456789";
      break;
    case EditBoxInputMode::PhoneNumber:
      allowed = "0123456789+*#-() ";
      break;
    case EditBoxInputMode::Decimal:
      allowed = "0123456789.,";
      break;
    default:
      return piece;
  }
  std::string out;
  for (char c : piece) {
    // strchr() also matches the ending zero of the list, so a zero byte has to be ruled out first.
    if (c != '\0' && std::strchr(allowed, c)) out.push_back(c);
  }
  return out;
}

void EditBox::insertText(const std::string& piece) {
  std::string fitting = filtered(piece);
  if (maxLength_ > 0) {
    const size_t used = utf8Length(text_);
    const size_t limit = static_cast<size_t>(maxLength_);
    // Filtered before it is cut: with limit 5, 3 characters used and Numeric mode, "a123" becomes
    // "123" and then "12". The used >= limit test keeps the unsigned subtraction from wrapping.
    fitting = used >= limit ? std::string() : utf8Prefix(fitting, limit - used);
  }
  if (fitting.empty()) return;
  text_ += fitting;
  changed();
}

void EditBox::deleteBackward() {
  if (text_.empty()) return;
  text_ = utf8DropLast(text_);
  changed();
}

void EditBox::changed() {
  refresh();
  RefPtr<EditBox> keep(this);
  // The delegate gets text_ by reference, so a setText() made inside the callback changes the
  // argument too.
  if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::insertReturn() {
  RefPtr<EditBox> keep(this);
  closeKeyboard();
  if (delegate_) delegate_->editBoxReturn(this);
}

void EditBox::didDetachFromInput() {
  if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

}  // namespace engine::ui

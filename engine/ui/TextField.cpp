/*
 * Keeps the typed text apart from what the label shows: changes to text, placeholder, font or
 * password mode end in refresh, which rebuilds the label and takes its size. A tap attaches the
 * field to the shared TextInput, which then delivers typed pieces, deletions and returns to it.
 * Text set by code passes the length limit alone, while typed text passes the letter filter as
 * well.
 */
#include "engine/ui/TextField.h"

#include <algorithm>

#include "engine/text/Utf8.h"

namespace engine::ui {

namespace {
bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

TextField* TextField::create() { return createAutoreleased<TextField>(); }

// TextInput holds a bare pointer, so it must drop this field here. Using detach instead would call
// back into an object that is being destroyed.
TextField::~TextField() { TextInput::getInstance().forget(this); }

bool TextField::init() {
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  label_ = SystemLabel::create("", "Arial", 20);
  addRenderer(label_, 0);
  refresh();
  return true;
}

std::string TextField::limited(const std::string& text) const {
  if (!maxLengthEnabled_) return text;
  return utf8Prefix(text, static_cast<size_t>(std::max(0, maxLength_)));
}

void TextField::setText(const std::string& text) {
  text_ = limited(text);
  refresh();
}

void TextField::setPlaceHolder(const std::string& text) {
  placeholder_ = text;
  refresh();
}

void TextField::setFontName(const std::string& name) {
  label_->setFontName(name);
  refresh();
}

void TextField::setFontSize(float size) {
  label_->setFontSize(size);
  refresh();
}

void TextField::setTextAreaSize(const Size& size) {
  label_->setDimensions(size);
  refresh();
}

void TextField::setMaxLengthEnabled(bool enabled) {
  maxLengthEnabled_ = enabled;
  // Sends the current text through the limit again. Characters cut this way do not come back when
  // the limit is raised or turned off.
  setText(text_);
}

void TextField::setMaxLength(int length) {
  maxLength_ = std::max(0, length);
  setText(text_);
}

void TextField::setPasswordEnabled(bool enabled) {
  password_ = enabled;
  refresh();
}

void TextField::refresh() {
  if (!label_) return;
  if (text_.empty()) {
    label_->setString(placeholder_);
    label_->setColor(kPlaceholderColor);
  } else {
    // Stars are counted in characters, not bytes, so a two-byte UTF-8 letter gives one star.
    label_->setString(password_ ? std::string(utf8Length(text_), '*') : text_);
    label_->setColor(Color3B::white());
  }
  const Size s = label_->getContentSize();
  setContentSize(s);
  label_->setPosition({s.width / 2, s.height / 2});
}

void TextField::attachWithIME() {
  // Without this check a second tap would report AttachWithIME again, although the keyboard had
  // not moved.
  if (isAttachedWithIME()) return;
  TextInput::getInstance().attach(this);
  report(TextFieldEventType::AttachWithIME);
}

void TextField::detachWithIME() { TextInput::getInstance().detach(this); }

void TextField::onTouchEnded(const Vec2& world) {
  RefPtr<TextField> keep(this);
  // Read before the base call, which clears the highlight. The reference above keeps the field
  // alive if a listener removes it.
  const bool tapped = isHighlighted();
  Widget::onTouchEnded(world);
  if (tapped) attachWithIME();
}

void TextField::onExit() {
  Widget::onExit();
  detachWithIME();
}

void TextField::insertText(const std::string& piece) {
  if (piece.empty()) return;
  if (lettersOnly_ && !isAsciiLetter(piece[0])) return;
  std::string fitting = piece;
  if (maxLengthEnabled_) {
    const size_t used = utf8Length(text_);
    // With a limit of 5 and 3 characters used, room is 2 and "abcd" is cut to "ab". The comparison
    // comes first because an unsigned subtraction below zero would wrap to a huge number.
    const size_t room = static_cast<size_t>(std::max(0, maxLength_)) > used ? maxLength_ - used : 0;
    fitting = utf8Prefix(piece, room);
  }
  if (fitting.empty()) return;
  text_ += fitting;
  refresh();
  report(TextFieldEventType::InsertText);
}

void TextField::deleteBackward() {
  if (text_.empty()) return;
  text_ = utf8DropLast(text_);
  refresh();
  report(TextFieldEventType::DeleteBackward);
}

void TextField::report(TextFieldEventType type) {
  if (!fieldListener_) return;
  RefPtr<TextField> keep(this);
  // The listener may replace itself or release the field while it runs, so both are held for the
  // length of the call.
  TextFieldEventListener listener = fieldListener_;
  listener(this, type);
}

void TextField::copySpecialProperties(const Widget* model) {
  const auto* field = dynamic_cast<const TextField*>(model);
  if (!field) return;
  label_->setFontName(field->getFontName());
  label_->setFontSize(field->getFontSize());
  label_->setDimensions(field->getTextAreaSize());
  placeholder_ = field->placeholder_;
  maxLengthEnabled_ = field->maxLengthEnabled_;
  maxLength_ = field->maxLength_;
  lettersOnly_ = field->lettersOnly_;
  password_ = field->password_;
  fieldListener_ = field->fieldListener_;
  setText(field->text_);
}

}  // namespace engine::ui

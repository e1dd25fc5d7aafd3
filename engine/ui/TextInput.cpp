/*
 * Routes injected typing to the one current receiver and tells a receiver when it loses the
 * keyboard. The receiver is not owned, so it has to be forgotten before it is destroyed.
 */
#include "engine/ui/TextInput.h"

#include "engine/text/Utf8.h"

namespace engine::ui {

TextInput& TextInput::getInstance() {
  static TextInput input;
  return input;
}

void TextInput::attach(TextInputReceiver* receiver) {
  if (receiver == receiver_) return;
  TextInputReceiver* previous = receiver_;
  // Switched before the callback, so that the previous receiver no longer counts as attached when
  // it is told.
  receiver_ = receiver;
  if (previous) previous->didDetachFromInput();
}

void TextInput::detach(TextInputReceiver* receiver) {
  if (!receiver || receiver != receiver_) return;
  receiver_ = nullptr;
  receiver->didDetachFromInput();
}

void TextInput::forget(TextInputReceiver* receiver) {
  if (receiver == receiver_) receiver_ = nullptr;
}

void TextInput::typeText(const std::string& text) {
  const std::string bounded = utf8TruncateBytes(text, kMaxPieceBytes);
  size_t start = 0;
  // The receiver is checked on each pass because a callback may close the keyboard: for "ab\ncd",
  // a TextField detaches on the return and "cd" is dropped.
  while (receiver_ && start <= bounded.size()) {
    const size_t newline = bounded.find('\n', start);
    const std::string piece =
        bounded.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
    if (!piece.empty()) receiver_->insertText(piece);
    if (newline == std::string::npos) break;
    if (receiver_) receiver_->insertReturn();
    start = newline + 1;
  }
}

void TextInput::deleteBackward() {
  if (receiver_) receiver_->deleteBackward();
}

void TextInput::pressReturn() {
  if (receiver_) receiver_->insertReturn();
}

void TextInput::closeKeyboard() { detach(receiver_); }

}  // namespace engine::ui

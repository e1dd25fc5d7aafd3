#pragma once
// The keyboard: at most one receiver (a text field or edit box) has it at a time. The
// desktop loop and tests inject what is typed here; the receiver filters and limits it.
// Text arrives in pieces as a keyboard sends them (a key, or a pasted text); a '\n' in a
// piece is the return key.

#include <string>

namespace engine::ui {

class TextInputReceiver {
 public:
  virtual ~TextInputReceiver() = default;
  virtual void insertText(const std::string& piece) = 0;
  virtual void deleteBackward() = 0;
  virtual void insertReturn() = 0;
  // The keyboard went to another receiver or was closed.
  virtual void didDetachFromInput() {}
};

class TextInput {
 public:
  // Longer injected pieces are cut to this many bytes.
  static constexpr size_t kMaxPieceBytes = 4096;

  static TextInput& getInstance();
  // Forgets the receiver without telling it (tests).
  void reset() { receiver_ = nullptr; }

  // Gives the keyboard to `receiver`; the previous receiver is told it lost it.
  void attach(TextInputReceiver* receiver);
  // Takes the keyboard from `receiver` if it has it (and tells it).
  void detach(TextInputReceiver* receiver);
  // Forgets `receiver` without telling it (it is going away).
  void forget(TextInputReceiver* receiver);
  TextInputReceiver* getReceiver() const { return receiver_; }
  bool isKeyboardOpen() const { return receiver_ != nullptr; }

  // ---- injection: nothing happens while no receiver has the keyboard ----
  void typeText(const std::string& text);
  void deleteBackward();
  void pressReturn();
  void closeKeyboard();

 private:
  TextInput() = default;
  TextInputReceiver* receiver_ = nullptr;
};

}  // namespace engine::ui

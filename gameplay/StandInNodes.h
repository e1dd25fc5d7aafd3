#pragma once
// Plain nodes that carry what the board shows until the engine's bitmap-font labels and
// sprites are available: a text with its font file, and a picture name. They are placed,
// scaled, faded and removed like any node, and tests read their texts.

#include <string>

#include "engine/Node.h"

class TextLabel : public engine::Node {
 public:
  // Nominal line height in design units, standing in for the font's own metrics.
  static constexpr float kLineHeight = 64.0f;

  static TextLabel* create(const std::string& text, const std::string& fntFile);
  using engine::Node::init;
  bool init(const std::string& text, const std::string& fntFile);

  const std::string& getString() const { return text_; }
  void setString(const std::string& text);
  const std::string& getFntFile() const { return fntFile_; }

 private:
  std::string text_;
  std::string fntFile_;
};

class PictureNode : public engine::Node {
 public:
  static PictureNode* create(const std::string& file);
  using engine::Node::init;
  bool init(const std::string& file);
  const std::string& getFile() const { return file_; }

 private:
  std::string file_;
};

/*
 * Builds the text and picture nodes; a label's size is an estimate that setString works out again
 * for every new text.
 */
#include "gameplay/StandInNodes.h"

TextLabel* TextLabel::create(const std::string& text, const std::string& fntFile) {
  return engine::createAutoreleased<TextLabel>(text, fntFile);
}

bool TextLabel::init(const std::string& text, const std::string& fntFile) {
  fntFile_ = fntFile;
  setAnchorPoint({0.5f, 0.5f});
  setString(text);
  return true;
}

void TextLabel::setString(const std::string& text) {
  text_ = text;
  // Counts bytes, not glyphs: "ABCDE" is 0.6 * 64 * 5 = 192 wide, and empty text has width 0.
  setContentSize({0.6f * kLineHeight * static_cast<float>(text_.size()), kLineHeight});
}

PictureNode* PictureNode::create(const std::string& file) {
  return engine::createAutoreleased<PictureNode>(file);
}

bool PictureNode::init(const std::string& file) {
  file_ = file;
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

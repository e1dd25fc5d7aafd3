#include "storage/DictMaker_Pelm.h"

#include <cstring>

engine::RefPtr<engine::Dictionary> DictMaker_Pelm::dictionaryWithContentsOfFile(const std::string& fullPath) {
  resultKind_ = ResultKind::Dictionary;
  SAXParser_Pelm parser;
  parser.init("UTF-16");
  parser.setDelegator(this);
  parser.parse2(fullPath);
  return rootDictionary_;
}

engine::RefPtr<engine::Dictionary> DictMaker_Pelm::dictionaryWithContentsOfData(std::string_view bytes) {
  resultKind_ = ResultKind::Dictionary;
  SAXParser_Pelm parser;
  parser.init("UTF-16");
  parser.setDelegator(this);
  parser.parseEncrypted(bytes);
  return rootDictionary_;
}

void DictMaker_Pelm::startElement(void* /*context*/, const char* name, const char** /*attributes*/) {
  if (std::strcmp(name, "dict") == 0) {
    startDictionary();
  } else if (std::strcmp(name, "key") == 0) {
    state_ = State::Key;
    // An empty key element has no text node; without this it would reuse the last key.
    currentKey_.clear();
  } else if (std::strcmp(name, "integer") == 0) {
    state_ = State::Integer;
  } else if (std::strcmp(name, "real") == 0) {
    state_ = State::Real;
  } else if (std::strcmp(name, "string") == 0) {
    state_ = State::String;
  } else if (std::strcmp(name, "array") == 0) {
    startArray();
  } else {
    state_ = State::None;
  }
}

void DictMaker_Pelm::startDictionary() {
  engine::Dictionary* dictionary = engine::Dictionary::create();
  currentDictionary_ = dictionary;
  if (resultKind_ == ResultKind::Dictionary && !rootDictionary_) rootDictionary_ = dictionary;
  state_ = State::Dict;
  State parent = parentKind();
  if (parent == State::Array) {
    if (currentArray_) currentArray_->addObject(dictionary);
  } else if (parent == State::Dict && !dictionaryStack_.empty()) {
    dictionaryStack_.back()->setObject(dictionary, currentKey_);
  }
  stateStack_.push_back(State::Dict);
  dictionaryStack_.emplace_back(dictionary);
}

void DictMaker_Pelm::startArray() {
  state_ = State::Array;
  engine::Array* array = engine::Array::create();
  currentArray_ = array;
  if (resultKind_ == ResultKind::Array && !rootArray_) rootArray_ = array;
  State parent = parentKind();
  if (parent == State::Dict) {
    if (currentDictionary_) currentDictionary_->setObject(array, currentKey_);
  } else if (parent == State::Array && !arrayStack_.empty()) {
    arrayStack_.back()->addObject(array);
  }
  stateStack_.push_back(State::Array);
  arrayStack_.emplace_back(array);
}

void DictMaker_Pelm::endElement(void* /*context*/, const char* name) {
  if (std::strcmp(name, "dict") == 0) {
    if (!stateStack_.empty()) stateStack_.pop_back();
    if (!dictionaryStack_.empty()) dictionaryStack_.pop_back();
    currentDictionary_ = dictionaryStack_.empty() ? nullptr : dictionaryStack_.back().get();
  } else if (std::strcmp(name, "array") == 0) {
    if (!stateStack_.empty()) stateStack_.pop_back();
    if (!arrayStack_.empty()) arrayStack_.pop_back();
    currentArray_ = arrayStack_.empty() ? nullptr : arrayStack_.back().get();
  } else if (std::strcmp(name, "true") == 0) {
    addToParent(engine::String::create("1"));
  } else if (std::strcmp(name, "false") == 0) {
    addToParent(engine::String::create("0"));
  } else if (std::strcmp(name, "string") == 0 || std::strcmp(name, "integer") == 0 ||
             std::strcmp(name, "real") == 0) {
    addToParent(engine::String::create(currentValue_));
    currentValue_.clear();
  }
  state_ = State::None;
}

void DictMaker_Pelm::addToParent(engine::Ref* value) {
  State parent = parentKind();
  if (parent == State::Array) {
    if (currentArray_) currentArray_->addObject(value);
  } else if (parent == State::Dict) {
    if (currentDictionary_) currentDictionary_->setObject(value, currentKey_);
  }
}

void DictMaker_Pelm::textHandler(void* /*context*/, const char* text, int length) {
  if (length <= 0) return;
  switch (state_) {
    case State::Key:
      currentKey_.assign(text, static_cast<size_t>(length));
      break;
    case State::Integer:
    case State::Real:
    case State::String:
      currentValue_.append(text, static_cast<size_t>(length));
      break;
    default:
      break;
  }
}

/*
 * Builds a tree of dictionaries and arrays from the parser's callbacks. startElement opens
 * containers and sets which text is wanted, textHandler collects that text, and endElement turns
 * it into a value for the innermost open container. Separate stacks track container kinds, element
 * names, dictionaries and arrays, so each entry and exit must keep them in step. The first
 * dictionary opened becomes the root and is not cleared afterwards, so a maker serves one file.
 */
#include "storage/DictMaker_Pelm.h"

engine::RefPtr<engine::Dictionary> DictMaker_Pelm::dictionaryWithContentsOfFile(const std::string& fullPath) {
  resultKind_ = ResultKind::Dictionary;
  SAXParser_Pelm parser;
  parser.init("UTF-16");
  parser.setDelegator(this);
  parser.parse2(fullPath);
  // Entries reach a dictionary only when it closes, so any still open after the walk are filled
  // here before the root is returned.
  finish();
  return rootDictionary_;
}

engine::RefPtr<engine::Dictionary> DictMaker_Pelm::dictionaryWithContentsOfData(std::string_view bytes) {
  resultKind_ = ResultKind::Dictionary;
  SAXParser_Pelm parser;
  parser.init("UTF-16");
  parser.setDelegator(this);
  parser.parseEncrypted(bytes);
  finish();
  return rootDictionary_;
}

DictMaker_Pelm::Name DictMaker_Pelm::nameOf(const char* name) {
  // Compared here: the names are short, and a call to compare them costs more than the loop.
  auto is = [name](const char* known, Name kind) {
    size_t i = 0;
    for (; known[i] != '\0'; ++i) {
      if (name[i] != known[i]) return Name::Other;
    }
    return name[i] == '\0' ? kind : Name::Other;
  };
  switch (name[0]) {
    case 'd':
      return is("dict", Name::Dict);
    case 'k':
      return is("key", Name::Key);
    case 'i':
      return is("integer", Name::Integer);
    case 'r':
      return is("real", Name::Real);
    case 's':
      return is("string", Name::String);
    case 'a':
      return is("array", Name::Array);
    case 't':
      return is("true", Name::True);
    case 'f':
      return is("false", Name::False);
    default:
      return Name::Other;
  }
}

void DictMaker_Pelm::startElement(void* /*context*/, const char* name, const char** /*attributes*/) {
  const Name kind = nameOf(name);
  // Unknown elements are pushed too; otherwise their exit would pop the name of an enclosing
  // element.
  openNames_.push_back(kind);
  switch (kind) {
    case Name::Dict:
      startDictionary();
      break;
    case Name::Key:
      state_ = State::Key;
      // An empty key element has no text node; without this it would reuse the last key.
      currentKey_.clear();
      break;
    case Name::Integer:
      state_ = State::Integer;
      break;
    case Name::Real:
      state_ = State::Real;
      break;
    case Name::String:
      state_ = State::String;
      break;
    case Name::Array:
      startArray();
      break;
    default:
      state_ = State::None;
      break;
  }
}

void DictMaker_Pelm::startDictionary() {
  engine::Dictionary* dictionary = engine::Dictionary::create();
  if (resultKind_ == ResultKind::Dictionary && !rootDictionary_) rootDictionary_ = dictionary;
  state_ = State::Dict;
  // The parent is read before this dictionary is pushed, or it would be taken for its own parent.
  if (parentKind() == State::Array) {
    if (currentArray_) currentArray_->addObject(dictionary);
  } else {
    addToDictionary(dictionary);
  }
  stateStack_.push_back(State::Dict);
  // Taken after the parent's entry was queued, so that entry stays outside this dictionary's
  // range. If the parent has two entries waiting, this dictionary becomes the third and its own
  // entries start at index 3.
  dictionaryStack_.push_back({dictionary, pending_.size()});
}

void DictMaker_Pelm::startArray() {
  state_ = State::Array;
  engine::Array* array = engine::Array::create();
  currentArray_ = array;
  if (resultKind_ == ResultKind::Array && !rootArray_) rootArray_ = array;
  State parent = parentKind();
  if (parent == State::Dict) {
    addToDictionary(array);
  } else if (parent == State::Array && !arrayStack_.empty()) {
    arrayStack_.back()->addObject(array);
  }
  stateStack_.push_back(State::Array);
  arrayStack_.emplace_back(array);
}

void DictMaker_Pelm::endElement(void* /*context*/, const char* name) {
  Name kind = Name::Other;
  if (openNames_.empty()) {
    kind = nameOf(name);
  } else {
    kind = openNames_.back();
    openNames_.pop_back();
  }
  switch (kind) {
    case Name::Dict:
      if (!stateStack_.empty()) stateStack_.pop_back();
      endDictionary();
      break;
    case Name::Array:
      if (!stateStack_.empty()) stateStack_.pop_back();
      if (!arrayStack_.empty()) arrayStack_.pop_back();
      // Back to the enclosing array, so that elements following a nested array go into the right
      // one.
      currentArray_ = arrayStack_.empty() ? nullptr : arrayStack_.back().get();
      break;
    case Name::True:
      addToParent(engine::String::create("1"));
      break;
    case Name::False:
      addToParent(engine::String::create("0"));
      break;
    case Name::String:
    case Name::Integer:
    case Name::Real:
      addToParent(engine::String::create(std::move(currentValue_)));
      // A moved-from string has no guaranteed content, and the next value is appended, so it must
      // start empty.
      currentValue_.clear();
      break;
    default:
      break;
  }
  // Text between elements, such as indentation, is ignored until another element asks for text.
  state_ = State::None;
}

void DictMaker_Pelm::addToParent(engine::Ref* value) {
  State parent = parentKind();
  if (parent == State::Array) {
    if (currentArray_) currentArray_->addObject(value);
  } else if (parent == State::Dict) {
    addToDictionary(value);
  }
}

void DictMaker_Pelm::addToDictionary(engine::Ref* value) {
  // The key is copied now because keys inside a nested container overwrite it before the outer
  // dictionary closes.
  if (!dictionaryStack_.empty()) pending_.push_back({currentKey_, value});
}

void DictMaker_Pelm::endDictionary() {
  if (dictionaryStack_.empty()) return;
  OpenDictionary& open = dictionaryStack_.back();
  engine::Dictionary& dictionary = *open.dictionary;
  dictionary.reserve(dictionary.count() + (pending_.size() - open.firstEntry));
  // In the order read: a key read twice keeps its first place and its last value.
  for (size_t i = open.firstEntry; i < pending_.size(); ++i) {
    dictionary.setObject(pending_[i].value.get(), std::move(pending_[i].key));
  }
  // Drops only this dictionary's entries; those of the enclosing dictionaries lie before
  // firstEntry. The pop comes last because open refers to the stack's last element.
  pending_.resize(open.firstEntry);
  dictionaryStack_.pop_back();
}

void DictMaker_Pelm::finish() {
  while (!dictionaryStack_.empty()) endDictionary();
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
      // Appended, so a value delivered as "12" and then "3" becomes "123".
      currentValue_.append(text, static_cast<size_t>(length));
      break;
    default:
      break;
  }
}

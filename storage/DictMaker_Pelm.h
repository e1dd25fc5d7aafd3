#pragma once
// Turns the walk of a property-list file into the engine's nested dictionaries and arrays.
// Every leaf becomes a text: "string", "integer" and "real" give their text, an empty
// "true" gives "1" and "false" gives "0".

#include <string>
#include <vector>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "storage/SAXParser_Pelm.h"

class DictMaker_Pelm : public SAXDelegator_Pelm {
 public:
  enum class ResultKind { None, Dictionary, Array };

  // The top-level dictionary of the file, or null when it cannot be read or holds none.
  engine::RefPtr<engine::Dictionary> dictionaryWithContentsOfFile(const std::string& fullPath);
  // The same from the file's bytes already in memory.
  engine::RefPtr<engine::Dictionary> dictionaryWithContentsOfData(std::string_view bytes);

  void startElement(void* context, const char* name, const char** attributes) override;
  void endElement(void* context, const char* name) override;
  void textHandler(void* context, const char* text, int length) override;

 private:
  enum class State { None, Key, Dict, Integer, Real, String, Array };

  // Kind of the innermost open container; dict when none is open.
  State parentKind() const { return stateStack_.empty() ? State::Dict : stateStack_.back(); }
  void startDictionary();
  void startArray();
  // Puts a finished value into the innermost open container.
  void addToParent(engine::Ref* value);

  ResultKind resultKind_ = ResultKind::None;
  engine::RefPtr<engine::Dictionary> rootDictionary_;
  engine::RefPtr<engine::Array> rootArray_;
  engine::Dictionary* currentDictionary_ = nullptr;
  engine::Array* currentArray_ = nullptr;
  std::string currentKey_;
  std::string currentValue_;
  State state_ = State::None;
  std::vector<State> stateStack_;
  std::vector<engine::RefPtr<engine::Dictionary>> dictionaryStack_;
  std::vector<engine::RefPtr<engine::Array>> arrayStack_;
};

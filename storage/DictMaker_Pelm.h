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
  // The elements the maker tells apart.
  enum class Name { Other, Dict, Key, Integer, Real, String, Array, True, False };
  static Name nameOf(const char* name);

  // An entry read into an open dictionary. The entries of the open dictionaries wait in
  // one list, innermost last, and go into their dictionary when it closes, all at once: a
  // dictionary is filled with its final size known.
  struct PendingEntry {
    std::string key;
    engine::RefPtr<engine::Ref> value;
  };
  struct OpenDictionary {
    engine::RefPtr<engine::Dictionary> dictionary;
    size_t firstEntry;
  };

  // Kind of the innermost open container; dict when none is open.
  State parentKind() const { return stateStack_.empty() ? State::Dict : stateStack_.back(); }
  void startDictionary();
  void startArray();
  // Puts a finished value into the innermost open container.
  void addToParent(engine::Ref* value);
  // Puts the value under the current key into the innermost open dictionary, if any.
  void addToDictionary(engine::Ref* value);
  // Closes the innermost open dictionary: its entries go in.
  void endDictionary();
  // Closes what a walk left open (none after a whole document).
  void finish();

  ResultKind resultKind_ = ResultKind::None;
  engine::RefPtr<engine::Dictionary> rootDictionary_;
  engine::RefPtr<engine::Array> rootArray_;
  engine::Array* currentArray_ = nullptr;
  std::string currentKey_;
  std::string currentValue_;
  State state_ = State::None;
  std::vector<State> stateStack_;
  // The names of the open elements, innermost last: an element's exit has its entry's name.
  std::vector<Name> openNames_;
  std::vector<OpenDictionary> dictionaryStack_;
  std::vector<PendingEntry> pending_;
  std::vector<engine::RefPtr<engine::Array>> arrayStack_;
};

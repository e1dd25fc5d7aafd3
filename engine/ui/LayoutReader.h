#pragma once
// Loads UI layout files (our JSON format, see resources/UI/README.md) into widget trees,
// and writes widget trees back in the same format.
//
// A malformed file (bad JSON, an unknown kind or key, a value of the wrong type or out
// of range, nesting deeper than kMaxDepth, more than kMaxWidgets widgets) or a missing
// one gives no tree and an error that names the file and the widget. A picture or font
// that cannot be found does not stop the load: the widget is kept without it and a
// warning naming the file, the widget and the missing asset is logged and kept.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine::ui {

class LayoutReader {
 public:
  static constexpr int kMaxDepth = 64;
  static constexpr size_t kMaxWidgets = 20000;
  static constexpr size_t kMaxFileSize = 16u * 1024u * 1024u;

  using Factory = std::function<Widget*()>;

  static LayoutReader& getInstance();
  // Forgets the factories, the last error and the warnings.
  void reset();

  // The root widget (autoreleased), or null; see getLastError().
  Widget* widgetFromJsonFile(const std::string& file);
  // The same from text; `fileName` names it in messages.
  Widget* widgetFromJsonText(const std::string& text, const std::string& fileName);
  const std::string& getLastError() const { return lastError_; }
  const std::vector<std::string>& getLastWarnings() const { return warnings_; }

  // Makes the widgets of a kind with `factory`, which must return an instance of that
  // kind's class (a subclass is fine: game widgets with their own state).
  void setWidgetFactory(const std::string& kind, Factory factory);

 private:
  friend class LayoutParser;
  LayoutReader() = default;
  std::map<std::string, Factory> factories_;
  std::string lastError_;
  std::vector<std::string> warnings_;
};

// The widget tree as layout file text (the root and its widget children; other nodes
// are left out). Reading the text back gives an equal tree.
std::string writeLayout(const Widget* root);

}  // namespace engine::ui

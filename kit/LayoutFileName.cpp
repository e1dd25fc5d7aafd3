/*
 * Chooses a layout file's ending from the screen's height-to-width ratio.
 */
#include "kit/LayoutFileName.h"

#include "kit/StaticLoaders.h"

namespace {
constexpr size_t kMaxNameLength = 99;
constexpr float kLongRatio = 1.5f;
}  // namespace

std::string GET_JSON(const std::string& path) {
  const std::string stem = path.substr(0, path.find(".json"));
  const float width = static_cast<float>(StaticLoaders::screen_width);
  // A width of 0 gives ratio 0 and the ExportJson ending; 960 / 640 is exactly 1.5 and counts as
  // long.
  const float ratio = width > 0 ? static_cast<float>(StaticLoaders::screen_height) / width : 0;
  std::string name = stem + (ratio >= kLongRatio ? ".long.json" : ".ExportJson");
  if (name.size() > kMaxNameLength) name.resize(kMaxNameLength);
  return name;
}

#pragma once
// The file a UI layout path is loaded from. Screens name their layouts as "UI/<name>.json";
// tall reference screens (height / width of 1.5 or more) use "UI/<name>.long.json", the
// others "UI/<name>.ExportJson".

#include <string>

// The stem is the path up to its first ".json" (all of it when there is none). The result
// holds at most 99 characters.
std::string GET_JSON(const std::string& path);

/*
 * Decides which screens get a picture and builds the Markdown index of those that were saved. A
 * name first goes through take(), which reserves it and returns the path; once the image is on
 * disk the caller reports it with written(). Separate lists hold the two stages, so a reserved
 * name that was not reported stays out of the index.
 */
#include "app/ScreenTour.h"

#include <algorithm>

#include "shell/FirstScene.h"

namespace {
constexpr size_t kMaxName = 80;

struct Caption {
  const char* name;
  const char* text;
};

const Caption kCaptions[] = {
    {"startup-1-partner-splash", "the partner's splash, the first thing the game shows"},
    {"startup-2-maker-logo", "the maker's logo"},
    {"startup-3-loading", "the loading screen, its bar on the way"},
    {"startup-4-touch-prompt", "the loading screen done, asking for a touch"},
    {"hub-0-main", "the hub's main panel: the player, the booster countdown, Play Now"},
    {"hub-1-start", "the start panel before a game"},
    {"hub-3-result", "the result of a game, its rows counted up, and the day's rank"},
    {"hub-4-near-ranks", "the ranks near the player, with Play Again"},
    {"hub-14-daily-winner", "yesterday's winner, at the first start of a day"},
    {"hub-15-monthly-winner", "last month's winner"},
    {"hub-16-daily-rank", "the day's top players"},
    {"hub-17-monthly-rank", "the month's top players"},
    {"hub-18-daily-reward", "the daily reward: three boxes, one to open"},
    {"hub-21-register", "the registration form, before the player fills it in"},
    {"hub-23-lucky-draw", "the lucky draw: the last digits of the day's score against the draw"},
    {"game-board", "the board of the first game, settled, with nothing floating over it"},
    {"game-pause", "the pause popup of a game"},
    {"game-over", "the end of a game: \"Completed!\" over the last board"},
};

// The name becomes part of a path and a link, so slashes, dots and spaces are refused; 80
// characters pass, 81 do not.
bool plainName(const std::string& name) {
  if (name.empty() || name.size() > kMaxName || name.front() == '-') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}
}  // namespace

ScreenTour::ScreenTour(const std::string& folder) : folder_(folder) {
  // An empty folder stays empty, which keeps paths relative; a slash added here would point them
  // at the root.
  if (!folder_.empty() && folder_.back() != '/') folder_.push_back('/');
}

std::string ScreenTour::take(const std::string& name) {
  if (!plainName(name) || name == kFirstGameFrameScreen) return {};
  if (std::find(taken_.begin(), taken_.end(), name) != taken_.end()) return {};
  // Reserved before the image exists, so a repeat request gets no path even while the first is
  // pending or after its save failed.
  taken_.push_back(name);
  return folder_ + name + ".png";
}

void ScreenTour::written(const std::string& name) {
  if (std::find(pictures_.begin(), pictures_.end(), name) == pictures_.end()) pictures_.push_back(name);
}

std::string ScreenTour::caption(const std::string& name) {
  for (const Caption& entry : kCaptions) {
    if (name == entry.name) return entry.text;
  }
  const std::string popup = "popup-";
  // "popup-no-network" becomes: a message popup: "no network". A bare "popup-" has no title and
  // falls through to the name itself.
  if (name.compare(0, popup.size(), popup) == 0 && name.size() > popup.size()) {
    std::string title = name.substr(popup.size());
    std::replace(title.begin(), title.end(), '-', ' ');
    return "a message popup: \"" + title + "\"";
  }
  return name;
}

std::string ScreenTour::indexText() const {
  std::string text =
      "# Scorvia screen tour\n\n"
      "One picture of each screen a player met in this run, in the order they were met.\n\n";
  int n = 0;
  for (const std::string& name : pictures_) {
    // The link is the bare file name, which works because the index lies in the same folder.
    const std::string file = name + ".png";
    text += std::to_string(++n) + ". [" + file + "](" + file + "): " + caption(name) + "\n";
  }
  return text;
}

#pragma once
// The screen tour of a run (--tour DIR): one picture of each screen a player meets, named
// by the screen, into one folder, and an index of them ("index.md") in the order they were
// met, each with a line on what it shows.

#include <string>
#include <vector>

class ScreenTour {
 public:
  static constexpr const char* kIndexName = "index.md";

  // `folder` may or may not end with '/'.
  explicit ScreenTour(const std::string& folder);

  // Where the picture of the screen `name` goes, or empty when the tour keeps none of it: a
  // screen it has already, a name that is not a plain file name, or the first frame of the
  // game, whose board is still empty (the tour keeps the board once it has settled).
  std::string take(const std::string& name);
  // The picture of `name` has been written: it joins the index.
  void written(const std::string& name);

  const std::string& folder() const { return folder_; }
  const std::vector<std::string>& pictures() const { return pictures_; }
  std::string indexPath() const { return folder_ + kIndexName; }
  std::string indexText() const;

  // What the picture of `name` shows, for the index; the name itself for a screen it does
  // not know.
  static std::string caption(const std::string& name);

 private:
  std::string folder_;
  std::vector<std::string> taken_;
  std::vector<std::string> pictures_;
};

#pragma once
// What the contest record asks of the world outside it, one small class per concern, so
// that each can be connected in one place: the host services and the message popup.
// Until they are connected the defaults stand in: the host answers as the bridge does
// when no host is present (the network counts as available, other calls do nothing) and
// no popup shows. Tests install their own.

#include <string>

class ContestHostLink {
 public:
  virtual ~ContestHostLink() = default;
  virtual bool isNetworkAvailable() { return true; }
  virtual void saveFriendsInfoOnCloud(int count) { (void)count; }
  virtual void setSocialInfo(const std::string& name, const std::string& contact, int n) {
    (void)name;
    (void)contact;
    (void)n;
  }

  static ContestHostLink& current();
  // The object stays the caller's; null puts the default back.
  static void install(ContestHostLink* link);
};

class ContestPopupLink {
 public:
  virtual ~ContestPopupLink() = default;
  virtual bool isShowing() const { return false; }
  virtual int kind() const { return 0; }
  virtual void close() {}
  virtual void show(const std::string& title, const std::string& text, const std::string& button, int kind) {
    (void)title;
    (void)text;
    (void)button;
    (void)kind;
  }

  static ContestPopupLink& current();
  // The object stays the caller's; null puts the default back.
  static void install(ContestPopupLink* link);
};

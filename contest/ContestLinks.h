#pragma once
// What the contest record asks of the world outside it, one small class per concern, so
// that each is connected in one place: the host services, the message popup and the
// screens above the hub. The host services go to the host bridge; no popup shows until
// the message popup is connected, and no overlay or play session is touched until the
// shell connects its screens. Tests install their own.

#include <string>

class ContestHostLink {
 public:
  virtual ~ContestHostLink() = default;
  virtual bool isNetworkAvailable();
  // One analytics event, under its name as the host's analytics reports it.
  virtual void logAnalyticsEvent(const std::string& name);
  virtual void saveFriendsInfoOnCloud(int count);
  virtual void setSocialInfo(const std::string& name, const std::string& contact, int n);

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

class ContestScreenLink {
 public:
  virtual ~ContestScreenLink() = default;
  // The waiting overlay with a text, and its removal.
  virtual void showProgress(const std::string& text) { (void)text; }
  virtual void removeProgress() {}
  // Ends the play session on show, if any, and returns to the hub's scene.
  virtual void leavePlaySession() {}

  static ContestScreenLink& current();
  // The object stays the caller's; null puts the default back.
  static void install(ContestScreenLink* link);
};

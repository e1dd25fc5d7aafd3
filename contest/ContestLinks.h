#pragma once
// What the contest record asks of the world outside it, one small class per concern, so
// that each is connected in one place: the host services and the message popup. The
// network query and the analytics events go to the host bridge; the two friend calls do
// nothing until the bridge has those operations, and no popup shows until the message
// popup is connected. Tests install their own.

#include <string>

class ContestHostLink {
 public:
  virtual ~ContestHostLink() = default;
  virtual bool isNetworkAvailable();
  // One analytics event, under its name as the host's analytics reports it.
  virtual void logAnalyticsEvent(const std::string& name);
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

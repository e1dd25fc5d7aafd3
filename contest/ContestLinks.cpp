/*
 * Connects each link class to the object that answers for it. A pointer per class starts at a
 * default object, current() follows it and install() redirects it. The host link forwards its
 * calls to the platform bridge, while the popup and screen defaults do nothing. An installed
 * object is not owned here, so it must be replaced, or null installed, before it is destroyed.
 */
#include "contest/ContestLinks.h"

#include "bridge/HostCalls.h"
#include "bridge/JniHelpers.h"
#include "bridge/PlatformManager.h"

namespace {
ContestHostLink g_defaultHost;
// Not null at any time, because install() turns null into the default; current() can therefore
// dereference it unchecked.
ContestHostLink* g_host = &g_defaultHost;
ContestPopupLink g_defaultPopup;
ContestPopupLink* g_popup = &g_defaultPopup;
ContestScreenLink g_defaultScreens;
ContestScreenLink* g_screens = &g_defaultScreens;
}  // namespace

bool ContestHostLink::isNetworkAvailable() { return PlatformManager::getInstance()->isNetworkAvailable(); }

void ContestHostLink::logAnalyticsEvent(const std::string& name) {
  JniHelpers::jniCommonVoidCall(HostCalls::trackEvent, name);
}

void ContestHostLink::saveFriendsInfoOnCloud(int count) {
  PlatformManager::getInstance()->saveFriendsInfoOnCloud(count);
}

void ContestHostLink::setSocialInfo(const std::string& name, const std::string& contact, int n) {
  PlatformManager::getInstance()->setSocialInfo(name, contact, n);
}

ContestHostLink& ContestHostLink::current() { return *g_host; }
void ContestHostLink::install(ContestHostLink* link) { g_host = link ? link : &g_defaultHost; }

ContestPopupLink& ContestPopupLink::current() { return *g_popup; }
void ContestPopupLink::install(ContestPopupLink* link) { g_popup = link ? link : &g_defaultPopup; }

ContestScreenLink& ContestScreenLink::current() { return *g_screens; }
void ContestScreenLink::install(ContestScreenLink* link) { g_screens = link ? link : &g_defaultScreens; }

#include "hub/HubLinks.h"

#include "bridge/HostCalls.h"
#include "bridge/JniHelpers.h"
#include "contest/ContestRecord.h"

namespace {
HubScreenLink defaultLink;
HubScreenLink* installed = &defaultLink;
}  // namespace

HubScreenLink& HubScreenLink::current() { return *installed; }

void HubScreenLink::install(HubScreenLink* link) { installed = link ? link : &defaultLink; }

namespace hubhost {

void trackEvent(const std::string& name) { JniHelpers::jniCommonVoidCall(HostCalls::trackEvent, name); }

void startTarnly() { JniHelpers::jniCommonVoidCall(HostCalls::startTarnly); }

void stopTarnly() { JniHelpers::jniCommonVoidCall(HostCalls::stopTarnly); }

void fetchUserRanksFromServerDailyFirstTime(int n) {
  JniHelpers::jniCommonVoidCall(HostCalls::fetchUserRanksFromServerDailyFirstTime, n);
}

void fetchUserRanksFromServerDaily(float score, int n) {
  JniHelpers::jniCommonVoidCall(HostCalls::fetchUserRanksFromServerDaily, score, n);
}

void fetchUserRanksFromServerMonthly(float score) {
  JniHelpers::jniCommonVoidCall(HostCalls::fetchUserRanksFromServerMonthly, score);
}

void fetchRanksFromServer(int a, int b) {
  JniHelpers::jniCommonVoidCall(HostCalls::fetchRanksFromServer, a, b);
}

void fetchNearerRanksFromServer(float score, float rank, int n) {
  // The top ten have a query of their own.
  if (rank <= 10) {
    JniHelpers::jniCommonVoidCall(HostCalls::fetchNearerRanksFromServerForToppers, n);
    return;
  }
  JniHelpers::jniCommonVoidCall(HostCalls::fetchNearerRanksFromServer, score, static_cast<int>(rank), n);
}

void fetchMessagesFromServer(int n) { JniHelpers::jniCommonVoidCall(HostCalls::fetchMessagesFromServer, n); }

void showFullPageAd(int placement) {
  ContestRecord* record = ContestRecord::getInstance();
  if (!record) return;
  const AdList ads = record->getAds();
  if (placement < 0 || placement >= static_cast<int>(ads.size()) || !ads[placement]) return;
  const Ad& ad = *ads[placement];
  if (!ad.getEnabled() || record->getDailySessionCount() < ad.getUnlockSession()) return;
  JniHelpers::jniCommonVoidCall(HostCalls::showFullPageAd);
}

}  // namespace hubhost

// The ten-second friends check of the contest record.

#include "contest/ContestLinks.h"
#include "contest/ContestRecord.h"
#include "contest/PlainPropertyList.h"
#include "engine/FileUtils.h"

std::string ContestRecord::friendsInfoFilePath() {
  return engine::FileUtils::getInstance().getWritablePath() + "ScorviaFriendsInfo.plist";
}

void ContestRecord::checkAndSaveFriendsInfo(float dt) {
  (void)dt;
  if (isRecordOnShow()) checkNetworkStatus(0);

  const int count = static_cast<int>(FriendsInfoList->count());
  if (count <= 0 || getFriendsCount() >= count) return;
  engine::Dictionary* file = engine::Dictionary::create();
  file->setObject(FriendsInfoList.get(), "FriendsInfo");
  // A failed write changes nothing, so the next check tries again.
  if (!writePlainPropertyList(*file, friendsInfoFilePath())) return;
  setFriendsCount(count);
  showFriendCount(count);
  ContestHostLink::current().saveFriendsInfoOnCloud(count);
}

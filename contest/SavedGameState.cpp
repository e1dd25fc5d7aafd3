// The save record of the contest state: one dictionary of short numbered keys whose values
// are texts (numbers in decimal, flags as "0"/"1"), plus the three friend lists as arrays.

#include <cstdio>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "contest/BlockUserText.h"
#include "contest/ContestLinks.h"
#include "contest/ContestRecord.h"
#include "engine/Values.h"
#include "kit/GamePlayScene.h"
#include "storage/CGameDataUtil.h"

namespace {

// Getter and setter of one field as member pointers. Type lets the visitor in restoreFields() pick
// the fromText() that matches the field.
template <class T>
struct Accessors {
  using Type = T;
  T (ContestRecord::*get)() const;
  void (ContestRecord::*set)(const T&);
};

// One text-valued key of the record and the field behind it.
struct Field {
  const char* key;
  // The value types a field can have. Another type needs an alternative here, a toText() overload
  // and a fromText() specialization.
  std::variant<Accessors<float>, Accessors<int>, Accessors<bool>, Accessors<std::string>> access;
  // Saved but never taken back into a started game.
  bool writeOnly = false;
};

// T is deduced from both pointers, so a getter and a setter of different types do not compile.
template <class T>
Field field(const char* key, T (ContestRecord::*get)() const, void (ContestRecord::*set)(const T&),
            bool writeOnly = false) {
  return Field{key, Accessors<T>{get, set}, writeOnly};
}

using ArrayMember = engine::RefPtr<engine::Array> ContestRecord::*;
// The lists are reached by a pointer to the member itself, not through accessors, so restoring
// replaces the whole array.
struct ArrayField {
  const char* key;
  ArrayMember member;
};

constexpr bool kWriteOnly = true;

// ACCESSORS(UserName) becomes &ContestRecord::getUserName, &ContestRecord::setUserName, the two
// middle arguments of field().
#define ACCESSORS(Name) &ContestRecord::get##Name, &ContestRecord::set##Name

// The groups of text-valued keys, each in record order. The friend lists, the booster
// times and the block list lie between groups.
const std::vector<Field>& firstFields() {
  // The keys are the file format: under a changed key, the value in an existing save is no longer
  // found. DailyRank is written, but both restoreFields() and clearFields() pass over it, so its
  // start value comes from resetAfterRestore().
  static const std::vector<Field> fields = {
      field("#01", ACCESSORS(DailyTotalScore)),    field("#02", ACCESSORS(DailyCurrentScore)),
      field("#03", ACCESSORS(MonthlyTotalScore)),  field("#05", ACCESSORS(LastSessionTime)),
      field("#06", ACCESSORS(CurrentSessionTime)), field("#07", ACCESSORS(RewardClaimedForDay)),
      field("#08", ACCESSORS(NetRewardAmount)),    field("#09", ACCESSORS(UserName)),
      field("#10", ACCESSORS(UserContact)),        field("#11", ACCESSORS(MonthlyScore)),
      field("#12", ACCESSORS(MonthlyRank)),        field("#13", ACCESSORS(DailyRank), kWriteOnly),
  };
  return fields;
}

const std::vector<ArrayField>& friendLists() {
  static const std::vector<ArrayField> lists = {
      {"#14", &ContestRecord::FriendsInfoList},
      {"#15", &ContestRecord::FriendObjectList},
      {"#16", &ContestRecord::SocialRequestList},
  };
  return lists;
}

const std::vector<Field>& secondFields() {
  static const std::vector<Field> fields = {
      field("#17", ACCESSORS(UserCreatedOnParse)),
      field("#18", ACCESSORS(ScoreAfterFriendsBoost)),
      field("#19", ACCESSORS(LastRank)),
      field("#20", ACCESSORS(HasRegistered)),
      field("#21", ACCESSORS(IsDailyWinnerRankShownForDay)),
      field("#22", ACCESSORS(IsMonthlyWinnerRankShown)),
      field("#24", ACCESSORS(DailySessionCount)),
      field("#25", ACCESSORS(MonthlySessionCount)),
  };
  return fields;
}

// Saved before the booster times, restored after them.
const std::vector<Field>& dayFields() {
  static const std::vector<Field> fields = {
      field("#28", ACCESSORS(FreeBoosterUsedCount)),
      field("#29", ACCESSORS(CurrentGameDay)),
      field("#30", ACCESSORS(CurrentGameMonth)),
  };
  return fields;
}

const std::vector<Field>& lastFields() {
  static const std::vector<Field> fields = {
      field("#36", ACCESSORS(Tutorial_freeBoosterDisplay)),
      field("#37", ACCESSORS(Tutorial_freeBoosterUsed)),
      field("#38", ACCESSORS(Tutorial_useShufflePowerUp)),
  };
  return fields;
}

const std::vector<Field>& roomAndOperatorFields() {
  static const std::vector<Field> fields = {
      field("#40", ACCESSORS(TodaysRoomAssigned)),
      field("#41", ACCESSORS(YesterdaysRoomAssigned)),
      field("#42", ACCESSORS(UserOperator)),
  };
  return fields;
}

#undef ACCESSORS

const char* kBlockListKey = "#39";

// boosterKey("#26", 3) gives "#26_3".
std::string boosterKey(const char* prefix, int index) {
  return std::string(prefix) + "_" + std::to_string(index);
}

// ---- writing ----

std::string toText(float value) {
  // The largest float needs 39 digits, a point, six decimals and perhaps a sign, 47 characters in
  // all, so 64 are enough. Smaller fractions are lost: 0.1234567 is saved as "0.123457".
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "%f", static_cast<double>(value));
  return buffer;
}
std::string toText(double value) {
  // Wide enough for any double printed with six decimals.
  char buffer[400];
  std::snprintf(buffer, sizeof(buffer), "%lf", value);
  return buffer;
}
std::string toText(int value) { return std::to_string(value); }
// Must stay in step with fromText<bool>(), which takes only the number 1 as true.
std::string toText(bool value) { return value ? "1" : "0"; }
std::string toText(const std::string& value) { return value; }

void putText(engine::Dictionary* record, const std::string& key, const std::string& text) {
  record->setObject(engine::String::create(text), key);
}

void saveFields(const ContestRecord& layer, const std::vector<Field>& fields, engine::Dictionary* record) {
  for (const Field& f : fields) {
    // The lambda is compiled once for each alternative of the variant, so the getter's type
    // selects the toText() overload.
    std::visit([&](const auto& access) { putText(record, f.key, toText((layer.*access.get)())); }, f.access);
  }
}

// ---- reading ----

template <class T>
T fromText(const std::string& text);
template <>
float fromText<float>(const std::string& text) {
  return CGameDataUtil::_getFloatValue(text);
}
template <>
int fromText<int>(const std::string& text) {
  return CGameDataUtil::_getIntValue(text);
}
template <>
bool fromText<bool>(const std::string& text) {
  // Any other number, such as 2, reads as false.
  return CGameDataUtil::_getIntValue(text) == 1;
}
template <>
std::string fromText<std::string>(const std::string& text) {
  return text;
}

// The setter also runs for a key that the record lacks; its value then comes from the text that
// stringForKey() gives for such a key.
void restoreFields(ContestRecord& layer, const std::vector<Field>& fields, const engine::Dictionary& record) {
  for (const Field& f : fields) {
    if (f.writeOnly) continue;
    std::visit(
        [&](const auto& access) {
          using T = typename std::decay_t<decltype(access)>::Type;
          (layer.*access.set)(fromText<T>(record.stringForKey(f.key)));
        },
        f.access);
  }
}

// Only dictionaries are friend entries; anything else in a damaged file is dropped.
engine::Array* restoredList(const engine::Dictionary& record, const char* key) {
  // The result is a new list and not null, even when the key is missing or holds something other
  // than an array. The friends check relies on this, as it counts FriendsInfoList directly.
  engine::Array* list = engine::Array::create();
  if (auto* stored = record.objectForKeyAs<engine::Array>(key)) {
    for (engine::Ref* item : *stored) {
      if (dynamic_cast<engine::Dictionary*>(item)) list->addObject(item);
    }
  }
  return list;
}

// ---- first run ----

void clearFields(ContestRecord& layer, const std::vector<Field>& fields) {
  for (const Field& f : fields) {
    if (f.writeOnly) continue;
    // The empty braces make a default value of the setter's type: 0, false or an empty text.
    std::visit([&](const auto& access) { (layer.*access.set)({}); }, f.access);
  }
}

}  // namespace

// Gathers the current state into a new dictionary on each call. A key added here must also be read
// in restoreSavedRecord() and given a start value in setFirstRunState(), or the three drift apart.
engine::Dictionary* ContestRecord::getDataForSaving() {
  engine::Dictionary* record = engine::Dictionary::create();
  saveFields(*this, firstFields(), record);
  for (const ArrayField& list : friendLists()) {
    const engine::RefPtr<engine::Array>& array = this->*list.member;
    // An empty list gets no key; restoredList() turns the missing key back into an empty list.
    if (array && !array->empty()) record->setObject(array.get(), list.key);
  }
  saveFields(*this, secondFields(), record);
  saveFields(*this, dayFields(), record);
  BoosterList list = getBoosters();
  // The index is part of the key, so booster 2 owns "#26_2", "#27_2" and "#35_2". Changing the
  // order of the boosters would give saved times to the wrong ones.
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    putText(record, boosterKey("#26", i), toText(list[i]->getStartTime()));
    putText(record, boosterKey("#27", i), toText(list[i]->getRemainingTime()));
    putText(record, boosterKey("#35", i), toText(list[i]->getPendingAmount()));
  }
  saveFields(*this, lastFields(), record);
  putText(record, kBlockListKey, getBlockUserString());
  saveFields(*this, roomAndOperatorFields(), record);
  return record;
}

// Static, so that it can be registered as a plain function. It looks up s_instance at the time of
// the call and gives null while there is none.
engine::Dictionary* ContestRecord::saveRecordOfInstance() {
  return s_instance ? s_instance->getDataForSaving() : nullptr;
}

std::string ContestRecord::getBlockUserString() const {
  return getVector_stringToString(getBlockUserVector());
}

// Sets the working fields first, then takes exactly one of two paths: start values when there is
// no save file, or the saved record. Both paths write into the boosters that getBoosters()
// returns, so the booster list must be filled before this call.
void ContestRecord::initPools() {
  resetWorkingFields();
  CGameDataUtil* store = CGameDataUtil::getInstance();
  if (!store->isPlistFileExist()) {
    setFirstRunState();
    return;
  }
  engine::Dictionary* top = store->getUpdatedDictionary();
  // Null when the file gives no dictionary or holds none under "##01".
  engine::Dictionary* record = top ? top->objectForKeyAs<engine::Dictionary>("##01") : nullptr;
  // A file without a record reads as a record without keys.
  restoreSavedRecord(record ? *record : *engine::Dictionary::create());
}

void ContestRecord::resetWorkingFields() {
  setPendingPanelId(-1);
  setFriendBoostPercent(0);
  setMinimumRechargeClaim(0);
  // Only a start value: both paths of initPools() set this field again, from "#20" or to false.
  setHasRegistered(false);
  // Set before the provider is registered, because saveRecordOfInstance() reads it.
  s_instance = this;
  // Neither callback is tied to an object: the record and the ready flag are both looked up when
  // the save code asks for them.
  CGameDataUtil::getInstance()->setSaveRecordProvider(&ContestRecord::saveRecordOfInstance,
                                                      [] { return GamePlayScene::gameSceneReady; });
  setIsDailyLuckyWinner(0);
  setCurrentLevel(0);
  RechargeClaimPending = false;
  HostBoosterList = engine::Array::create();
  ActiveBoosterList = engine::Array::create();
  setGameRulesText("");
  setGameSchedules("");
  MinuteBoosterActive = false;
  HourBoosterActive = false;
  FestivalBoosterActive = false;
  setFinalScoreAfterAllBoosts(0);
  setDailyRewardAmount(0);
}

void ContestRecord::setFirstRunState() {
  // Goes through pointers so that the tables are not copied. A new table of fields has to be added
  // to this list, or its fields keep their old values on a first run.
  for (const auto* fields :
       {&firstFields(), &secondFields(), &dayFields(), &lastFields(), &roomAndOperatorFields()}) {
    clearFields(*this, *fields);
  }
  // Has to follow the loop above, which has just set both fields to 0 as part of dayFields().
  setCurrentGameDay(13);
  setCurrentGameMonth(2);
  for (const ArrayField& list : friendLists()) this->*list.member = engine::Array::create();
  // Booster values are in none of the field tables, so clearFields() does not reach them.
  for (const engine::RefPtr<Booster>& booster : getBoosters()) {
    booster->setStartTime(0);
    booster->setRemainingTime(0);
    booster->setPendingAmount(0);
  }
  setBlockUserVector({});
}

void ContestRecord::restoreSavedRecord(const engine::Dictionary& record) {
  restoreFields(*this, firstFields(), record);
  for (const ArrayField& list : friendLists()) this->*list.member = restoredList(record, list.key);
  restoreFields(*this, secondFields(), record);
  // A copy of the list, but its elements are counted pointers, so the setters below change the
  // shared boosters.
  BoosterList list = getBoosters();
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    // The times are doubles, which the variant in Field does not offer, so they are read here by
    // hand.
    list[i]->setStartTime(CGameDataUtil::_getDoubleValue(record.stringForKey(boosterKey("#26", i))));
    list[i]->setRemainingTime(CGameDataUtil::_getDoubleValue(record.stringForKey(boosterKey("#27", i))));
    list[i]->setPendingAmount(CGameDataUtil::_getIntValue(record.stringForKey(boosterKey("#35", i))));
  }
  restoreFields(*this, dayFields(), record);
  restoreFields(*this, lastFields(), record);
  const std::string& blockList = record.stringForKey(kBlockListKey);
  // An empty text leaves the block list as it is; only setFirstRunState() empties it.
  if (!blockList.empty()) setBlockUserVector(extractVector_string(blockList));
  // Needs the name and contact that firstFields() restored above from "#09" and "#10"; placed
  // earlier, it would pass on the values from before the restore.
  ContestHostLink::current().setSocialInfo(getUserName(), getUserContact(), -1);
  restoreFields(*this, roomAndOperatorFields(), record);
}

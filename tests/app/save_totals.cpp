// Prints the contest totals of the save file in a writable folder, read through the save
// store as the game reads it, one "name value" line each, for checks from outside a run
// (tests/app/host_run_check.sh). Exit status 1 when there is no readable save record.
// Usage: save_totals WRITABLE_DIR

#include <cstdio>
#include <string>

#include "engine/Dictionary.h"
#include "engine/Values.h"
#include "storage/CGameDataUtil.h"

namespace {
// The record's keys of the totals and of the day they belong to.
const char* const kTotals[][2] = {
    {"daily_total", "#01"},      {"monthly_total", "#03"}, {"daily_sessions", "#24"},
    {"monthly_sessions", "#25"}, {"contest_day", "#29"},   {"contest_month", "#30"},
};
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s WRITABLE_DIR\n", argv[0]);
    return 2;
  }
  std::string folder = argv[1];
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  const std::string path = folder + CGameDataUtil::kSaveFileName;
  engine::Dictionary* top = CGameDataUtil::getInstance()->createWithContentsOfFile2(path);
  engine::Dictionary* record =
      top ? top->objectForKeyAs<engine::Dictionary>(CGameDataUtil::kRecordKey) : nullptr;
  if (!record) {
    std::fprintf(stderr, "%s: no readable save record in %s\n", argv[0], path.c_str());
    return 1;
  }
  for (const auto& [name, key] : kTotals) {
    const engine::String* value = record->objectForKeyAs<engine::String>(key);
    std::printf("%s %s\n", name, value ? value->getCString() : "");
  }
  return 0;
}

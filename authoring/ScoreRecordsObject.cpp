// One icon per line of the score sheet, in the sheet's line order, "total" included.
#include "authoring/ScoreRecordsObject.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/SceneHost.h"
#include "platform/SceneObject.h"
#include "rules/DataManager.h"

namespace {

constexpr std::array<std::string_view, 15> SheetLines{
    "one",   "two",       "three", "four",  "five",   "six",    "bonus", "brelan",
    "carre", "fullhouse", "small", "large", "chance", "quinbo", "total"};

}  // namespace

DataManager& AddScoreRecords(SceneHost& host) {
    DataManager& records = host.CreateObject("DataManager").AddComponent<DataManager>();
    for (std::string_view line : SheetLines) {
        records.scoreSheetIcon.push_back(Sprite{"sheet-" + std::string(line)});
    }
    return records;
}

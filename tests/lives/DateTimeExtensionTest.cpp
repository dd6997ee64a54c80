// The stored form of the due date: what is written reads back, and nothing else reads as a date.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "lives/DateTimeExtension.h"
#include "support/MemoryStore.h"

namespace {

// Checks the text form of a date in both directions: SaveDate and FormatDate turn a date into
// text, and ParseDate accepts that exact form or returns nothing. At builds the dates to compare
// and unwraps them with value(), so it must be given a real calendar date.
LocalDateTime At(int year, int month, int day, int hour, int minute, int second,
                 int millisecond = 0) {
    return LocalDateTime::FromCivil(year, month, day, hour, minute, second, millisecond).value();
}

TEST(DateTimeExtensionTest, TheDueDateIsWrittenMonthFirstOnTheTwentyFourHourClockAndReadsBack) {
    MemoryStore store;
    DateTimeExtension::SaveDate(store, At(2024, 3, 5, 14, 7, 9), "SavedDate");
    EXPECT_EQ(store.GetString("SavedDate"), "03/05/2024 14:07:09");
    EXPECT_EQ(DateTimeExtension::ParseDate("03/05/2024 14:07:09"), At(2024, 3, 5, 14, 7, 9));
}

TEST(DateTimeExtensionTest, FieldsArePaddedAndAFractionOfASecondIsDropped) {
    // The 999 milliseconds are cut, not rounded; rounding up would carry through every field into
    // the next year.
    EXPECT_EQ(DateTimeExtension::FormatDate(At(2024, 12, 31, 23, 59, 59, 999)),
              "12/31/2024 23:59:59");
    // The year is padded to four digits as well, which keeps the text at a fixed length.
    EXPECT_EQ(DateTimeExtension::FormatDate(At(987, 1, 2, 3, 4, 5)), "01/02/0987 03:04:05");
    EXPECT_EQ(DateTimeExtension::ParseDate("02/29/2024 00:00:00"), At(2024, 2, 29, 0, 0, 0));
}

TEST(DateTimeExtensionTest, TextsNotOfTheStoredFormOrNotARealDateDoNotParse) {
    // The earlier texts break the form: length, separators, spaces or signs. "+3" and "-024" fill
    // their fields' widths, so only a strict digit check refuses them. From "13/05/2024" on, the
    // form is mostly right but a field is out of range, such as 31 April or 29 February in a
    // common year.
    const char* texts[] = {
        "",
        "garbage",
        "3/5/2024 14:07:09",
        "03/05/2024 14:07:9",
        "03/05/24 14:07:09",
        "03-05-2024 14:07:09",
        "03/05/2024T14:07:09",
        "03/05/2024 14.07.09",
        " 03/05/2024 14:07:09",
        "03/05/2024 14:07:09 ",
        "03/05/2024 14:07:09.5",
        "03/05/2024 2:07:09 PM",
        "+3/05/2024 14:07:09",
        "03/05/-024 14:07:09",
        "13/05/2024 14:07:09",
        "00/05/2024 14:07:09",
        "03/00/2024 14:07:09",
        "04/31/2024 14:07:09",
        "02/29/2023 14:07:09",
        "03/05/0000 14:07:09",
        "03/05/2024 24:00:00",
        "03/05/2024 14:60:09",
        "03/05/2024 14:07:60",
        "2024/03/05 14:07:09",
    };
    for (const char* text : texts) {
        EXPECT_FALSE(DateTimeExtension::ParseDate(text)) << '"' << text << '"';
    }
}

}  // namespace

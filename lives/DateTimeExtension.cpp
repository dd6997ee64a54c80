// The text form is written and read by hand rather than through the C library's locale-aware
// functions, so that a phone set to another language or region reads back what it wrote.
#include "lives/DateTimeExtension.h"

#include <array>
#include <cstddef>

#include "platform/LocalClock.h"
#include "platform/PreferenceKeys.h"
#include "platform/SceneHost.h"
#include "platform/Store.h"

namespace {

// "MM/dd/yyyy HH:mm:ss": where each field starts and how many digits it has.
struct Field {
    std::size_t start;
    std::size_t digits;
};
constexpr Field Month{0, 2};
constexpr Field Day{3, 2};
constexpr Field Year{6, 4};
constexpr Field Hour{11, 2};
constexpr Field Minute{14, 2};
constexpr Field Second{17, 2};
constexpr std::size_t TextLength = 19;
constexpr std::array<std::pair<std::size_t, char>, 5> Separators{
    {{2, '/'}, {5, '/'}, {10, ' '}, {13, ':'}, {16, ':'}}};

void WriteDigits(std::string& text, Field field, int value) {
    for (std::size_t i = field.digits; i-- > 0;) {
        text[field.start + i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// -1 when a character of the field is not an ASCII digit.
int ReadDigits(std::string_view text, Field field) {
    int value = 0;
    for (std::size_t i = 0; i < field.digits; ++i) {
        const char c = text[field.start + i];
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::string DateTimeExtension::FormatDate(LocalDateTime date) {
    std::string text(TextLength, ' ');
    for (const auto& [position, separator] : Separators) {
        text[position] = separator;
    }
    WriteDigits(text, Month, date.GetMonth());
    WriteDigits(text, Day, date.GetDay());
    WriteDigits(text, Year, date.GetYear());
    WriteDigits(text, Hour, date.GetHour());
    WriteDigits(text, Minute, date.GetMinute());
    WriteDigits(text, Second, date.GetSecond());
    return text;
}

std::optional<LocalDateTime> DateTimeExtension::ParseDate(std::string_view text) {
    if (text.size() != TextLength) {
        return std::nullopt;
    }
    for (const auto& [position, separator] : Separators) {
        if (text[position] != separator) {
            return std::nullopt;
        }
    }
    const int year = ReadDigits(text, Year);
    const int month = ReadDigits(text, Month);
    const int day = ReadDigits(text, Day);
    const int hour = ReadDigits(text, Hour);
    const int minute = ReadDigits(text, Minute);
    const int second = ReadDigits(text, Second);
    // There is no year 0 on the calendar that the form writes.
    if (year < 1 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) {
        return std::nullopt;
    }
    return LocalDateTime::FromCivil(year, month, day, hour, minute, second);
}

void DateTimeExtension::SaveDate(Store& store, LocalDateTime date, std::string_view key) {
    store.SetString(key, FormatDate(date));
}

LocalDateTime DateTimeExtension::GetSavedDate(SceneHost& host) {
    const Store& store = host.GetStore();
    if (!store.HasKey(PrefKey::SavedDate)) {
        return host.GetLocalClock().Now();
    }
    const std::string text = store.GetString(PrefKey::SavedDate);
    if (std::optional<LocalDateTime> date = ParseDate(text)) {
        return *date;
    }
    host.LogLine("lives", "the stored due date \"" + text +
                              "\" is not of the form MM/dd/yyyy HH:mm:ss; the current time "
                              "stands for it");
    return host.GetLocalClock().Now();
}

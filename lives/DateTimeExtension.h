// DateTimeExtension: stores and reads the due date of the next life as a text of a fixed form,
// "MM/dd/yyyy HH:mm:ss" on the 24-hour clock, the same whatever the device's language or region.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/LocalDateTime.h"

class SceneHost;
class Store;

class DateTimeExtension {
public:
    // Writes the date, to the whole second, under that key.
    static void SaveDate(Store& store, LocalDateTime date, std::string_view key);
    // The date stored under "SavedDate"; the current time when it is absent or does not read as
    // a date (which only damage from outside the game can cause; it is logged).
    static LocalDateTime GetSavedDate(SceneHost& host);

    // The stored form of the date; a fraction of a second is dropped.
    static std::string FormatDate(LocalDateTime date);
    // The date of a text in the stored form: exact field widths and separators, fields in
    // range, and a day that exists; empty otherwise.
    static std::optional<LocalDateTime> ParseDate(std::string_view text);
};

// Screenshot: the window's back buffer written as a PNG file. Read it after drawing and before
// presenting: after a swap the back buffer's contents are undefined.
#pragma once

#include <filesystem>

#include "art/RgbaImage.h"
#include "host/Fault.h"

// The back buffer, rows from the top.
RgbaImage ReadBackBuffer(int widthPixels, int heightPixels);
// The caller reports the fault, in the words of whoever asked for the file.
[[nodiscard]] Outcome WritePng(const RgbaImage& image, const std::filesystem::path& path);

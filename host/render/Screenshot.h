// Screenshot: the window's back buffer written as a PNG file. Read it after drawing and before
// presenting: after a swap the back buffer's contents are undefined.
#pragma once

#include <filesystem>

#include "art/RgbaImage.h"

// The back buffer, rows from the top.
RgbaImage ReadBackBuffer(int widthPixels, int heightPixels);
// False when the file cannot be written; the caller reports it.
bool WritePng(const RgbaImage& image, const std::filesystem::path& path);

// ShippedPage: a link that names a page shipped with the game, such as "pages/privacy.html",
// turned into a file link into the game's asset folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The file:// link of that page; empty when the link is not a plain relative path inside the
// folder (a scheme, an absolute path, "..", a backslash or an odd character) or names no file.
std::optional<std::string> ShippedPageUrl(std::string_view link,
                                          const std::filesystem::path& assetFolder);

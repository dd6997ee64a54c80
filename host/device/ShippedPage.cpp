// Only a narrow set of characters is let through, so that a setting can never reach outside the
// asset folder or be read by the browser as anything but a path.
#include "host/device/ShippedPage.h"

#include <system_error>

namespace {

bool IsPathCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '/';
}

bool IsPlainRelativePath(std::string_view link) {
    if (link.empty() || link.front() == '/') {
        return false;
    }
    for (char c : link) {
        if (!IsPathCharacter(c)) {
            return false;
        }
    }
    // No step may be empty, "." or "..".
    std::size_t start = 0;
    while (start <= link.size()) {
        std::size_t end = link.find('/', start);
        if (end == std::string_view::npos) {
            end = link.size();
        }
        std::string_view step = link.substr(start, end - start);
        if (step.empty() || step == "." || step == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// Percent-encodes what a file URL cannot carry as it is (the asset folder may hold blanks).
std::string FileUrl(const std::filesystem::path& file) {
    std::string url = "file://";
    for (unsigned char c : file.generic_string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '/' ||
                           c == '~';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            constexpr char Hex[] = "0123456789ABCDEF";
            url += '%';
            url += Hex[c >> 4];
            url += Hex[c & 0xF];
        }
    }
    return url;
}

}  // namespace

std::optional<std::string> ShippedPageUrl(std::string_view link,
                                          const std::filesystem::path& assetFolder) {
    if (!IsPlainRelativePath(link)) {
        return std::nullopt;
    }
    std::error_code fault;
    const std::filesystem::path file =
        std::filesystem::absolute(assetFolder / std::filesystem::path(link), fault);
    if (fault || !std::filesystem::is_regular_file(file, fault)) {
        return std::nullopt;
    }
    return FileUrl(file.lexically_normal());
}

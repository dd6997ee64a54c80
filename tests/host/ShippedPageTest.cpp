// Links to the pages shipped with the game: the three default links find their pages, and no
// setting can point outside the asset folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BuildSettings.h"
#include "host/device/ShippedPage.h"

namespace {

// Checks which links ShippedPageUrl turns into file URLs under an asset folder. A link must be a
// plain relative path to an existing file, or the result is empty. Two tests use the source tree's
// assets, the last a temporary folder.
const std::filesystem::path Assets = std::filesystem::path(QUINBO_SOURCE_DIR) / "assets";

TEST(ShippedPageTest, TheDefaultLinksOpenPagesThatShipWithTheGame) {
    for (std::string_view link : {BuildSettings::MoreGamesUrl, BuildSettings::StoreAgreementUrl,
                                  BuildSettings::AdsPrivacyUrl}) {
        if (link.starts_with("http")) {
            continue;  // a build pointed elsewhere
        }
        std::optional<std::string> url = ShippedPageUrl(link, Assets);
        ASSERT_TRUE(url) << link;
        EXPECT_TRUE(url->starts_with("file:///")) << *url;
        EXPECT_TRUE(url->ends_with(std::string("/assets/") + std::string(link))) << *url;
    }
}

TEST(ShippedPageTest, PathsThatLeaveTheFolderOrAreNotPlainRelativePathsAreRefused) {
    // Besides climbing out, the entries try dot and empty segments, a backslash, a scheme, a
    // query, a fragment and a blank; the last three name a folder, a missing file and a page with
    // a trailing slash.
    for (const char* link :
         {"", "/etc/passwd", "../README.md", "pages/../../README.md", "pages/./privacy.html",
          "pages//privacy.html", "pages\\privacy.html", "javascript:alert(1)",
          "pages/privacy.html?x", "pages/privacy.html#a", "pages/privacy html", "pages",
          "pages/missing.html", "pages/privacy.html/"}) {
        EXPECT_FALSE(ShippedPageUrl(link, Assets)) << '"' << link << '"';
    }
}

TEST(ShippedPageTest, AnAssetFolderWithBlanksAndOddCharactersMakesAnEscapedFileLink) {
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / "quinbo assets #1%";
    std::filesystem::create_directories(folder / "pages");
    // The temporary stream closes at the end of the statement, so the page is there when the link
    // is looked up.
    std::ofstream(folder / "pages" / "privacy.html") << "<p>hello</p>";
    std::optional<std::string> url = ShippedPageUrl("pages/privacy.html", folder);
    ASSERT_TRUE(url);
    // Blank, # and % become %20, %23 and %25; a bare # would start a fragment and cut the path
    // short.
    EXPECT_TRUE(url->ends_with("/quinbo%20assets%20%231%25/pages/privacy.html")) << *url;
    std::filesystem::remove_all(folder);
}

}  // namespace

#pragma once

#include <string>
#include <string_view>

// A quiz page as a SCORM 1.2 package, the zip a learning environment
// imports as it stands: imsmanifest.xml with one SCO, the page.
namespace tools::maker {

// The manifest for a quiz called `title` (UTF-8), whose page is the file
// `pageName` beside it (the game takes its title from that name).
std::string ScormManifest(std::string_view title, std::string_view pageName);

// The package: the manifest, and `page` as `pageName`.
std::string ScormPackage(std::string_view title, std::string_view pageName, std::string_view page);

}  // namespace tools::maker

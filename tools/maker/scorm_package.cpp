/*
 * Builds the manifest as one XML text and zips it with the page. The page's name goes two ways:
 * percent-encoded in the manifest's addresses, and as it stands for the zip entry, so that the
 * decoded address names that entry. The title is escaped once and serves both the organization and
 * its one item.
 */
#include "tools/maker/scorm_package.h"

#include "tools/workbook/workbook_write.h"
#include "tools/workbook/zip_write.h"

namespace tools::maker {

namespace {

// A file name as an address beside the manifest: what is not a letter, a
// digit or one of "-._~" as %XX of its UTF-8 bytes.
std::string Href(std::string_view name) {
  std::string href;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
        (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
      href += c;
    } else {
      href += '%';
      // The high four bits and then the low four pick the digits: a space, 0x20, becomes %20, and
      // é, bytes C3 A9, becomes %C3%A9. The unsigned byte keeps both indexes within 0 to 15.
      href += "0123456789ABCDEF"[byte >> 4];
      href += "0123456789ABCDEF"[byte & 15];
    }
  }
  return workbook::detail::XmlEscaped(href);
}

}  // namespace

std::string ScormManifest(std::string_view title, std::string_view pageName) {
  const std::string name = workbook::detail::XmlEscaped(title);
  const std::string page = Href(pageName);
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="kennisquiz" version="1.0"
  xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
  xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"
  xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
  xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="kennisquiz-organisatie">
    <organization identifier="kennisquiz-organisatie">
      <title>)" +
         name + R"(</title>
      <item identifier="kennisquiz-quiz" identifierref="kennisquiz-pagina" isvisible="true">
        <title>)" +
         name + R"(</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="kennisquiz-pagina" type="webcontent" adlcp:scormtype="sco" href=")" +
         page + R"(">
      <file href=")" +
         page + R"("/>
    </resource>
  </resources>
</manifest>
)";
}

std::string ScormPackage(std::string_view title, std::string_view pageName, std::string_view page) {
  // The manifest stands at the top of the zip under the fixed name SCORM prescribes, with the page
  // beside it, as the relative href expects.
  return workbook::WriteZip({{"imsmanifest.xml", ScormManifest(title, pageName)},
                             {std::string(pageName), std::string(page)}},
                            false);
}

}  // namespace tools::maker

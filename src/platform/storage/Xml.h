#pragma once
// XML over pugixml. Documents are held by pointer (pugi documents do not copy); loading returns the
// document or a clear error with the line and column, and writing is atomic.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/storage/Result.h"

namespace um {

using XmlDocument = pugi::xml_document;
using XmlNode = pugi::xml_node;

Result<std::unique_ptr<XmlDocument>> parseXml(std::string_view text);
// A failure (missing, unreadable, not XML) is logged with the path; the file is left as it is.
Result<std::unique_ptr<XmlDocument>> readXmlFile(const std::filesystem::path& path);
// Indented, with an XML declaration unless `declaration` is false.
std::string toXmlText(const XmlDocument& doc, bool declaration = true);
Status writeXmlFile(const std::filesystem::path& path, const XmlDocument& doc, bool declaration = true);

}  // namespace um

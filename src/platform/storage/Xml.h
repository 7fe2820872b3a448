#pragma once
// XML over pugixml. Documents are held by pointer (pugi documents do not copy); loading returns the
// document or a clear error with the line and column, and writing is atomic.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/storage/DocumentLimits.h"
#include "platform/storage/Result.h"

namespace um {

using XmlDocument = pugi::xml_document;
using XmlNode = pugi::xml_node;

// Text larger than the limit, or elements nested deeper, is refused with a short error.
Result<std::unique_ptr<XmlDocument>> parseXml(std::string_view text, const DocumentLimits& limits = {});
// A failure (missing, not a regular file, too large, unreadable, not XML) is logged with the path in
// one line; the file is left as it is.
Result<std::unique_ptr<XmlDocument>> readXmlFile(const std::filesystem::path& path, const DocumentLimits& limits = {});
// Indented, with an XML declaration unless `declaration` is false.
std::string toXmlText(const XmlDocument& doc, bool declaration = true);
Status writeXmlFile(const std::filesystem::path& path, const XmlDocument& doc, bool declaration = true);

}  // namespace um

#include "platform/storage/Xml.h"

#include <sstream>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace um {
namespace {
std::string position(std::string_view text, ptrdiff_t offset) {
  int line = 1, column = 1;
  for (ptrdiff_t i = 0; i < offset && i < static_cast<ptrdiff_t>(text.size()); ++i) {
    if (text[static_cast<size_t>(i)] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
}  // namespace

Result<std::unique_ptr<XmlDocument>> parseXml(std::string_view text) {
  auto doc = std::make_unique<XmlDocument>();
  pugi::xml_parse_result r = doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
  if (!r) return Failure{std::string(r.description()) + " at " + position(text, r.offset)};
  if (!doc->document_element()) return Failure{"no root element"};
  return doc;
}

Result<std::unique_ptr<XmlDocument>> readXmlFile(const std::filesystem::path& path) {
  auto text = readTextFile(path);
  if (!text) {
    Log::error("xml: ", text.error());
    return Failure{text.error()};
  }
  auto doc = parseXml(*text);
  if (!doc) {
    std::string message = path.string() + " is not valid XML: " + doc.error();
    Log::error("xml: ", message);
    return Failure{message};
  }
  return doc;
}

std::string toXmlText(const XmlDocument& doc, bool declaration) {
  std::ostringstream out;
  unsigned flags = pugi::format_default | (declaration ? 0u : pugi::format_no_declaration);
  doc.save(out, "  ", flags, pugi::encoding_utf8);
  return out.str();
}

Status writeXmlFile(const std::filesystem::path& path, const XmlDocument& doc, bool declaration) {
  return writeFileAtomic(path, toXmlText(doc, declaration));
}

}  // namespace um

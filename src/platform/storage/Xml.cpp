/*
 * Turns text into pugixml documents and back, reporting refusals as values. Reading a file passes
 * its text through parseXml, which checks size, syntax, root element and nesting in that order, so
 * oversized input is turned away before pugixml sees it. Writing builds the whole text first, then
 * hands it to writeFileAtomic.
 */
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

// Walks the tree without recursion: down to the first child, along to the next sibling, back up.
bool nestedWithin(const XmlDocument& doc, int maxDepth) {
  XmlNode node = doc.first_child();
  int depth = 1;
  while (node) {
    // The root element is at depth 1, so with maxDepth 2 a third nested element is refused; text
    // at that depth is not.
    if (depth > maxDepth && node.type() == pugi::node_element) return false;
    if (node.first_child()) {
      node = node.first_child();
      ++depth;
      continue;
    }
    // Climbs until an ancestor has a sibling left; depth 0 means the walk is back at the document
    // node.
    while (node && !node.next_sibling()) {
      node = node.parent();
      --depth;
      if (depth == 0) return true;
    }
    if (node) node = node.next_sibling();
  }
  return true;
}
}  // namespace

Result<std::unique_ptr<XmlDocument>> parseXml(std::string_view text, const DocumentLimits& limits) {
  if (text.size() > limits.maxBytes) return Failure{"larger than " + std::to_string(limits.maxBytes) + " bytes"};
  auto doc = std::make_unique<XmlDocument>();
  // load_buffer parses its own copy, so the document may outlive the text.
  pugi::xml_parse_result r = doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
  if (!r) return Failure{std::string(r.description()) + " at " + position(text, r.offset)};
  if (!doc->document_element()) return Failure{"no root element"};
  if (!nestedWithin(*doc, limits.maxDepth))
    return Failure{"nested deeper than " + std::to_string(limits.maxDepth) + " levels"};
  return doc;
}

Result<std::unique_ptr<XmlDocument>> readXmlFile(const std::filesystem::path& path, const DocumentLimits& limits) {
  auto text = readTextFile(path, limits.maxBytes);
  if (!text) {
    Log::error("xml: ", text.error());
    return Failure{text.error()};
  }
  auto doc = parseXml(*text, limits);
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

/*
 * Creates, reads and edits the XML save file in the data folder's "Data" subfolder. savePath()
 * resolves the location and readSave() parses the file; the other methods build on these two and
 * return early when either yields nothing. CreateSave() builds a new document without reading the
 * old one, while Load() edits the parsed one and writes it back.
 */
#include "menus/SaveXML.h"

#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"

namespace um {

Ref<SaveXML> SaveXML::instance;

void SaveXML::awake() { instance = this; }

void SaveXML::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

std::optional<std::filesystem::path> SaveXML::savePath() const {
  const DataFolder* folder = engine().service<DataFolder>();
  if (!folder) {
    Log::error("save file: no data folder");
    return std::nullopt;
  }
  auto sub = folder->subfolder("Data");
  if (!sub) {
    Log::error("save file: ", sub.error());
    return std::nullopt;
  }
  auto file = sub->file("Save.xml");
  if (!file) return std::nullopt;
  return *file;
}

std::unique_ptr<XmlDocument> SaveXML::readSave() const {
  auto path = savePath();
  if (!path) return nullptr;
  std::error_code ec;
  uintmax_t size = std::filesystem::file_size(*path, ec);
  if (ec) {
    Log::error("save file: cannot read ", path->string(), ": ", ec.message());
    return nullptr;
  }
  // The size is checked before parsing, so an oversized file is never read into memory.
  if (size > kMaxFileBytes) {
    Log::error("save file: ", path->string(), " is ", size, " bytes, more than ", kMaxFileBytes, "; left as it is");
    return nullptr;
  }
  auto doc = readXmlFile(*path);  // logs what is wrong
  if (!doc) return nullptr;
  return std::move(*doc);
}

void SaveXML::CreateSave() {
  auto path = savePath();
  if (!path) return;
  XmlDocument doc;
  XmlNode root = doc.append_child("Information");
  root.append_child("Nick").text().set("Tavrex");
  XmlNode car = root.append_child("Car");
  // The test on the first letter gives "Open" the value 1 and the other five attributes 0.
  for (const char* a : {"Open", "Fuel", "Nitro", "Engine", "Ammo", "Wheels"})
    car.append_attribute(a).set_value(a[0] == 'O' ? "1" : "0");
  car.text().set("Player1");
  struct Entry {
    const char *top, *result, *name;
  };
  for (const Entry& e : {Entry{"2", "100", "Player2"}, Entry{"3", "10", "Player3"}}) {
    XmlNode user = root.append_child("User");
    user.append_attribute("Top").set_value(e.top);
    user.append_attribute("Result").set_value(e.result);
    user.text().set(e.name);
  }
  if (Status s = writeXmlFile(*path, doc, false); !s) Log::error("save file: ", s.error());
}

// Walks the whole tree and logs the text of each "Element1" that has content; the file is not
// changed.
void SaveXML::Save() {
  auto doc = readSave();
  if (!doc) return;
  // Document order without recursion: down to the first child, else on to the next sibling of
  // the nearest ancestor that has one.
  XmlNode n = doc->first_child();
  // For A holding B and C, followed by a sibling D, the visiting order is A, B, C, D. After the
  // last node the climb passes the document root, n becomes null and the loop ends.
  while (n) {
    if (n.type() == pugi::node_element && std::string_view(n.name()) == "Element1" && n.first_child())
      Log::info(n.child_value());
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && !n.next_sibling()) n = n.parent();
    if (n) n = n.next_sibling();
  }
}

void SaveXML::Load() {
  auto path = savePath();
  if (!path) return;
  auto doc = readSave();
  if (!doc) return;
  // In pugixml, asking a null node for a child gives another null node, so one check covers a
  // missing "Information" as well as a missing "Element1".
  XmlNode element = doc->child("Information").child("Element1");
  if (!element) {
    Log::error("save file: ", path->string(), " has no Information/Element1; left as it is");
    return;
  }
  element.text().set("NewElement");
  if (Status s = writeXmlFile(*path, *doc, false); !s)
    Log::error("save file: ", s.error());
}

void SaveXML::ClearAllSave() {
  auto doc = readSave();
  if (!doc) return;
  doc->remove_children();
  // doc_ takes ownership of the emptied tree, which would otherwise be freed on return; the file
  // on disk is not written here.
  doc_ = std::move(doc);
}

}  // namespace um

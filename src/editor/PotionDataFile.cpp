/*
 * Turns level text into a checked PotionData and back, and ties both directions to the file of a
 * numbered slot. load settles the name, the path and the size before it reads the text and hands
 * it to parse; save builds the complete text before it touches the disk. Inside parse one Reader
 * gathers the members and remembers the first fault, so most calls ignore its return value and the
 * error is examined once, after the last member. Only then are the counts compared with one
 * another. Faults travel upward as text in a Result, and load puts the path in front of them.
 */
#include "editor/PotionDataFile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"

namespace um {

// A linear search, run once per prop when parse counts the bridges.
bool PropCatalog::isBridge(int number) const {
  return std::find(bridgeNumbers.begin(), bridgeNumbers.end(), number) != bridgeNumbers.end();
}

namespace {

// Walks one document, keeping the first fault it meets.
struct Reader {
  // Empty means no fault so far. The record loops in parse test it on each pass, so reading stops
  // after the first bad record.
  std::string error;

  // Later faults are dropped, because they may only follow from the first. The constant false lets
  // a check record its fault and return in one statement.
  bool fail(std::string what) {
    if (error.empty()) error = std::move(what);
    return false;
  }

  const OrderedJson* member(const OrderedJson& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
  }

  // A missing key counts as success and leaves out untouched, which is how the struct's default
  // survives. A fault leaves out untouched as well.
  bool integer(const OrderedJson& obj, const char* key, int& out, const std::string& where) {
    const OrderedJson* v = member(obj, key);
    if (!v) return true;
    if (!v->is_number_integer()) return fail(where + key + " is not a whole number");
    // Read at 64 bits so the range test comes before the narrowing: 3000000000 is refused here
    // instead of turning into a negative int.
    auto n = v->get<int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
      return fail(where + key + " is out of range");
    out = static_cast<int>(n);
    return true;
  }

  bool real(const OrderedJson& obj, const char* key, float& out, float limit, const std::string& where) {
    const OrderedJson* v = member(obj, key);
    if (!v) return true;
    if (!v->is_number()) return fail(where + key + " is not a number");
    double d = v->get<double>();
    float f = static_cast<float>(d);
    // Both widths are tested because 1e39 is finite as a double yet too large for a float.
    if (!std::isfinite(d) || !std::isfinite(f)) return fail(where + key + " is not a finite number");
    // The limit itself is allowed and the sign does not matter: with a limit of 5000, -5000 passes
    // and 5001 is refused.
    if (std::fabs(f) > limit) return fail(where + key + " = " + std::to_string(f) + " lies outside the world");
    out = f;
    return true;
  }

  // Returns null both for a missing list and for a faulty one; the caller skips the loop either
  // way, and only error tells the two apart. The size is checked before any entry is read.
  const OrderedJson* list(const OrderedJson& obj, const char* key, size_t most) {
    const OrderedJson* v = member(obj, key);
    if (!v) return nullptr;
    // The comma operator records the fault and then yields the null pointer, since fail itself
    // returns a bool.
    if (!v->is_array()) return fail(std::string(key) + " is not a list"), nullptr;
    if (v->size() > most) return fail(std::string(key) + " holds " + std::to_string(v->size()) + " entries, more than " + std::to_string(most)), nullptr;
    return v;
  }

  bool record(const OrderedJson& v, const std::string& where) {
    return v.is_object() || fail(where + "is not an object");
  }
};

}  // namespace

// load and save both start here, so a slot such as 5 or -1 fails before any path is formed.
Result<std::string> PotionDataFile::fileName(int slot) {
  if (slot < 0 || slot >= kSlotCount) return Failure{"no editor slot " + std::to_string(slot)};
  return std::to_string(slot) + "PotionData.json";
}

Result<PotionData> PotionDataFile::parse(std::string_view text, const PropCatalog& catalog) {
  auto json = parseOrderedJsonBounded(text, kMaxBytes, kMaxDepth);
  if (!json) return Failure{"not a level file: " + json.error()};
  const OrderedJson& doc = *json;
  // Valid JSON such as [1, 2] gets this far and is stopped, so the lookups below work on an
  // object.
  if (!doc.is_object()) return Failure{"not a level file: the text is not one JSON object"};

  Reader r;
  PotionData out;
  if (const OrderedJson* name = r.member(doc, "level_name")) {
    if (!name->is_string()) r.fail("level_name is not text");
    else out.level_name = name->get<std::string>();
  }
  r.integer(doc, "value", out.value, "");
  if (const OrderedJson* pts = r.list(doc, "point", kMaxPoints)) {
    // A fault found earlier, even in level_name, also keeps this loop from starting.
    for (size_t i = 0; i < pts->size() && r.error.empty(); ++i) {
      std::string where = "point " + std::to_string(i) + " ";
      const OrderedJson& p = (*pts)[i];
      if (!r.record(p, where)) break;
      Point pt;
      r.real(p, "x", pt.x, kWorldLimit, where);
      r.real(p, "y", pt.y, kWorldLimit, where);
      // Appended even if x or y was just refused; the half-read document is thrown away below once
      // error is set.
      out.point.push_back(pt);
    }
  }
  if (const OrderedJson* props = r.list(doc, "props", kMaxProps)) {
    for (size_t i = 0; i < props->size() && r.error.empty(); ++i) {
      std::string where = "prop " + std::to_string(i) + " ";
      const OrderedJson& p = (*props)[i];
      if (!r.record(p, where)) break;
      Props pr;
      r.integer(p, "number", pr.number, where);
      r.real(p, "x", pr.x, kWorldLimit, where);
      r.real(p, "y", pr.y, kWorldLimit, where);
      // The bound is a thousand full turns either way. Angles are kept as they stand, so -90 or
      // 720 is accepted and not wrapped.
      r.real(p, "rotation", pr.rotation, 360000, where);
      // With 12 templates the numbers 0 to 11 pass and 12 is refused. A record without a number
      // counts as template 0.
      if (r.error.empty() && (pr.number < 0 || pr.number >= catalog.templateCount))
        r.fail(where + "has number " + std::to_string(pr.number) + ", outside the " + std::to_string(catalog.templateCount) + " props");
      out.props.push_back(pr);
    }
  }
  // Shares the props' limit, since each bridge record belongs to one prop.
  if (const OrderedJson* bridges = r.list(doc, "bridges", kMaxProps)) {
    for (size_t i = 0; i < bridges->size() && r.error.empty(); ++i) {
      std::string where = "bridge " + std::to_string(i) + " ";
      const OrderedJson& b = (*bridges)[i];
      if (!r.record(b, where)) break;
      Bridge br;
      r.real(b, "s_x", br.s_x, kMarkerLimit, where);
      r.real(b, "s_y", br.s_y, kMarkerLimit, where);
      r.real(b, "e_x", br.e_x, kMarkerLimit, where);
      r.real(b, "e_y", br.e_y, kMarkerLimit, where);
      out.bridges.push_back(br);
    }
  }
  r.integer(doc, "bg", out.bg, "");
  r.integer(doc, "ground", out.ground, "");
  r.integer(doc, "cur_color_bg", out.cur_color_bg, "");
  // Has to come before the count checks: a loop that stopped early leaves a short list, and the
  // counts would then hide the real fault.
  if (!r.error.empty()) return Failure{r.error};

  // A file without "value" leaves it at 0, so six points and no "value" are refused here.
  if (out.value != static_cast<int>(out.point.size()))
    return Failure{"value says " + std::to_string(out.value) + " points, the file holds " + std::to_string(out.point.size())};
  if (out.value < kMinPoints)
    return Failure{"a terrain needs at least " + std::to_string(kMinPoints) + " points, the file holds " + std::to_string(out.value)};
  // SaveLoad pairs the records with the bridge props by position alone, so two bridge props with
  // one record cannot be matched and the file is refused.
  size_t bridgeProps = static_cast<size_t>(
      std::count_if(out.props.begin(), out.props.end(), [&](const Props& p) { return catalog.isBridge(p.number); }));
  if (bridgeProps != out.bridges.size())
    return Failure{std::to_string(bridgeProps) + " bridges among the props, " + std::to_string(out.bridges.size()) + " bridge records"};
  return out;
}

Result<std::string> PotionDataFile::toText(const PotionData& doc) {
  // The ordered object keeps members as they are inserted, so moving an assignment changes the
  // layout of the file.
  OrderedJson j = OrderedJson::object();
  j["level_name"] = doc.level_name;
  j["value"] = doc.value;
  OrderedJson pts = OrderedJson::array();
  for (const Point& p : doc.point) {
    OrderedJson o = OrderedJson::object();
    o["x"] = jsonFloat(p.x);
    o["y"] = jsonFloat(p.y);
    pts.push_back(std::move(o));
  }
  j["point"] = std::move(pts);
  OrderedJson props = OrderedJson::array();
  for (const Props& p : doc.props) {
    OrderedJson o = OrderedJson::object();
    o["number"] = p.number;
    o["x"] = jsonFloat(p.x);
    o["y"] = jsonFloat(p.y);
    o["rotation"] = jsonFloat(p.rotation);
    props.push_back(std::move(o));
  }
  j["props"] = std::move(props);
  OrderedJson bridges = OrderedJson::array();
  for (const Bridge& b : doc.bridges) {
    OrderedJson o = OrderedJson::object();
    o["s_x"] = jsonFloat(b.s_x);
    o["s_y"] = jsonFloat(b.s_y);
    o["e_x"] = jsonFloat(b.e_x);
    o["e_y"] = jsonFloat(b.e_y);
    bridges.push_back(std::move(o));
  }
  j["bridges"] = std::move(bridges);
  j["bg"] = doc.bg;
  j["ground"] = doc.ground;
  j["cur_color_bg"] = doc.cur_color_bg;
  auto text = toOrderedJsonText(j);
  if (!text) return Failure{text.error()};
  return *text + "\n";
}

Result<PotionData> PotionDataFile::load(const DataFolder& folder, int slot, const PropCatalog& catalog, bool* missing) {
  // Cleared first, so a true left from an earlier call cannot pass for this one's answer.
  if (missing) *missing = false;
  auto name = fileName(slot);
  if (!name) return Failure{name.error()};
  auto path = folder.file(*name);
  if (!path) return Failure{path.error()};
  // With an error code the filesystem calls report trouble through ec instead of throwing.
  std::error_code ec;
  if (!std::filesystem::exists(*path, ec)) {
    if (missing) *missing = true;
    return Failure{path->string() + " does not exist"};
  }
  auto size = std::filesystem::file_size(*path, ec);
  if (ec) return Failure{path->string() + ": " + ec.message()};
  // Asked before reading, so a file over 1048576 bytes is never brought into memory. parse applies
  // the same bound to text that comes from elsewhere.
  if (size > kMaxBytes)
    return Failure{path->string() + " is " + std::to_string(size) + " bytes, more than a level file can be"};
  auto text = readTextFile(*path);
  if (!text) return Failure{text.error()};
  auto doc = parse(*text, catalog);
  if (!doc) return Failure{path->string() + ": " + doc.error()};
  return doc;
}

Status PotionDataFile::save(const DataFolder& folder, int slot, const PotionData& doc) {
  auto name = fileName(slot);
  if (!name) return Failure{name.error()};
  auto path = folder.file(*name);
  if (!path) return Failure{path.error()};
  // Built before the write, so a document that cannot become text leaves the slot's existing file
  // as it was.
  auto text = toText(doc);
  if (!text) return Failure{path->string() + " not written: " + text.error()};
  return writeFileAtomic(*path, *text);
}

}  // namespace um

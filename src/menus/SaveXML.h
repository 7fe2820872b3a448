#pragma once
// SaveXML: the small XML save file, Data/Save.xml in the data folder. It holds a fixed sample
// layout (a nickname, one car record, two score entries) and no progress: the store holds that.
// Every operation stops at its first failure (no folder, a missing or unreadable file, a missing
// element) with a logged error and changes nothing.
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/core/Component.h"
#include "platform/storage/Xml.h"

namespace um {

class SaveXML : public Component {
 public:
  static Ref<SaveXML> instance;
  static constexpr uintmax_t kMaxFileBytes = 1 << 20;  // the layout is a few hundred bytes

  void awake() override;
  void onDestroy() override;

  void CreateSave();
  void Save();
  void Load();
  void ClearAllSave();

  // The file every operation uses, or nothing (logged) without a data folder.
  std::optional<std::filesystem::path> savePath() const;
  // The document the last Load or ClearAllSave read.
  const XmlDocument* loaded() const { return doc_.get(); }

 private:
  std::unique_ptr<XmlDocument> readSave() const;
  std::unique_ptr<XmlDocument> doc_;
};

}  // namespace um

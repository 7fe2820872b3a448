#pragma once
// LocalizationManager: the word table of the game in every loaded language, read once per launch
// from the word file (root "Data"; one element per word, named by its language tag, with the
// attributes "Key" and "Word"). The language follows the device (or --lang) and is written to the
// store key "SLanguageL" at every launch.
//
// A lookup that fails (the key or the current language is missing) is logged with the key and
// gives no word, so the caller keeps the text it had:
//   if (auto word = LocalizationManager::instance->GetWord("Day")) label->setText(*word);
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/storage/AssetsFolder.h"
#include "platform/storage/Xml.h"

namespace um {

class LocalizationManager : public Component {
 public:
  static Ref<LocalizationManager> instance;

  std::vector<std::string> tags{"EN", "RU", "ES", "PT", "TH"};
  std::filesystem::path languageFile = assetsFolder() / "words.xml";
  std::string lang;
  std::map<std::string, std::map<std::string, std::string>> languages;
  std::unique_ptr<XmlDocument> xmlDoc = std::make_unique<XmlDocument>();

  void awake() override;

  std::optional<std::string> GetWord(const std::string& key) const;
  std::optional<std::string> GetWord(const std::string& lan, const std::string& key) const;
  const std::string& GetLang() const { return lang; }
  const std::string& Lang() const { return lang; }
  // Writes the tag to "SLanguageL" and takes the tag as the store reads it back.
  void SetLang(const std::string& lan);
  // The write side of the Lang property: stores the tag and takes it as given.
  void Lang(const std::string& value);

  // The game's tag for a language code or tag ("pt", "pt-BR", "PT" give "PT"); "EN" for every
  // language the game has no words for.
  static std::string TagForLanguage(const std::string& languageOrTag);

 private:
  void loadWords();
};

}  // namespace um

/*
 * Chooses the language and loads the words in awake, then answers GetWord from memory. The
 * override or the device language is reduced to one of five tags and stored by SetLang, while
 * loadWords fills one table per entry of `tags`. `lang` selects the table for the one-argument
 * GetWord, so changing the language needs no reload.
 */
#include "services/LocalizationManager.h"

#include "gameplay/StoreKeys.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/DeviceLanguage.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace um {

Ref<LocalizationManager> LocalizationManager::instance;

// Any code other than these four gives EN, so an unsupported language falls back to English.
std::string LocalizationManager::TagForLanguage(const std::string& languageOrTag) {
  const std::string code = languageCode(languageOrTag);
  if (code == "ru") return "RU";
  if (code == "es") return "ES";
  if (code == "pt") return "PT";
  if (code == "th") return "TH";
  return "EN";
}

void LocalizationManager::awake() {
  instance = this;
  std::string language;
  // An override with an empty tag counts as not set, and the device language is used.
  if (const auto* chosen = engine().service<LanguageOverride>(); chosen && !chosen->tag.empty())
    language = chosen->tag;
  else
    language = deviceLanguage();
  SetLang(TagForLanguage(language));
  loadWords();
  engine().dontDestroyOnLoad(gameObject());
}

void LocalizationManager::SetLang(const std::string& lan) {
  if (auto* store = engine().service<PreferenceStore>()) {
    StoreKeys::write(*store, StoreKeys::SLanguageL, lan);
    // Reads the value back, so `lang` follows what the store holds; `lan` is used only if nothing
    // is found there.
    lang = StoreKeys::find(*store, StoreKeys::SLanguageL).value_or(lan);
  } else {
    Log::warning("LocalizationManager: no store; the language ", lan, " is not kept");
    lang = lan;
  }
  ui::Text::setReportLanguage(lang);
}

// Unlike SetLang, takes the value as given without reading it back, and doesn't log a missing
// store.
void LocalizationManager::Lang(const std::string& value) {
  if (auto* store = engine().service<PreferenceStore>()) StoreKeys::write(*store, StoreKeys::SLanguageL, value);
  lang = value;
  ui::Text::setReportLanguage(lang);
}

namespace {
// The word file is a flat list with room to spare; its reader refuses deeper nesting, which also
// bounds the recursion below.
constexpr DocumentLimits kWordFileLimits{4u << 20, 32};

// A key from the file, cut short for the log.
std::string shown(const char* text) {
  std::string s = text;
  // A key of 60 bytes is logged as 43: its first 40 and three dots.
  if (s.size() > 40) s = s.substr(0, 40) + "...";
  return s;
}

// Words may sit at any depth below Data and languages may be interleaved; document order counts.
void addWords(const XmlNode& parent, const std::string& tag, std::map<std::string, std::string>& words) {
  for (XmlNode node : parent.children()) {
    if (tag == node.name()) {
      auto key = node.attribute("Key");
      auto word = node.attribute("Word");
      if (!key || !word) {
        Log::error("LocalizationManager: a ", tag, " entry without Key or Word (offset ", node.offset_debug(),
                   ") is skipped");
      } else if (!words.emplace(key.value(), word.value()).second) {
        // The first entry stays; the rest of the file still loads.
        Log::error("LocalizationManager: duplicate key '", shown(key.value()), "' in ", tag, "; the first entry is kept");
      }
    }
    // Goes down into matching entries as well as other elements, so a word nested inside another
    // entry is still found.
    addWords(node, tag, words);
  }
}
}  // namespace

void LocalizationManager::loadWords() {
  languages.clear();
  // Filled before the file is read, so after a failed load GetWord reports a missing key, not a
  // missing language.
  for (const auto& tag : tags) languages[tag];  // every listed language has a table, even an empty one

  auto text = readTextFile(languageFile, kWordFileLimits.maxBytes);
  if (!text.ok()) {
    Log::error("LocalizationManager: cannot read the word file ", languageFile.string(), ": ", text.error());
    return;
  }
  auto doc = parseXml(*text, kWordFileLimits);
  if (!doc.ok()) {
    Log::error("LocalizationManager: the word file ", languageFile.string(), " is not XML: ", doc.error());
    return;
  }
  // The document is moved into the member first, and the root is then taken from there.
  xmlDoc = std::move(*doc);
  XmlNode root = xmlDoc->child("Data");
  if (!root) {
    Log::error("LocalizationManager: the word file ", languageFile.string(), " has no root element Data");
    return;
  }
  std::map<std::string, bool> loaded;
  for (const auto& tag : tags) {
    // Reading a new tag inserts false, so only a repeat is skipped. A second pass over the same
    // tag would report each of its words as a duplicate.
    if (loaded[tag]) {
      Log::error("LocalizationManager: language ", tag, " is listed twice; its words are loaded once");
      continue;
    }
    loaded[tag] = true;
    addWords(root, tag, languages[tag]);
  }
}

std::optional<std::string> LocalizationManager::GetWord(const std::string& key) const { return GetWord(lang, key); }

// Uses find so that a lookup never adds a table or a word. A word that exists but is empty comes
// back as an empty string, which differs from nullopt.
std::optional<std::string> LocalizationManager::GetWord(const std::string& lan, const std::string& key) const {
  auto table = languages.find(lan);
  if (table == languages.end()) {
    Log::error("LocalizationManager: no words for language '", lan, "' (key '", key, "')");
    return std::nullopt;
  }
  auto word = table->second.find(key);
  if (word == table->second.end()) {
    Log::error("LocalizationManager: no word for key '", key, "' in ", lan);
    return std::nullopt;
  }
  return word->second;
}

}  // namespace um

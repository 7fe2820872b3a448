/*
 * Checks the form of application identifiers and builds store addresses from them.
 */
#include "platform/net/AppStore.h"

#include <cctype>

namespace um {

const char* ownAppIdentifier() { return "com.undeadmiles.game"; }

bool isAppIdentifier(std::string_view id) {
  if (id.empty() || id.size() > 150) return false;
  int parts = 0;
  bool partStart = true;
  for (char c : id) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '.') {
      if (partStart) return false;  // an empty part
      partStart = true;
      continue;
    }
    if (partStart) {
      if (!std::isalpha(u)) return false;
      ++parts;
      partStart = false;
    } else if (!std::isalnum(u) && c != '_') {
      return false;
    }
  }
  // A trailing dot leaves partStart set, so "com.game." fails; "com" fails with one part, and
  // "com.game" passes with two.
  return !partStart && parts >= 2;
}

std::string storePageUrl(std::string_view id) {
  // The id goes in unescaped; the characters isAppIdentifier() allows need no escaping.
  return "https://play.google.com/store/apps/details?id=" + std::string(id);
}

}  // namespace um

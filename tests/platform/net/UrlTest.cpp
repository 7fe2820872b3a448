/*
 * Checks which addresses count as web addresses, that opening anything else is refused, and how
 * the device language is derived. The address and language rules are tables of input and expected
 * result; the locale test changes the process environment and puts it back at the end.
 */
#include <gtest/gtest.h>

#include "platform/net/DeviceLanguage.h"
#include "platform/net/OpenUrl.h"
#include "platform/net/Url.h"
#include "platform/core/Log.h"

#include <cstdlib>

namespace um {
namespace {

// The scheme may be in any letter case but must be followed by "://" and a host. Spaces and line
// breaks are refused, even a single leading space.
TEST(Url, OnlyHttpAndHttpsWithAHostAreAccepted) {
  struct Case {
    const char* url;
    bool accepted;
  };
  const Case cases[] = {
      {"http://example.com", true},
      {"https://example.com/config.json?x=1", true},
      {"HTTPS://Example.com/", true},
      {"http://127.0.0.1:8080/a", true},
      {"file:///etc/passwd", false},
      {"ftp://example.com/file", false},
      {"javascript:alert(1)", false},
      {"example.com", false},
      {"/tmp/x", false},
      {"", false},
      {"http://", false},
      {"https:///path", false},
      {"http:example.com", false},
      {"http://exa mple.com", false},
      {"http://example.com/\n--option", false},
      {" http://example.com", false},
      {"httpx://example.com", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isWebUrl(c.url), c.accepted) << c.url;
}

TEST(OpenUrl, RefusesAnythingButWebAddressesAndLogsIt) {
  Log::Capture log;
  for (const char* url : {"file:///etc/passwd", "xdg-open; rm -rf ~", "ftp://example.com", ""}) {
    EXPECT_FALSE(openUrl(url)) << url;
  }
  // One error for each refused address, the empty one included.
  EXPECT_EQ(log.count(LogLevel::Error), 4);
  EXPECT_TRUE(log.contains(LogLevel::Error, "file:///etc/passwd"));
}

// Only a two-letter language part gives a code, in lower case and without region or encoding.
// "eng", "C" and "1a" therefore give an empty string.
TEST(DeviceLanguage, LanguageCodeOfTagsAndLocaleNames) {
  struct Case {
    const char* tag;
    const char* code;
  };
  const Case cases[] = {
      {"pt", "pt"}, {"PT", "pt"}, {"pt-BR", "pt"}, {"pt_BR.UTF-8", "pt"}, {"ru_RU", "ru"},
      {"th", "th"}, {"", ""},     {"e", ""},       {"C", ""},           {"eng", ""},  {"1a", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(languageCode(c.tag), c.code) << c.tag;
}

TEST(DeviceLanguage, FollowsTheSystemLocale) {
  // SDL reads the usual locale variables on Linux.
  const char* vars[] = {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"};
  std::string saved[4];
  // Kept apart from the saved text because a variable set to nothing is not the same as one that
  // is unset.
  bool had[4];
  for (int i = 0; i < 4; ++i) {
    const char* v = std::getenv(vars[i]);
    had[i] = v != nullptr;
    if (v) saved[i] = v;
    // All four are cleared first, since the others can take precedence over LANG and would decide
    // the result on some machines.
    unsetenv(vars[i]);
  }
  setenv("LANG", "pt_BR.UTF-8", 1);
  EXPECT_EQ(deviceLanguage(), "pt");
  setenv("LANG", "th_TH.UTF-8", 1);
  EXPECT_EQ(deviceLanguage(), "th");
  for (int i = 0; i < 4; ++i) {
    if (had[i])
      setenv(vars[i], saved[i].c_str(), 1);
    else
      unsetenv(vars[i]);
  }
}

}  // namespace
}  // namespace um

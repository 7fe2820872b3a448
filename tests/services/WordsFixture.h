/*
 * Lets tests play launches of the localization code. writeWords() puts XML into a folder of the
 * test's own, and launch() loads a scene whose LocalizationManager reads that file under a chosen
 * device language. Store and engine last for the whole test, so a later launch() sees what an
 * earlier one stored.
 */
#pragma once
// A launch with an in-memory store and a word file written by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/net/DeviceLanguage.h"
#include "platform/storage/PreferenceStore.h"
#include "services/LocalizationManager.h"
#include "TestPaths.h"

namespace um::test {

class WordsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir = std::filesystem::path(UM_BINARY_DIR) / "test-data" / ("words-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine.provide<PreferenceStore>(&store);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::filesystem::path writeWords(const std::string& xml, const std::string& file = "words.xml") {
    auto p = dir / file;
    std::ofstream(p, std::ios::binary) << xml;
    return p;
  }
  // Starts a scene holding the manager, as the first scene of a launch does.
  LocalizationManager& launch(const std::string& language, const std::filesystem::path& words,
                              std::vector<std::string> tags = {"EN", "RU", "ES", "PT", "TH"}) {
    // The engine is given a pointer to this member, so it is changed in place for each launch.
    override_.tag = language;
    engine.provide<LanguageOverride>(&override_);
    LocalizationManager* m = nullptr;
    engine.loadSceneNow([&](Scene& s) {
      m = &s.createObject("Localization").addComponent<LocalizationManager>();
      // Set after the component is added, so the manager may read them only once this callback is
      // done.
      m->tags = std::move(tags);
      m->languageFile = words;
    });
    return *m;
  }

  // Declared before the engine, which holds a pointer to it, and so destroyed after it.
  PreferenceStore store{":memory:"};
  Engine engine{7};
  std::filesystem::path dir;

 private:
  LanguageOverride override_;
};

}  // namespace um::test

// The XML save file in the data folder, and the object kept across scene loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "menus/DataManager.h"
#include "menus/SaveXML.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"

using namespace um;

namespace {

// Gives a test its own folder, named after the process id and the test, so that tests running in
// parallel do not share a save file.
class SaveFile : public ::testing::Test {
 protected:
  SaveFile() {
    root = std::filesystem::temp_directory_path() /
           ("um_save_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier aborted run with the same name may have left, before the folder is
    // opened.
    std::filesystem::remove_all(root);
    folder.emplace(DataFolder::open(root).value());
    // The folder is provided before the scene is loaded, so it is there when SaveXML is created.
    engine.provide<DataFolder>(&*folder);
    engine.loadSceneNow([](Scene& s) { s.createObject("SaveXML").addComponent<SaveXML>(); });
  }
  ~SaveFile() override { std::filesystem::remove_all(root); }

  SaveXML& save() { return *SaveXML::instance; }
  std::filesystem::path file() const { return root / "Data" / "Save.xml"; }
  std::string contents() const { return readTextFile(file()).value(); }
  // Makes the Data folder first, since a test may write before SaveXML has. A failed ASSERT here
  // leaves only this helper; the calling test carries on.
  void write(const std::string& text) {
    std::filesystem::create_directories(file().parent_path());
    ASSERT_TRUE(writeFileAtomic(file(), text));
  }

  std::filesystem::path root;
  // Declared before the engine, which holds a pointer to it: members are destroyed in reverse
  // order, so the folder outlives the engine.
  std::optional<DataFolder> folder;
  Engine engine;
};

// Compared byte for byte, so indentation, attribute order and the final newline all count.
const char* kLayout =
    "<Information>\n"
    "  <Nick>Tavrex</Nick>\n"
    "  <Car Open=\"1\" Fuel=\"0\" Nitro=\"0\" Engine=\"0\" Ammo=\"0\" Wheels=\"0\">Player1</Car>\n"
    "  <User Top=\"2\" Result=\"100\">Player2</User>\n"
    "  <User Top=\"3\" Result=\"10\">Player3</User>\n"
    "</Information>\n";

}  // namespace

TEST_F(SaveFile, CreateSaveWritesTheLayoutOnceInTheDataFolder) {
  save().CreateSave();
  // The second call must neither append to the file nor change it.
  save().CreateSave();
  EXPECT_EQ(contents(), kLayout);
  for (const auto& entry : std::filesystem::directory_iterator(file().parent_path()))
    EXPECT_EQ(entry.path().filename(), "Save.xml") << "no temporary file left behind";
}

TEST_F(SaveFile, WhatCreateSaveWritesTheOtherOperationsRead) {
  save().CreateSave();
  Log::Capture log;
  save().Load();
  EXPECT_TRUE(log.contains(LogLevel::Error, "Information/Element1")) << "the layout has no Element1";
  EXPECT_EQ(contents(), kLayout) << "and the file is left as it is";
  save().ClearAllSave();
  ASSERT_NE(save().loaded(), nullptr) << "read from the same file";
  EXPECT_FALSE(save().loaded()->first_child());
  EXPECT_EQ(contents(), kLayout) << "clearing the loaded document leaves the file byte for byte";
}

TEST_F(SaveFile, SaveLogsTheTextOfEveryNonEmptyElement1InDocumentOrder) {
  // Covers an Element1 at the top, one nested inside another element, and an empty one, which must
  // produce no line.
  write("<Information><Element1>first</Element1><A><Element1>second</Element1></A><Element1/></Information>");
  Log::Capture log;
  save().Save();
  std::vector<std::string> texts;
  for (const LogLine& l : log.lines())
    if (l.level == LogLevel::Info) texts.push_back(l.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SaveFile, LoadRewritesOnlyElement1) {
  // The input is on one line and the expected result is indented: the document is written out
  // anew, while the attribute, the element order and the other texts survive. Only "abc" becomes
  // "NewElement".
  write("<Information><Nick a=\"1\">Tavrex</Nick><Element1>abc</Element1><User>P</User></Information>");
  save().Load();
  EXPECT_EQ(contents(),
            "<Information>\n  <Nick a=\"1\">Tavrex</Nick>\n  <Element1>NewElement</Element1>\n  <User>P</User>\n</Information>\n");
}

TEST_F(SaveFile, BadFilesAreLoggedAndLeftUntouched) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"not XML", "<Information><Element1>abc</Information"},
      {"too big", "<Information>" + std::string(SaveXML::kMaxFileBytes, ' ') + "</Information>"},
  };
  for (const Case& c : cases) {
    write(c.text);
    Log::Capture log;
    save().Load();
    save().Save();
    save().ClearAllSave();
    // Three operations, one error from each.
    EXPECT_EQ(log.count(LogLevel::Error), 3) << c.what;
    EXPECT_EQ(contents(), c.text) << c.what;
  }
  // With no file at all, Load reports one error and must not create the file.
  std::filesystem::remove(file());
  Log::Capture log;
  save().Load();
  EXPECT_EQ(log.count(LogLevel::Error), 1) << "a missing file";
  EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST(KeptObject, TheFirstDataManagerLivesOnAndLaterOnesAreDestroyed) {
  Engine engine;
  auto scene = [](Scene& s) {
    SceneObject& o = s.createObject("Keeper");
    o.addComponent<DataManager>();
  };
  engine.loadSceneNow(scene);
  engine.frame(1.0f / 60);
  DataManager* first = DataManager::instance.get();
  ASSERT_NE(first, nullptr);
  // Runs the same builder again, so a second Keeper with its own DataManager appears beside the
  // kept one.
  engine.loadSceneNow(scene);
  engine.frame(1.0f / 60);
  engine.frame(1.0f / 60);
  EXPECT_EQ(DataManager::instance.get(), first);
  int keepers = 0;
  // The kept object may sit in either scene, so both are counted; a total of 1 shows that the
  // later Keeper is gone.
  for (SceneObject* o : engine.activeScene().objects()) keepers += o->name == "Keeper";
  for (SceneObject* o : engine.persistentScene().objects()) keepers += o->name == "Keeper";
  EXPECT_EQ(keepers, 1);
}

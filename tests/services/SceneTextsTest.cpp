/*
 * Checks the two components that put words from LocalizationManager into a ui::Text. RandomTXT
 * picks one of its keys whenever its object becomes active; LocaleString looks up its single key
 * on start and again on RefreshString(). Most tests first launch() a manager and then build the
 * text in a later scene. The text begins as "old", so finding "old" afterwards means that no word
 * was written. Picks come from the engine's seeded random source, which makes the counting test
 * repeatable.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "services/LocaleString.h"
#include "services/RandomTXT.h"
#include "services/WordsFixture.h"

namespace um {
namespace {

using test::WordsFixture;

// The tips exist only in English, while "Garage" is also in Russian for the test that switches
// language.
const char* kTips = R"(<Data>
  <EN Key="Tip0" Word="Shoot the barrels!"/>
  <EN Key="Tip1" Word="Nitro helps on hills."/>
  <EN Key="Tip2" Word="Zombies hate fast cars."/>
  <EN Key="Garage" Word="Garage"/>
  <RU Key="Garage" Word="Гараж"/>
</Data>)";

class SceneTexts : public WordsFixture {
 protected:
  // The text object is made in a second scene, once the manager lives, as in the game.
  SceneObject& textObject(const std::function<void(SceneObject&)>& addComponents) {
    SceneObject* obj = nullptr;
    engine.loadSceneNow([&](Scene& s) {
      obj = &s.createObject("Tip");
      // The Text is added before the component under test, so it is already there when that
      // component looks for it.
      obj->addComponent<ui::Text>().text = "old";
      addComponents(*obj);
    });
    return *obj;
  }
};

TEST_F(SceneTexts, RandomTxtWithOneKeyAlwaysShowsThatWord) {
  launch("en", writeWords(kTips));
  // The keys are set after addComponent returns, yet the loop's first check finds the word with no
  // frame run. So the first pick is made after this callback, while the scene is being loaded.
  auto& obj = textObject([](SceneObject& o) { o.addComponent<RandomTXT>().str_txt = {"Tip1"}; });
  auto* text = obj.getComponent<ui::Text>();
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(text->text, "Nitro helps on hills.");
    EXPECT_EQ(obj.getComponent<RandomTXT>()->i_txt, 0);
    obj.setActive(false);
    // Overwritten while the object is inactive, so only the activation on the next line can bring
    // the word back.
    text->text = "old";
    obj.setActive(true);
  }
}

TEST_F(SceneTexts, RandomTxtWithThreeKeysPicksEachAThirdOfTheTime) {
  launch("en", writeWords(kTips));
  auto& obj = textObject([](SceneObject& o) { o.addComponent<RandomTXT>().str_txt = {"Tip0", "Tip1", "Tip2"}; });
  auto* random = obj.getComponent<RandomTXT>();
  auto* text = obj.getComponent<ui::Text>();
  const char* words[] = {"Shoot the barrels!", "Nitro helps on hills.", "Zombies hate fast cars."};
  std::array<int, 3> counts{};
  int repeats = 0;
  // No pick is ever -1, so the first one cannot count as a repeat.
  int last = -1;
  const int activations = 3000;
  for (int i = 0; i < activations; ++i) {
    obj.setActive(false);
    obj.setActive(true);
    // These two stop the test before a bad index reaches words or counts.
    ASSERT_GE(random->i_txt, 0);
    ASSERT_LT(random->i_txt, 3);
    EXPECT_EQ(text->text, words[random->i_txt]);
    ++counts[static_cast<size_t>(random->i_txt)];
    repeats += random->i_txt == last;
    last = random->i_txt;
  }
  // 1000 expected each; the seeded source makes the run the same every time, the bounds are ±3 sigma.
  for (int c : counts) {
    // Sigma is the root of 3000 * 1/3 * 2/3, about 25.8, and three times that is about 77, hence
    // 1000 - 77 and 1000 + 77.
    EXPECT_GT(c, 923);
    EXPECT_LT(c, 1077);
  }
  EXPECT_GT(repeats, 0);  // the same word may well come twice in a row
}

TEST_F(SceneTexts, RandomTxtFollowsTheSeed) {
  auto sequence = [&](uint64_t seed) {
    // Seeded before the launch, so everything drawn from then on repeats. The pick made when the
    // object is created also uses up a draw, but does so in every run alike.
    engine.random().seed(seed);
    launch("en", writeWords(kTips));
    auto& obj = textObject([](SceneObject& o) { o.addComponent<RandomTXT>().str_txt = {"Tip0", "Tip1", "Tip2"}; });
    std::vector<int> picks;
    for (int i = 0; i < 30; ++i) {
      obj.setActive(false);
      obj.setActive(true);
      picks.push_back(obj.getComponent<RandomTXT>()->i_txt);
    }
    return picks;
  };
  auto a = sequence(11);
  EXPECT_EQ(sequence(11), a);
  // With 30 picks among three keys, two different seeds giving the same list by chance is
  // practically impossible.
  EXPECT_NE(sequence(12), a);
}

TEST_F(SceneTexts, MissingWordLeavesTheTextAsItWas) {
  launch("en", writeWords(kTips));
  Log::Capture log;
  auto& random = textObject([](SceneObject& o) { o.addComponent<RandomTXT>().str_txt = {"NoSuchTip"}; });
  // Needs no frame, since RandomTXT has already tried its key on activation.
  EXPECT_EQ(random.getComponent<ui::Text>()->text, "old");
  auto& locale = textObject([](SceneObject& o) { o.addComponent<LocaleString>().Key = "NoSuchLabel"; });
  engine.frame(1.0f / 60.0f);  // LocaleString fills its text on start
  EXPECT_EQ(locale.getComponent<ui::Text>()->text, "old");
  EXPECT_TRUE(log.contains(LogLevel::Error, "'NoSuchTip'"));
  EXPECT_TRUE(log.contains(LogLevel::Error, "'NoSuchLabel'"));
  // Nothing to choose from: the text stays too.
  auto& empty = textObject([](SceneObject& o) { o.addComponent<RandomTXT>(); });
  // An empty key list must not lead to a pick at all, as there is no valid index.
  EXPECT_EQ(empty.getComponent<ui::Text>()->text, "old");
}

TEST_F(SceneTexts, LocaleStringFillsTheFirstTextBelowItOnStart) {
  launch("ru", writeWords(kTips));
  SceneObject* button = nullptr;
  ui::Text* label = nullptr;
  engine.loadSceneNow([&](Scene& s) {
    button = &s.createObject("GarageButton");
    button->addComponent<LocaleString>().Key = "Garage";
    // The Text sits on a child and the button has none of its own, so LocaleString has to search
    // downwards.
    label = &s.createObject("Label", button).addComponent<ui::Text>();
    label->text = "old";
  });
  engine.frame(1.0f / 60.0f);
  EXPECT_EQ(label->text, "Гараж");
  LocalizationManager::instance->SetLang("EN");
  // Looks the same key up again in the language now set, which turns "Гараж" into "Garage".
  button->getComponent<LocaleString>()->RefreshString();
  EXPECT_EQ(label->text, "Garage");
}

TEST_F(SceneTexts, TextsWithoutAManagerStayAsTheyWere) {
  Log::Capture log;
  // No launch() comes before this, so there is no manager when either component asks for its word.
  auto& obj = textObject([](SceneObject& o) {
    o.addComponent<RandomTXT>().str_txt = {"Tip0"};
    o.addComponent<LocaleString>().Key = "Garage";
  });
  engine.frame(1.0f / 60.0f);
  EXPECT_EQ(obj.getComponent<ui::Text>()->text, "old");
  EXPECT_TRUE(log.contains(LogLevel::Error, "no LocalizationManager"));
}

}  // namespace
}  // namespace um

#pragma once
// Ready-made widgets in the game's look: rounded, softly shadowed buttons with a raised gradient
// and an outlined label, panels, labels, sliders, scroll bars, scroll views and text fields. Each
// returns its main component; everything is a plain object tree that can be restyled afterwards.
// Positions and sizes are canvas units; `anchor` is also the pivot (0..1 of the parent).
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"

namespace um {
class Scene;
}

namespace um::ui {

namespace palette {
constexpr Color kButton = Color::rgb8(255, 170, 30);       // orange, the game's action colour
constexpr Color kButtonDark = Color::rgb8(60, 66, 82);     // secondary actions
constexpr Color kPanel = Color::rgb8(24, 28, 38, 230);
constexpr Color kText = Color::white();
constexpr Color kShadow = Color::rgb8(0, 0, 0, 110);
constexpr Color kTrack = Color::rgb8(12, 14, 20, 200);
}  // namespace palette

struct ButtonStyle {
  Color color = palette::kButton;
  Color textColor = palette::kText;
  float cornerRadius = 16;
  int fontSize = 30;
  bool shadow = true;
  bool bold = true;
};

Canvas& createCanvas(Scene& scene, std::string name = "Canvas", int sortingOrder = 0);

Image& createImage(SceneObject& parent, std::string name, Color color, Vec2 anchor, Vec2 position, Vec2 size,
                   float cornerRadius = 0);
// A rounded panel with a soft shadow.
Image& createPanel(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                   Color color = palette::kPanel, float cornerRadius = 20);
Text& createText(SceneObject& parent, std::string name, std::string text, int fontSize, Vec2 anchor, Vec2 position,
                 Vec2 size, TextAnchor alignment = TextAnchor::MiddleCenter, Color color = palette::kText);
// The button's label is its child "Text".
Button& createButton(SceneObject& parent, std::string name, std::string label, Vec2 anchor, Vec2 position, Vec2 size,
                     const ButtonStyle& style = {});
Slider& createSlider(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                     Color fill = palette::kButton);
Scrollbar& createScrollbar(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                           ScrollbarDirection direction = ScrollbarDirection::LeftToRight);
// A masked view; put the items under `scroll.content` (sized by the caller).
ScrollRect& createScrollView(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                             Vec2 contentSize, bool horizontal, bool vertical);
TextField& createTextField(SceneObject& parent, std::string name, std::string placeholderText, Vec2 anchor,
                           Vec2 position, Vec2 size, int fontSize = 28);

}  // namespace um::ui

#pragma once
// UiKit: the few calls the run's screens are built from (a placed rectangle, an image, a label, a
// button) and the palette they share, so every panel has the same look: dark glassy panels with a
// light rim, warm yellow accents, bold white labels with a dark outline.
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiTypes.h"

namespace um {
class SceneObject;
namespace ui {
class Image;
class Text;
class Button;
}  // namespace ui
}  // namespace um

namespace um::kit {

namespace palette {
inline constexpr Color panel = Color::rgb8(28, 24, 42, 235);
inline constexpr Color panelRim = Color::rgb8(255, 255, 255, 40);
inline constexpr Color dim = Color::rgb8(8, 6, 16, 150);
inline constexpr Color accent = Color::rgb8(255, 190, 40);
inline constexpr Color accentDark = Color::rgb8(196, 110, 16);
inline constexpr Color good = Color::rgb8(92, 200, 72);
inline constexpr Color cool = Color::rgb8(64, 150, 235);
inline constexpr Color danger = Color::rgb8(232, 62, 48);
inline constexpr Color nitro = Color::rgb8(70, 200, 255);
inline constexpr Color text = Color::rgb8(250, 246, 236);
inline constexpr Color textDim = Color::rgb8(190, 180, 205);
inline constexpr Color outline = Color::rgb8(20, 14, 28, 220);
}  // namespace palette

// Corners and edges of the parent as anchors.
namespace at {
inline constexpr Vec2 center{0.5f, 0.5f};
inline constexpr Vec2 top{0.5f, 1};
inline constexpr Vec2 bottom{0.5f, 0};
inline constexpr Vec2 left{0, 0.5f};
inline constexpr Vec2 right{1, 0.5f};
inline constexpr Vec2 topLeft{0, 1};
inline constexpr Vec2 topRight{1, 1};
inline constexpr Vec2 bottomLeft{0, 0};
inline constexpr Vec2 bottomRight{1, 0};
}  // namespace at

// A rectangle at an anchor point of the parent; its pivot is the same point of itself, so
// `position` is the offset from that corner or edge (canvas units, y up).
SceneObject& node(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size);
// A rectangle stretched over the whole parent.
SceneObject& fill(SceneObject& parent, const std::string& name);

ui::Image& image(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                 float radius = 0, ui::SpriteRef sprite = {});
// A rounded panel with a soft shadow and a light rim.
ui::Image& panel(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                 Color color = palette::panel, float radius = 22);
ui::Text& label(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                const std::string& text, int fontSize, ui::TextAnchor align = ui::TextAnchor::MiddleCenter,
                Color color = palette::text, bool bold = true);
// A raised button with an optional icon left of its label.
ui::Button& button(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                   const std::string& text, Color color, std::function<void()> onClick, ui::SpriteRef icon = {});

// Shows the word for `key` in the current language once the words are loaded; the text given at
// build time stays when the word is missing.
ui::Text& localized(ui::Text& text, const char* key);
ui::Button& localized(ui::Button& button, const char* key);  // the button's label

}  // namespace um::kit

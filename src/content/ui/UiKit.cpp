/*
 * Each call creates an object under the given parent, adds its components and returns a reference,
 * so the caller can go on adjusting it. node() places the rectangle for image() and label();
 * panel() and button() start from image() and decorate it. Plain images and labels ignore the
 * pointer, while panels and buttons turn raycasts back on. localized() is applied afterwards to a
 * finished text or button.
 */
#include "content/ui/UiKit.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "services/LocaleString.h"

namespace um::kit {

SceneObject& node(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
  SceneObject& o = parent.scene().createObject(name, &parent);
  auto& rt = o.addComponent<ui::RectTransform>();
  // Equal anchors make sizeDelta the plain size. With the anchor {1, 1}, a position of {-20, -10}
  // puts the top right corner 20 left of the parent's and 10 below it.
  rt.setAnchors(anchor, anchor);
  rt.pivot = anchor;
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return o;
}

SceneObject& fill(SceneObject& parent, const std::string& name) {
  SceneObject& o = parent.scene().createObject(name, &parent);
  o.addComponent<ui::RectTransform>().stretch();
  return o;
}

ui::Image& image(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                 float radius, ui::SpriteRef sprite) {
  SceneObject& o = node(parent, name, anchor, position, size);
  auto& img = o.addComponent<ui::Image>();
  img.color = color;
  img.cornerRadius = radius;
  img.sprite = std::move(sprite);
  // Decoration must not take clicks meant for what lies under it; callers that need them set this
  // again.
  img.raycastTarget = false;
  return img;
}

ui::Image& panel(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                 float radius) {
  ui::Image& img = image(parent, name, anchor, position, size, color, radius);
  img.gradient = 0.25f;
  img.raycastTarget = true;  // a panel keeps clicks from falling through to what lies below
  auto& shadow = img.gameObject().addComponent<ui::Shadow>();
  shadow.effectColor = {0, 0, 0, 0.45f};
  shadow.effectDistance = {0, -6};
  shadow.blur = 14;
  auto& rim = img.gameObject().addComponent<ui::Outline>();
  rim.effectColor = palette::panelRim;
  rim.effectDistance = {2, 2};
  rim.useGraphicAlpha = true;
  return img;
}

ui::Text& label(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                const std::string& text, int fontSize, ui::TextAnchor align, Color color, bool bold) {
  SceneObject& o = node(parent, name, anchor, position, size);
  auto& t = o.addComponent<ui::Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.alignment = align;
  t.color = color;
  t.fontStyle = bold ? ui::FontStyle::Bold : ui::FontStyle::Normal;
  // Text wider than its rectangle runs past the sides instead of wrapping, so a longer translation
  // stays on one line.
  t.horizontalOverflow = ui::WrapMode::Overflow;
  t.raycastTarget = false;
  auto& edge = o.addComponent<ui::Outline>();
  edge.effectColor = palette::outline;
  edge.effectDistance = {2, -2};
  return t;
}

// The proportions follow the height: a 200 by 60 button gets a corner radius of 18, an icon of
// 33.6 set 18 from the left edge, and a font size of 24.
ui::Button& button(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                   const std::string& text, Color color, std::function<void()> onClick, ui::SpriteRef icon) {
  ui::Image& body = image(parent, name, anchor, position, size, color, size.y * 0.3f);
  body.gradient = 0.3f;
  body.raycastTarget = true;
  auto& shadow = body.gameObject().addComponent<ui::Shadow>();
  shadow.effectColor = {0, 0, 0, 0.5f};
  shadow.effectDistance = {0, -5};
  shadow.blur = 6;
  auto& rim = body.gameObject().addComponent<ui::Outline>();
  rim.effectColor = {1, 1, 1, 0.35f};
  rim.effectDistance = {2, 2};
  SceneObject& o = body.gameObject();
  auto& b = o.addComponent<ui::Button>();
  b.targetGraphic = &body;
  // An empty function is not registered; the caller can add a listener to the returned button
  // instead.
  if (onClick) b.onClick.addListener(std::move(onClick));
  float iconSize = size.y * 0.56f;
  float textX = 0;
  if (icon) {
    image(o, "Icon", at::left, {size.y * 0.3f, 0}, {iconSize, iconSize}, palette::text, 0, std::move(icon));
    // The label moves right by half the icon's size, to look centred in the space that is left.
    textX = iconSize * 0.5f;
  }
  // An icon-only button gets no "Label" child, and localized() then leaves it as it is.
  if (!text.empty())
    label(o, "Label", at::center, {textX, 0}, {size.x - 20, size.y}, text, static_cast<int>(size.y * 0.4f));
  return b;
}

ui::Text& localized(ui::Text& text, const char* key) {
  text.gameObject().addComponent<LocaleString>().Key = key;
  return text;
}

ui::Button& localized(ui::Button& button, const char* key) {
  // The name must match the one button() gives its text.
  if (SceneObject* l = button.gameObject().find("Label"))
    if (auto* t = l->getComponent<ui::Text>()) localized(*t, key);
  return button;
}

}  // namespace um::kit

/*
 * Builds widgets as small trees of scene objects. The local helpers create a placed or stretched
 * child, createImage() and createText() put a graphic on a placed one, and the larger builders
 * combine these pieces and wire them into the controlling component they return. Slider and scroll
 * bar parts take their radii and thickness from the size passed in, so they keep their proportions
 * at other sizes.
 */
#include "platform/ui/UiBuilder.h"

#include "platform/core/Scene.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Shadow.h"

namespace um::ui {
namespace {

RectTransform& node(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  RectTransform& rt = createUiObject(parent, std::move(name));
  rt.place(anchor, position, size);
  return rt;
}

// For inner parts that follow their parent's size; a caller may change sizeDelta afterwards to
// shrink one axis.
RectTransform& stretched(SceneObject& parent, std::string name, float inset = 0) {
  RectTransform& rt = createUiObject(parent, std::move(name));
  rt.stretch(inset);
  return rt;
}

// y points up here, so the negative y offsets the builders pass put the shadow below the object.
void addShadow(SceneObject& obj, Vec2 offset, float blur, Color color = palette::kShadow) {
  auto& s = obj.addComponent<Shadow>();
  s.effectColor = color;
  s.effectDistance = offset;
  s.blur = blur;
}

}  // namespace

Canvas& createCanvas(Scene& scene, std::string name, int sortingOrder) {
  SceneObject& o = scene.createObject(std::move(name));
  o.addComponent<RectTransform>();
  Canvas& c = o.addComponent<Canvas>();
  c.sortingOrder = sortingOrder;
  return c;
}

Image& createImage(SceneObject& parent, std::string name, Color color, Vec2 anchor, Vec2 position, Vec2 size,
                   float cornerRadius) {
  RectTransform& rt = node(parent, std::move(name), anchor, position, size);
  Image& img = rt.gameObject().addComponent<Image>();
  img.color = color;
  img.cornerRadius = cornerRadius;
  return img;
}

Image& createPanel(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                   float cornerRadius) {
  Image& img = createImage(parent, std::move(name), color, anchor, position, size, cornerRadius);
  // Slightly stronger than the default shadow colour: alpha 120 instead of 110.
  addShadow(img.gameObject(), {0, -6}, 18, Color::rgb8(0, 0, 0, 120));
  return img;
}

Text& createText(SceneObject& parent, std::string name, std::string text, int fontSize, Vec2 anchor, Vec2 position,
                 Vec2 size, TextAnchor alignment, Color color) {
  RectTransform& rt = node(parent, std::move(name), anchor, position, size);
  Text& t = rt.gameObject().addComponent<Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.alignment = alignment;
  t.color = color;
  t.raycastTarget = false;  // labels never steal a press from what they sit on
  return t;
}

Button& createButton(SceneObject& parent, std::string name, std::string label, Vec2 anchor, Vec2 position, Vec2 size,
                     const ButtonStyle& style) {
  RectTransform& rt = node(parent, std::move(name), anchor, position, size);
  SceneObject& o = rt.gameObject();
  Image& img = o.addComponent<Image>();
  img.color = style.color;
  img.cornerRadius = style.cornerRadius;
  img.gradient = 0.22f;
  if (style.shadow) addShadow(o, {0, -5}, 14);
  Button& b = o.addComponent<Button>();
  b.targetGraphic = &img;
  // Position and size are left empty because stretch(8) below fits the label to the button with a
  // margin of 8.
  Text& t = createText(o, "Text", std::move(label), style.fontSize, {0.5f, 0.5f}, {}, {}, TextAnchor::MiddleCenter,
                       style.textColor);
  t.rectTransform()->stretch(8);
  t.fontStyle = style.bold ? FontStyle::Bold : FontStyle::Normal;
  t.resizeTextForBestFit = true;
  // Long labels shrink to half the style's size, but not below 8: size 30 may go down to 15, while
  // size 12 stops at 8 instead of 6.
  t.resizeTextMinSize = std::max(8, style.fontSize / 2);
  t.resizeTextMaxSize = style.fontSize;
  auto& outline = t.gameObject().addComponent<Outline>();
  outline.effectColor = Color::rgb8(0, 0, 0, 90);
  outline.effectDistance = {1.5f, -1.5f};
  return b;
}

Slider& createSlider(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Color fill) {
  RectTransform& rt = node(parent, std::move(name), anchor, position, size);
  SceneObject& o = rt.gameObject();
  // Every part is sized from the height. A 200 x 40 slider gets a track of 200 x 20, a fill area
  // of 160 x 20 and a handle area of 160 x 40.
  float h = size.y;
  Image& track = createImage(o, "Background", palette::kTrack, {0.5f, 0.5f}, {}, {}, h * 0.25f);
  track.rectTransform()->stretch();
  // On a stretched rect sizeDelta is added to the parent's size, so a negative value shrinks it,
  // here to half the height.
  track.rectTransform()->sizeDelta = {0, -h * 0.5f};
  RectTransform& fillArea = stretched(o, "Fill Area");
  fillArea.sizeDelta = {-h, -h * 0.5f};
  Image& fillImg = createImage(fillArea.gameObject(), "Fill", fill, {0, 0}, {}, {}, h * 0.25f);
  // The fill area starts half a handle in from the slider's edge. At height 40 the fill gets 20
  // extra units of width and moves 10 to the left, so all of the extra lies on the left and covers
  // that gap, while its right end stays at the value.
  fillImg.rectTransform()->sizeDelta = {h * 0.5f, 0};  // reaches under the handle's middle
  fillImg.rectTransform()->anchoredPosition = {-h * 0.25f, 0};
  // createImage() used the anchor {0, 0} as the pivot too; the offset above counts on a centred
  // one, which shares the extra width between both ends.
  fillImg.rectTransform()->pivot = {0.5f, 0.5f};
  fillImg.gradient = 0.2f;
  RectTransform& handleArea = stretched(o, "Handle Slide Area");
  // Narrower by one handle width, so a handle centred on either end stays within the slider: at
  // 200 x 40 its middle runs from 20 to 180.
  handleArea.sizeDelta = {-h, 0};
  Image& handle = createImage(handleArea.gameObject(), "Handle", Color::white(), {0, 0}, {}, {h, 0}, h * 0.5f);
  handle.rectTransform()->pivot = {0.5f, 0.5f};
  handle.gradient = 0.15f;
  addShadow(handle.gameObject(), {0, -3}, 8);
  Slider& s = o.addComponent<Slider>();
  s.fillRect = fillImg.rectTransform();
  s.handleRect = handle.rectTransform();
  s.targetGraphic = &handle;
  // Presses anywhere on the slider count.
  o.addComponent<Image>().color = Color::clear();
  return s;
}

Scrollbar& createScrollbar(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                           ScrollbarDirection direction) {
  RectTransform& rt = node(parent, std::move(name), anchor, position, size);
  SceneObject& o = rt.gameObject();
  // The shorter side is the thickness whichever way the bar runs, so the radii suit both
  // horizontal and vertical bars.
  float thick = std::min(size.x, size.y);
  Image& bg = o.addComponent<Image>();
  bg.color = palette::kTrack;
  bg.cornerRadius = thick * 0.5f;
  RectTransform& area = stretched(o, "Sliding Area", 2);
  // The radius is smaller by the sliding area's inset of 2, which keeps the handle's ends parallel
  // to the track's: thickness 20 gives radius 10 outside and 8 inside.
  Image& handle = createImage(area.gameObject(), "Handle", Color::rgb8(220, 224, 232), {0, 0}, {}, {}, thick * 0.5f - 2);
  handle.rectTransform()->sizeDelta = {};
  Scrollbar& bar = o.addComponent<Scrollbar>();
  bar.direction = direction;
  bar.handleRect = handle.rectTransform();
  bar.targetGraphic = &handle;
  // Comes after the direction and handle are set, so that the bar's first layout uses them.
  bar.updateVisuals();
  return bar;
}

ScrollRect& createScrollView(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                             Vec2 contentSize, bool horizontal, bool vertical) {
  RectTransform& rt = node(parent, std::move(name), anchor, position, size);
  SceneObject& o = rt.gameObject();
  // A clear image catches drags that start between items.
  o.addComponent<Image>().color = Color::clear();
  RectTransform& view = stretched(o, "Viewport");
  // The mask sits on the viewport and the content is its child, so items are cut at the view's
  // edge while the content itself may be larger.
  view.gameObject().addComponent<RectMask>();
  // Content grows from the upper-left corner, as lists and pages read.
  RectTransform& content = node(view.gameObject(), "Content", {0, 1}, {}, contentSize);
  ScrollRect& s = o.addComponent<ScrollRect>();
  s.viewport = &view;
  s.content = &content;
  s.horizontal = horizontal;
  s.vertical = vertical;
  return s;
}

TextField& createTextField(SceneObject& parent, std::string name, std::string placeholderText, Vec2 anchor,
                           Vec2 position, Vec2 size, int fontSize) {
  RectTransform& rt = node(parent, std::move(name), anchor, position, size);
  SceneObject& o = rt.gameObject();
  Image& bg = o.addComponent<Image>();
  bg.color = Color::rgb8(250, 250, 252);
  bg.cornerRadius = 10;
  auto& outline = o.addComponent<Outline>();
  outline.effectColor = Color::rgb8(0, 0, 0, 60);
  outline.effectDistance = {2, -2};
  // The hint and the typed text share font size, alignment and margin, so the first typed
  // character appears where the hint began.
  Text& hint = createText(o, "Placeholder", std::move(placeholderText), fontSize, {0.5f, 0.5f}, {}, {},
                          TextAnchor::MiddleLeft, Color::rgb8(140, 140, 150));
  hint.rectTransform()->stretch(12);
  hint.fontStyle = FontStyle::Italic;
  Text& text = createText(o, "Text", "", fontSize, {0.5f, 0.5f}, {}, {}, TextAnchor::MiddleLeft, Color::rgb8(30, 30, 36));
  text.rectTransform()->stretch(12);
  // Keeps a long entry on one line instead of wrapping it inside the box.
  text.horizontalOverflow = WrapMode::Overflow;
  TextField& f = o.addComponent<TextField>();
  // TextField::refresh() writes the string and caret into this label and switches the hint on and
  // off.
  f.textComponent = &text;
  f.placeholder = &hint;
  f.targetGraphic = &bg;
  return f;
}

}  // namespace um::ui

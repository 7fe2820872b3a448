#pragma once
// TextField: a box the player types a name into. A press focuses it (typed text then arrives from
// the app through EventSystem::textInput and keyDown); Return ends the edit, as does pressing
// elsewhere. It shows its text in `textComponent` with a blinking caret while focused, and the
// placeholder while empty and not focused.
#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace um::ui {

class Text;
class Graphic;

class TextField : public Selectable,
                  public PointerClickHandler,
                  public SelectHandler,
                  public DeselectHandler,
                  public TextInputHandler {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;  // characters (not bytes); 0: no limit
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void setText(std::string t);  // clipped to the limit; notifies when it changes
  bool isFocused() const { return focused_; }
  void activate();
  void deactivate();

  void awake() override;
  void onDisable() override;
  void lateUpdate() override;
  void onPointerClick(PointerEventData& e) override;
  void onSelect() override;
  void onDeselect() override;
  void onTextInput(std::string_view utf8) override;
  void onKey(UiKey key) override;

 private:
  void refresh();
  std::string text_;
  bool focused_ = false;
  float blinkStart_ = 0;
};

}  // namespace um::ui

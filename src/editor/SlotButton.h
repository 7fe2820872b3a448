#pragma once
// SlotButton: one slot in the slot list, with the level's thumbnail and name. A slot not in use is
// a button that cannot be pressed and says that it is empty. A thumbnail that cannot be read (not base64, not a PNG,
// too large) shows the empty picture and is logged once.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

namespace um {

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class SlotButton : public Component {
 public:
  std::string url;
  int count = 0;
  Ref<ui::Button> _btn;
  Ref<ui::Image> img_level;
  Ref<ui::Text> name_btn;
  ui::SpriteRef _spr;
  // Shown beside a slot in use.
  Ref<ui::Button> delete_btn;
  Ref<ui::Button> export_btn;
  // Shown over a slot not in use, so that it reads as free rather than broken.
  Ref<ui::Text> txt_empty;

  void start() override;
  // Loads a picture file into img_level (a path on disk; the web is not asked).
  void LoadThumbnailImage(const std::string& path);
};

}  // namespace um

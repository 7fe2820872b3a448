#pragma once
// AdOverlay: the picture of the ad service's stand-in. While the service shows an ad, `layer` covers
// the whole screen (and catches every pointer), `txt_countdown` counts the seconds down and
// `btn_close` appears once the ad may be closed. Lives in the persistent scene.
#include "platform/core/Component.h"

namespace um {

namespace ui {
class Text;
}

class AdOverlay : public Component {
 public:
  Ref<SceneObject> layer;
  Ref<ui::Text> txt_countdown;
  Ref<SceneObject> btn_close;
  Ref<SceneObject> interstitial_art;  // shown for an interstitial
  Ref<SceneObject> rewarded_art;      // shown for a rewarded video

  void update() override;
  void lateUpdate() override { update(); }
  void Close();  // the close control
  void Click();  // a tap on the ad
};

}  // namespace um

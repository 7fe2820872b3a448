#pragma once
// PanelQueue: panels that may be opened over one another (the unlock announcements and the rating
// prompt over the end screen) show one at a time: the first opened shows, the others wait, hidden
// and unclickable, and the next one shows when it closes.
#include <vector>

#include "platform/core/Component.h"

namespace um {

class PanelQueue : public Component {
 public:
  std::vector<Ref<SceneObject>> panels;

  void lateUpdate() override { Refresh(); }
  void Refresh();
  // The panel now showing, or null.
  SceneObject* current() const { return order_.empty() ? nullptr : order_.front().get(); }

 private:
  std::vector<Ref<SceneObject>> order_;  // open panels, in the order they were opened
};

}  // namespace um

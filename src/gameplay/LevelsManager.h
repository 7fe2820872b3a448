#pragma once
// LevelsManager: the story and free-ride level templates (one array: story level N is entry N, a
// free-ride level is the entry of its index) and the flag that the nitro tutorial has been seen. It
// lives across scene loads for the whole launch.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace um {

class LevelsManager : public Component {
 public:
  static Ref<LevelsManager> instance;
  std::vector<Template> levels;
  bool nitro_tut_save = false;

  void awake() override;
  void onDestroy() override;
};

}  // namespace um

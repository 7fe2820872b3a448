#pragma once
// DataManager: the keeper of one object that lives on across scene loads. The first one met is
// kept for the whole launch; one that a later scene brings is destroyed with its object.
#include "platform/core/Component.h"

namespace um {

class DataManager : public Component {
 public:
  static Ref<DataManager> instance;

  void start() override;
};

}  // namespace um

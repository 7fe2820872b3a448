#pragma once
// Small effects: the dust a rear wheel throws up ("wheel_dust").
#include "platform/core/Template.h"

namespace um {

const Template& wheelDustTemplate();

}  // namespace um

#pragma once
// The car templates: "car_0" to "car_8" (the player's cars) and "car_ai_0" to "car_ai_8" (race
// opponents, isAI set, in their own colours), plus the wheel dust "wheel_dust".
#include <vector>

#include "platform/core/Template.h"

namespace um {

class TemplateLibrary;

void addCarTemplates(TemplateLibrary& library);
Template makeCarTemplate(int index, bool isAI);
// The nine player cars (or opponents) from the library, by index; a missing one is logged and left
// empty.
std::vector<Template> carTemplates(const TemplateLibrary& library, bool isAI = false);

}  // namespace um

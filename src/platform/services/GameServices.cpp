#include "platform/services/GameServices.h"

#include "platform/services/ServiceSettings.h"

namespace um {

GameServices GameServices::from(const ServiceSettings& file) {
  std::string name = file.text("game_services_user");
  if (name.size() > 64) name.resize(64);  // a name for one line of the menu
  return GameServices(std::move(name));
}

}  // namespace um

#pragma once
// GameServices: our stand-in for the platform's game services (achievements, leaderboards). The game
// only asks whether the local player is signed in and under which name. The desktop has no such
// service, so the player is signed out, unless services.json names a player ("game_services_user"),
// which tests and screenshots use. Published as an engine service.
#include <string>

namespace um {

class ServiceSettings;

class GameServices {
 public:
  GameServices() = default;
  explicit GameServices(std::string userName) : userName_(std::move(userName)) {}
  static GameServices from(const ServiceSettings& file);

  bool signedIn() const { return !userName_.empty(); }
  const std::string& userName() const { return userName_; }

 private:
  std::string userName_;
};

}  // namespace um

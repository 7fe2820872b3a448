#pragma once
// The title menu's corner of outside services: the game-services panel (sign-in, achievements,
// leaderboards), the cross-promotion button and the community link.
namespace um {

class SceneObject;
class ServiceSettings;

void buildMenuExtras(SceneObject& root, const ServiceSettings& settings);

}  // namespace um

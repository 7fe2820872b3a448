#pragma once
// The consent question over whatever the launch shows first: a dimmed screen with the question panel
// and the two answer panels, made once in the persistent scene. Its address and time-out come from
// services.json ("consent_url", "consent_timeout_seconds", "privacy_url").
namespace um {

class Scene;
class ServiceSettings;

void buildConsentScreen(Scene& persistent, const ServiceSettings& settings);

}  // namespace um

#pragma once
// GetCountry: asks players in the listed countries once for their consent to personalised ads. On
// start it looks the player's country up through the web service at `linq`; on the list (and not
// asked before) the question panel shows, and its buttons store the answer under "consentValue".
// Elsewhere 0 is stored at once. A failed lookup stores nothing and is tried at the next launch.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/net/Reachability.h"

namespace um {

class WebRequest;

class GetCountry : public Component {
 public:
  Ref<SceneObject> PanelQ;
  Ref<SceneObject> PanelY;
  Ref<SceneObject> PanelN;
  std::string linq;
  std::string _return;
  std::vector<std::string> Codes;
  Ref<SceneObject> GOads;

  float timeoutSeconds = 10;
  std::function<NetworkReachability()> reachability = networkReachability;
  std::function<bool(const std::string&)> openAddress;  // the browser; openUrl when empty

  static constexpr size_t kMaxAnswerBytes = 16u << 10;

  void start() override;

  void ChangeConsentValue(int _int);
  void OpenQ();
  void OpenY();
  void OpenN();
  void LearnMore(const std::string& _url = {});
  void NextScene();

  // For tests and the benchmark: the lookup still running.
  bool lookingUp() const { return request_ != nullptr; }

 private:
  Task lookup();
  std::shared_ptr<WebRequest> request_;
};

}  // namespace um

/*
 * Stores one clamped decibel value per parameter and turns a group's value and the master's into
 * linear gain only when groupGain() is called, so a changed setting counts from the next call.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace um {

AudioMixer::AudioMixer() {
  params_["volMaster"] = {"Master", 0};
  params_["volSfx"] = {"Sfx", 0};
  params_["volMusic"] = {"Music", 0};
}

float AudioMixer::dbToGain(float dB) {
  // At -80 the result is exactly 0, not the 0.0001 the formula would give, so a group switched off
  // is truly silent; 0 dB gives 1 and 20 dB gives 10.
  if (!(dB > kMinDb)) return 0;  // also NaN
  return std::pow(10.0f, std::min(dB, kMaxDb) / 20.0f);
}

float AudioMixer::gainToDb(float gain) {
  if (!(gain > 0)) return kMinDb;
  return std::clamp(20.0f * std::log10(gain), kMinDb, kMaxDb);
}

bool AudioMixer::setFloat(std::string_view name, float dB) {
  auto it = params_.find(name);
  if (it == params_.end()) {
    Log::error("AudioMixer: no exposed parameter \"", name, "\"");
    return false;
  }
  // std::clamp would let NaN through.
  if (std::isnan(dB)) dB = kMinDb;
  it->second.dB = std::clamp(dB, kMinDb, kMaxDb);
  return true;
}

bool AudioMixer::getFloat(std::string_view name, float& dB) const {
  auto it = params_.find(name);
  if (it == params_.end()) return false;
  dB = it->second.dB;
  return true;
}

bool AudioMixer::hasParameter(std::string_view name) const { return params_.find(name) != params_.end(); }

float AudioMixer::groupGain(std::string_view group) const {
  float master = 1, own = 1;
  for (auto& [name, p] : params_) {
    // Asking for "Master" leaves `own` at 1, so the master's gain is not squared.
    if (p.group == "Master") master = dbToGain(p.dB);
    else if (p.group == group) own = dbToGain(p.dB);
  }
  return master * own;
}

}  // namespace um

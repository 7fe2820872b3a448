#pragma once
// AudioMixer: the groups sources play through ("Master", "Sfx", "Music") and the exposed volume
// parameters "volSfx" and "volMusic" in dB: 0 is full volume, -80 (or lower) is silence, at most
// +20. The settings switch sound and music with 0 / -80.
#include <map>
#include <string>
#include <string_view>

namespace um {

class AudioMixer {
 public:
  static constexpr float kMinDb = -80;
  static constexpr float kMaxDb = 20;

  AudioMixer();

  // Sets an exposed parameter; false (and an error in the log) for an unknown name.
  bool setFloat(std::string_view name, float dB);
  bool getFloat(std::string_view name, float& dB) const;
  bool hasParameter(std::string_view name) const;

  // Linear gain of a group: its own volume times the master's; an unknown group has only the
  // master's.
  float groupGain(std::string_view group) const;

  static float dbToGain(float dB);
  static float gainToDb(float gain);

 private:
  struct Param {
    std::string group;
    float dB = 0;
  };
  std::map<std::string, Param, std::less<>> params_;
};

}  // namespace um

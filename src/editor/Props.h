#pragma once
// One placed prop of a level: its template number, world position and angle about the screen
// normal in degrees (0 to 360, as the engine reports it).
namespace um {

struct Props {
  int number = 0;
  float x = 0;
  float y = 0;
  float rotation = 0;
};

}  // namespace um

#pragma once
// Painter: the shapes widgets are made of, drawn with SDL_RenderGeometry in screen pixels: plain and
// rounded rectangles with a vertical gradient and a soft one-pixel edge, rings (outlines), soft
// shadows and the pie of a radial fill.
#include <vector>

#include "platform/ui/UiTypes.h"

struct SDL_Renderer;

namespace um::ui::paint {

void fillRect(SDL_Renderer* r, const Rect& rect, Color c);
// Rounded rectangle; `bottom` is the colour at the lower edge (a gradient from `top`).
void roundedRect(SDL_Renderer* r, const Rect& rect, float radius, Color top, Color bottom);
inline void roundedRect(SDL_Renderer* r, const Rect& rect, float radius, Color c) { roundedRect(r, rect, radius, c, c); }
// A band of `thickness` pixels around the outside of a rounded rectangle.
void ring(SDL_Renderer* r, const Rect& rect, float radius, float thickness, Color c);
// A soft shadow of a rounded rectangle, fading to nothing over `blur` pixels.
void shadow(SDL_Renderer* r, const Rect& rect, float radius, float blur, Color c);
// The part of a rectangle swept from `startDeg` (0 = right, counter-clockwise positive on screen
// as seen by the player) through `sweepDeg`; negative sweeps go clockwise.
void pie(SDL_Renderer* r, const Rect& rect, float startDeg, float sweepDeg, Color c);
// Convex polygon fan in one colour.
void polygon(SDL_Renderer* r, const std::vector<Vec2>& points, Color c);

}  // namespace um::ui::paint

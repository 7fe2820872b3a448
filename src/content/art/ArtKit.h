#pragma once
// The small vector-art kit the game's pictures are made with: shapes with bold outlines, soft
// shading and highlights, on top of MeshBuilder. Sizes are world units (metres) unless a piece
// says otherwise; y points up.
#include <vector>

#include "content/art/Palette.h"
#include "platform/render/MeshBuilder.h"

namespace um::art {

// A polygon filled with `fill` and outlined in ink (the outline straddles the edge).
void outlined(MeshBuilder& mb, const std::vector<Vec2>& pts, Color fill, float outline = 0.06f,
              Color ink = palette::ink);
// As outlined, with a vertical gradient from `top` to `bottom`.
void outlinedGradient(MeshBuilder& mb, const std::vector<Vec2>& pts, Color top, Color bottom, float outline = 0.06f,
                      Color ink = palette::ink);
void outlinedCircle(MeshBuilder& mb, Vec2 c, float r, Color fill, float outline = 0.06f, Color ink = palette::ink);
void outlinedRoundRect(MeshBuilder& mb, Vec2 min, Vec2 max, float radius, Color fill, float outline = 0.06f,
                       Color ink = palette::ink);
// A rounded band from a to b (limbs, poles, bars).
std::vector<Vec2> capsulePoints(Vec2 a, Vec2 b, float radius, int capSegments = 6);
// The lighter top-left shine a cartoon shape carries.
void shine(MeshBuilder& mb, Vec2 c, Vec2 radii, float alpha = 0.35f);
// Points of a regular polygon or star.
std::vector<Vec2> starPoints(Vec2 c, float outer, float inner, int tips, float rotationDeg = 90);
std::vector<Vec2> regularPoints(Vec2 c, float r, int sides, float rotationDeg = 90);
// A transparent, empty triangle that stretches the sprite's bounds to [min, max]: a tile whose
// picture does not reach its edges still repeats with the right period.
void forceBounds(MeshBuilder& mb, Vec2 min, Vec2 max);
// Mixes a colour towards black (amount < 0) or white (amount > 0).
Color shade(Color c, float amount);
Color withAlpha(Color c, float a);
// A repeatable pseudo-random value in [0, 1) for integer coordinates (art stays the same each run).
float noise1(int i, int salt = 0);
// A smooth periodic profile: height at x for a tile of the given period, built from a few waves.
float periodicProfile(float x, float period, int salt, int waves = 3);

}  // namespace um::art

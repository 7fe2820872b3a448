/*
 * Holds named colour constants and no logic. Icons.cpp and Props.cpp bring the names in with a
 * using directive and derive lighter, darker or translucent variants from them, so a change here
 * also moves those variants. LevelArt.cpp and SceneryArt.cpp write their own colour values and do
 * not follow a change made here.
 */
#pragma once
// The game's palette. Every piece of art picks from these so that the screens belong together:
// warm dusk light, saturated cartoon colours, and one dark brown-black for every outline.
#include "platform/core/Math.h"

namespace um::art::palette {

constexpr Color ink = Color::rgb8(38, 24, 22);        // outlines
// The same red, green and blue as ink at 140 of 255, about 55% opaque; change the two together.
constexpr Color inkSoft = Color::rgb8(38, 24, 22, 140);
constexpr Color shadow = Color::rgb8(0, 0, 0, 60);
constexpr Color highlight = Color::rgb8(255, 255, 255, 90);
// A warm off-white, distinct from the pure Color::white() that the level art uses.
constexpr Color white = Color::rgb8(250, 246, 236);

// Sky and light.
constexpr Color duskTop = Color::rgb8(58, 42, 96);
// Dusk is the only sky here with a middle tone; the others have just a top and a low colour.
constexpr Color duskMid = Color::rgb8(214, 92, 84);
constexpr Color duskLow = Color::rgb8(255, 178, 92);
constexpr Color sun = Color::rgb8(255, 226, 140);
constexpr Color nightTop = Color::rgb8(14, 18, 44);
constexpr Color nightLow = Color::rgb8(52, 66, 112);
constexpr Color moon = Color::rgb8(236, 240, 214);
constexpr Color dayTop = Color::rgb8(84, 162, 230);
constexpr Color dayLow = Color::rgb8(196, 234, 250);
constexpr Color toxicTop = Color::rgb8(40, 54, 30);
constexpr Color toxicLow = Color::rgb8(176, 196, 70);
constexpr Color snowTop = Color::rgb8(120, 150, 190);
constexpr Color snowLow = Color::rgb8(230, 236, 246);

// Earth.
constexpr Color grass = Color::rgb8(122, 196, 58);
constexpr Color grassDark = Color::rgb8(70, 140, 40);
constexpr Color dirt = Color::rgb8(128, 84, 50);
constexpr Color dirtDark = Color::rgb8(96, 60, 36);
constexpr Color sand = Color::rgb8(234, 186, 104);
constexpr Color sandDark = Color::rgb8(196, 138, 70);
constexpr Color graveEarth = Color::rgb8(74, 62, 70);
constexpr Color graveGrass = Color::rgb8(112, 128, 74);
constexpr Color rock = Color::rgb8(132, 128, 136);
constexpr Color rockDark = Color::rgb8(92, 88, 100);
constexpr Color snow = Color::rgb8(246, 250, 255);
constexpr Color ice = Color::rgb8(180, 218, 240);

// Wood, metal, danger.
constexpr Color wood = Color::rgb8(198, 132, 66);
constexpr Color woodDark = Color::rgb8(146, 90, 42);
constexpr Color woodLight = Color::rgb8(230, 172, 96);
constexpr Color metal = Color::rgb8(170, 178, 188);
constexpr Color metalDark = Color::rgb8(96, 104, 116);
constexpr Color chrome = Color::rgb8(226, 232, 240);
// Used for the barrel as well as the TNT box, as is tntDark.
constexpr Color tntRed = Color::rgb8(214, 48, 40);
constexpr Color tntDark = Color::rgb8(150, 24, 24);
constexpr Color warning = Color::rgb8(255, 204, 40);
// um::art also has a function named brick, which hides this name there, so Props.cpp has to write
// palette::brick.
constexpr Color brick = Color::rgb8(184, 78, 52);
constexpr Color brickDark = Color::rgb8(132, 50, 34);
constexpr Color mortar = Color::rgb8(214, 196, 170);
constexpr Color rubber = Color::rgb8(44, 42, 46);
constexpr Color rubberLight = Color::rgb8(76, 72, 78);
// The coin's rim and centre bar are shades of this colour, and the padlock and the flagpole knobs
// use it too.
constexpr Color gold = Color::rgb8(250, 196, 52);

// Zombies.
constexpr Color zombieSkin = Color::rgb8(142, 186, 104);
constexpr Color zombieSkinDark = Color::rgb8(100, 146, 76);
constexpr Color zombieShirt = Color::rgb8(88, 112, 160);
constexpr Color zombiePants = Color::rgb8(96, 74, 60);
constexpr Color blood = Color::rgb8(170, 20, 30);
constexpr Color eye = Color::rgb8(255, 246, 170);

// Interface.
constexpr Color uiGreen = Color::rgb8(96, 200, 72);
// These interface colours also paint objects: this one fills the nitro bottle, uiGreen the start
// flag and uiRed the fuel can.
constexpr Color uiBlue = Color::rgb8(60, 150, 240);
constexpr Color uiOrange = Color::rgb8(255, 150, 40);
constexpr Color uiRed = Color::rgb8(230, 64, 52);
constexpr Color uiPanel = Color::rgb8(44, 40, 56);

}  // namespace um::art::palette

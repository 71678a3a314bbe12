// Drawing functions of the generated sprites; the catalogue binds them to names and sizes.
#pragma once

#include <cstdint>
#include <string>

#include "tools/canvas.h"

namespace media::sprites {

// Buttons, icons and badges.
enum class Icon { Return, Music, Sound, Vibrate, Snow, Rain, Reset, Help, Blank, Settings, Close };
void roundButton(Canvas& c, Icon icon);
// A switch: a pill track with its knob, on (mint, knob right) or off (grey, knob left).
void toggleSwitch(Canvas& c, bool on);
void continueButton(Canvas& c);
void videoIcon(Canvas& c);
void lockIcon(Canvas& c);
void adBadge(Canvas& c);
void countBadge(Canvas& c);
void coin(Canvas& c);
void panel(Canvas& c);
void pickerTile(Canvas& c, bool selected);
void tapHint(Canvas& c);
void levelBanner(Canvas& c);
void white(Canvas& c);

// Chooser. A toy's entry picture, by the toy's folder name; a toy the tool has no picture for
// gets a plain card (a real file of the same name in assets/ replaces it).
void chooserEntry(Canvas& c, const std::string& toyFolder);
void comingSoon(Canvas& c);
// The chooser's entry advertising another app.
void adEntry(Canvas& c);
void background(Canvas& c, uint32_t top, uint32_t bottom, uint64_t seed);
void glassPane(Canvas& c);

// Squeeze ball.
enum class BallModel { Round, Heart, Star, Flower };
void ballModel(Canvas& c, BallModel model);
void ballColour(Canvas& c, uint32_t rgb);
void rainbowColour(Canvas& c);

// Knives and hammers for the pickers.
void knife(Canvas& c, uint32_t blade, uint32_t handle, float bladeWidth, bool square);
void hammer(Canvas& c, uint32_t head, uint32_t handle, bool mallet);

// Christmas tree.
enum class Ornament { BaubleRed, BaubleBlue, Star, Bell, CandyCane, Gift, Snowflake, Heart };
void ornament(Canvas& c, Ornament o);
void ornamentIcon(Canvas& c, Ornament o);
void christmasTree(Canvas& c);
void trashBin(Canvas& c);

// Smash glass.
void crack(Canvas& c, uint64_t seed);

// The app's launcher icon.
void appIcon(Canvas& c);
void appIconBackground(Canvas& c);
void appIconForeground(Canvas& c);

// Particles.
void spark(Canvas& c);
void smoke(Canvas& c);
void glow(Canvas& c);
void snowDot(Canvas& c);
void raindrop(Canvas& c);
void starParticle(Canvas& c);

}  // namespace media::sprites

// Recipes of the generated sounds; each mixes into a silent track of its catalogued length.
#pragma once

#include "tools/synth.h"

namespace media::sounds {

void pop(Track& t);     // squeezing a bubble
void uiPop(Track& t);   // a light button press
void bubble(Track& t);  // rising blips: picker entries, return buttons
void tapAll(Track& t);  // bright double tap
void woodKnock(Track& t, float pitch, uint64_t seed);
void hammerNail(Track& t);   // metallic ping over a thud
void chopSponge(Track& t);   // soft squish of a cut
void glassBreak(Track& t);   // crack with scattered tinkles
void ornamentTap(Track& t);  // small bell as an ornament settles
void trash(Track& t);        // falling whoosh with a soft landing
void christmasPiano(Track& t);
void rain(Track& t);
void reward(Track& t);  // level complete
void hint(Track& t);    // two soft chimes
void click(Track& t);   // item picked
void mergeSucceed(Track& t);
void mergeFail(Track& t);

}  // namespace media::sounds

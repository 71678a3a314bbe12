// Every toy's manifest against the media tool: its chooser picture and every medium it names are made.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "games/all_toys.h"
#include "tools/catalog.h"

// Gathers the names in the sound and sprite catalogs into sets, then walks toys::kAll and looks up
// each manifest's media there. EXPECT does not stop the test, so one run reports the misses of
// every toy.
TEST(ToyManifests, NameOnlyMediaTheToolMakesAndEachHasItsChooserPicture) {
    std::set<std::string> sounds, sprites;
    for (const auto& s : media::soundCatalog()) sounds.insert(s.name);
    for (const auto& s : media::spriteCatalog()) sprites.insert(s.name);
    std::set<std::string> scenes, folders;
    for (const ToyManifest* toy : toys::kAll) {
        SCOPED_TRACE(toy->folder);
        // insert returns false in second for a name already present, so a shared scene fails at
        // the later toy.
        EXPECT_TRUE(scenes.insert(toy->sceneName).second);
        EXPECT_TRUE(folders.insert(toy->folder).second);
        EXPECT_TRUE(sprites.count(toy->chooserPicture));
        for (const char* s : toy->sounds) EXPECT_TRUE(sounds.count(s)) << s;
        for (const char* s : toy->sprites) EXPECT_TRUE(sprites.count(s)) << s;
    }
    EXPECT_EQ(folders.size(), std::size(toys::kAll));
}

// The table of generated media. Names here are the names the game loads; change them only
// together with the code that uses them.
#include "tools/catalog.h"

#include <algorithm>
#include <map>

#include "games/all_toys.h"
#include "tools/sounds.h"
#include "tools/sprites.h"

namespace media {

// Lists the sounds and sprites to generate, pairing each name with the function that makes it, and
// derives the file path for an entry. Both tables are built on the first call and returned by
// reference afterwards, so callers share one constant list. The sprite table joins fixed rows with
// one row per toy manifest, which means a new toy in toys::kAll gets its chooser picture without
// an edit here. soundFile and spriteFile work from the entry's name, so a renamed row also moves
// its file.
const std::vector<SoundEntry>& soundCatalog() {
    namespace s = sounds;
    // Rows are positional and must follow the field order of SoundEntry. Generators that need only
    // a Track are named directly; woodKnock takes two more arguments, so its two rows wrap it in a
    // lambda that fixes them, 430 and 1 for the first blow, 365 and 2 for the lower one. Names are
    // case-sensitive here: "Pop" and "pop" are separate sounds.
    static const std::vector<SoundEntry> list = {
        {"Pop", 0.18f, false, s::pop, "a bubble of the squeeze ball pressed"},
        {"pop", 0.12f, false, s::uiPop, "toggle and tool buttons (Christmas tree, smash glass)"},
        {"Bubble", 0.3f, false, s::bubble, "picker entries and return buttons"},
        {"tap-all", 0.26f, false, s::tapAll, "match three's return button"},
        {"HammerWoodHit_1", 0.35f, false, [](Track& t) { s::woodKnock(t, 430, 1); }, "hammer blow on the board"},
        {"HammerWoodHit_2", 0.35f, false, [](Track& t) { s::woodKnock(t, 365, 2); }, "hammer blow on the board, lower"},
        {"HammerNailHit", 0.6f, false, s::hammerNail, "hammer drives a nail one step"},
        {"chopSponge", 0.32f, false, s::chopSponge, "a knife cuts the front sponge"},
        {"glassbreak", 0.8f, false, s::glassBreak, "a tap cracks the glass"},
        {"Tap", 0.36f, false, s::ornamentTap, "an ornament released outside the trash"},
        {"Trash", 0.5f, false, s::trash, "an ornament dropped in the trash"},
        {"ChristmasPiano", 9.6f, true, s::christmasPiano, "Christmas tree background music (loop)"},
        {"Rain", 4.0f, true, s::rain, "rain in the Christmas tree scene (loop)"},
        {"Game-Reward", 1.2f, false, s::reward, "a match-three level completed"},
        {"hint", 0.62f, false, s::hint, "match three's help button"},
        {"Click", 0.12f, false, s::click, "a match-three item sent to the bar"},
        {"merge-succeed", 0.66f, false, s::mergeSucceed, "three equal items merge"},
        {"Merge-Fail", 0.52f, false, s::mergeFail, "three different items fly back"},
    };
    return list;
}

// Drawing functions that take only a Canvas, such as coin, go into the table as they are. Those
// with further parameters go through the small adapters below, which fix the arguments and return
// a callable that takes just the Canvas.
const std::vector<SpriteEntry>& spriteCatalog() {
    using namespace sprites;
    // The returned lambda captures by value, as in the adapters below: it lives in the static
    // table long after the adapter's own parameter is gone, so a reference capture would dangle.
    auto button = [](Icon i) { return [i](Canvas& c) { roundButton(c, i); }; };
    // Although the parameter is a reference, the inner capture copies the string, so a temporary
    // made from a toy's folder may be passed.
    auto entry = [](const std::string& folder) { return [folder](Canvas& c) { chooserEntry(c, folder); }; };
    // The seed is a literal in each row, 1 to 7 for the seven screens, so it doesn't depend on row
    // order and inserting a background leaves the others' arguments alone.
    auto bg = [](uint32_t top, uint32_t bottom, uint64_t seed) {
        return [=](Canvas& c) { background(c, top, bottom, seed); };
    };
    auto ball = [](BallModel m) { return [m](Canvas& c) { ballModel(c, m); }; };
    // Takes 0xRRGGBB. The rainbow ball has no single colour, so its row names rainbowColour
    // instead of using this adapter.
    auto colour = [](uint32_t rgb) { return [rgb](Canvas& c) { ballColour(c, rgb); }; };
    auto deco = [](Ornament o) { return [o](Canvas& c) { ornament(c, o); }; };
    // Pairs with deco: an ornament has one row for the tree and one with the suffix "_icon" for
    // the picker, both given the same Ornament value. Change or add them together.
    auto decoIcon = [](Ornament o) { return [o](Canvas& c) { ornamentIcon(c, o); }; };
    // The cleaver is the one row that passes square as true, along with the largest width, 0.32;
    // the other knives use 0.2 or 0.22.
    auto knifeOf = [](uint32_t blade, uint32_t handle, float width, bool square) {
        return [=](Canvas& c) { knife(c, blade, handle, width, square); };
    };
    // Argument order is head colour, then handle colour; swapping them still compiles, since both
    // are uint32_t. The last flag is true for the two mallet rows.
    auto hammerOf = [](uint32_t head, uint32_t handle, bool mallet) {
        return [=](Canvas& c) { hammer(c, head, handle, mallet); };
    };

    // A lambda called on the spot lets the constant table be assembled in several steps. Capturing
    // the adapters by reference is sound because it runs once, while they are still in scope, and
    // the rows keep only the callables they returned. The vector inside hides the static of the
    // same name, which is still being initialised and must not be touched from here.
    static const std::vector<SpriteEntry> list = [&] {
        // Rows ending in {} pass an explicitly empty last field, while the others leave it to the
        // default of SpriteEntry. The launcher icons, the plain white and the particle textures do
        // this, so keep the {} when editing them.
        std::vector<SpriteEntry> list = {
            // Buttons, icons and badges.
            {"btn_return", 128, 128, button(Icon::Return), "return button (left arrow)"},
            {"btn_music", 128, 128, button(Icon::Music), "music toggle"},
            {"btn_sound", 128, 128, button(Icon::Sound), "sound toggle (speaker)"},
            {"btn_vibrate", 128, 128, button(Icon::Vibrate), "vibration toggle"},
            {"btn_snow", 128, 128, button(Icon::Snow), "snow toggle"},
            {"btn_rain", 128, 128, button(Icon::Rain), "rain toggle"},
            {"btn_reset", 128, 128, button(Icon::Reset), "reset button (circular arrow)"},
            {"btn_help", 128, 128, button(Icon::Help), "help button (light bulb)"},
            {"btn_round", 128, 128, button(Icon::Blank), "plain round button"},
            {"btn_settings", 128, 128, button(Icon::Settings), "settings button (gear)"},
            {"btn_close", 128, 128, button(Icon::Close), "close button of a panel (cross)"},
            {"switch_on", 160, 88, [](Canvas& c) { toggleSwitch(c, true); }, "settings switch, on"},
            {"switch_off", 160, 88, [](Canvas& c) { toggleSwitch(c, false); }, "settings switch, off"},
            {"btn_continue", 320, 128, continueButton, "continue / video button (green pill with chevrons)"},
            {"icon_video", 96, 96, videoIcon, "video mark shown on a button that needs a video"},
            {"icon_lock", 96, 96, lockIcon, "lock mark on locked picker entries"},
            // The launcher icons are made at the launcher's own sizes; plain white has no detail.
            {"app_icon", 192, 192, appIcon, "the app's launcher icon (Android's mipmap)", {}},
            {"app_icon_foreground", 432, 432, appIconForeground,
             "the adaptive launcher icon's front layer, 108 dp at 4x (art in the middle 66 dp)", {}},
            {"app_icon_background", 432, 432, appIconBackground, "the adaptive launcher icon's back layer", {}},
            {"badge_ad", 80, 48, adBadge, "advertisement badge of a chooser entry"},
            {"badge_count", 96, 48, countBadge, "backdrop of a tap-count text (locked colours)"},
            {"coin", 96, 96, coin, "coin"},
            {"panel_bg", 256, 256, panel, "panel background, nine-slice with 64 px borders"},
            {"picker_tile", 160, 160, [](Canvas& c) { pickerTile(c, false); }, "backdrop of a picker entry"},
            {"picker_tile_selected", 160, 160, [](Canvas& c) { pickerTile(c, true); }, "picker entry backdrop, chosen"},
            {"tip_tap", 160, 160, tapHint, "tap hint (hand with ripples)"},
            {"level_banner", 480, 120, levelBanner, "ribbon behind the level caption"},
            {"white", 8, 8, white, "plain white, for covers and masks", {}},
            // Chooser.
            {"entry_ad_puzzles", 300, 300, adEntry, "chooser entry: an advertised puzzle app"},
            {"coming_soon", 600, 200, comingSoon, "coming-soon marker of the chooser's closing row"},
            // Backgrounds (stretched to the screen).
            {"bg_chooser", 360, 640, bg(0xFFE9F0, 0xDCEBFF, 1), "chooser background"},
            {"bg_squeeze_ball", 360, 640, bg(0xFFF0F6, 0xFFD6E6, 2), "squeeze ball background"},
            {"bg_chop_sponge", 360, 640, bg(0xFFF8E1, 0xFFE2B0, 3), "chop sponge background"},
            {"bg_knock_nails", 360, 640, bg(0xE6F4FF, 0xC4E2F7, 4), "knock nails background"},
            {"bg_christmas_tree", 360, 640, bg(0x2E4F86, 0x8DB8E0, 5), "Christmas tree night sky"},
            {"bg_smash_glass", 360, 640, bg(0xE3F7F4, 0xB9E4EC, 6), "smash glass background"},
            {"bg_match_three", 360, 640, bg(0xEFE8FF, 0xD2C6F7, 7), "match three background"},
            {"glass_pane", 360, 640, glassPane, "the pane of glass (translucent)"},
            // Squeeze ball: model and colour pictures.
            {"ball_round", 160, 160, ball(BallModel::Round), "ball model: round"},
            {"ball_heart", 160, 160, ball(BallModel::Heart), "ball model: heart"},
            {"ball_star", 160, 160, ball(BallModel::Star), "ball model: star"},
            {"ball_flower", 160, 160, ball(BallModel::Flower), "ball model: flower"},
            {"color_pink", 128, 128, colour(0xFF9EC4), "ball colour: pink"},
            {"color_mint", 128, 128, colour(0x7ED9B5), "ball colour: mint"},
            {"color_sky", 128, 128, colour(0x7EC8F2), "ball colour: sky blue"},
            {"color_lemon", 128, 128, colour(0xFFE07A), "ball colour: lemon"},
            {"color_lavender", 128, 128, colour(0xB9A3F0), "ball colour: lavender"},
            {"color_coral", 128, 128, colour(0xFF8A80), "ball colour: coral"},
            {"color_peach", 128, 128, colour(0xFFC3A0), "ball colour: peach"},
            {"color_aqua", 128, 128, colour(0x86E3E0), "ball colour: aqua"},
            {"color_rainbow", 128, 128, rainbowColour, "ball colour: rainbow"},
            // Knives and hammers.
            {"knife_chef", 160, 160, knifeOf(0xDDE5EC, 0x3D4A6B, 0.2f, false), "knife: chef's knife"},
            {"knife_cleaver", 160, 160, knifeOf(0xC9D3DC, 0x8A5A3C, 0.32f, true), "knife: cleaver"},
            {"knife_candy", 160, 160, knifeOf(0xFFD1E3, 0xFF8A80, 0.22f, false), "knife: pink candy knife"},
            {"knife_gold", 160, 160, knifeOf(0xFFE08A, 0x6B4A9E, 0.2f, false), "knife: golden knife"},
            {"hammer_steel", 160, 160, hammerOf(0x9AA6B2, 0xC89B6A, false), "hammer: steel claw hammer"},
            {"hammer_gold", 160, 160, hammerOf(0xF2C14E, 0x8A5A3C, false), "hammer: golden hammer"},
            {"hammer_mallet", 160, 160, hammerOf(0xFF8A80, 0xFFE07A, true), "hammer: rubber mallet"},
            {"hammer_wood", 160, 160, hammerOf(0xC89B6A, 0x8A5A3C, true), "hammer: wooden mallet"},
            // Christmas tree: ornaments (on the tree, and their picker icons), tree, trash.
            {"deco_bauble_red", 128, 128, deco(Ornament::BaubleRed), "ornament: red bauble"},
            {"deco_bauble_blue", 128, 128, deco(Ornament::BaubleBlue), "ornament: blue bauble"},
            {"deco_star", 128, 128, deco(Ornament::Star), "ornament: star"},
            {"deco_bell", 128, 128, deco(Ornament::Bell), "ornament: bell"},
            {"deco_candy_cane", 128, 128, deco(Ornament::CandyCane), "ornament: candy cane"},
            {"deco_gift", 128, 128, deco(Ornament::Gift), "ornament: gift box"},
            {"deco_snowflake", 128, 128, deco(Ornament::Snowflake), "ornament: snowflake"},
            {"deco_heart", 128, 128, deco(Ornament::Heart), "ornament: heart"},
            {"deco_bauble_red_icon", 128, 128, decoIcon(Ornament::BaubleRed), "picker icon: red bauble"},
            {"deco_bauble_blue_icon", 128, 128, decoIcon(Ornament::BaubleBlue), "picker icon: blue bauble"},
            {"deco_star_icon", 128, 128, decoIcon(Ornament::Star), "picker icon: star"},
            {"deco_bell_icon", 128, 128, decoIcon(Ornament::Bell), "picker icon: bell"},
            {"deco_candy_cane_icon", 128, 128, decoIcon(Ornament::CandyCane), "picker icon: candy cane"},
            {"deco_gift_icon", 128, 128, decoIcon(Ornament::Gift), "picker icon: gift box"},
            {"deco_snowflake_icon", 128, 128, decoIcon(Ornament::Snowflake), "picker icon: snowflake"},
            {"deco_heart_icon", 128, 128, decoIcon(Ornament::Heart), "picker icon: heart"},
            {"christmas_tree", 512, 640, christmasTree, "the tree ornaments are dropped on"},
            {"trash_bin", 160, 160, trashBin, "trash area"},
            // Smash glass: crack images.
            {"crack_1", 256, 256, [](Canvas& c) { crack(c, 101); }, "crack left by a tap"},
            {"crack_2", 256, 256, [](Canvas& c) { crack(c, 202); }, "crack left by a tap, second shape"},
            {"crack_3", 256, 256, [](Canvas& c) { crack(c, 303); }, "crack left by a tap, third shape"},
            // Particle textures: the particle pass draws them small, from their one file.
            {"fx_spark", 64, 64, spark, "particle: spark (hammer hits a nail)", {}},
            {"fx_smoke", 128, 128, smoke, "particle: dust puff (hammer misses)", {}},
            {"fx_glow", 128, 128, glow, "particle: blue nova ring (merge)", {}},
            {"fx_snow", 32, 32, snowDot, "particle: snowflake dot", {}},
            {"fx_raindrop", 16, 64, raindrop, "particle: raindrop streak", {}},
            {"fx_star", 64, 64, starParticle, "particle: star (celebration)", {}},
        };
        // Every toy's chooser picture, from its manifest, ahead of the chooser's closing row.
        auto at = std::find_if(list.begin(), list.end(), [](const SpriteEntry& e) { return e.name == "coming_soon"; });
        // Collected apart from the table because `at` points into it: appending to `list` directly
        // could reallocate it and leave the iterator invalid.
        std::vector<SpriteEntry> entries;
        // Follows the order of toys::kAll, whose pointers are dereferenced unchecked and so must
        // not be null. The manifest's chooserPicture becomes the sprite name, and thereby the file
        // name, so two toys need different ones; folder selects the drawing. The size matches the
        // 300 by 300 advertised entry.
        for (const ToyManifest* toy : toys::kAll)
            entries.push_back(
                {toy->chooserPicture, 300, 300, entry(toy->folder), std::string("chooser entry: ") + toy->folder});
        // The toys land between "entry_ad_puzzles" and "coming_soon". Were the closing row
        // renamed, the search would give the end of the list and the toys would follow the
        // particle textures instead.
        list.insert(at, entries.begin(), entries.end());
        return list;
    }();
    return list;
}

namespace {
// Sound names that differ from another only in letter case get a file name of their own: some
// file systems and packagers fold case, and one file would overwrite the other.
const std::map<std::string, std::string, std::less<>> kSoundFileStems = {{"pop", "pop-ui"}};
}  // namespace

// The stem map is built during static initialisation, so don't call this from the initialiser of a
// global in another source file: the map might not exist yet.
std::string soundFile(const SoundEntry& s) {
    auto it = kSoundFileStems.find(s.name);
    // "Pop" is not in the map and gives "audio/Pop.ogg", while "pop" gives "audio/pop-ui.ogg". A
    // replacement stem must itself differ from the other sound names by more than letter case.
    return "audio/" + (it == kSoundFileStems.end() ? s.name : it->second) + ".ogg";
}
std::string spriteFile(const SpriteEntry& s, int scale) {
    return "Sprites/" + s.name + (scale > 1 ? "@" + std::to_string(scale) + "x" : "") + ".png";
}

}  // namespace media

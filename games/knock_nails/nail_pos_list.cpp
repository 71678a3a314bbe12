// Choosing a board layout.
#include "games/knock_nails/nail_pos_list.h"

#include "toolkit/util.h"

// Returns a reference into table, not a copy, picked by curIndex in test mode, else by a random
// index below the table's size.
const std::vector<eng::Vec2>& NailPosList::getRandomList() const {
    if (isTest) return table.at(static_cast<size_t>(curIndex)).list;
    int i = Util::getRandomInt(0, static_cast<int>(table.size()));
    return table.at(static_cast<size_t>(i)).list;
}

// The board layouts designers made, and the choice of one for a new board.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

// Sits on the knock-nail controller's object.
class NailPosList : public eng::Component {
public:
    // One layout: a point (world x, y) per nail.
    struct PosList {
        std::vector<eng::Vec2> list;
    };

    // Scene data. With isTest set, the layout at curIndex is used every time.
    bool isTest = false;
    int curIndex = 0;
    // At least one layout.
    std::vector<PosList> table;

    // One layout's points, each layout equally likely (the last one may come again).
    // Throws std::out_of_range when the table is empty or curIndex is outside it while testing.
    const std::vector<eng::Vec2>& getRandomList() const;
};

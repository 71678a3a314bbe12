// Lists the configuration text assets of the resource folder "config"; nothing is parsed yet.
// Kept for the economy layer's configuration; no toy reads it yet.
#pragma once

#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine_local.h"

// The game's configuration tables (once spreadsheets, hence the name): what the "config" folder holds.
class Excel {
public:
    // Per engine, like all game state.
    static inline eng::EngineLocal<Excel, std::map<std::string, std::any>> data;
    static inline eng::EngineLocal<Excel, std::map<std::string, std::vector<std::string>>> attributeNames;

    // Loads every text asset in "config" and logs each one's name.
    static void load();
};

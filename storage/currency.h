// Named integer currencies that never go below zero, each saved to its own file on every change.
// Kept for scenes that opt into the economy layer; no toy does yet, so its tests are its only callers.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/event.h"
#include "storage/json_member.h"

using CurrencyUpdate = std::function<void(int)>;

class Currency {
public:
    // The persisted record, kept in the file for the key `key`.
    struct CurrencyModel {
        std::string key;
        int val = 0;
        friend bool operator==(const CurrencyModel&, const CurrencyModel&) = default;
    };

    // Every registered currency by key, for the whole run (a new eng::Engine starts empty).
    static std::map<std::string, Currency>& currencies();

    // Registers `key`: its stored record wins; without one the currency starts at `add` (stored
    // when `add` >= 0). Throws eng::Error when `key` is already registered in this run.
    static void addCurrency(const std::string& key, int add);
    // Throws eng::Error for a key never registered in this run.
    static Currency& getCurrency(const std::string& key);

    // A new, unregistered and unsaved currency with amount 0.
    explicit Currency(const std::string& key);

    CurrencyModel model;
    // Raised with the new amount after a successful change.
    eng::Event<int> update;

    int get() const { return model.val; }
    // The amount as abbreviated number text (1234 shows as "1.234K").
    std::string showText() const;
    // Changes the amount by `add`. A result below zero (or beyond the int range) is refused: false,
    // nothing changes. Otherwise saves the record, raises Update and returns true.
    bool set(int add);

private:
    friend class Shop;
    // Set for changes computed in a wider type (a payment of the lowest int).
    bool change(long long add);
};

void to_json(storage::Json& j, const Currency::CurrencyModel& m);
void from_json(const storage::Json& j, Currency::CurrencyModel& m);

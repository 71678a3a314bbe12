// Articles with a price of the form <currency>#<amount>, and the purchase that pays one.
// Kept for scenes that opt into the economy layer; no toy does yet, so its tests are its only callers.
#pragma once

#include <string>

struct Goods {
    int id = 0;
    std::string price;
    bool isBuyed = false;
    int count = 0;
    std::string key;

    // The amount after the first "#", as decimal text ("coin#050" gives "50").
    // Throws eng::Error when there is no "#" or the amount is not an integer.
    std::string getPrice() const;
};

class Shop {
public:
    // Pays the price `param` (<currency>#<amount>) from a registered currency; false when refused.
    // A price without "#" logs the warning "购买商品传入参数错误：<param>"; "video" prices are paid
    // elsewhere and give false. Throws eng::Error for an amount that is not an integer or an
    // unregistered currency.
    static bool buy(const std::string& param);
};

namespace storage {
// An integer in decimal, surrounding blanks and a sign allowed; throws eng::Error otherwise.
int parseInt(const std::string& text);
}  // namespace storage

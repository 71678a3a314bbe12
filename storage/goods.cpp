// Prices and purchases.
#include "storage/goods.h"

#include <charconv>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "storage/currency.h"

namespace {
// Cuts price text at each "#" for Goods::getPrice and Shop::buy, which take the first piece as the
// currency and the second as the amount. "coin#050" gives "coin" and "050"; text without "#" gives
// one piece, which is why both callers test for fewer than two.
std::vector<std::string> splitAtHash(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t pos; (pos = text.find('#', start)) != std::string::npos; start = pos + 1)
        pieces.push_back(text.substr(start, pos - start));
    pieces.push_back(text.substr(start));
    return pieces;
}
}  // namespace

namespace storage {

int parseInt(const std::string& text) {
    size_t b = text.find_first_not_of(" \t\r\n");
    size_t e = text.find_last_not_of(" \t\r\n");
    if (b != std::string::npos) {
        const char* first = text.data() + b;
        const char* last = text.data() + e + 1;
        // from_chars takes a minus but no plus, so a plus is skipped here; "+-5" keeps its plus
        // and fails.
        if (*first == '+' && last - first > 1 && first[1] != '-') ++first;
        int value = 0;
        auto [ptr, ec] = std::from_chars(first, last, value);
        // Both tests are needed: ec catches a value beyond int, and ptr catches leftovers as in
        // "12x".
        if (ec == std::errc() && ptr == last) return value;
    }
    throw eng::Error("Not an integer: '" + text + "'");
}

}  // namespace storage

std::string Goods::getPrice() const {
    auto pieces = splitAtHash(price);
    if (pieces.size() < 2) throw eng::Error("Price without an amount: '" + price + "'");
    return std::to_string(storage::parseInt(pieces[1]));
}

bool Shop::buy(const std::string& param) {
    auto pieces = splitAtHash(param);
    if (pieces.size() < 2) {
        eng::Log::warning("购买商品传入参数错误：" + param);
        return false;
    }
    const std::string& name = pieces[0];
    int amount = storage::parseInt(pieces[1]);
    if (name == "video") return false;
    eng::Log::info("非视频购买");
    // Widened before negating, because the negative of the lowest int does not fit an int.
    return Currency::getCurrency(name).change(-static_cast<long long>(amount));
}

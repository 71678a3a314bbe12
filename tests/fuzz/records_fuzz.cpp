// The JSON record loaders (currency, login day, bag, level records) and the price parser: any
// text (up to 1 MB, deep nesting included) either converts or is an eng::Error, and what
// converts writes back to a record that converts to the same.
#include <cstdint>
#include <string>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/core/stored_json.h"
#include "fuzz_check.h"
#include "storage/bag.h"
#include "storage/currency.h"
#include "storage/date.h"
#include "storage/goods.h"
#include "storage/json_storage.h"
#include "storage/level.h"

namespace {

template <class T>
void roundTrip(const storage::Json& j) {
    std::optional<T> first;
    try {
        first = storage::JsonStorage::fromJson<T>(j, "fuzz");
    } catch (const eng::Error&) {
        return;
    }
    if (!first) return;
    storage::Json written = *first;
    auto second = storage::JsonStorage::fromJson<T>(storage::Json::parse(written.dump()), "fuzz");
    FUZZ_CHECK(second);
    FUZZ_CHECK(storage::Json(*second) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Log::setConsole(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        storage::parseInt(text);
    } catch (const eng::Error&) {
    }
    // Read as the game reads a stored record.
    storage::Json j;
    try {
        j = eng::parseStoredJson(text);
    } catch (const eng::Error&) {
        return 0;
    }
    roundTrip<Currency::CurrencyModel>(j);
    roundTrip<LoginData>(j);
    roundTrip<Bag::Bag>(j);
    roundTrip<Level::Levels<Level::LevelModel>>(j);
    return 0;
}

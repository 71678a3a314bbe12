// Named currencies.
#include "storage/currency.h"

#include <climits>

#include "engine/core/engine.h"
#include "engine/core/error.h"
#include "storage/json_storage.h"
#include "toolkit/util.h"

namespace {

// State that lives as long as one run of the engine: a restart (a new engine) starts afresh.
// It is kept among the engine's resources, which exist exactly that long.
struct CurrencyRegistry {
    std::map<std::string, Currency> currencies;
};

CurrencyRegistry& registry() {
    auto& res = eng::Engine::get().resources();
    static const std::string path = "storage/currency-registry";
    auto reg = res.get<CurrencyRegistry>(path);
    // The first call under an engine finds nothing at this path and adds an empty registry; later
    // calls get that same one back.
    if (!reg) {
        reg = std::make_shared<CurrencyRegistry>();
        res.add<CurrencyRegistry>(path, reg);
    }
    return *reg;
}

}  // namespace

void to_json(storage::Json& j, const Currency::CurrencyModel& m) { j = storage::Json{{"key", m.key}, {"Val", m.val}}; }

void from_json(const storage::Json& j, Currency::CurrencyModel& m) {
    storage::requireObject(j, "CurrencyModel");
    storage::readMember(j, "key", m.key);
    storage::readMember(j, "Val", m.val);
}

std::map<std::string, Currency>& Currency::currencies() { return registry().currencies; }

Currency::Currency(const std::string& key) { model.key = key; }

void Currency::addCurrency(const std::string& key, int add) {
    auto stored = storage::JsonStorage::load<CurrencyModel>(key, "/");
    Currency currency(key);
    // A stored amount of 30 beats an `add` of 100. Without a record, set() saves the start amount
    // while the currency is still a local, so no listener can hear that change.
    if (stored)
        currency.model = *stored;
    else
        currency.set(add);
    // emplace never replaces an existing entry, so a second registration throws and leaves the
    // first currency with its amount and listeners.
    if (!currencies().emplace(key, std::move(currency)).second)
        throw eng::Error("Currency '" + key + "' is already registered");
}

Currency& Currency::getCurrency(const std::string& key) {
    auto& all = currencies();
    auto it = all.find(key);
    if (it == all.end()) throw eng::Error("Currency '" + key + "' is not registered");
    // Map nodes do not move, so this reference stays valid while other currencies are added.
    return it->second;
}

std::string Currency::showText() const { return Util::getNumberText(model.val); }

bool Currency::set(int add) { return change(add); }

bool Currency::change(long long add) {
    // The sum is formed in long long so it cannot wrap before the range test: 30 with -50 gives
    // -20 and is refused with nothing saved or raised.
    long long next = static_cast<long long>(model.val) + add;
    if (next < 0 || next > INT_MAX) return false;
    model.val = static_cast<int>(next);
    storage::JsonStorage::save(model.key, model, "/");
    update.raise(model.val);
    return true;
}


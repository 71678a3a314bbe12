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
    if (!reg) {
        reg = std::make_shared<CurrencyRegistry>();
        res.add<CurrencyRegistry>(path, reg);
    }
    return *reg;
}

}  // namespace

void to_json(storage::Json& j, const Currency::CurrencyModel& m) { j = storage::Json{{"key", m.key}, {"Val", m.Val}}; }

void from_json(const storage::Json& j, Currency::CurrencyModel& m) {
    storage::requireObject(j, "CurrencyModel");
    storage::readMember(j, "key", m.key);
    storage::readMember(j, "Val", m.Val);
}

std::map<std::string, Currency>& Currency::Currencies() { return registry().currencies; }

Currency::Currency(const std::string& key) { Model.key = key; }

void Currency::AddCurrency(const std::string& key, int add) {
    auto stored = storage::JsonStorage::Load<CurrencyModel>(key, "/");
    Currency currency(key);
    if (stored)
        currency.Model = *stored;
    else
        currency.Set(add);
    if (!Currencies().emplace(key, std::move(currency)).second)
        throw eng::Error("Currency '" + key + "' is already registered");
}

Currency& Currency::GetCurrency(const std::string& key) {
    auto& all = Currencies();
    auto it = all.find(key);
    if (it == all.end()) throw eng::Error("Currency '" + key + "' is not registered");
    return it->second;
}

std::string Currency::ShowText() const { return Util::GetNumberText(Model.Val); }

bool Currency::Set(int add) { return change(add); }

bool Currency::change(long long add) {
    long long next = static_cast<long long>(Model.Val) + add;
    if (next < 0 || next > INT_MAX) return false;
    Model.Val = static_cast<int>(next);
    storage::JsonStorage::Save(Model.key, Model, "/");
    Update.raise(Model.Val);
    return true;
}


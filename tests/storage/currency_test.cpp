// Currencies, prices and purchases.
#include "storage/currency.h"

#include <gmock/gmock.h>

#include <climits>

#include "storage/goods.h"
#include "storage/json_storage.h"
#include "storage_fixture.h"

namespace {

// Follows a currency from registration through earnings and payments to purchases in the shop.
// addCurrency loads the stored amount or stores the starting one, set applies a signed change,
// saves it and raises update, and Shop::buy pays a price such as gold#20 from the registered
// currency of that name. The registry is shared by the whole run and emptied by restart, so a key
// must be registered before getCurrency can find it.
class CurrencyTest : public StorageTest {
protected:
    // Reads the record from disk, so a test can compare it with the amount in memory. No record
    // gives an empty optional.
    std::optional<Currency::CurrencyModel> stored(const std::string& key) {
        return storage::JsonStorage::load<Currency::CurrencyModel>(key);
    }
    // Registers `key` holding `amount`, with its changes recorded in `raised`.
    Currency& withAmount(const std::string& key, int amount) {
        Currency::addCurrency(key, amount);
        Currency& c = Currency::getCurrency(key);
        // Subscribed after registration, so the starting amount is not recorded. The value raised
        // is the new amount, not the change.
        c.update.subscribe([this](int v) { raised.push_back(v); });
        return c;
    }
    std::vector<int> raised;
};

TEST_F(CurrencyTest, FirstRegistrationStoresTheAmountAndARestartLoadsIt) {
    Currency::addCurrency("gold", 100);
    EXPECT_EQ(Currency::getCurrency("gold").get(), 100);
    EXPECT_EQ(recordText("gold"), "{\"key\":\"gold\",\"Val\":100}\n");

    restart();
    // The stored 100 wins: the amount passed here matters only when the key has no record yet.
    Currency::addCurrency("gold", 0);
    EXPECT_EQ(Currency::getCurrency("gold").get(), 100);
    EXPECT_EQ(Currency::getCurrency("gold").model.key, "gold");
}

TEST_F(CurrencyTest, RegistryLastsOneRunAndRefusesDuplicatesAndUnknownKeys) {
    Currency::addCurrency("gold", 5);
    EXPECT_THROW(Currency::addCurrency("gold", 7), eng::Error);
    EXPECT_EQ(Currency::getCurrency("gold").get(), 5);
    EXPECT_THROW(Currency::getCurrency("silver"), eng::Error);
    EXPECT_EQ(Currency::currencies().size(), 1u);

    restart();
    EXPECT_TRUE(Currency::currencies().empty());
    // The lookup does not fall back to the record on disk. The currency has to be registered again
    // in each run.
    EXPECT_THROW(Currency::getCurrency("gold"), eng::Error);
}

TEST_F(CurrencyTest, NegativeStartingAmountIsRefusedAndNotStored) {
    // The currency is still registered, with 0 instead of -5, but no record is written and nothing
    // is thrown.
    Currency::addCurrency("debt", -5);
    EXPECT_EQ(Currency::getCurrency("debt").get(), 0);
    EXPECT_EQ(stored("debt"), std::nullopt);
}

TEST_F(CurrencyTest, APaymentLargerThanTheAmountIsRefusedWhole) {
    Currency& gold = withAmount("gold", 30);
    // set takes a change, not a new amount. 30 - 50 would fall below zero, so the amount, the
    // record and the listeners are left untouched.
    EXPECT_FALSE(gold.set(-50));
    EXPECT_EQ(gold.get(), 30);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(stored("gold")->val, 30);

    // Paying exactly what is there is allowed, since 0 is a valid amount.
    EXPECT_TRUE(gold.set(-30));
    EXPECT_EQ(gold.get(), 0);
    EXPECT_THAT(raised, ::testing::ElementsAre(0));
    EXPECT_EQ(stored("gold")->val, 0);
}

TEST_F(CurrencyTest, EarningsAreSavedAndRaisedButNeverWrapAround) {
    Currency& gold = withAmount("gold", 1);
    EXPECT_TRUE(gold.set(41));
    EXPECT_EQ(stored("gold")->val, 42);
    // 42 + INT_MAX does not fit an int, so the earning is refused as a whole and raises no event.
    EXPECT_FALSE(gold.set(INT_MAX));
    EXPECT_EQ(gold.get(), 42);
    EXPECT_THAT(raised, ::testing::ElementsAre(42));
}

TEST_F(CurrencyTest, ShowTextIsTheAbbreviatedNumberText) {
    EXPECT_EQ(withAmount("gold", 1234).showText(), "1.234K");
    // Zero has no unit letter but keeps a trailing space.
    EXPECT_EQ(withAmount("gems", 0).showText(), "0 ");
    EXPECT_EQ(withAmount("stars", 2500000).showText(), "2.5M");
}

TEST_F(CurrencyTest, UnregisteredCurrencyIsNotSaved) {
    // Constructing a currency directly sets its key but neither registers it nor writes a record.
    Currency loose("loose");
    EXPECT_EQ(loose.model.key, "loose");
    EXPECT_EQ(loose.get(), 0);
    EXPECT_EQ(stored("loose"), std::nullopt);
    EXPECT_THROW(Currency::getCurrency("loose"), eng::Error);
}

// ---- prices and purchases ----

TEST_F(CurrencyTest, GetPriceReadsTheAmountAfterTheFirstHash) {
    // The amount is parsed as an integer and written back, which turns 007 into 7. Reading stops
    // at a second hash, spaces around the number are accepted, and the name before the hash may be
    // empty.
    const std::pair<const char*, const char*> cases[] = {
        {"gold#007", "7"}, {"coin#050", "50"}, {"gem#-3", "-3"}, {"gem#2#9", "2"}, {"gem# 12 ", "12"}, {"#0", "0"},
    };
    for (const auto& [price, text] : cases) EXPECT_EQ((Goods{1, price}).getPrice(), text) << price;
    // A missing hash, no digits, a fraction and a number too large for an int all throw.
    for (const char* bad : {"gold", "gold#", "gold#x", "gold#1.5", "gold#99999999999"})
        EXPECT_THROW((Goods{1, bad}).getPrice(), eng::Error) << bad;
}

TEST_F(CurrencyTest, BuyPaysTheNamedCurrency) {
    Currency& gold = withAmount("gold", 50);
    eng::LogCapture log;
    EXPECT_TRUE(Shop::buy("gold#20"));
    EXPECT_EQ(gold.get(), 30);
    EXPECT_EQ(stored("gold")->val, 30);
    EXPECT_EQ(exactLines(log, eng::LogLevel::Info, "非视频购买"), 1);

    // One more than the 30 left, so nothing is paid and raised still holds a single entry.
    EXPECT_FALSE(Shop::buy("gold#31"));
    EXPECT_EQ(gold.get(), 30);
    EXPECT_THAT(raised, ::testing::ElementsAre(30));
}

TEST_F(CurrencyTest, BuyRefusesVideoPricesAndMalformedOnes) {
    // With 10 in hand the price of 1 could be paid, so the refusal comes from the name and not
    // from a lack of funds.
    Currency& video = withAmount("video", 10);
    eng::LogCapture log;
    EXPECT_FALSE(Shop::buy("video#1"));
    EXPECT_EQ(video.get(), 10);
    EXPECT_FALSE(log.contains("非视频购买"));

    // A price without a hash returns false with a warning here, whereas getPrice throws for the
    // same text.
    EXPECT_FALSE(Shop::buy("gold"));
    EXPECT_EQ(exactLines(log, eng::LogLevel::Warning, "购买商品传入参数错误：gold"), 1);
    EXPECT_FALSE(Shop::buy(""));
    EXPECT_EQ(exactLines(log, eng::LogLevel::Warning, "购买商品传入参数错误："), 1);
}

TEST_F(CurrencyTest, BuyFailsForAnAmountThatIsNoIntegerOrAnUnknownCurrency) {
    withAmount("gold", 10);
    // Once the hash is there, a bad amount or an unknown currency throws instead of returning
    // false.
    EXPECT_THROW(Shop::buy("gold#ten"), eng::Error);
    EXPECT_THROW(Shop::buy("silver#1"), eng::Error);
    // The lowest int cannot be negated into a gain.
    EXPECT_FALSE(Shop::buy("gold#-2147483648"));
    EXPECT_EQ(Currency::getCurrency("gold").get(), 10);
}

}  // namespace

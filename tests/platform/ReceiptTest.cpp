// The local store's signed receipts: the text form the game server reads, and the check that
// refuses anything not signed with the key.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/store/Receipt.h"

namespace {

using platform::Receipt;

// The fixed inputs make the whole receipt predictable, so each field can be compared with a
// literal.
TEST(Receipt, SignsAndVerifiesProductAndTransaction) {
    const auto text = Receipt::Sign("ashroad.rubies.small", "0f3a9c", "key-1");
    ASSERT_TRUE(text);
    const auto json = nlohmann::json::parse(*text);
    EXPECT_EQ(json["Store"], "AshroadLocalStore");
    EXPECT_EQ(json["ProductId"], "ashroad.rubies.small");
    EXPECT_EQ(json["TransactionId"], "0f3a9c");
    // HMAC-SHA256("key-1", "ashroad.rubies.small\n0f3a9c"), pinned so both sides keep the format.
    EXPECT_EQ(json["Signature"], "51ab3328a2b432bf18eda5b450c9600179af9c7082190edcd132bcd81f367d78");
    // Signing the same arguments twice must give identical text, so nothing random or time-based
    // may enter a receipt.
    EXPECT_EQ(*text, *Receipt::Sign("ashroad.rubies.small", "0f3a9c", "key-1"));

    EXPECT_TRUE(Receipt::Verify(*text, "key-1"));
    EXPECT_TRUE(Receipt::Verify(*text, "key-1", std::string_view("ashroad.rubies.small")));
    // The signature is genuine here, but a receipt for one product must not pass for another.
    EXPECT_FALSE(Receipt::Verify(*text, "key-1", std::string_view("ashroad.rubies.large")));
    EXPECT_FALSE(Receipt::Verify(*text, "key-2"));
    EXPECT_FALSE(Receipt::Verify(*text, ""));
}

TEST(Receipt, RefusesChangedOrMalformedReceipts) {
    const std::string text = *Receipt::Sign("p", "t1", "k");
    auto changed = nlohmann::json::parse(text);
    // The old signature stays in place, so it no longer matches the altered transaction.
    changed["TransactionId"] = "t2";
    EXPECT_FALSE(Receipt::Verify(changed.dump(), "k"));
    changed = nlohmann::json::parse(text);
    // The signed text holds only product and transaction, so the signature still matches and the
    // store name needs its own check.
    changed["Store"] = "Elsewhere";
    EXPECT_FALSE(Receipt::Verify(changed.dump(), "k"));
    // Bad syntax, a wrong top-level type and missing fields must all give false, not a parser
    // exception.
    for (const char* bad : {"", "{", "[]", "{\"Store\":\"AshroadLocalStore\"}", "null"})
        EXPECT_FALSE(Receipt::Verify(bad, "k")) << bad;

    EXPECT_FALSE(Receipt::Sign("with blank", "t", "k"));
    EXPECT_FALSE(Receipt::Sign("p", "", "k"));
    EXPECT_FALSE(Receipt::Sign("p", std::string(129, 'x'), "k"));
    EXPECT_FALSE(Receipt::Sign("p", "t", ""));
}

TEST(Receipt, TheKeyIsASetting) {
    const auto key = Receipt::ReadReceiptKey();
    ASSERT_TRUE(key);
    EXPECT_GE(key->size(), 32u);
}

}  // namespace

#pragma once
// The signed receipt the local store hands over with every completed purchase, and the one check
// of it. The game passes the receipt on unread; the game server judges it (the "purchaseMade"
// report), so this header is what both sides agree on.
//
// Text form (one JSON object, keys in this order):
//     {"Store":"AshroadLocalStore","ProductId":"<id>","TransactionId":"<id>","Signature":"<hex>"}
// - ProductId and TransactionId: 1 to 128 characters each, printable ASCII without blanks
//   (0x21 to 0x7E).
// - Signature: HMAC-SHA256 with the receipt key over ProductId + "\n" + TransactionId, as 64
//   lower-case hex digits.
// - The key is the text setting "receiptKey" of assets/config/store.json (ReadReceiptKey); it is
//   never written to a log, and a missing or empty key signs and verifies nothing.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Receipt {
    static constexpr const char* kStoreName = "AshroadLocalStore";
    static constexpr std::size_t kMaxIdLength = 128;

    std::string productId;
    std::string transactionId;
    std::string signature;

    // Whether an id has the allowed form (see above).
    static bool IsValidId(std::string_view id);
    // The receipt text for a purchase; nothing when an id or the key is not usable.
    static std::optional<std::string> Sign(std::string_view productId, std::string_view transactionId,
                                           std::string_view key);
    // The receipt's fields when the text has the form above (the signature not checked yet).
    static std::optional<Receipt> Parse(std::string_view text);
    // True only for a well-formed receipt whose signature matches under the key (compared in
    // constant time). `expectedProductId`, when given, must equal the receipt's product.
    static bool Verify(std::string_view text, std::string_view key,
                       std::optional<std::string_view> expectedProductId = std::nullopt);
    // The "receiptKey" setting; nothing (logged without the value) when missing or empty.
    static std::optional<std::string> ReadReceiptKey();
};

}  // namespace platform

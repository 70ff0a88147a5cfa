#pragma once
// The in-app purchase service as the game sees it: a catalogue of products registered by id, a
// store listener told of the initialisation, of every completed purchase and of every failure,
// a controller that starts purchases and knows the products' prices, and the restore extension.
// The desktop build's service is the local store (LocalStore.h).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"

namespace platform {

#define ASHROAD_PRODUCT_TYPE_LIST(X) X(Consumable, 0) X(NonConsumable) X(Subscription)
ASHROAD_ENUM(ProductType, int, ASHROAD_PRODUCT_TYPE_LIST)
#undef ASHROAD_PRODUCT_TYPE_LIST

#define ASHROAD_INITIALIZATION_FAILURE_REASON_LIST(X) X(PurchasingUnavailable, 0) X(NoProductsAvailable) X(AppNotKnown)
ASHROAD_ENUM(InitializationFailureReason, int, ASHROAD_INITIALIZATION_FAILURE_REASON_LIST)
#undef ASHROAD_INITIALIZATION_FAILURE_REASON_LIST

#define ASHROAD_PURCHASE_FAILURE_REASON_LIST(X)                                                           \
    X(PurchasingUnavailable, 0) X(ExistingPurchasePending) X(ProductUnavailable) X(SignatureInvalid) \
        X(UserCancelled) X(PaymentDeclined) X(DuplicateTransaction) X(Unknown)
ASHROAD_ENUM(PurchaseFailureReason, int, ASHROAD_PURCHASE_FAILURE_REASON_LIST)
#undef ASHROAD_PURCHASE_FAILURE_REASON_LIST

// The listener's answer to a completed purchase: Pending keeps it in the store, which delivers it
// again (at the next initialisation, on a restore) until the game confirms it.
enum class PurchaseProcessingResult { Complete, Pending };

struct ProductMetadata {
    std::string localizedPriceString;  // "$4.99"
    double localizedPrice = 0.0;       // 4.99
    std::string isoCurrencyCode;       // "USD"
    std::string localizedTitle;
};

struct ProductDefinition {
    std::string id;
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
};

struct Product {
    ProductDefinition definition;
    std::optional<ProductMetadata> metadata;
    // The signed receipt of the purchase being delivered (platform/store/Receipt.h); empty else.
    std::string receipt;
    // The store's id of the purchase being delivered; empty else.
    std::string transactionID;
};

struct PurchaseEvent {
    // Always set by the local store; a service may deliver an event without one.
    std::optional<Product> purchasedProduct;
};

struct PurchaseFailureDescription {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

// The products the game registers before it initialises the service.
class ConfigurationBuilder {
public:
    ConfigurationBuilder& AddProduct(std::string id, ProductType type) {
        products.push_back({id, id, type});
        return *this;
    }
    std::vector<ProductDefinition> products;
};

class IStoreController {
public:
    virtual ~IStoreController() = default;
    // The registered product the store knows by that id; null for any other id.
    virtual const Product* WithID(std::string_view id) const = 0;
    virtual std::vector<Product> All() const = 0;
    virtual void InitiatePurchase(std::string_view productId) = 0;
    // Confirms a purchase the listener answered Pending: the store stops delivering it.
    virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

class IAppleExtensions {
public:
    virtual ~IAppleExtensions() = default;
    // Delivers every purchase the store still holds unconfirmed again; then `done(ok, message)`.
    virtual void RestoreTransactions(std::function<void(bool result, std::string message)> done) = 0;
};

class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
    virtual IAppleExtensions& GetAppleExtensions() = 0;
};

// Called on the main thread.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason error) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason error, std::string_view message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& e) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    virtual void OnPurchaseFailed(const Product& product, const PurchaseFailureDescription& description) = 0;
};

}  // namespace platform

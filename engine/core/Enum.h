#pragma once
// One list per enumeration gives its values, exact names, parsing and printing. Names are data
// (table cells, translation keys, icon names, saved texts), so they are written exactly as listed.
//
//     #define VIEW_TYPE_LIST(X) X(None, 0) X(Inventory) X(Shop, 5)
//     ASHROAD_ENUM(ViewType, int, VIEW_TYPE_LIST)
//
// defines `enum class ViewType : int { None = 0, Inventory, Shop = 5 };` in the current namespace
// (at namespace scope, not inside a class) together with a description found by
// argument-dependent lookup, and an operator<< that prints the name (so test failures and logs
// show names). The free functions below then work for it:
//
//     EnumName(ViewType::Shop)          -> "Shop"
//     EnumParse<ViewType>("Inventory")  -> ViewType::Inventory
//     EnumValues<ViewType>()            -> {None, Inventory, Shop}, in list order
//
// A value outside the list (a cast from a bad number) is named by its decimal number, as the
// original platform printed such values. That text is kept for the rest of the process (one copy
// per distinct number), so the returned view never dangles.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#define ASHROAD_ENUM_DECLARE_(name, ...) name __VA_OPT__(= __VA_ARGS__),
#define ASHROAD_ENUM_NAME_(name, ...) std::string_view(#name),
#define ASHROAD_ENUM_VALUE_(name, ...) name,

// AshroadEnumDescribe is only declared: its return type carries the description.
#define ASHROAD_ENUM(Name, Underlying, LIST)                         \
    enum class Name : Underlying { LIST(ASHROAD_ENUM_DECLARE_) };    \
    struct AshroadEnumDescription_##Name {                           \
        static constexpr std::array names{LIST(ASHROAD_ENUM_NAME_)}; \
        static constexpr auto values = [] {                          \
            using enum Name;                                         \
            return std::array{LIST(ASHROAD_ENUM_VALUE_)};            \
        }();                                                         \
    };                                                               \
    AshroadEnumDescription_##Name AshroadEnumDescribe(Name);         \
    inline std::ostream& operator<<(std::ostream& os, Name value) {  \
        return os << ::engine::EnumName(value);                      \
    }

namespace engine {

// An enumeration declared with ASHROAD_ENUM.
template <class E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E e) {
    AshroadEnumDescribe(e);
};

namespace detail {

template <class E>
using EnumDescription = decltype(AshroadEnumDescribe(std::declval<E>()));

template <class E>
using EnumUnsigned = std::make_unsigned_t<std::underlying_type_t<E>>;

// Values numbered first, first + 1, ... in list order: names are then found by index.
template <class E>
constexpr bool IsDenseList() {
    const auto& values = EnumDescription<E>::values;
    auto first = static_cast<EnumUnsigned<E>>(values[0]);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (static_cast<EnumUnsigned<E>>(values[i]) != static_cast<EnumUnsigned<E>>(first + i)) return false;
    }
    return true;
}

// The decimal text of a value outside its list, kept for the process.
std::string_view EnumNumberText(int64_t value);
std::string_view EnumNumberText(uint64_t value);

// Parses optional '-' or '+' and decimal digits, nothing else.
std::optional<int64_t> ParseEnumNumber(std::string_view text);

// Sorted (name, index) pairs for binary search, built on first use.
template <class E>
const auto& EnumNameIndex() {
    static const auto index = [] {
        const auto& names = EnumDescription<E>::names;
        std::array<std::pair<std::string_view, std::size_t>, EnumDescription<E>::names.size()> sorted{};
        for (std::size_t i = 0; i < names.size(); ++i) sorted[i] = {names[i], i};
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }();
    return index;
}

template <class E>
constexpr std::optional<std::size_t> EnumIndexOf(E value) {
    const auto& values = EnumDescription<E>::values;
    if constexpr (IsDenseList<E>()) {
        auto offset = static_cast<EnumUnsigned<E>>(static_cast<EnumUnsigned<E>>(value) -
                                                   static_cast<EnumUnsigned<E>>(values[0]));
        if (offset < values.size()) return static_cast<std::size_t>(offset);
    } else {
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i] == value) return i;
        }
    }
    return std::nullopt;
}

}  // namespace detail

template <ReflectedEnum E>
constexpr std::size_t EnumCount() {
    return detail::EnumDescription<E>::values.size();
}

// Every listed value, in list order.
template <ReflectedEnum E>
constexpr std::span<const E> EnumValues() {
    return detail::EnumDescription<E>::values;
}

template <ReflectedEnum E>
constexpr bool EnumIsDefined(E value) {
    return detail::EnumIndexOf(value).has_value();
}

// The exact listed name; an unlisted value answers its decimal number.
template <ReflectedEnum E>
std::string_view EnumName(E value) {
    if (auto index = detail::EnumIndexOf(value)) return detail::EnumDescription<E>::names[*index];
    using U = std::underlying_type_t<E>;
    if constexpr (std::is_signed_v<U>) {
        return detail::EnumNumberText(static_cast<int64_t>(static_cast<U>(value)));
    } else {
        return detail::EnumNumberText(static_cast<uint64_t>(static_cast<U>(value)));
    }
}

template <ReflectedEnum E>
std::string EnumToString(E value) {
    return std::string(EnumName(value));
}

// A listed name, exactly (case-sensitive), or the decimal number of a listed value ("5").
template <ReflectedEnum E>
std::optional<E> EnumParse(std::string_view text) {
    const auto& index = detail::EnumNameIndex<E>();
    auto it = std::lower_bound(index.begin(), index.end(), text,
                               [](const auto& entry, std::string_view key) { return entry.first < key; });
    if (it != index.end() && it->first == text) return detail::EnumDescription<E>::values[it->second];

    auto number = detail::ParseEnumNumber(text);
    if (!number) return std::nullopt;
    using U = std::underlying_type_t<E>;
    for (E value : EnumValues<E>()) {
        if (std::is_signed_v<U> ? static_cast<int64_t>(static_cast<U>(value)) == *number
                                : *number >= 0 && static_cast<uint64_t>(static_cast<U>(value)) ==
                                                      static_cast<uint64_t>(*number)) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace engine

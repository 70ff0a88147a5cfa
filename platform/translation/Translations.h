#pragma once
// The translation tables: assets/translations/<language code>/*.json, each file a flat JSON object
// of dotted key -> text. A language's files are merged (each subsystem may own a file). A text a
// language lacks falls back to English. Languages are named by the game's language names
// ("English", "SimplifiedChinese") or by their codes ("en", "zh-Hans").
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct LanguageInfo {
    std::string_view name;
    std::string_view code;  // the folder under assets/translations
    bool rightToLeft = false;
};

class Translations {
public:
    static constexpr std::string_view kFallbackLanguage = "English";

    struct LookupOptions {
        // Applies the right-to-left fix to texts of right-to-left languages.
        bool fixRightToLeft = true;
        int maxLineLength = 0;
        bool keepDigitOrder = true;
        // Another language than the current one (empty: the current one).
        std::string_view language;
    };

    explicit Translations(std::filesystem::path folder);

    // The tables of the packaged assets.
    static Translations& Shared();
    static void ResetSharedForTests();

    static const std::vector<LanguageInfo>& KnownLanguages();
    static std::optional<LanguageInfo> FindLanguage(std::string_view nameOrCode);

    // False (logged, nothing changed) for an unknown language.
    bool SetCurrentLanguage(std::string_view nameOrCode);
    std::string CurrentLanguage() const;  // the name
    void SetDevanagariFix(bool enabled);
    bool DevanagariFix() const;

    // The text in the language, else in English, with the fixes applied; nothing when neither has
    // a non-empty text for the key.
    std::optional<std::string> TryGetTranslation(std::string_view key, const LookupOptions& options) const;
    std::optional<std::string> TryGetTranslation(std::string_view key) const {
        return TryGetTranslation(key, LookupOptions{});
    }
    // Whether the language itself (no fallback) has a non-empty text for the key.
    bool HasKey(std::string_view key, std::string_view language = {}) const;
    // Forgets loaded tables; the next lookups read the files again.
    void Reload();

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    const Table& TableFor(const LanguageInfo& language) const;  // locked by the caller

    std::filesystem::path folder_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, Table, std::less<>> tables_;
    LanguageInfo current_;
    bool devanagariFix_ = false;
};

}  // namespace platform

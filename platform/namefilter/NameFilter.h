#pragma once
// The bad-word filter for player names. Lists are the files assets/names/badwords*.txt: UTF-8, one
// word per line, '#' starts a comment line. A plain word is found anywhere in a name, inside other
// words too; a word written after '=' only as a whole word (for short words that hide inside
// harmless ones). Matching ignores case.
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class NameFilter {
public:
    // The filter of the packaged lists, loaded on first use.
    static NameFilter& Shared();

    // Replaces the words with the lists in the folder; answers the number of words read. A folder
    // without lists is logged and leaves the filter empty.
    std::size_t LoadLists(const std::filesystem::path& folder);
    // Adds one word (as a line of a list would, without the '=').
    void AddWord(std::string_view word, bool wholeWordOnly);
    void Clear();

    bool ContainsBadWord(std::string_view name) const;
    std::size_t WordCount() const;

private:
    struct Word {
        std::u32string text;  // folded to lower case
        bool wholeWordOnly = false;
    };
    mutable std::mutex mutex_;
    std::vector<Word> words_;
};

}  // namespace platform

/*
 * Decides whether a name holds a listed word by comparing code points after folding both to lower
 * case. List lines go from LoadLists to AddWord, which stores them folded; ContainsBadWord folds
 * the name with the same function, so the two sides agree. One mutex guards the words, and
 * AddWord, Clear, WordCount and ContainsBadWord each lock it for themselves, so LoadLists must
 * call them without holding it.
 */
#include "platform/namefilter/NameFilter.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "platform/common/Utf8.h"

namespace platform {
namespace {

// Simple lower-casing for the scripts names are usually typed in (Latin, Greek, Cyrillic).
char32_t Fold(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0x80) return c;
    // 0xD7, the multiplication sign, sits among the capitals and has no lower case.
    if ((c >= 0xC0 && c <= 0xDE) && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A pairs upper/lower as even/odd, shifted by one in 0x139-0x148 and 0x179-0x17E.
        bool shifted = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // Without this exit the parity rule would turn 0x130 into 0x131 and 0x138 into 0x139,
        // which are not their lower cases.
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        // 0x139 is odd and becomes 0x13A; outside the shifted ranges 0x100 is even and becomes
        // 0x101.
        if (shifted) return (c % 2 == 1) ? c + 1 : c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

bool IsWordCharacter(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (c == 0xD7 || c == 0xF7) return false;
    if (c < 0xC0) return false;                    // Latin-1 punctuation and symbols
    if (c >= 0x2000 && c <= 0x206F) return false;  // general punctuation and spaces
    if (c == 0x3000 || (c >= 0xFE30 && c <= 0xFE4F)) return false;
    return true;
}

std::u32string FoldAll(std::string_view text) {
    auto cps = utf8::Decode(text);
    std::transform(cps.begin(), cps.end(), cps.begin(), Fold);
    return cps;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

NameFilter& NameFilter::Shared() {
    // Built once even when threads race here, and never destroyed, so it stays usable while the
    // program exits.
    static NameFilter* filter = [] {
        auto* f = new NameFilter();
        f->LoadLists(engine::Assets::Root() / "names");
        return f;
    }();
    return *filter;
}

std::size_t NameFilter::LoadLists(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const auto name = entry.path().filename().string();
        if (name.rfind("badwords", 0) == 0 && entry.path().extension() == ".txt")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    // Clearing before the empty check drops the old words even when no list is found.
    Clear();
    if (files.empty()) {
        engine::Log::Error("No bad-word lists in " + folder.string());
        return 0;
    }
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            auto text = Trim(line);
            if (text.empty() || text.front() == '#') continue;
            const bool whole = text.front() == '=';
            if (whole) text = Trim(text.substr(1));
            AddWord(text, whole);
        }
    }
    return WordCount();
}

void NameFilter::AddWord(std::string_view word, bool wholeWordOnly) {
    auto folded = FoldAll(Trim(word));
    // An empty plain word would be found at position 0 of every name and reject them all.
    if (folded.empty()) return;
    std::lock_guard lock(mutex_);
    words_.push_back({std::move(folded), wholeWordOnly});
}

void NameFilter::Clear() {
    std::lock_guard lock(mutex_);
    words_.clear();
}

std::size_t NameFilter::WordCount() const {
    std::lock_guard lock(mutex_);
    return words_.size();
}

bool NameFilter::ContainsBadWord(std::string_view name) const {
    const auto text = FoldAll(name);
    std::lock_guard lock(mutex_);
    for (const auto& word : words_) {
        // The search resumes one code point on, because a failed whole-word hit does not rule out
        // a later one. With the whole word "cat" in "concat cat", the hit at 3 follows 'n' and
        // fails; the hit at 7 follows a space and ends at 10, the text's size, so it counts.
        for (std::size_t pos = text.find(word.text); pos != std::u32string::npos;
             pos = text.find(word.text, pos + 1)) {
            if (!word.wholeWordOnly) return true;
            const std::size_t end = pos + word.text.size();
            const bool startsWord = pos == 0 || !IsWordCharacter(text[pos - 1]);
            const bool endsWord = end == text.size() || !IsWordCharacter(text[end]);
            if (startsWord && endsWord) return true;
        }
    }
    return false;
}

}  // namespace platform

/*
 * Tests the bad-word filter with the shipped lists and with small ones written to a temporary
 * folder. Lists are loaded first, then names are checked without regard to upper or lower case. A
 * word is found inside other words too, unless its entry limits it to whole words.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "platform/namefilter/NameFilter.h"
#include "tests/support/TestSupport.h"

namespace platformtest {
namespace {

using platform::NameFilter;

TEST(NameFilterTest, ShippedListCatchesWordsWholeAndInsideOthers) {
    NameFilter filter;
    // Stops the test when the lists are missing; an empty filter would pass all the harmless
    // names.
    ASSERT_GT(filter.LoadLists(engine::Assets::Root() / "names"), 10u);
    struct Case {
        const char* name;
        bool bad;
    };
    const Case cases[] = {
        {"Fuck", true},     {"xXfuckXx", true}, {"FUCKER", true},     {"ShitLord", true},
        {"big ass", true},  {"Ass", true},      {"ass_kicker", true}, {"Dick 99", true},
        {"Class", false},   {"Grape", false},   {"Dickens", false},   {"Scunthorpe", false},
        {"Peacock", false}, {"Titan", false},   {"Document", false},  {"Essex", false},
        {"Thorn", false},   {"", false},        {"Ülfgar", false},
    };
    for (const auto& c : cases) EXPECT_EQ(filter.ContainsBadWord(c.name), c.bad) << c.name;
}

TEST(NameFilterTest, ListFormatAndCaseFolding) {
    testsupport::TempDir dir;
    // The comment and the blank line are skipped, and spaces and the carriage return are trimmed.
    // That leaves "grr" and the whole-word entry "öl", which with the Russian word makes three.
    std::ofstream(dir.Path() / "badwords.txt") << "# comment\n\n  grr  \r\n=öl\n";
    std::ofstream(dir.Path() / "badwords_ru.txt") << "бяка\n";
    std::ofstream(dir.Path() / "notes.txt") << "thorn\n";  // not a list

    NameFilter filter;
    EXPECT_EQ(filter.LoadLists(dir.Path()), 3u);
    EXPECT_TRUE(filter.ContainsBadWord("GRRrr"));
    EXPECT_TRUE(filter.ContainsBadWord("ÖL"));
    EXPECT_FALSE(filter.ContainsBadWord("Köln-Ölberg"));  // whole word only: "Öl" inside a word
    EXPECT_TRUE(filter.ContainsBadWord("Köln Öl"));
    EXPECT_TRUE(filter.ContainsBadWord("БЯКА"));
    EXPECT_FALSE(filter.ContainsBadWord("Thorn"));
}

TEST(NameFilterTest, AFolderWithoutListsLeavesTheFilterEmpty) {
    testsupport::TempDir dir;
    engine::LogCapture log;
    NameFilter filter;
    filter.AddWord("grr", false);
    // Loading replaces what the filter held, even when no list is found, so the word added by hand
    // is gone.
    EXPECT_EQ(filter.LoadLists(dir.Path()), 0u);
    EXPECT_FALSE(filter.ContainsBadWord("grr"));
    EXPECT_EQ(log.Count("No bad-word lists", engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace platformtest

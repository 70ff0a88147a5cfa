// The waiting list and the README's "Not there yet" name the same entries, word for word, so a
// feature built (its line taken off the list) or a new wait shows in both.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "engine/core/Log.h"
#include "game/common/NotYetBuilt.h"

namespace {

// The entries the README's "Not there yet" section lists as "  - `Name`: feature".
std::map<std::string, std::string> ReadmeEntries(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::map<std::string, std::string> entries;
    const std::regex row(R"(^  - `(\w+)`: (.+)$)");
    bool inSection = false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## Not there yet";
        std::smatch match;
        if (inSection && std::regex_match(line, match, row)) entries[match[1]] = match[2];
    }
    return entries;
}

TEST(NotYetBuilt, TheReadmeListsEveryEntryAndNoOther) {
    std::map<std::string, std::string> listed;
    for (const auto& entry : game::NotYet::kAll) listed[std::string(entry.name)] = std::string(entry.feature);
    EXPECT_EQ(ReadmeEntries(std::string(ASHROAD_SOURCE_DIR) + "/README.md"), listed);
}

TEST(NotYetBuilt, AnEntryAskedDoesNothingButCountAndSayOnceThatItWaits) {
    if (game::NotYet::kAll.empty()) GTEST_SKIP() << "nothing waits: the list is empty";
    const game::NotYetBuilt entry = game::NotYet::kAll.front().entry;
    const int before = game::NotYet::TimesAsked(entry);
    engine::LogCapture log;
    game::NotYet::Ask(entry);
    game::NotYet::Ask(entry);
    EXPECT_EQ(game::NotYet::TimesAsked(entry), before + 2);
    const std::string said = "Not built yet: " + std::string(game::NotYet::NameOf(entry)) + " waits for";
    EXPECT_EQ(log.Count(said, engine::LogLevel::Warning), before == 0 ? 1 : 0);
}

}  // namespace

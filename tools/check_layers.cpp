// Checks that the game's folders include only what sits on their own floor or below it, in the
// order docs/ARCHITECTURE.md writes, and exits with 1 on any violation (run by the tests):
//   - every folder of game/ has a floor in the document's table of floors;
//   - a file of game/<folder>/ includes game/ headers only of its own floor or lower ones;
//   - server/ includes nothing of game/ (only engine/ and platform/);
//   - a crossing the document lists as still to cut (file and included header) is allowed, and a
//     listed crossing that no longer exists is reported, so the list only shrinks.
// app/, tests/, bench/ and tools/ may include anything.
//
//     build/asan/tools/check_layers [source folder]
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The floors and the crossings still to cut, as docs/ARCHITECTURE.md writes them.
struct Order {
    std::map<std::string, int> floorOf;  // folder -> floor number
    std::set<std::pair<std::string, std::string>> stillToCut;  // (file, included header)
};

std::string Trim(std::string text) {
    const auto first = text.find_first_not_of(" \t`");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t`");
    return text.substr(first, last - first + 1);
}

// The cells of a table row ("| a | b |" -> {"a", "b"}), empty for any other line.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    if (line.empty() || line[0] != '|') return cells;
    std::size_t start = 1;
    for (std::size_t bar = line.find('|', start); bar != std::string::npos; bar = line.find('|', start)) {
        cells.push_back(Trim(line.substr(start, bar - start)));
        start = bar + 1;
    }
    return cells;
}

// The table of floors: rows "| <floor> | `<folder>/` | ..." under the heading "## Floors"; the
// crossings: rows "| `<file>` | `<header>` | ..." under "## Crossings still to cut".
bool ReadOrder(const fs::path& document, Order& order) {
    std::ifstream in(document);
    if (!in) return false;
    enum class Section { Other, Floors, Crossings } section = Section::Other;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) {
            section = line == "## Floors" ? Section::Floors
                      : line == "## Crossings still to cut" ? Section::Crossings
                                                             : Section::Other;
            continue;
        }
        const std::vector<std::string> cells = Cells(line);
        if (cells.size() < 2) continue;
        if (section == Section::Floors) {
            int floor = 0;
            try {
                floor = std::stoi(cells[0]);
            } catch (...) {
                continue;  // the header row and its rule
            }
            std::string folder = cells[1];
            if (!folder.empty() && folder.back() == '/') folder.pop_back();
            order.floorOf[folder] = floor;
        } else if (section == Section::Crossings) {
            if (cells[0].rfind("game/", 0) != 0) continue;
            order.stillToCut.emplace(cells[0], cells[1]);
        }
    }
    return !order.floorOf.empty();
}

// The folder below `top` a relative path belongs to ("hero" for game/hero/items/Item.h).
std::string FolderBelow(const fs::path& relative, const std::string& top) {
    auto it = relative.begin();
    if (it == relative.end() || *it != top) return {};
    ++it;
    if (it == relative.end()) return {};
    auto next = it;
    ++next;
    return next == relative.end() ? std::string() : it->string();  // a file right in top/ has none
}

// The header an include line names ("game/hero/Party.h"), else empty.
std::string IncludedHeader(const std::string& line) {
    std::size_t p = line.find_first_not_of(" \t");
    if (p == std::string::npos || line[p] != '#') return {};
    p = line.find_first_not_of(" \t", p + 1);
    if (p == std::string::npos || line.compare(p, 7, "include") != 0) return {};
    p = line.find_first_of("\"<", p + 7);
    if (p == std::string::npos) return {};
    const std::size_t end = line.find_first_of("\">", p + 1);
    return end == std::string::npos ? std::string() : line.substr(p + 1, end - p - 1);
}

std::vector<fs::path> SourcesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::path(ASHROAD_SOURCE_DIR);
    const fs::path document = root / "docs" / "ARCHITECTURE.md";
    if (!fs::is_directory(root / "game")) {
        std::fprintf(stderr, "check_layers: no game folder in %s\n", root.string().c_str());
        return 2;
    }
    Order order;
    if (!ReadOrder(document, order)) {
        std::fprintf(stderr, "check_layers: no table of floors in %s\n", document.string().c_str());
        return 2;
    }

    int violations = 0;
    std::size_t checked = 0;
    std::set<std::pair<std::string, std::string>> crossingsSeen;
    std::set<std::string> folderReported;
    const auto report = [&violations](const std::string& where, const std::string& why) {
        ++violations;
        std::fprintf(stderr, "%s: %s\n", where.c_str(), why.c_str());
    };

    for (const fs::path& file : SourcesBelow(root / "game")) {
        ++checked;
        const std::string relative = fs::relative(file, root).generic_string();
        const std::string from = FolderBelow(fs::relative(file, root), "game");
        const auto fromFloor = order.floorOf.find(from);
        if (fromFloor == order.floorOf.end()) {
            if (folderReported.insert(from).second)
                report("game/" + from + "/", "the folder has no floor in docs/ARCHITECTURE.md");
            continue;
        }
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string header = IncludedHeader(line);
            const std::string to = FolderBelow(fs::path(header), "game");
            if (to.empty() || to == from) continue;
            const std::string where = relative + ":" + std::to_string(number);
            const auto toFloor = order.floorOf.find(to);
            if (toFloor == order.floorOf.end()) {
                report(where, "includes game/" + to + "/, which has no floor in docs/ARCHITECTURE.md");
                continue;
            }
            if (toFloor->second <= fromFloor->second) continue;
            if (order.stillToCut.count({relative, header})) {
                crossingsSeen.emplace(relative, header);
                continue;
            }
            report(where, "includes " + header + ": game/" + from + "/ (floor " + std::to_string(fromFloor->second) +
                              ") includes only its own floor and lower ones, and game/" + to + "/ is floor " +
                              std::to_string(toFloor->second));
        }
    }

    // The game server stands beside the game: the engine and the platform, nothing of game/.
    for (const fs::path& file : SourcesBelow(root / "server")) {
        ++checked;
        const std::string relative = fs::relative(file, root).generic_string();
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string header = IncludedHeader(line);
            if (header.rfind("game/", 0) == 0)
                report(relative + ":" + std::to_string(number),
                       "includes " + header + ": server/ includes only engine/ and platform/");
        }
    }

    for (const auto& crossing : order.stillToCut) {
        if (!crossingsSeen.count(crossing))
            report(crossing.first, "no longer includes " + crossing.second +
                                       ": take the crossing off the list in docs/ARCHITECTURE.md");
    }

    std::printf("%d layering violation(s) in %zu files\n", violations, checked);
    return violations == 0 ? 0 : 1;
}

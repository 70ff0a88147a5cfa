// Checks that the game's folders include only what sits below them, and exits with 1 on any
// violation (run by the tests):
//   - nothing in game/ outside game/startup/ includes game/startup/ (the start-up wires the rest);
//   - game/common/ includes only game/common/;
//   - game/audio/ includes only game/common/ and game/audio/;
//   - game/views/ includes only game/common/, game/audio/ and game/views/.
// app/, tests/, bench/ and tools/ may include anything.
//
//     build/asan/tools/check_layers [source folder]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The game folder a path below game/ belongs to ("hero" for game/hero/items/Item.h).
std::string TopFolder(const fs::path& relative) {
    auto it = relative.begin();
    if (it == relative.end() || *it != "game") return {};
    ++it;
    return it == relative.end() ? std::string() : it->string();
}

// Why a file of folder `from` may not include one of folder `to`; empty when it may.
std::string Violation(const std::string& from, const std::string& to) {
    static const std::set<std::string> kCommon = {"common"};
    static const std::set<std::string> kAudio = {"common", "audio"};
    static const std::set<std::string> kViews = {"common", "audio", "views"};
    if (to == "startup" && from != "startup") return "only the start-up includes game/startup/";
    if (from == "common" && !kCommon.count(to)) return "game/common/ includes only game/common/";
    if (from == "audio" && !kAudio.count(to)) return "game/audio/ includes only game/common/ and game/audio/";
    if (from == "views" && !kViews.count(to))
        return "game/views/ includes only game/common/, game/audio/ and game/views/";
    return {};
}

// The game folder an include line names ("hero" for #include "game/hero/Party.h"), else empty.
std::string IncludedFolder(const std::string& line) {
    std::size_t p = line.find_first_not_of(" \t");
    if (p == std::string::npos || line[p] != '#') return {};
    p = line.find_first_not_of(" \t", p + 1);
    if (p == std::string::npos || line.compare(p, 7, "include") != 0) return {};
    p = line.find_first_of("\"<", p + 7);
    if (p == std::string::npos || line.compare(p + 1, 5, "game/") != 0) return {};
    const std::size_t start = p + 6;
    const std::size_t end = line.find('/', start);
    return end == std::string::npos ? std::string() : line.substr(start, end - start);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::path(ASHROAD_SOURCE_DIR);
    const fs::path game = root / "game";
    if (!fs::is_directory(game)) {
        std::fprintf(stderr, "check_layers: no game folder in %s\n", root.string().c_str());
        return 2;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(game)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());

    int violations = 0;
    for (const fs::path& file : files) {
        const fs::path relative = fs::relative(file, root);
        const std::string from = TopFolder(relative);
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string to = IncludedFolder(line);
            if (to.empty()) continue;
            const std::string why = Violation(from, to);
            if (why.empty()) continue;
            ++violations;
            std::fprintf(stderr, "%s:%d: includes game/%s/: %s\n", relative.string().c_str(), number, to.c_str(),
                         why.c_str());
        }
    }
    std::printf("%d layering violation(s) in %zu files\n", violations, files.size());
    return violations == 0 ? 0 : 1;
}

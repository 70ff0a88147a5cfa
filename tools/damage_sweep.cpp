// Damages every shipped balancing table and template one way at a time and plays the game on each
// damaged copy: a headless autoplay run of the location the file belongs to (the first fight for
// a shared file), on a fresh profile. Each case passes when the game names the damaged file in an
// error line and then refuses (exit 2: the start-up or the fight refused) or plays the run to its
// end; it fails on a crash, a hang, a stuck run, a victory without a kill, or damage taken without
// a word.
//
// Damages: the file emptied; cut off halfway; a number made huge (2147483648 in a table,
// 4294967299 in a template, past what an int holds); made negative; replaced by a text (a text by
// a number); its column (or a template's first key) removed. The remote configuration's values
// are named by their key, and a key it lacks is no damage: each is read only when present.
//
//     build/release/tools/damage_sweep --game build/release/app/ashroad --assets assets [--jobs 6]
//     ... --subset            one case of each damage on a few files (the test build's share)
//     ... --only Level_1005   the cases of the files whose name holds the text
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
// In file order, so "the first key" is the one the file shows first.
using Json = nlohmann::ordered_json;

namespace {

struct Options {
    fs::path game;
    fs::path assets;
    int jobs = 6;
    int timeoutSeconds = 300;
    bool subset = false;
    std::string only;
};

struct Case {
    std::string file;     // relative to the assets, "tables/enemydata.csv"
    std::string name;     // what an error line must mention: "enemydata", "Level_1005"
    std::string damage;   // "empty", "truncated", "huge", "negative", "wrong type", "missing column"
    std::string content;  // the damaged file
    int location = 1001;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// --- Tables ---------------------------------------------------------------------------------

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Fields of a line, quotes kept (a comma inside quotes splits nothing).
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            fields.emplace_back();
            continue;
        }
        fields.back() += c;
    }
    return fields;
}

std::string JoinFields(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + fields[i];
    return line;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

bool IsNumber(std::string field) {
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
    static const std::regex number("-?[0-9]+(\\.[0-9]+)?");
    return std::regex_match(field, number);
}

std::vector<Case> TableCases(const std::string& file, const std::string& name, const std::string& text) {
    std::vector<Case> cases;
    cases.push_back({file, name, "empty", ""});
    cases.push_back({file, name, "truncated", text.substr(0, text.size() / 2)});
    std::vector<std::string> lines = SplitLines(text);
    if (lines.size() < 2) return cases;
    // The first number of the first row (or its first cell when it has none).
    std::vector<std::string> row = SplitFields(lines[1]);
    std::size_t column = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (IsNumber(row[i])) {
            column = i;
            break;
        }
    }
    // A text cell gets numbers (its wrong type), a number cell a text.
    const bool numeric = IsNumber(row[column]);
    for (auto [damage, value] : std::vector<std::pair<std::string, std::string>>{
             {"huge", "2147483648"}, {"negative", "-7"}, {"wrong type", numeric ? "abc" : "12345"}}) {
        std::vector<std::string> damaged = lines;
        std::vector<std::string> fields = row;
        fields[column] = value;
        damaged[1] = JoinFields(fields);
        cases.push_back({file, name, damage, JoinLines(damaged)});
    }
    std::vector<std::string> without;
    for (const std::string& line : lines) {
        std::vector<std::string> fields = SplitFields(line);
        if (column < fields.size()) fields.erase(fields.begin() + static_cast<long>(column));
        without.push_back(JoinFields(fields));
    }
    cases.push_back({file, name, "missing column", JoinLines(without)});
    return cases;
}

// --- Templates ------------------------------------------------------------------------------

// The first integer leaf of the document (else the first number), depth first.
std::optional<Json::json_pointer> FirstNumber(const Json& root) {
    std::optional<Json::json_pointer> integer, number;
    std::function<void(const Json&, const Json::json_pointer&)> walk = [&](const Json& node,
                                                                           const Json::json_pointer& at) {
        if (integer) return;
        if (node.is_number_integer()) {
            integer = at;
        } else if (node.is_number() && !number) {
            number = at;
        } else if (node.is_object()) {
            for (const auto& [key, value] : node.items()) walk(value, at / key);
        } else if (node.is_array()) {
            for (std::size_t i = 0; i < node.size(); ++i) walk(node[i], at / i);
        }
    };
    walk(root, Json::json_pointer());
    return integer ? integer : number;
}

// The first key of the first object that holds plain values: a template's first entry's first
// field ("class", "Background").
std::optional<Json::json_pointer> FirstKey(const Json& node, const Json::json_pointer& at) {
    if (!node.is_object() || node.empty()) return std::nullopt;
    const auto first = node.begin();
    const std::string key = first.key();
    const Json& value = first.value();
    if (value.is_object() && !value.empty()) return FirstKey(value, at / key);
    return at / key;
}

// `keyedByValue`: a file of named values (the remote configuration), where an error names the
// damaged key, and a missing key is no damage (each key is read only when present).
std::vector<Case> TemplateCases(const std::string& file, const std::string& name, const std::string& text,
                                bool keyedByValue = false) {
    std::vector<Case> cases;
    cases.push_back({file, name, "empty", ""});
    cases.push_back({file, name, "truncated", text.substr(0, text.size() / 2)});
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) return cases;
    if (const auto at = FirstNumber(root)) {
        const std::string named = keyedByValue ? at->back() : name;
        for (auto [damage, value] : std::vector<std::pair<std::string, Json>>{
                 {"huge", Json(4294967299LL)}, {"negative", Json(-7)}, {"wrong type", Json("abc")}}) {
            Json damaged = root;
            damaged[*at] = value;
            cases.push_back({file, named, damage, damaged.dump(2)});
        }
    }
    if (const auto key = FirstKey(root, Json::json_pointer()); key && !keyedByValue) {
        Json damaged = root;
        damaged[key->parent_pointer()].erase(key->back());
        cases.push_back({file, name, "missing column", damaged.dump(2)});
    }
    return cases;
}

std::vector<Case> AllCases(const Options& options) {
    std::vector<Case> cases;
    auto add = [&](std::vector<Case> more, int location) {
        for (Case& c : more) {
            c.location = location;
            if (!options.only.empty() && c.file.find(options.only) == std::string::npos) continue;
            cases.push_back(std::move(c));
        }
    };
    std::vector<fs::path> tables, levels;
    for (const auto& entry : fs::directory_iterator(options.assets / "tables")) tables.push_back(entry.path());
    for (const auto& entry : fs::directory_iterator(options.assets / "levels")) levels.push_back(entry.path());
    std::sort(tables.begin(), tables.end());
    std::sort(levels.begin(), levels.end());
    for (const fs::path& path : tables) {
        if (path.extension() != ".csv") continue;
        add(TableCases("tables/" + path.filename().string(), path.stem().string(), ReadFile(path)), 1001);
    }
    for (const char* name : {"enemies", "enemyvariants", "stops", "skilltree"}) {
        const std::string file = std::string("templates/") + name + ".json";
        add(TemplateCases(file, name, ReadFile(options.assets / file)), 1001);
    }
    add(TemplateCases("config/remote_config.json", "remote_config", ReadFile(options.assets / "config/remote_config.json"),
                      true),
        1001);
    for (const fs::path& path : levels) {
        const std::string stem = path.stem().string();
        const int location = std::atoi(stem.substr(stem.find('_') + 1).c_str());
        add(TemplateCases("levels/" + path.filename().string(), stem, ReadFile(path)), location);
    }
    if (options.subset) {
        // Each damage once on a table, a shared template and a level, and the remote values.
        std::vector<Case> few;
        for (const Case& c : cases) {
            if (c.name == "enemydata" || c.name == "itemsdata" || c.name == "stops" || c.name == "Level_1002" ||
                (c.file == "config/remote_config.json" && c.damage == "wrong type")) {
                few.push_back(c);
            }
        }
        cases = std::move(few);
    }
    return cases;
}

// --- Running ----------------------------------------------------------------------------------

struct Outcome {
    bool passed = false;
    std::string verdict;
};

struct Running {
    pid_t pid = -1;
    fs::path folder;
    std::chrono::steady_clock::time_point started;
    const Case* which = nullptr;
};

Running Launch(const Options& options, const Case& c, const fs::path& work, int index) {
    Running run;
    run.which = &c;
    run.folder = work / ("case" + std::to_string(index));
    fs::create_directories(run.folder / "data");
    fs::copy(options.assets, run.folder / "assets", fs::copy_options::recursive);
    WriteFile(run.folder / "assets" / c.file, c.content);
    run.started = std::chrono::steady_clock::now();
    run.pid = fork();
    if (run.pid == 0) {
        setpgid(0, 0);
        const std::string assets = "ASHROAD_ASSETS=" + (run.folder / "assets").string();
        const std::string data = "ASHROAD_DATA_DIR=" + (run.folder / "data").string();
        putenv(const_cast<char*>(assets.c_str()));
        putenv(const_cast<char*>(data.c_str()));
        const int out = open((run.folder / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open((run.folder / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        const std::string location = std::to_string(c.location);
        execl(options.game.c_str(), options.game.c_str(), "--headless", "--accept-terms", "--fight", location.c_str(),
              "--autoplay", "--seed", "1", static_cast<char*>(nullptr));
        _exit(127);
    }
    return run;
}

Outcome Judge(const Running& run, int status, bool timedOut) {
    const Case& c = *run.which;
    const std::string out = ReadFile(run.folder / "out");
    const std::string err = ReadFile(run.folder / "err");
    bool named = false;
    for (const std::string& line : SplitLines(err)) {
        if (line.rfind("[error]", 0) == 0 && line.find(c.name) != std::string::npos) named = true;
    }
    const std::string summary = out.substr(0, out.find('\n'));
    if (timedOut) return {false, "hang (no end within the time limit)"};
    if (WIFSIGNALED(status)) return {false, "crash (signal " + std::to_string(WTERMSIG(status)) + ")"};
    const int code = WEXITSTATUS(status);
    if (code == 3 || summary.find(": stuck") != std::string::npos) return {false, "stuck run: " + summary};
    if (summary.find(": victory, kills 0,") != std::string::npos) return {false, "victory without a kill: " + summary};
    if (code != 0 && code != 2) return {false, "exit code " + std::to_string(code) + ": " + summary};
    if (!named) return {false, "taken without a word naming " + c.name + ": " + (summary.empty() ? "no run" : summary)};
    return {true, code == 2 ? "refused, named" : "played on, named: " + summary};
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--game") {
            options.game = value();
        } else if (arg == "--assets") {
            options.assets = value();
        } else if (arg == "--jobs") {
            options.jobs = std::max(1, std::atoi(value().c_str()));
        } else if (arg == "--timeout") {
            options.timeoutSeconds = std::max(1, std::atoi(value().c_str()));
        } else if (arg == "--subset") {
            options.subset = true;
        } else if (arg == "--only") {
            options.only = value();
        } else {
            std::fprintf(stderr, "damage_sweep: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    if (options.game.empty() || options.assets.empty() || !fs::is_directory(options.assets / "tables")) {
        std::fprintf(stderr, "usage: damage_sweep --game PATH --assets DIR [--jobs N] [--timeout S] [--subset] [--only TEXT]\n");
        return 2;
    }
    const std::vector<Case> cases = AllCases(options);
    const fs::path work = fs::temp_directory_path() / ("damage_sweep." + std::to_string(getpid()));
    fs::create_directories(work);

    int passed = 0, failed = 0;
    std::vector<Running> running;
    std::size_t next = 0;
    while (next < cases.size() || !running.empty()) {
        while (next < cases.size() && static_cast<int>(running.size()) < options.jobs) {
            running.push_back(Launch(options, cases[next], work, static_cast<int>(next)));
            ++next;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            bool timedOut = false;
            pid_t done = waitpid(it->pid, &status, WNOHANG);
            if (done == 0 && std::chrono::steady_clock::now() - it->started > std::chrono::seconds(options.timeoutSeconds)) {
                kill(-it->pid, SIGKILL);
                waitpid(it->pid, &status, 0);
                timedOut = true;
                done = it->pid;
            }
            if (done == 0) {
                ++it;
                continue;
            }
            const Outcome outcome = Judge(*it, status, timedOut);
            const Case& c = *it->which;
            std::printf("%s %s, %s: %s\n", outcome.passed ? "ok  " : "FAIL", c.file.c_str(), c.damage.c_str(),
                        outcome.verdict.c_str());
            std::fflush(stdout);
            (outcome.passed ? passed : failed) += 1;
            std::error_code ec;
            fs::remove_all(it->folder, ec);
            it = running.erase(it);
        }
    }
    std::error_code ec;
    fs::remove_all(work, ec);
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}

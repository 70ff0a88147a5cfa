#pragma once
// Errors and warnings go to stderr and to a log file in the user data folder.
// Tests capture lines through LogCapture. Safe to call from any thread.
#include <functional>
#include <memory>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Opens (appends to) the log file; an empty path closes it.
    static void SetFile(const std::filesystem::path& path);
    // Lines below this level are not echoed to stderr (they still reach the file and sinks).
    static void SetStderrLevel(LogLevel level);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line written while it lives (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> Lines() const;
    // Number of lines containing the text (at any level, or at the given level).
    int Count(std::string_view text) const;
    int Count(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear();

private:
    struct State;
    std::shared_ptr<State> state_;
    int sinkId_;
};

}  // namespace engine

#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Debug lines reach the sinks and captures, and the console only while debug output is on.
enum class LogLevel { Log, Warning, Error, Exception, Debug };

struct LogEntry {
    LogLevel level = LogLevel::Log;
    std::string text;      // verbatim, colour tags included
    std::string context;   // name of the object the line is about, if any
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// The engine's log. Thread-safe; every line goes to each sink and, unless switched off, to the console.
class Log {
public:
    static void Info(std::string_view text, std::string_view context = {});
    static void Warning(std::string_view text, std::string_view context = {});
    static void Error(std::string_view text, std::string_view context = {});
    static void Exception(std::string_view text, std::string_view context = {});
    static void Debug(std::string_view text, std::string_view context = {});
    static void SetDebugConsole(bool enabled);
    static void Write(LogLevel level, std::string_view text, std::string_view context = {});
    // An error about `subject` (a file, a record, a key) written once: later reports about the same
    // subject are dropped, so a fault met on every look-up or frame shows one line. Answers whether
    // this call wrote. A new process, or a test, starts with nothing reported.
    static bool ErrorOnce(std::string_view subject, std::string_view text, std::string_view context = {});

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();

    static const char* LevelName(LogLevel level);
    // Colour tags such as <color=red>...</color>, <b> and <i> are kept in the stored text; the console strips them.
    static std::string StripTags(std::string_view text);

private:
    friend class LogCapture;
    static void AddCapture(const std::shared_ptr<LogSink>& capture);   // held weakly
};

// Captures every line while alive; tests count what was logged. The log does not keep a capture
// alive: once its last holder lets go (at the end of its test) it captures nothing more.
class LogCapture : public LogSink, public std::enable_shared_from_this<LogCapture> {
public:
    static std::shared_ptr<LogCapture> Start();
    ~LogCapture() override = default;
    void Stop();

    void Write(const LogEntry& entry) override;
    std::vector<LogEntry> Entries() const;
    // Lines of the level whose text contains `fragment` (all lines of the level when empty).
    int Count(LogLevel level, std::string_view fragment = {}) const;
    int Count(std::string_view fragment) const;   // any level
    bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

}  // namespace eng

/*
 * Sends each log line to the console and to two lists of receivers: sinks, which the log owns, and
 * captures, which it holds weakly. The level helpers and ErrorOnce all end in Write, which picks
 * the receivers under one lock and calls them after releasing it. A LogCapture is such a receiver,
 * storing its lines behind a mutex of its own.
 */
#include "platform/core/Log.h"

#include <atomic>
#include <cstdio>
#include <set>
#include <unistd.h>

#include "platform/core/ProcessState.h"

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    std::vector<std::weak_ptr<LogSink>> captures;   // held by their tests, not by the log
    std::atomic<bool> console{true};
    std::set<std::string, std::less<>> reported;   // subjects of ErrorOnce
    std::atomic<bool> debugConsole{false};
};

LogState& State() {
    // Built at first use, so code running during static initialisation can log before this file's
    // own statics are set up.
    static LogState state;
    return state;
}

// Only the ErrorOnce subjects are forgotten; sinks, captures and the console switches stay as they
// are.
[[maybe_unused]] const bool processStateReset = ProcessState::AddReset("eng::Log", [] {
    std::lock_guard lock(State().mutex);
    State().reported.clear();
});

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Log: return "log";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
        case LogLevel::Debug: return "debug";
    }
    return "log";
}

std::string Log::StripTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            // A '<' with no '>' after it is ordinary text and is kept, as in "1 < 2".
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
                if (tag.starts_with("color") || tag == "b" || tag == "i" || tag.starts_with("size")) {
                    // Lands on the '>', which the loop's own step then passes: for "<color=red>Hi"
                    // i becomes 10 and copying resumes at 'H', index 11.
                    i = close;
                    continue;
                }
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view text, std::string_view context) {
    LogEntry entry{level, std::string(text), std::string(context)};
    LogState& state = State();
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        std::lock_guard lock(state.mutex);
        sinks = state.sinks;
        // Drops captures whose holders are gone and takes shared ownership of the others, so none
        // can be destroyed before its Write below has returned.
        std::erase_if(state.captures, [&sinks](const std::weak_ptr<LogSink>& capture) {
            auto held = capture.lock();
            if (!held) return true;
            sinks.push_back(std::move(held));
            return false;
        });
        // Printing happens under the lock, so lines from different threads keep one order on the
        // console.
        if (state.console.load() && (level != LogLevel::Debug || state.debugConsole.load())) {
            std::FILE* out = level == LogLevel::Log ? stdout : stderr;
            const std::string plain = StripTags(entry.text);
            if (entry.context.empty())
                std::fprintf(out, "[%s] %s\n", LevelName(level), plain.c_str());
            else
                std::fprintf(out, "[%s] %s (%s)\n", LevelName(level), plain.c_str(), entry.context.c_str());
            std::fflush(out);
        }
    }
    // Called without the lock, so a sink may itself log or change the sink list without deadlock.
    // A sink removed meanwhile by another thread can still receive this line.
    for (const auto& sink : sinks) sink->Write(entry);
}

void Log::Info(std::string_view text, std::string_view context) { Write(LogLevel::Log, text, context); }
void Log::Warning(std::string_view text, std::string_view context) { Write(LogLevel::Warning, text, context); }
void Log::Error(std::string_view text, std::string_view context) { Write(LogLevel::Error, text, context); }
void Log::Exception(std::string_view text, std::string_view context) { Write(LogLevel::Exception, text, context); }
void Log::Debug(std::string_view text, std::string_view context) { Write(LogLevel::Debug, text, context); }
void Log::SetDebugConsole(bool enabled) { State().debugConsole.store(enabled); }

bool Log::ErrorOnce(std::string_view subject, std::string_view text, std::string_view context) {
    {
        std::lock_guard lock(State().mutex);
        // Test and insertion are one step under the lock, so of two threads reporting the same
        // subject only one goes on. The lock must end before Write, which takes the same
        // non-recursive mutex.
        if (!State().reported.emplace(subject).second) return false;
    }
    Write(LogLevel::Error, text, context);
    return true;
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(State().mutex);
    std::erase(State().sinks, sink);
    // A weak pointer has no equality test; two pointers share an owner when neither orders before
    // the other. Searching both lists lets this one call serve sinks and captures.
    std::erase_if(State().captures, [&sink](const std::weak_ptr<LogSink>& capture) {
        return !capture.owner_before(sink) && !sink.owner_before(capture);
    });
}

void Log::AddCapture(const std::shared_ptr<LogSink>& capture) {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(capture);
}

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }
bool Log::ConsoleEnabled() { return State().console; }

std::shared_ptr<LogCapture> LogCapture::Start() {
    // Shared ownership is required, because Stop calls shared_from_this. The caller must keep the
    // returned pointer, or the capture ends at once.
    auto capture = std::make_shared<LogCapture>();
    Log::AddCapture(capture);
    return capture;
}

// Lines already captured stay readable afterwards.
void LogCapture::Stop() { Log::RemoveSink(shared_from_this()); }

void LogCapture::Write(const LogEntry& entry) {
    // The log calls this outside its own lock, so several threads can arrive here together.
    std::lock_guard lock(mutex);
    entries.push_back(entry);
}

// Returns a copy, so the caller can walk it while further lines come in.
std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex);
    return entries;
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex);
    int n = 0;
    for (const auto& e : entries)
        if (e.level == level && e.text.find(fragment) != std::string::npos) ++n;
    return n;
}

int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex);
    int n = 0;
    for (const auto& e : entries)
        if (e.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    entries.clear();
}

}  // namespace eng

#pragma once

// Only fmt's core: the argument capture and the compile-time check of the format are all a caller compiles; the
// formatting itself is one function in Log.cpp. fmt's format header, most of a unit's parse when every unit pulled it
// in through this header, is included by the sources that format text themselves.
#include <fmt/core.h>

#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// 'D', 'I', 'W' or 'E', as a line starts: "[W] (sender) text".
char levelLetter(LogLevel level);

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string sender;
    std::string text;

    std::string formatted() const;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogLine& line) = 0;
    // False for a level whose lines the sink drops anyway, so that they are not even formatted.
    virtual bool shows(LogLevel) const { return true; }
};

// The default sink: one line per message on stderr, lines below `minLevel` dropped.
class StderrLogSink : public LogSink {
public:
    explicit StderrLogSink(LogLevel minLevel = LogLevel::Info) : minLevel_(minLevel) {}
    void write(const LogLine& line) override;
    bool shows(LogLevel level) const override { return level >= minLevel_; }
    void setMinLevel(LogLevel level) { minLevel_ = level; }

private:
    LogLevel minLevel_;
};

// There is one sink at a time. Passing nullptr restores the stderr sink. Main thread only:
// workers return their messages with their results instead of logging.
void setLogSink(LogSink* sink);
LogSink& logSink();

// Callers never pass secrets (keys, passwords, tokens) here. A line costs no heap allocation once lines of its
// length have been written (the sink's own keeping aside): the line handed to the sink is reused.
void log(LogLevel level, std::string_view sender, std::string_view text);

// logf's formatting: into a buffer on the stack (longer lines spill to the heap), then log.
void vlogf(LogLevel level, std::string_view sender, fmt::string_view format, fmt::format_args args);

// Formats into a buffer on the stack (longer lines spill to the heap), and not at all when the sink drops the level.
template <class... Args>
void logf(LogLevel level, std::string_view sender, fmt::format_string<Args...> format, Args&&... args) {
    if (!logSink().shows(level)) return;
    vlogf(level, sender, format, fmt::make_format_args(args...));
}

}  // namespace engine

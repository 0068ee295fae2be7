#pragma once

#include <fmt/format.h>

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
};

// The default sink: one line per message on stderr, lines below `minLevel` dropped.
class StderrLogSink : public LogSink {
public:
    explicit StderrLogSink(LogLevel minLevel = LogLevel::Info) : minLevel_(minLevel) {}
    void write(const LogLine& line) override;
    void setMinLevel(LogLevel level) { minLevel_ = level; }

private:
    LogLevel minLevel_;
};

// There is one sink at a time. Passing nullptr restores the stderr sink. Main thread only:
// workers return their messages with their results instead of logging.
void setLogSink(LogSink* sink);
LogSink& logSink();

// Callers never pass secrets (keys, passwords, tokens) here.
void log(LogLevel level, std::string_view sender, std::string_view text);

template <class... Args>
void logf(LogLevel level, std::string_view sender, fmt::format_string<Args...> format, Args&&... args) {
    log(level, sender, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace engine

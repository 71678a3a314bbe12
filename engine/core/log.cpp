/*
 * Sends log lines to the console and to registered sinks, all through write, which the three level
 * functions call. The sinks, the next id and the console switch are shared by the whole process.
 * LogCapture is a sink that keeps copies of the lines between its construction and destruction.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace eng {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool console = true;
};

// Built on the first call, so code that logs during static initialization finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value cast from outside the enum.
    return "info";
}

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
    // The copy gives the text the terminating null that a string_view may lack and fprintf needs.
    LogLine line{level, std::string(text)};
    auto& s = state();
    if (s.console) {
        std::FILE* out = level == LogLevel::Info ? stdout : stderr;
        std::fprintf(out, "[%s] %s\n", logLevelName(level), line.text.c_str());
        // Flushed so the line shows at once even when stdout is buffered, as it is into a pipe.
        std::fflush(out);
    }
    // A sink may add or remove sinks; iterate over a copy.
    auto sinks = s.sinks;
    for (auto& entry : sinks) entry.sink(line);
}

int Log::addSink(Sink sink) {
    auto& s = state();
    int id = s.nextId++;
    s.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::removeSink(int id) {
    auto& sinks = state().sinks;
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::setConsole(bool enabled) { state().console = enabled; }
bool Log::console() { return state().console; }

LogCapture::LogCapture() {
    // The sink holds this object's address, so the capture must stay where it was built.
    id_ = Log::addSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Log::removeSink(id_); }

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

bool LogCapture::contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(text) != std::string::npos;
    });
}

// Counts lines, not occurrences: a line holding the text twice adds one, and an empty text matches
// every line.
int LogCapture::count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

}  // namespace eng

// Things a player or the app's host layer would notice (sounds, host calls, vibrations...),
// published for the runner's record file and for tests.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {

struct TimeState;

struct Notice {
    int frame = 0;
    std::string kind;               // "java", "analytics", "sound", "music", "vibrate", "log", "scene"
    nlohmann::ordered_json fields;  // kind-specific members, in order
};

class Journal {
public:
    using Listener = std::function<void(const Notice&)>;
    int subscribe(Listener l);
    void unsubscribe(int id);
    void notice(const std::string& kind, nlohmann::ordered_json fields);
    // Where notices read their frame number: the owning engine's time (none: frame 0).
    void setClock(const TimeState* time) { time_ = time; }

private:
    const TimeState* time_ = nullptr;
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

// Keeps every notice while alive; tests read it.
class JournalCapture {
public:
    explicit JournalCapture(Journal& journal);
    ~JournalCapture();
    JournalCapture(const JournalCapture&) = delete;
    JournalCapture& operator=(const JournalCapture&) = delete;
    const std::vector<Notice>& notices() const { return notices_; }
    std::vector<Notice> ofKind(const std::string& kind) const;
    void clear() { notices_.clear(); }

private:
    Journal& journal_;
    std::vector<Notice> notices_;
    int id_;
};

}  // namespace eng

// The built-in quality presets and the current level.
#include "engine/render/quality.h"

#include <algorithm>
#include <array>

#include "engine/core/engine.h"

namespace eng {

namespace {

// Seeds the preset table and keeps it with the current level in one engine service, which the
// static QualitySettings methods all reach through state(). Level numbers are clamped before they
// index the table, and a change of level is announced through the shared event.
std::array<QualityLevel, QualitySettings::kLevelCount> defaults() {
    return {{
        {"Very Low", 0, false, 0.6f, 2, false, 0.25f, 0, 1.0f},
        {"Low", 0, false, 0.75f, 1, false, 0.5f, 1, 1.0f},
        {"Medium", 0, false, 0.85f, 0, false, 0.75f, 1, 1.0f},
        {"High", 2, true, 1.0f, 0, false, 1.0f, 1, 1.5f},
        {"Very High", 4, true, 1.0f, 0, true, 1.0f, 1, 1.5f},
        {"Ultra", 4, true, 1.0f, 0, true, 1.0f, 1, 2.0f},
        {"Max", 8, true, 1.0f, 0, true, 1.0f, 1, 2.0f},
    }};
}

struct State {
    std::array<QualityLevel, QualitySettings::kLevelCount> levels = defaults();
    int current = QualitySettings::kDefaultLevel;
    Event<int> changed;
};

// One per engine, so a level chosen in one run or test never carries into the next.
State& state() { return Engine::get().service<State>(); }

int clampLevel(int level) { return std::clamp(level, 0, QualitySettings::kLevelCount - 1); }

}  // namespace

int QualitySettings::getQualityLevel() { return state().current; }

// Clamping comes before the comparison, so asking for 9 while at 6 becomes 6 and returns without
// raising the event.
void QualitySettings::setQualityLevel(int level) {
    level = clampLevel(level);
    if (level == state().current) return;
    // Stored before the event is raised, so a listener that calls current() already reads the new
    // preset.
    state().current = level;
    state().changed.raise(level);
}

const QualityLevel& QualitySettings::current() { return state().levels[static_cast<size_t>(state().current)]; }

// The reference is into the live table: edits through it last until reset() and raise no event.
QualityLevel& QualitySettings::level(int index) { return state().levels[static_cast<size_t>(clampLevel(index))]; }

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (auto& l : state().levels) out.push_back(l.name);
    return out;
}

Event<int>& QualitySettings::changed() { return state().changed; }

void QualitySettings::reset() {
    state().levels = defaults();
    state().current = kDefaultLevel;
}

}  // namespace eng

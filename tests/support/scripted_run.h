// The headless runner over a script of presses, and what its record says: the end-to-end check
// each toy's tests make of its scene.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "engine/core/math.h"

namespace testsupport {

// Script lines from screen points (origin at the bottom left, as the engine has them); the
// runner reads pixels from the top left, as in a screenshot.
class RunnerScript {
public:
    explicit RunnerScript(float screenHeight) : height_(screenHeight) {}

    // Of the first finger unless `finger` names another.
    RunnerScript& down(int frame, eng::Vec2 p, int finger = 0) { return line(frame, "down", p, finger); }
    RunnerScript& move(int frame, eng::Vec2 p, int finger = 0) { return line(frame, "move", p, finger); }
    RunnerScript& up(int frame, eng::Vec2 p, int finger = 0) { return line(frame, "up", p, finger); }
    // Down in `frame`, up in the next.
    RunnerScript& tap(int frame, eng::Vec2 p, int finger = 0) { return down(frame, p, finger).up(frame + 1, p, finger); }
    std::string text() const { return out_.str(); }

private:
    RunnerScript& line(int frame, const char* verb, eng::Vec2 p, int finger) {
        out_ << frame << ' ' << verb << ' ' << std::lround(p.x) << ' ' << std::lround(height_ - p.y);
        if (finger != 0) out_ << ' ' << finger;
        out_ << '\n';
        return *this;
    }
    float height_;
    std::ostringstream out_;
};

// The record of a run, one JSON object a line.
struct RunRecord {
    std::vector<nlohmann::json> lines;

    int count(const std::function<bool(const nlohmann::json&)>& match) const {
        int n = 0;
        for (const auto& r : lines) n += match(r);
        return n;
    }
    // Lines of `kind` whose `field` is `value`.
    int count(const std::string& kind, const std::string& field, const nlohmann::json& value) const {
        return count([&](const nlohmann::json& r) { return r["kind"] == kind && r[field] == value; });
    }
    std::vector<std::string> analytics() const {
        std::vector<std::string> out;
        for (const auto& r : lines)
            if (r["kind"] == "analytics") out.push_back(r["event"].get<std::string>());
        return out;
    }
    bool sent(const std::string& event) const { return count("analytics", "event", event) > 0; }
};

// Runs the headless runner in `scene` over `script`, with a data folder of its own under `dir`.
// A run that does not end with exit code 0 is a test failure.
inline RunRecord runScripted(const std::filesystem::path& dir, const std::string& scene, const RunnerScript& script,
                             std::optional<int> frames = std::nullopt) {
    std::ofstream(dir / "script.txt") << script.text();
    toyshelf::RunnerOptions o;
    o.headless = true;
    o.scene = scene;
    o.dataDir = dir / "runner-data";
    o.script = dir / "script.txt";
    o.record = dir / "record.jsonl";
    o.frames = frames;
    RunRecord record;
    int code = toyshelf::runToyshelf(o);
    EXPECT_EQ(code, 0) << "the runner failed in " << scene;
    std::ifstream in(dir / "record.jsonl");
    for (std::string line; std::getline(in, line);) record.lines.push_back(nlohmann::json::parse(line));
    return record;
}

}  // namespace testsupport

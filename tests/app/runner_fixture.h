// What the runner's tests share: a folder per test, the record it wrote, two small scenes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/runner.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/java/bridge.h"

namespace fs = std::filesystem;

// Named, not anonymous: every test file of one executable must share the one fixture class.
namespace runner_fixture {

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("toyshelf-runner-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        eng::Log::setConsole(false);
    }
    void TearDown() override {
        eng::Log::setConsole(true);
        fs::remove_all(dir);
    }
    std::vector<nlohmann::json> readRecord() {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "r.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    fs::path dir;
};

// A scene that reacts to presses the way toys do: a host call and a sound-like notice.
inline void installProbe(eng::Engine& engine) {
    struct Probe : eng::Component {
        void update() override {
            if (eng::Engine::get().input().pointerPressed()) {
                auto p = eng::Engine::get().input().pointerPosition();
                eng::java::bridge().callStatic("Talking.TalkingHandle", "OnEvent", {std::string("press")});
                eng::Log::info("pressed at " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
            }
        }
    };
    engine.registerScene("Probe", [] { eng::SceneObject::create("Probe")->addComponent<Probe>(); });
}

// The runner's default scene, empty.
inline void installEmptyMainScene(eng::Engine& engine) { engine.registerScene("MainScene", [] {}); }
}  // namespace runner_fixture

using runner_fixture::installEmptyMainScene;
using runner_fixture::installProbe;
using runner_fixture::RunnerTest;

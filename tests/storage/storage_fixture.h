// A running engine on a fresh data folder per test, restartable on the same folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tests/support/test_folder.h"
#include "engine/core/engine.h"
#include "engine/core/file_util.h"
#include "engine/core/log.h"

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.emplace("storage");
        dir_ = folder_->root();
        start();
    }

    void TearDown() override {
        engine_.reset();
        folder_.reset();
    }

    eng::EngineConfig config() const {
        eng::EngineConfig c;
        c.dataDir = dir_ / "data";
        c.assetDir = dir_ / "assets";
        c.frameTime = frameTime_;
        return c;
    }

    eng::Engine& start() {
        engine_ = std::make_unique<eng::Engine>(config());
        return *engine_;
    }
    // A restart of the app: a new engine on the same data folder.
    eng::Engine& restart() {
        engine_.reset();
        return start();
    }

    eng::Engine& engine() { return *engine_; }
    std::filesystem::path dataDir() const { return dir_ / "data"; }
    std::filesystem::path assetDir() const { return dir_ / "assets"; }
    std::string deviceId() { return engine_->device().uniqueId; }
    // The file a record of `key` lives in on this device.
    std::filesystem::path recordFile(const std::string& key) { return dataDir() / (key + deviceId() + ".json"); }
    std::string recordText(const std::string& key) { return eng::readFile(recordFile(key)); }

    // Lines of the log with exactly this text.
    static int exactLines(const eng::LogCapture& log, eng::LogLevel level, const std::string& text) {
        int n = 0;
        for (const auto& l : log.lines()) n += l.level == level && l.text == text;
        return n;
    }

    float frameTime_ = 1.0f / 60.0f;
    std::optional<testsupport::TestFolder> folder_;
    std::filesystem::path dir_;
    std::unique_ptr<eng::Engine> engine_;
};

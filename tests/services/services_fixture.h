// An engine per test on a fresh data folder (restartable on it), with the recording host installed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tests/support/test_folder.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/java/recording_host.h"
#include "services/host_protocol.h"

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.emplace("services");
        dir_ = folder_->root();
        start();
    }

    void TearDown() override {
        engine_.reset();
        folder_.reset();
    }

    eng::Engine& start() {
        eng::EngineConfig c;
        c.dataDir = dir_ / "data";
        c.assetDir = dir_ / "assets";
        engine_ = std::make_unique<eng::Engine>(c);
        host_ = new eng::java::RecordingHost(*engine_, services::hostProtocol());
        eng::java::installBridge(*engine_, std::unique_ptr<eng::java::Bridge>(host_));
        return *engine_;
    }
    // A restart of the app on the same data folder.
    eng::Engine& restart() {
        host_ = nullptr;
        engine_.reset();
        return start();
    }

    eng::Engine& engine() { return *engine_; }
    eng::java::RecordingHost& host() { return *host_; }
    std::filesystem::path assetDir() const { return dir_ / "assets"; }

    // Lines of the log with exactly this text.
    static int exactLines(const eng::LogCapture& log, eng::LogLevel level, const std::string& text) {
        int n = 0;
        for (const auto& l : log.lines()) n += l.level == level && l.text == text;
        return n;
    }

    std::optional<testsupport::TestFolder> folder_;
    std::filesystem::path dir_;
    std::unique_ptr<eng::Engine> engine_;
    eng::java::RecordingHost* host_ = nullptr;
};

// An engine per test with the UI installed, the recording host as the app's host layer, and the
// log and the journal captured.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/test_folder.h"
#include "engine/core/engine.h"
#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "engine/java/recording_host.h"
#include "services/host_protocol.h"
#include "engine/render/quality.h"
#include "engine/ui/ui_system.h"
#include "shell/panel_manager.h"

// Gives each test a fresh engine on its own folder, with a host that records calls instead of
// carrying them out. SetUp goes from folder to engine to host to UI and attaches the log and
// journal captures last, so what they hold starts after the installation. Derived fixtures call
// this SetUp before registering scenes or templates, since engine() has nothing to return earlier.
// Tests then act on the engine and read the results through the helpers.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.emplace("shell");
        dir_ = folder_->root();
        eng::Log::setConsole(false);

        eng::EngineConfig c;
        c.dataDir = dir_ / "data";
        c.assetDir = dir_ / "assets";
        engine_ = std::make_unique<eng::Engine>(c);
        host_ = new eng::java::RecordingHost(*engine_, services::hostProtocol());
        // Ownership passes to the bridge here; host_ stays as a plain pointer for reading the
        // calls and must not be deleted or used once the engine is gone.
        eng::java::installBridge(*engine_, std::unique_ptr<eng::java::Bridge>(host_));
        eng::installUi(*engine_);
        log_.emplace();
        journal_.emplace(engine_->journal());
    }

    void TearDown() override {
        // The journal capture is attached to the engine's journal, so it has to go before the
        // engine does. The folder goes last, after the engine that uses it.
        journal_.reset();
        log_.reset();
        engine_.reset();
        eng::Log::setConsole(true);
        folder_.reset();
    }

    eng::Engine& engine() { return *engine_; }
    eng::java::RecordingHost& host() const { return *host_; }
    eng::LogCapture& log() { return *log_; }
    eng::JournalCapture& journal() { return *journal_; }
    std::filesystem::path assetDir() const { return dir_ / "assets"; }

    // The methods called on a host class, in order.
    std::vector<std::string> methodsOf(const std::string& className) const {
        std::vector<std::string> out;
        for (const auto& call : host_->calls())
            if (call.className == className) out.push_back(call.method);
        return out;
    }
    int count(const std::string& className, const std::string& method) const {
        return static_cast<int>(host_->callsTo(className, method).size());
    }
    // Lines of the log with exactly this text.
    int exactLines(const std::string& text) const {
        int n = 0;
        // Each comparison adds 0 or 1, and only whole-line matches count; a line that merely
        // contains the text adds nothing.
        for (const auto& l : log_->lines()) n += l.text == text;
        return n;
    }
    // Error lines mentioning `text`.
    bool loggedError(const std::string& text) const { return log_->contains(eng::LogLevel::Error, text); }

    std::optional<testsupport::TestFolder> folder_;
    std::filesystem::path dir_;
    std::unique_ptr<eng::Engine> engine_;
    eng::java::RecordingHost* host_ = nullptr;
    std::optional<eng::LogCapture> log_;
    std::optional<eng::JournalCapture> journal_;
};

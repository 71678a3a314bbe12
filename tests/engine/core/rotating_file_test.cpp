// A file appended to for ever stays within its bound, in two files, never through a link.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/file_util.h"
#include "engine/core/log.h"
#include "engine/core/rotating_file.h"
#include "tests/support/test_folder.h"

using namespace eng;
namespace fs = std::filesystem;

TEST(RotatingFile, PastItsLimitTheFileBecomesTheOlderOneAndOnlyOneOlderIsKept) {
    testsupport::TestFolder folder("rotating");
    fs::path file = folder.root() / "events.jsonl";
    // Lines of 10 bytes with their line feed: three fit in 30.
    {
        RotatingFile out(file, 30);
        for (int n = 0; n < 8; ++n) out.append("line " + std::to_string(n) + "...");
        EXPECT_FALSE(out.failed());
    }
    EXPECT_EQ(readFile(folder.root() / "events.jsonl.1"), "line 3...\nline 4...\nline 5...\n");
    EXPECT_EQ(readFile(file), "line 6...\nline 7...\n");
    EXPECT_FALSE(fs::exists(folder.root() / "events.jsonl.2"));

    // A later run goes on from the size on disk.
    RotatingFile again(file, 30);
    again.append("line 8...");
    again.append("line 9...");
    EXPECT_EQ(readFile(file), "line 9...\n");
    EXPECT_EQ(readFile(folder.root() / "events.jsonl.1"), "line 6...\nline 7...\nline 8...\n");
}

TEST(RotatingFile, ALinkAtItsNameIsNeverFollowedAndTheFailureIsLoggedOnce) {
    testsupport::TestFolder folder("rotating");
    fs::path outside = folder.root() / "outside.txt";
    std::ofstream(outside) << "not ours";
    fs::create_symlink(outside, folder.root() / "events.jsonl");
    LogCapture log;
    RotatingFile out(folder.root() / "events.jsonl", 1000);
    out.append("a");
    out.append("b");
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(log.count("cannot write"), 1);
    EXPECT_EQ(readFile(outside), "not ours");
}

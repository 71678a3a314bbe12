// What makes a save survive power loss, in order: the new file synced, renamed (or linked) into
// place, and then its folder synced, so the new name itself is on the device.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/file_util.h"
#include "engine/core/prefs.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

struct Call {
    std::string what;  // "sync file", "sync folder", "rename", "link"
    fs::path path;
};
// Only this test's thread calls the watched functions while a test watches.
std::vector<Call>* g_calls = nullptr;

fs::path pathOf(int fd) {
    std::error_code ec;
    return fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
}

template <class F>
F real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    static auto next = real<int (*)(int)>("fsync");
    if (g_calls) {
        struct stat st {};
        bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
        g_calls->push_back({folder ? "sync folder" : "sync file", pathOf(fd)});
    }
    return next(fd);
}

extern "C" int rename(const char* from, const char* to) {
    static auto next = real<int (*)(const char*, const char*)>("rename");
    if (g_calls) g_calls->push_back({"rename", to});
    return next(from, to);
}

extern "C" int link(const char* from, const char* to) {
    static auto next = real<int (*)(const char*, const char*)>("link");
    if (g_calls) g_calls->push_back({"link", to});
    return next(from, to);
}

namespace {

class DurabilityTest : public ::testing::Test {
protected:
    DurabilityTest() : folder("durability") {
        fs::create_directories(folder.data());
        dir = fs::canonical(folder.data());
    }
    ~DurabilityTest() override { g_calls = nullptr; }
    void watch() {
        calls.clear();
        g_calls = &calls;
    }
    // The calls that put `file` in place: its content synced, then moved to its name, then the
    // folder synced after that.
    void expectDurable(const fs::path& file, const char* move) {
        g_calls = nullptr;
        int synced = -1, moved = -1, folderSynced = -1;
        for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
            const Call& c = calls[static_cast<size_t>(i)];
            if (c.what == "sync file" && c.path.parent_path() == dir && synced < 0) synced = i;
            if (c.what == move && c.path == file) moved = i;
            if (c.what == "sync folder" && c.path == dir && moved >= 0 && folderSynced < 0) folderSynced = i;
        }
        EXPECT_GE(synced, 0) << "the new content is never synced";
        EXPECT_GT(moved, synced) << "not moved into place after its content was synced";
        EXPECT_GT(folderSynced, moved) << "the folder is not synced after the new name appeared";
    }
    testsupport::TestFolder folder;
    fs::path dir;
    std::vector<Call> calls;
};

}  // namespace

TEST_F(DurabilityTest, EveryKindOfSaveSyncsTheFolderAfterTheNewName) {
    watch();
    eng::writeFileAtomic(dir / "plain.json", "{}");
    expectDurable(dir / "plain.json", "rename");

    eng::PreferenceStore store(dir / "prefs.json");
    store.setInt("Knifeblue", 1);
    watch();
    store.save();
    expectDurable(dir / "prefs.json", "rename");

    // The first device id is put in place only where none is yet.
    watch();
    eng::probeHostDevice(dir);
    expectDurable(dir / "device_id", "link");
}

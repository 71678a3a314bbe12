// The graphics figures of desktops and browsers, read as a phone with the same hardware reports them.
#include "engine/platform/sdl/graphics_memory.h"

#include <gtest/gtest.h>

namespace {

TEST(GraphicsFigures, DedicatedMemoryWhereTheDriverTellsItElseTheSharedPartOfSystemMemory) {
    struct Case {
        const char* vendor;
        const char* renderer;
        int dedicatedMB;
        int systemMB;
        int vendorId;
        int memoryMB;
    } cases[] = {
        {"NVIDIA Corporation", "NVIDIA GeForce RTX 3060/PCIe/SSE2", 12288, 32000, 0x10DE, 12288},
        // Integrated and software renderers draw from system memory, as phones do.
        {"Intel", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 0, 16000, 0x8086, 8000},
        {"Mesa", "llvmpipe (LLVM 15.0.6, 256 bits)", 0, 24000, 0, 12000},
        {"AMD", "AMD Radeon Graphics (renoir, LLVM 15.0.6)", -1, 8000, 0x1002, 4000},
        {"ARM", "Mali-G78", 0, 8000, 0x13B5, 4000},
        {"Qualcomm", "Adreno (TM) 650", 0, 6000, 0x5143, 3000},
        // A browser hides the chip: no vendor, the page's memory hint shared the same way.
        {"WebKit", "WebKit WebGL", 0, 8192, 0, 4096},
        {"", "", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto f = eng::graphicsFigures(c.vendor, c.renderer, c.dedicatedMB, c.systemMB);
        EXPECT_EQ(f.vendorId, c.vendorId) << c.renderer;
        EXPECT_EQ(f.memoryMB, c.memoryMB) << c.renderer;
    }
}

TEST(GraphicsFigures, ArmIsNamedOnlyAsAWord) {
    EXPECT_EQ(eng::vendorIdOf("ARM", ""), 0x13B5);
    EXPECT_EQ(eng::vendorIdOf("Harmony Graphics", "swarm"), 0);
}

}  // namespace

/*
 * Works out a graphics vendor id and a memory size in MB from what the GL driver reports. The
 * first half is plain string and number logic that needs no GL context. The second half queries
 * the current context, and the browser where there is one, then passes the results to
 * graphicsFigures and stores its answer in the device.
 */
#include "engine/platform/sdl/graphics_memory.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace eng {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // Taking unsigned char matters: tolower is undefined for negative values, which a plain char
    // may hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

}  // namespace

int vendorIdOf(std::string_view vendor, std::string_view renderer) {
    static constexpr std::array<std::pair<std::string_view, int>, 7> kVendors{{
        {"intel", 0x8086},
        {"nvidia", 0x10DE},
        {"amd", 0x1002},
        {"ati technologies", 0x1002},
        {"radeon", 0x1002},
        {"qualcomm", 0x5143},
        {"arm", 0x13B5},
    }};
    // The vendor string first: Mesa's renderer names other vendors' chips ("Mesa Intel(R) ...").
    for (const std::string& text : {lower(vendor), lower(renderer)}) {
        for (const auto& [name, id] : kVendors) {
            // "arm" is short enough to occur inside other words, so it must be the whole text or
            // its first word; "charm" does not match. Other names match anywhere in the text.
            if (name == "arm" ? text == "arm" || text.rfind("arm ", 0) == 0 : text.find(name) != std::string::npos)
                return id;
        }
    }
    return 0;
}

GraphicsFigures graphicsFigures(std::string_view vendor, std::string_view renderer, int dedicatedMB, int systemMB) {
    GraphicsFigures f;
    f.vendorId = vendorIdOf(vendor, renderer);
    // Without a dedicated figure, 8192 MB of system memory gives 4096; a negative system figure
    // counts as 0.
    f.memoryMB = dedicatedMB > 0 ? dedicatedMB : std::max(0, systemMB) / kUnifiedMemoryShareDivisor;
    return f;
}

}  // namespace eng

#include <GLES3/gl3.h>

#include <cstring>

#include "engine/core/device.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace {

// Driver extensions that tell the memory of a graphics card, in KiB.
constexpr GLenum kNvxDedicatedVideoMemory = 0x9047;
constexpr GLenum kAtiTextureFreeMemory = 0x87FC;

bool hasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        auto* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        if (ext && std::strcmp(ext, name) == 0) return true;
    }
    return false;
}

int dedicatedMemoryMB() {
    // The ATI query writes four integers, so the array must hold four even though just the first
    // is used. It stays zero when neither extension is present, which selects the system memory
    // share.
    GLint kib[4] = {0, 0, 0, 0};
    if (hasExtension("GL_NVX_gpu_memory_info")) {
        glGetIntegerv(kNvxDedicatedVideoMemory, kib);
    } else if (hasExtension("GL_ATI_meminfo")) {
        glGetIntegerv(kAtiTextureFreeMemory, kib);
    }
    // Clears errors the queries may have raised, so later GL error checks do not see them; errors
    // pending from before are dropped too.
    while (glGetError() != GL_NO_ERROR) {
    }
    return kib[0] / 1024;
}

#ifdef __EMSCRIPTEN__
// The browser's own hints: navigator.deviceMemory is in GiB (rounded, capped by the browser).
EM_JS(int, browserMemoryMB, (), { return Math.round((navigator.deviceMemory || 0) * 1024); });
EM_JS(int, browserProcessorCount, (), { return navigator.hardwareConcurrency || 1; });
#endif

}  // namespace

void readGraphicsFigures(DeviceInfo& device) {
#ifdef __EMSCRIPTEN__
    // Must come before graphicsFigures below, which reads systemMemoryMB.
    device.systemMemoryMB = browserMemoryMB();
    device.processorCount = browserProcessorCount();
#endif
    auto text = [](GLenum what) {
        auto* s = reinterpret_cast<const char*>(glGetString(what));
        // glGetString may return null, and a string_view must not be built from a null pointer.
        return std::string_view(s ? s : "");
    };
    GraphicsFigures f = graphicsFigures(text(GL_VENDOR), text(GL_RENDERER), dedicatedMemoryMB(), device.systemMemoryMB);
    device.graphicsVendorId = f.vendorId;
    device.graphicsMemoryMB = f.memoryMB;
}

}  // namespace eng

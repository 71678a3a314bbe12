// The graphics figures a desktop or a browser reports for the device rating, read the way a phone
// reports them: a dedicated memory size where the driver tells one, otherwise (integrated and
// software renderers, which draw from system memory as phones do) the share of system memory the
// renderer may use.
#pragma once

#include <string_view>

namespace eng {

struct GraphicsFigures {
    int vendorId = 0;  // PCI vendor id, 0 when the driver's name does not tell
    int memoryMB = 0;
};

// Renderers that share system memory may use this part of it (what drivers of integrated graphics
// grant by default).
inline constexpr int kUnifiedMemoryShareDivisor = 2;

// `dedicatedMB` is the driver's own figure, 0 or less when it has none.
GraphicsFigures graphicsFigures(std::string_view vendor, std::string_view renderer, int dedicatedMB, int systemMB);

// The PCI vendor id named by a GL vendor or renderer string (Intel 0x8086, NVIDIA 0x10DE, ...).
int vendorIdOf(std::string_view vendor, std::string_view renderer);

}  // namespace eng

namespace eng {
struct DeviceInfo;
// Fills the device's graphics vendor and memory from the current GL context (and, in a browser,
// the system figures the page may read). Needs a current context.
void readGraphicsFigures(DeviceInfo& device);
}  // namespace eng

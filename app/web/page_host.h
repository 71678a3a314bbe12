// The app's host layer in a browser: the desktop host's cards, toasts and shake, drawn by the
// game, and timed vibrations also asked of the browser.
#pragma once

#include "engine/java/desktop/desktop_host.h"

namespace toyshelf {

class PageHost : public eng::java::DesktopHost {
public:
    using DesktopHost::DesktopHost;
    eng::java::Value callStatic(const std::string& className, const std::string& method,
                                const eng::java::Args& args) override;
};

}  // namespace toyshelf

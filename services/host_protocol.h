// The app's host classes as the stand-in hosts see them: which calls a player notices, the
// journal kinds of those that get lines of their own, and the video listener's methods.
#pragma once

#include "engine/java/host_protocol.h"

namespace services {

const eng::java::HostProtocol& hostProtocol();

}  // namespace services

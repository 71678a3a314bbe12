// The game's log lines on Android go to the system log: an app's stdout goes nowhere.
#pragma once

namespace toyshelf::android {

// Sends every log line to the system log under the tag "toyshelf" instead of the console; a
// second call in the same process changes nothing.
void logToSystem();

}  // namespace toyshelf::android

// Analytics events for the host class "Talking.TalkingHandle".
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

class TalkingHandle {
public:
    static constexpr const char* kHandle = "Talking.TalkingHandle";

    // Reports one event string.
    static void onEvent(const std::string& text);
    // Reports the parts joined with "-" as one event (the toy's name first, by habit).
    static void onEvent(const std::vector<std::string>& list);
    // Lets onEvent({"三消", "进入游戏"}) pick the list form.
    static void onEvent(std::initializer_list<std::string> list) { onEvent(std::vector<std::string>(list)); }
};

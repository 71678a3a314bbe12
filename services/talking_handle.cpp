// Analytics events: one string argument per event.
#include "services/talking_handle.h"

#include "engine/java/bridge.h"

void TalkingHandle::onEvent(const std::string& text) {
    eng::java::bridge().callStatic(kHandle, "OnEvent", {eng::java::Value{text}});
}

void TalkingHandle::onEvent(const std::vector<std::string>& list) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        // The dash goes before each part except the first: {"a", "b"} gives "a-b", and an empty
        // list reports an empty string.
        if (i) text += '-';
        text += list[i];
    }
    onEvent(text);
}

// 3D digits: building the character models.
#include "toolkit/font3d.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace {

// UTF-8 to 16-bit units; a malformed byte stands for itself as one unit.
std::u16string toUtf16(const std::string& s) {
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes; -1 marks a stray
        // continuation byte or an invalid lead.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // The second test catches a sequence cut off by the end of the string, before the loop
        // below would read past it.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back(c);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 continuation bytes. E2 82 AC
        // gives 2, then 0x82, then 0x20AC.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((n & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(c);
            // Moves on by one byte only, so the bytes after a bad lead are decoded again on their
            // own.
            ++i;
            continue;
        }
        // Values beyond 16 bits become a surrogate pair: 0x1F600 leaves 0xF600, which splits into
        // 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace

void Font3D::create() {
    const std::u16string chars = toUtf16(text);
    // Counts units, so a surrogate pair takes two places and each half is looked up in numbers
    // separately.
    const float len = static_cast<float>(chars.size());
    switch (layout) {
        case Layout::Middle:
            create(-spaceX * len * 0.5f, chars);
            break;
        case Layout::Left:
            create(0, chars);
            break;
        case Layout::Right:
            for (size_t i = 0; i < chars.size(); ++i) {
                auto model = getNumber(chars[i]);
                if (!model) return;
                model->transform().setParent(objectRef(), true);
                model->transform().setLocalPosition({spaceX * (len - static_cast<float>(i)), 0, 0});
            }
            break;
    }
}

void Font3D::create(float offset, const std::u16string& chars) {
    for (size_t i = 0; i < chars.size(); ++i) {
        auto model = getNumber(chars[i]);
        if (!model) return;
        // The parent is set first because the local position is relative to it.
        model->transform().setParent(objectRef(), true);
        model->transform().setLocalPosition({offset + spaceX * static_cast<float>(i), 0, 0});
    }
}

eng::Ref<eng::SceneObject> Font3D::getNumber(char16_t key) {
    for (const auto& n : numbers)
        if (n.key == key) return engine().instantiate(n.number);
    // The empty reference is what makes both create functions stop.
    return {};
}

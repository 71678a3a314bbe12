// Assets from the resource folder by path: templates, clips, materials, sprites and JSON text assets.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/error.h"
#include "engine/core/resources.h"
#include "storage/json_member.h"

// Paths have no extension and use "/" between folders. Templates and sprites must exist; a missing
// clip or material is an empty result. Asset types owned by other engine folders (sprites, clips,
// materials) are template parameters, so this library needs only the engine core.
class Loader {
public:
    static constexpr std::string_view kPrefabMissing = "加载预制体路径不存在：";
    static constexpr std::string_view kSpriteMissing = "加载图片路径不存在：";

    // The template as registered; cloning it is the caller's business.
    // Throws eng::Error "加载预制体路径不存在：<url>" when there is none.
    static eng::Template prefab(const std::string& url);

    // A typed asset of the running engine's resources. With a `missingMessage`, a missing asset
    // throws eng::Error with that message followed by `url`; without one it gives null.
    template <class T>
    static std::shared_ptr<T> loadAsset(const std::string& url, std::string_view missingMessage = {}) {
        auto asset = eng::Engine::get().resources().get<T>(url);
        if (!asset && !missingMessage.empty()) throw eng::Error(std::string(missingMessage) + url);
        return asset;
    }

    // Null when missing.
    template <class Clip>
    static std::shared_ptr<Clip> AudioClip(const std::string& url) {
        return loadAsset<Clip>(url);
    }
    // Null when missing.
    template <class Mat>
    static std::shared_ptr<Mat> Material(const std::string& url) {
        return loadAsset<Mat>(url);
    }
    // Throws eng::Error "加载图片路径不存在：<url>" when missing.
    template <class Spr>
    static std::shared_ptr<Spr> Sprite(const std::string& url) {
        return loadAsset<Spr>(url, kSpriteMissing);
    }

    // A new T filled from the JSON text asset at `url` (T needs a from_json for storage::Json).
    // Throws eng::Error when there is no such text asset or its text is not valid JSON for T.
    template <class T>
    static T Json(const std::string& url) {
        auto asset = eng::Engine::get().resources().text(url);
        if (!asset) throw eng::Error("Failed to load JSON text asset '" + url + "': not found");
        try {
            return storage::Json::parse(asset->text).get<T>();
        } catch (const nlohmann::json::exception& e) {
            throw eng::Error("Failed to load JSON text asset '" + url + "': " + e.what());
        }
    }
};

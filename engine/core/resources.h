// Resources by path: object templates, typed assets (sprites, clips, materials...) and text assets.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/ref.h"

namespace eng {

class SceneObject;

// A named factory that builds a fresh object tree. Cloning goes through Engine::instantiate.
class Template {
public:
    using Factory = std::function<Ref<SceneObject>()>;
    Template() = default;
    Template(std::string path, Factory factory)
        : path_(std::move(path)), factory_(std::make_shared<Factory>(std::move(factory))) {}

    const std::string& path() const { return path_; }
    // The last segment of the path: what a clone is named after.
    std::string name() const;
    explicit operator bool() const { return factory_ != nullptr; }
    friend bool operator==(const Template& a, const Template& b) { return a.factory_ == b.factory_; }

private:
    friend class Engine;
    std::string path_;
    std::shared_ptr<Factory> factory_;
};

struct TextAsset {
    std::string name;  // file name without its extension
    std::string text;
};

class Resources {
public:
    // Folder of real files: text assets and media the loaders read.
    void setRoot(std::filesystem::path root) { root_ = std::move(root); }
    const std::filesystem::path& root() const { return root_; }

    void registerTemplate(const std::string& path, Template::Factory factory);
    // Empty when nothing is registered under the path.
    Template getTemplate(const std::string& path) const;
    bool hasTemplate(const std::string& path) const { return templates_.count(path) != 0; }

    // Typed assets: registered ones first, then the type's loader; results are cached.
    template <class T>
    void add(const std::string& path, std::shared_ptr<T> asset) {
        assets_[{typeid(T), path}] = std::move(asset);
    }
    template <class T>
    void setLoader(std::function<std::shared_ptr<T>(const std::string& path)> loader) {
        loaders_[typeid(T)] = [loader = std::move(loader)](const std::string& p) -> std::shared_ptr<void> {
            return loader(p);
        };
    }
    // Null when neither a registered asset nor the loader has one.
    template <class T>
    std::shared_ptr<T> get(const std::string& path) {
        return std::static_pointer_cast<T>(getAny(typeid(T), path));
    }

    // Every asset of type T registered or loaded so far.
    template <class T>
    std::vector<std::shared_ptr<T>> loaded() const {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& [key, asset] : assets_)
            if (key.first == std::type_index(typeid(T)) && asset) out.push_back(std::static_pointer_cast<T>(asset));
        return out;
    }

    // An asset the content makes in code (a mesh, a material, an animation controller), made by
    // `make` the first time `key` is asked for and then shared by everything of this engine, so
    // no made asset outlives its engine or reaches another one.
    template <class T, class Make>
    std::shared_ptr<T> made(const std::string& key, Make&& make) {
        auto& slot = made_[{typeid(T), key}];
        if (!slot) slot = std::shared_ptr<T>(std::forward<Make>(make)());
        return std::static_pointer_cast<T>(slot);
    }

    // A file of the root folder: `path` with the extension ".json", ".txt" or as it stands.
    std::optional<std::filesystem::path> findFile(const std::string& path,
                                                  const std::vector<std::string>& extensions) const;
    std::optional<TextAsset> text(const std::string& path) const;
    // Every text asset directly in the folder, sorted by file name.
    std::vector<TextAsset> textsInFolder(const std::string& folder) const;

private:
    std::shared_ptr<void> getAny(std::type_index type, const std::string& path);

    std::filesystem::path root_;
    std::map<std::string, Template> templates_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> made_;
    std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> loaders_;
};

}  // namespace eng

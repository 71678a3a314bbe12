// Templates by path.
#include "storage/loader.h"

// Turns an empty lookup result into an error that names the path.
eng::Template Loader::prefab(const std::string& url) {
    eng::Template tpl = eng::Engine::get().resources().getTemplate(url);
    if (!tpl) throw eng::Error(std::string(kPrefabMissing) + url);
    return tpl;
}

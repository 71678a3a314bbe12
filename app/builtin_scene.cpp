#include "app/builtin_scene.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace toyshelf {

namespace {
// Says hello once and turns slowly: enough to see the frame loop run.
class Spinner : public eng::Component {
protected:
    void start() override { eng::Log::info("toyshelf: built-in scene running"); }
    void update() override { transform().rotate(eng::Vec3{0, 30.0f * eng::Time::deltaTime(), 0}); }
};
}  // namespace

void registerBuiltinScene(eng::Engine& engine, const char* name) {
    engine.registerScene(name, [] { eng::SceneObject::create("Spinner")->addComponent<Spinner>(); });
}

}  // namespace toyshelf

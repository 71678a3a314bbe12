// Particle systems: CPU-simulated billboards with emission, bursts, shapes and over-life curves.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

// A value picked uniformly in [min, max] per particle.
struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

// Colour keys over normalised time; linear between keys, held beyond the ends. Empty is white.
struct Gradient {
    struct Key {
        float time;
        Color color;
    };
    std::vector<Key> keys;
    Color evaluate(float t) const;
};

// Float keys over normalised time; linear between keys, held beyond the ends. Empty is 1.
struct Curve {
    struct Key {
        float time;
        float value;
    };
    std::vector<Key> keys;
    float evaluate(float t) const;
};

struct Burst {
    float time = 0;  // seconds after the start of a cycle
    int count = 10;
};

struct Particle {
    // In the system's local space or the world, as simulationSpace says.
    Vec3 position{0};
    Vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float size = 1;
    Color startColor;
    Color color;
    float rotation = 0;  // degrees, about the view axis
};

// Simulated in its component update (frame phase 5) with the frame time, while its object is
// active. A non-looping system stops emitting after `duration` and stops playing once its last
// particle is gone; a looping one plays until stop(). With playOnAwake it plays from the
// beginning whenever it is enabled.
class ParticleSystem : public Component {
public:
    enum class Shape { Point, Sphere, Cone };
    enum class SimulationSpace { Local, World };

    // Main.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};
    FloatRange startRotation{0.0f};
    Color startColor;
    // Multiplies world gravity (0, -9.81, 0).
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    // Emission.
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;
    // Shape: Point emits along +z; Sphere from inside a ball, outwards; Cone from a disc in the
    // xy plane, spreading up to `coneAngle` degrees from +z.
    Shape shape = Shape::Cone;
    float shapeRadius = 1.0f;
    float coneAngle = 25.0f;
    // Over life (normalised age); multiply the start values.
    Gradient colorOverLifetime;
    Curve sizeOverLifetime;
    // Drawing.
    std::string texture;
    bool additive = false;
    // Seed of the system's own generator; 0 draws one from the engine's generator at creation.
    uint32_t randomSeed = 0;

    // Starts from the beginning: the clock and bursts restart; live particles stay.
    void play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void stop(bool clear = false);
    void clear() { particles_.clear(); }
    // Playing: emitting, or a finished non-looping system whose particles are still alive.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Stopped and empty.
    bool isStopped() const { return !playing_ && particles_.empty(); }
    // Emits now, regardless of playing.
    void emit(int count);
    // Advances the simulation (the component's update does this every frame).
    void simulate(float dt);

    // Seconds into the current cycle.
    float time() const { return time_; }
    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's position in world space, whatever the simulation space.
    Vec3 worldPosition(const Particle& p) const;

protected:
    void awake() override;
    void onEnable() override;
    void update() override;

private:
    float pick(const FloatRange& r);
    void spawn();
    void fireBursts(float from, float to);

    std::vector<Particle> particles_;
    std::mt19937 rng_{1};
    bool seeded_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float emitCarry_ = 0;
    bool firstStep_ = false;
};

}  // namespace eng

// Particle emission and simulation.
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/engine.h"
#include "engine/render/quality.h"

namespace eng {

namespace {

// Spawns particles and steps them on the CPU. Each update hands the frame time to simulate, which
// first ages, moves and removes the living particles and then, while emitting, turns bursts and
// the emission rate into calls to spawn. New particles therefore keep age zero until the next
// step. play rewinds the clock that simulate advances, and spawn takes its random values from one
// seeded generator, so the order of its draws decides what a given seed produces.
template <class Key, class Value, class Lerp>
Value evaluateKeys(const std::vector<Key>& keys, float t, Value fallback, Value Key::*field, Lerp lerpFn) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return keys.front().*field;
    for (size_t i = 1; i < keys.size(); ++i) {
        // Keys must be sorted by ascending time, since the first key at or after t ends the
        // search. Between value 1 at time 0 and value 0 at time 1, t = 0.25 gives f = 0.25 and the
        // result 0.75.
        if (t <= keys[i].time) {
            const Key &a = keys[i - 1], &b = keys[i];
            float span = b.time - a.time;
            float f = span > 0 ? (t - a.time) / span : 1.0f;
            return lerpFn(a.*field, b.*field, f);
        }
    }
    return keys.back().*field;
}

constexpr Vec3 kGravity{0, -9.81f, 0};

}  // namespace

Color Gradient::evaluate(float t) const {
    return evaluateKeys(keys, t, Color::white(), &Key::color,
                        [](const Color& a, const Color& b, float f) { return lerp(a, b, f); });
}

float Curve::evaluate(float t) const {
    return evaluateKeys(keys, t, 1.0f, &Key::value, [](float a, float b, float f) { return a + (b - a) * f; });
}

void ParticleSystem::awake() {
    if (!seeded_) {
        uint32_t seed = randomSeed;
        if (seed == 0) seed = static_cast<uint32_t>(engine().random().range(1, 1 << 30));
        rng_.seed(seed);
        seeded_ = true;
    }
}

void ParticleSystem::onEnable() {
    if (playOnAwake) play();
}

void ParticleSystem::update() { simulate(engine().time().deltaTime); }

void ParticleSystem::play() {
    // When play comes before awake, the generator is seeded here and awake then leaves it alone.
    if (!seeded_) {
        rng_.seed(randomSeed ? randomSeed : 1u);
        seeded_ = true;
    }
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    emitCarry_ = 0;
    firstStep_ = true;
}

// The update does not look at playing_, so particles left alive here still age and vanish.
void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    emitting_ = false;
    if (clearParticles) particles_.clear();
}

float ParticleSystem::pick(const FloatRange& r) {
    // An empty or reversed range yields min without drawing from the generator; the distribution
    // requires min not to exceed max.
    if (r.max <= r.min) return r.min;
    return std::uniform_real_distribution<float>(r.min, r.max)(rng_);
}

void ParticleSystem::spawn() {
    // With maxParticles 1000 and a budget of 0.25 the cap is 250. It never drops below one, and
    // spawns beyond it are silently skipped.
    int cap =
        std::max(1, static_cast<int>(std::lround(float(maxParticles) * QualitySettings::current().particleBudget)));
    if (static_cast<int>(particles_.size()) >= cap) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Vec3 pos{0}, dir{0, 0, 1};
    switch (shape) {
        case Shape::Point:
            break;
        case Shape::Sphere: {
            // Uniform direction, radius by cube root for a uniform ball.
            float z = unit(rng_) * 2 - 1, a = unit(rng_) * glm::two_pi<float>();
            // Rounding could push 1 - z * z just below zero, which would make the root NaN.
            float s = std::sqrt(std::max(0.0f, 1 - z * z));
            dir = {s * std::cos(a), s * std::sin(a), z};
            pos = dir * shapeRadius * std::cbrt(unit(rng_));
            break;
        }
        case Shape::Cone: {
            // The square root spreads points evenly over the disc's area; a plain uniform radius
            // would crowd them at the centre.
            float r = std::sqrt(unit(rng_)), a = unit(rng_) * glm::two_pi<float>();
            Vec2 disc{r * std::cos(a), r * std::sin(a)};
            pos = Vec3(disc * shapeRadius, 0);
            // The clamp keeps the tangent finite. Direction follows the position on the disc: at
            // 45 degrees spread is 1, so a particle at the rim leans 45 degrees and one at the
            // centre goes straight along +z.
            float spread = std::tan(glm::radians(std::clamp(coneAngle, 0.0f, 89.0f)));
            dir = glm::normalize(Vec3(disc * spread, 1.0f));
            break;
        }
    }
    Particle p;
    // simulate divides age by lifetime, so it must stay above zero.
    p.lifetime = std::max(pick(startLifetime), 1e-4f);
    p.velocity = dir * pick(startSpeed);
    p.position = pos;
    p.startSize = p.size = pick(startSize);
    p.rotation = pick(startRotation);
    p.startColor = p.color = startColor;
    // World particles are converted once, at birth, so moving the object later does not drag them
    // along.
    if (simulationSpace == SimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.transformPoint(p.position);
        p.velocity = t.transformDirection(p.velocity);
    }
    particles_.push_back(p);
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) spawn();
}

void ParticleSystem::fireBursts(float from, float to) {
    // Bursts in [from, to); on the first step of a cycle `from` is 0 and a burst at 0 fires.
    for (const Burst& b : bursts)
        if (b.time >= from && b.time < to) emit(b.count);
}

void ParticleSystem::simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move what lives.
    Vec3 gravity = kGravity * gravityModifier;
    // Local velocities need gravity in the object's own axes, or particles of a tilted object
    // would fall along its tilt.
    if (simulationSpace == SimulationSpace::Local && gravityModifier != 0 && objectRef())
        gravity = transform().inverseTransformDirection(gravity);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        Color over = colorOverLifetime.evaluate(life);
        p.color = {p.startColor.r * over.r, p.startColor.g * over.g, p.startColor.b * over.b, p.startColor.a * over.a};
        p.size = p.startSize * sizeOverLifetime.evaluate(life);
    }
    // Removal comes before emission, so the room freed under the cap can be refilled in the same
    // step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        float from = firstStep_ ? 0.0f : time_;
        firstStep_ = false;
        float to = time_ + dt;
        float cycleEnd = std::max(duration, 1e-4f);
        // Emit within the cycle, then wrap (looping) or finish.
        float inCycle = std::min(to, cycleEnd) - from;
        fireBursts(from, std::min(to, cycleEnd) + (to >= cycleEnd && !loop ? 1e-6f : 0.0f));
        // The fraction of a particle is carried between steps: at rate 10 and steps of 0.016 s,
        // 0.16 is added each time, and the seventh step reaches 1.12, emits one and keeps 0.12.
        emitCarry_ += std::max(inCycle, 0.0f) * std::max(rateOverTime, 0.0f);
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= float(n);
        emit(n);
        if (to >= cycleEnd) {
            if (loop) {
                time_ = std::fmod(to - cycleEnd, cycleEnd);
                // The next step starts at time_, so bursts between the cycle's start and that
                // point must fire now.
                fireBursts(0.0f, time_);
                emitCarry_ += time_ * std::max(rateOverTime, 0.0f);
            } else {
                time_ = cycleEnd;
                emitting_ = false;
            }
        } else {
            time_ = to;
        }
    }
    // Checked after emission, so particles born in the final step keep the system playing until
    // they die.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position : transform().transformPoint(p.position);
}

}  // namespace eng

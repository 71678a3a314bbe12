// Math types: glm vectors and quaternions, colours, and our Euler-angle convention.
// Left-handed, y up, +z forward. Euler angles are degrees applied z, then x, then y.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// The one π of the engine and the game, glm's.
inline constexpr float kPi = glm::pi<float>();

// Red, green, blue, alpha in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // From 0..255 components, as designers write them.
    static constexpr Color rgb255(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    Vec4 vec() const { return {r, g, b, a}; }
    friend bool operator==(const Color&, const Color&) = default;
};

Color lerp(const Color& a, const Color& b, float t);

Quat quatFromEuler(const Vec3& degrees);
// Degrees, each in [0, 360).
Vec3 eulerFromQuat(const Quat& q);
Quat angleAxis(float degrees, const Vec3& axis);

// Wraps an angle in degrees into [0, 360).
float wrapDegrees(float degrees);

constexpr Vec3 kRight{1, 0, 0};
constexpr Vec3 kUp{0, 1, 0};
constexpr Vec3 kForward{0, 0, 1};

}  // namespace eng

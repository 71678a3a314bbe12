// Camera projections and the main-camera lookup.
#include "engine/render/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/safe_area.h"

namespace eng {

namespace {

// Camera-space point (left-handed, +z forward) from a world point; scale of the camera is ignored.
Vec3 toView(const Transform& t, const Vec3& world) { return glm::inverse(t.rotation()) * (world - t.position()); }
// Undoes toView: rotation first, then position, with scale left out of both, so a point taken to
// view space and back returns to where it was.
Vec3 fromView(const Transform& t, const Vec3& view) { return t.position() + t.rotation() * view; }

}  // namespace

Ref<Camera> Camera::main() {
    Engine* e = Engine::current();
    if (!e) return {};
    for (auto& o : e->scene().objects()) {
        // A tagged object whose cameras are all disabled does not end the search; the loop goes on
        // to the next tagged object.
        if (!o->activeInHierarchy() || !o->compareTag(kMainTag)) continue;
        for (auto& c : o->getComponents<Camera>())
            if (c->enabled()) return c;
    }
    return {};
}

std::vector<Ref<Camera>> Camera::allCameras() {
    std::vector<Ref<Camera>> out;
    Engine* e = Engine::current();
    if (!e) return out;
    for (auto& o : e->scene().objects()) {
        if (!o->activeInHierarchy()) continue;
        for (auto& c : o->getComponents<Camera>())
            if (c->enabled()) out.push_back(c);
    }
    // The sort has to be stable to keep scene order between equal depths: depths 1, 0, 1 draw as
    // second, first, third.
    std::stable_sort(out.begin(), out.end(),
                     [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth < b->depth; });
    return out;
}

Vec2 Camera::pixelSize() const {
    // With a safe area of 1000 x 2000 at (0, 100) and a viewportRect of (0.5, 0, 0.5, 1), the size
    // is 500 x 2000 and pixelOrigin() gives (500, 100).
    SafeArea area = safeArea(engine());
    return {area.size.x * viewportRect.z, area.size.y * viewportRect.w};
}

Vec2 Camera::pixelOrigin() const {
    SafeArea area = safeArea(engine());
    return {area.origin.x + area.size.x * viewportRect.x, area.origin.y + area.size.y * viewportRect.y};
}

namespace {
// How much taller than framed the view is on this viewport: 1 unless it is narrower than its design.
float growth(float designAspect, float aspect) {
    // Width is height times aspect, so growing the height by designAspect / aspect keeps the
    // framed width: designed for 0.5625 and shown at 0.45, the view is 1.25 times taller.
    return designAspect > 0 && aspect > 0 && aspect < designAspect ? designAspect / aspect : 1.0f;
}
}  // namespace

float Camera::tanHalfVerticalFov() const {
    // The growth multiplies the tangent, not the angle, because the view's extent at a given depth
    // is proportional to the tangent. 60 degrees grown by 1.25 becomes about 71.6, not 75.
    return std::tan(glm::radians(fieldOfView) * 0.5f) * growth(designAspect, aspect());
}

float Camera::halfHeight() const { return orthographicSize * growth(designAspect, aspect()); }

float Camera::aspect() const {
    Vec2 s = pixelSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Built from position and rotation only, as toView is, so drawn geometry and the point
    // conversions below agree on a scaled camera.
    Mat4 world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic()) {
        float h = halfHeight(), w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    // Turns the grown tangent back into a full angle, which is what glm takes.
    float fovY = 2.0f * std::atan(tanHalfVerticalFov());
    return glm::perspectiveLH_NO(fovY, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
    Vec3 v = toView(transform(), world);
    Vec2 ndc;
    if (orthographic()) {
        ndc = {v.x / (halfHeight() * aspect()), v.y / halfHeight()};
    } else {
        float tanHalf = tanHalfVerticalFov();
        // Keeps a point level with the camera from dividing by zero. Points behind it keep their
        // negative z, which mirrors x and y, so callers must check the returned z before using the
        // position.
        float z = std::abs(v.z) > 1e-6f ? v.z : 1e-6f;
        ndc = {v.x / (z * tanHalf * aspect()), v.y / (z * tanHalf)};
    }
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, v.z};
}

Vec3 Camera::viewportToWorldPoint(const Vec3& vp) const {
    Vec2 ndc{vp.x * 2.0f - 1.0f, vp.y * 2.0f - 1.0f};
    Vec3 v;
    if (orthographic()) {
        v = {ndc.x * halfHeight() * aspect(), ndc.y * halfHeight(), vp.z};
    } else {
        float tanHalf = tanHalfVerticalFov();
        // Multiplying by depth undoes the perspective divide: at 90 degrees and aspect 1, viewport
        // (1, 0.5) at depth 10 is view point (10, 0, 10). At depth 0 every viewport point lands on
        // the camera itself.
        v = {ndc.x * vp.z * tanHalf * aspect(), ndc.y * vp.z * tanHalf, vp.z};
    }
    return fromView(transform(), v);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    Vec3 vp = worldToViewportPoint(world);
    Vec2 size = pixelSize(), origin = pixelOrigin();
    return {origin.x + vp.x * size.x, origin.y + vp.y * size.y, vp.z};
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
    Vec2 size = pixelSize(), origin = pixelOrigin();
    // A viewport without width or height maps to its centre instead of dividing by zero.
    Vec3 vp{size.x > 0 ? (screen.x - origin.x) / size.x : 0.5f, size.y > 0 ? (screen.y - origin.y) / size.y : 0.5f,
            screen.z};
    return viewportToWorldPoint(vp);
}

Ray Camera::screenPointToRay(const Vec2& screen) const {
    Vec3 nearPoint = screenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic()) return Ray(nearPoint, transform().forward());
    // A second point one unit deeper under the same pixel gives the perspective direction. The
    // difference is longer than one unit away from the view's centre.
    Vec3 farPoint = screenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

}  // namespace eng

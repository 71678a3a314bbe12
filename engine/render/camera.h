// Cameras: perspective or orthographic views, the main camera, and projections between world and screen.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/ray.h"

namespace eng {

// A view of the scene from the camera's transform, looking along its +z (left-handed, y up).
// Screen points are pixels with the origin at the bottom left of the screen; their z is the
// distance along the view direction (view-space depth), not along the ray.
class Camera : public Component {
public:
    enum class Projection { Perspective, Orthographic };
    enum class ClearFlags { Color, DepthOnly, Nothing };

    static constexpr const char* kMainTag = "MainCamera";

    Projection projection = Projection::Perspective;
    // Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    // Half the view's height in world units (orthographic).
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Draw order: cameras with a lower depth draw first.
    float depth = 0.0f;
    ClearFlags clearFlags = ClearFlags::Color;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // The part of the safe area drawn into, normalised: x, y (bottom left), width, height. The
    // safe area is the screen less a banner and the device's insets, so nothing 3D hides there.
    Vec4 viewportRect{0, 0, 1, 1};
    // The width/height the view was framed for. On a narrower viewport the view grows vertically
    // so the same width stays in view; on a wider one the height is kept. 0: always keep the
    // height (the plain vertical field of view or orthographic size).
    float designAspect = 0.0f;

    // The first enabled camera tagged "MainCamera" in the loaded scene (active objects only).
    static Ref<Camera> main();
    // Every enabled camera on an active object, in draw order (depth, then creation order).
    static std::vector<Ref<Camera>> allCameras();

    bool orthographic() const { return projection == Projection::Orthographic; }
    // The viewport in pixels, from the platform's screen size.
    Vec2 pixelSize() const;
    Vec2 pixelOrigin() const;
    float aspect() const;
    // Tangent of half the vertical field of view, and half the orthographic height, as used on
    // this viewport (see designAspect).
    float tanHalfVerticalFov() const;
    float halfHeight() const;

    // Matrices for the renderer: view (world to camera, left-handed) and projection (depth -1..1).
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;

    Vec3 worldToScreenPoint(const Vec3& world) const;
    // `screen.z` is the depth along the view at which the point lies.
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    // From the near plane through the screen point (z ignored).
    Ray screenPointToRay(const Vec2& screen) const;
    Ray screenPointToRay(const Vec3& screen) const { return screenPointToRay(Vec2(screen)); }
    // Viewport points are normalised (0..1) across the camera's viewport.
    Vec3 worldToViewportPoint(const Vec3& world) const;
    Vec3 viewportToWorldPoint(const Vec3& viewport) const;
};

}  // namespace eng

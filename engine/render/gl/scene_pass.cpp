// The 3D pass of one camera: meshes, outlines, shadow blobs and particles.
#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/gl/renderer_impl.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace eng {

namespace {

// Towards the lights, in world space: the key from above left in front, the fill from the right.
const Vec3 kKeyDir = glm::normalize(Vec3(-0.45f, 0.75f, -0.5f));
const Vec3 kFillDir = glm::normalize(Vec3(0.6f, 0.1f, -0.45f));

// The strength of a blob whose caster touches the floor; drawBlobs() scales it down with height.
constexpr float kBlobStrength = 0.32f;

// The inverse transpose keeps normals perpendicular to their surface under uneven scale: a model
// scaled by (2, 1, 1) scales normals by (0.5, 1, 1), where the model matrix itself would tilt
// them.
glm::mat3 normalMatrix(const Mat4& model) { return glm::mat3(glm::transpose(glm::inverse(model))); }

}  // namespace

// Expects `sceneMeshes`, `particleSystems` and `looks` to be filled already. Sorts the meshes into
// `opaque` and `transparent`, then draws in a fixed order: opaque surfaces first, since they lay
// down the depth that the later steps are tested against, then outlines and blobs, and last
// everything blended without writing depth.
void GlRenderer::Impl::drawCamera(Camera& camera) {
    const Vec2 origin = camera.pixelOrigin(), size = camera.pixelSize();
    const GLint x = static_cast<GLint>(std::lround(origin.x)), y = static_cast<GLint>(std::lround(origin.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(size.x)), h = static_cast<GLsizei>(std::lround(size.y));
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor, so this is what keeps the clear below
    // inside this camera's rectangle.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    // glClear obeys the write masks too. A mask left off by earlier drawing would leave that
    // buffer uncleared.
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The stencil is cleared whatever the camera's flags, because `stencilRef` restarts from 0 for
    // each camera and old marks would cut holes in new outlines.
    GLbitfield clear = GL_STENCIL_BUFFER_BIT;
    if (camera.clearFlags == Camera::ClearFlags::Color) {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        clear |= GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    } else if (camera.clearFlags == Camera::ClearFlags::DepthOnly) {
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    glClearStencil(0);
    glClear(clear);
    stencilRef = 0;

    const Mat4 view = camera.worldToCameraMatrix();
    const Mat4 viewProj = camera.projectionMatrix() * view;
    const Vec3 cameraPos = camera.transform().position();
    const Vec3 forward = camera.transform().forward();

    opaque.clear();
    transparent.clear();
    for (const SceneMesh& sm : sceneMeshes) {
        MeshRenderer& r = *sm.renderer;
        const gl::GpuMesh* gpu = meshes.get(r.mesh);
        if (!gpu) continue;
        const Mat4& model = r.object().transform().localToWorld();
        const Vec3 centre = Vec3(model * Vec4(r.mesh->bounds().center, 1.0f));
        // Distance along the view direction, not straight to the camera: a mesh 10 ahead and 5 to
        // the side has depth 10. It is measured at the centre of the bounds, so one value stands
        // for the whole mesh.
        const float depth = glm::dot(centre - cameraPos, forward);
        const auto& mats = r.sharedMaterials();
        // One item per material, and at least one so that a mesh without materials still shows.
        // Each item draws the entire mesh, so two materials mean two draws over the same
        // triangles.
        const size_t slots = std::max<size_t>(1, mats.size());
        for (size_t s = 0; s < slots; ++s) {
            const Material* mat = s < mats.size() ? mats[s].get() : nullptr;
            // An empty slot sorts with queue 2000. `firstSlot` marks one item per object, which
            // lets drawBlobs() count an object once however many materials it has.
            DrawItem item{&sm,   gpu,   model, surfaceLook(mat, *looks), 0, mat ? mat->effectiveRenderQueue() : 2000,
                          depth, s == 0};
            if (mat) {
                auto t = mat->textures().find(Material::kMainTexture);
                if (t != mat->textures().end() && !t->second.empty()) {
                    const gl::Texture& tex = textures.byName(t->second, assetDir, detail.textureMipBase);
                    // A texture with no width leaves `item.texture` at 0, and the surface is drawn
                    // in its plain colour.
                    if (tex.width > 0) item.texture = tex.id;
                }
            }
            (item.look.transparent ? transparent : opaque).push_back(item);
        }
    }
    // Front to back, and in scene order where depths are equal: never by where a mesh or its GPU
    // copy sits in memory, which changes from run to run and after a new context, and would
    // change the picture where blended shadows overlap.
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.depth < b.depth;
    });
    // Blending depends on order, so these go back to front, but only within the same sorting order
    // and queue: an item with sorting order 1 at depth 20 is still drawn after one with order 0 at
    // depth 5.
    std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        const int sa = a.source->renderer->sortingOrder, sb = b.source->renderer->sortingOrder;
        if (sa != sb) return sa < sb;
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.depth > b.depth;
    });

    glEnable(GL_DEPTH_TEST);
    // Equal depth has to pass, or the second material of a mesh would be rejected by the depth its
    // first one wrote.
    glDepthFunc(GL_LEQUAL);
    // Front faces are clockwise on screen: the meshes are left-handed and so is the projection.
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    drawItems(opaque, viewProj, cameraPos);
    drawOutlines(viewProj, {static_cast<float>(w), static_cast<float>(h)});
    if (detail.shadowBlobs) drawBlobs(viewProj);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 leaves 0.5 + 0.5 *
    // 0.5 = 0.75. With the colour factors it would stay at 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are tested against the opaque depth but write none, so one of them cannot
    // hide another that is drawn later.
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    drawItems(transparent, viewProj, cameraPos);
    drawParticles(camera, view, viewProj);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

// Sets what is common to the pass once, then changes the vertex array and texture only when they
// differ from the previous item's. Keeps the order of `items`, and draws nothing if the program
// does not build.
void GlRenderer::Impl::drawItems(const std::vector<DrawItem>& items, const Mat4& viewProj, const Vec3& cameraPos) {
    if (items.empty() || !use(lit)) return;
    glUniformMatrix4fv(lit.u.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(lit.u.cameraPos, 1, &cameraPos[0]);
    glUniform3fv(lit.u.keyDir, 1, &kKeyDir[0]);
    glUniform3fv(lit.u.fillDir, 1, &kFillDir[0]);
    glUniform1f(lit.u.specular, detail.specular ? 1.0f : 0.0f);
    glUniform1f(lit.u.rim, detail.rim);
    glUniform1i(lit.u.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    const gl::GpuMesh* bound = nullptr;
    // Not 0, which means "no texture" here: starting from 0, a first item without a texture would
    // skip the block that binds white and sets `useTexture`.
    GLuint boundTexture = ~0u;
    for (const DrawItem& it : items) {
        if (it.gpu != bound) {
            glBindVertexArray(it.gpu->vao);
            bound = it.gpu;
            // The bounds belong to the mesh, not the object, so they need setting only when the
            // mesh changes.
            const Bounds& b = it.source->renderer->mesh->bounds();
            const Vec3 lo = b.min(), sz = b.size();
            glUniform3fv(lit.u.boundsMin, 1, &lo[0]);
            glUniform3fv(lit.u.boundsSize, 1, &sz[0]);
        }
        if (it.texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, it.texture ? it.texture : textures.white().id);
            glUniform1f(lit.u.useTexture, it.texture ? 1.0f : 0.0f);
            boundTexture = it.texture;
        }
        const glm::mat3 nm = normalMatrix(it.model);
        glUniformMatrix4fv(lit.u.model, 1, GL_FALSE, &it.model[0][0]);
        glUniformMatrix3fv(lit.u.normalMatrix, 1, GL_FALSE, &nm[0][0]);
        glUniform4f(lit.u.color, it.look.color.r, it.look.color.g, it.look.color.b, it.look.color.a);
        glUniform1f(lit.u.rainbow, it.look.rainbow ? 1.0f : 0.0f);
        glDrawElements(GL_TRIANGLES, it.gpu->indexCount, it.gpu->indexType, nullptr);
        ++stats.drawCalls;
        ++stats.meshesDrawn;
    }
    glBindVertexArray(0);
}

void GlRenderer::Impl::drawOutlines(const Mat4& viewProj, Vec2 viewport) {
    bool any = false;
    // Looked for first, so that a scene without highlights never builds or binds the outline
    // program.
    for (const SceneMesh& sm : sceneMeshes) any = any || sm.outline;
    if (!any || !use(outline)) return;
    glUniformMatrix4fv(outline.u.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform2f(outline.u.viewport, viewport.x, viewport.y);
    // Relies on the caller having bound the mesh's vertex array and set its matrices. A width of 0
    // draws the mesh at its own size.
    auto draw = [&](const gl::GpuMesh& gpu, float width, const Color& c) {
        glUniform1f(outline.u.width, width);
        glUniform4f(outline.u.color, c.r, c.g, c.b, c.a);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, gpu.indexType, nullptr);
        ++stats.drawCalls;
    };
    for (const SceneMesh& sm : sceneMeshes) {
        if (!sm.outline) continue;
        const gl::GpuMesh* gpu = meshes.get(sm.renderer->mesh);
        if (!gpu) continue;
        const Mat4& model = sm.renderer->object().transform().localToWorld();
        const glm::mat3 nm = normalMatrix(model);
        glUniformMatrix4fv(outline.u.model, 1, GL_FALSE, &model[0][0]);
        glUniformMatrix3fv(outline.u.normalMatrix, 1, GL_FALSE, &nm[0][0]);
        glBindVertexArray(gpu->vao);
        const Color c = sm.outline->outlineColor;
        const float width = std::max(0.0f, sm.outline->outlineWidth);
        if (detail.stencilOutline) {
            // Every outlined object gets its own stencil value, so the mark of one does not cut
            // into the ring of the next. Eight bits hold 1 to 255 besides the cleared 0; the 256th
            // object clears the stencil and starts again at 1.
            if (++stencilRef > 255) {
                glStencilMask(0xff);
                glClear(GL_STENCIL_BUFFER_BIT);
                stencilRef = 1;
            }
            // Mark the whole silhouette, then draw the grown surface only outside it.
            glEnable(GL_STENCIL_TEST);
            glStencilMask(0xff);
            glStencilFunc(GL_ALWAYS, stencilRef, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glDepthMask(GL_FALSE);
            // Without the depth test or culling, the mark also covers the parts of the object that
            // nearer things hide.
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            draw(*gpu, 0.0f, c);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            // The ring itself is depth tested, so things in front of the object cover it. Depth
            // writes stay off until both rings are drawn.
            glEnable(GL_DEPTH_TEST);
            glStencilFunc(GL_NOTEQUAL, stencilRef, 0xff);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // The glow goes first so that the main ring lies over it: a width of 3 gives a glow of
            // 6 at 0.3 of the colour's alpha.
            if (detail.outlineGlow) draw(*gpu, width * 2.0f, {c.r, c.g, c.b, c.a * 0.3f});
            draw(*gpu, width, c);
            glDisable(GL_BLEND);
            glDisable(GL_STENCIL_TEST);
            glDepthMask(GL_TRUE);
            glEnable(GL_CULL_FACE);
        } else {
            // The grown back faces, behind the object itself.
            glCullFace(GL_FRONT);
            draw(*gpu, width, c);
            glCullFace(GL_BACK);
        }
        ++stats.outlines;
    }
    glBindVertexArray(0);
}

// Reads the `opaque` list that drawCamera() has just built, so it must run after that. Flat
// objects are collected as floors first, then each remaining caster looks for the one beneath it.
void GlRenderer::Impl::drawBlobs(const Mat4& viewProj) {
    // Flat things (floors, boards, plates) are what blobs fall on, not what casts them.
    auto flat = [](const Bounds& b) {
        const float spread = std::max(b.extents.x, b.extents.z);
        // Extents are half sizes, but the ratio is the same: a board reaching 1 sideways and 0.1
        // up is flat, a box reaching 0.2 up is not.
        return spread > 0 && b.extents.y < 0.15f * spread;
    };
    receivers.clear();
    for (const DrawItem& it : opaque)
        if (it.firstSlot) {
            const Bounds b = it.source->renderer->worldBounds();
            if (flat(b)) receivers.push_back(b);
        }
    if (receivers.empty()) return;
    bool started = false;
    for (const DrawItem& it : opaque) {
        if (!it.firstSlot || !it.source->renderer->castShadows) continue;
        const Bounds b = it.source->renderer->worldBounds();
        if (std::max(b.extents.x, b.extents.z) <= 0 || flat(b)) continue;
        // Only on a floor that is drawn under it: over empty air the blob would be a level quad seen
        // edge on, a dark hairline across the picture. The highest floor not above its foot wins.
        const float foot = b.min().y, height = b.size().y, slack = 0.1f * height;
        const Bounds* floor = nullptr;
        for (const Bounds& r : receivers) {
            const Vec3 lo = r.min(), hi = r.max();
            // Only the caster's centre has to be over the floor, so an object hanging over an edge
            // keeps its blob until its centre passes it.
            if (b.center.x < lo.x || b.center.x > hi.x || b.center.z < lo.z || b.center.z > hi.z) continue;
            if (hi.y > foot + slack) continue;
            if (!floor || hi.y > floor->max().y) floor = &r;
        }
        if (!floor) continue;
        // A contact shadow: it fades as the object rises, gone at its own height above the floor
        // (a knife held over the sponges leaves none on the board below them).
        const float gap = std::max(0.0f, foot - floor->max().y);
        // For a caster 2 high with a gap of 0.5 this is 0.32 * (1 - 0.25) = 0.24. Beyond its own
        // height the result turns negative, and the test below drops it.
        const float strength = kBlobStrength * (1.0f - gap / std::max(height, 1e-4f));
        if (strength <= 0.01f) continue;
        // State is changed only once a blob is certain to be drawn, and the end of the method
        // undoes it under the same flag.
        if (!started) {
            if (!use(blob)) return;
            started = true;
            glUniformMatrix4fv(blob.u.viewProj, 1, GL_FALSE, &viewProj[0][0]);
            glBindVertexArray(blobVao);
            glEnable(GL_BLEND);
            // The alpha factors keep the target's alpha as it was; a blob only darkens colour.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            // The quad lies exactly in the plane of the floor's top. The negative offset pulls it
            // towards the camera so the two do not flicker through each other.
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.0f, -4.0f);
        }
        glUniform1f(blob.u.strength, strength);
        // On the floor's top. Never narrower than half its length, so that a long thin thing does
        // not lay a dark line.
        const float y = floor->max().y;
        // With extents of 1 and 0.2 the narrow side counts as 0.5, so the quad is scaled by 2.6
        // and 1.3 instead of 2.6 and 0.52.
        const float least = 0.5f * std::max(b.extents.x, b.extents.z);
        Mat4 model = glm::translate(Mat4(1.0f), Vec3(b.center.x, y, b.center.z));
        model = glm::scale(model, Vec3(std::max(b.extents.x, least) * 2.6f, 1.0f, std::max(b.extents.z, least) * 2.6f));
        glUniformMatrix4fv(blob.u.model, 1, GL_FALSE, &model[0][0]);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        ++stats.drawCalls;
    }
    if (!started) return;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Packs the visible particles of all systems into one buffer, each system a contiguous run, and
// draws each run with one instanced call.
void GlRenderer::Impl::drawParticles(Camera& camera, const Mat4& view, const Mat4& viewProj) {
    if (particleSystems.empty()) return;
    instances.clear();
    particleBatches.clear();
    const Vec3 cameraPos = camera.transform().position();
    const Vec3 forward = camera.transform().forward();
    for (ParticleSystem* ps : particleSystems) {
        ParticleBatch batch{static_cast<GLint>(instances.size()), 0, 0, ps->additive, 0};
        for (const Particle& p : ps->particles()) {
            // Skipped particles leave no gap, so `count` is the number packed, which may be less
            // than the system holds.
            if (p.size <= 0 || p.color.a <= 0) continue;
            instances.push_back({ps->worldPosition(p), p.size, glm::radians(p.rotation), packColor(p.color)});
        }
        batch.count = static_cast<GLsizei>(instances.size()) - batch.first;
        if (batch.count == 0) continue;
        if (!ps->texture.empty()) {
            const gl::Texture& t = textures.byName(ps->texture, assetDir, detail.textureMipBase);
            if (t.width > 0) batch.texture = t.id;
        }
        // Whole systems are sorted by their object's position. Particles inside one keep the order
        // in which the system lists them.
        batch.depth = glm::dot(ps->object().transform().position() - cameraPos, forward);
        particleBatches.push_back(batch);
    }
    if (particleBatches.empty()) return;
    std::sort(particleBatches.begin(), particleBatches.end(),
              [](const ParticleBatch& a, const ParticleBatch& b) { return a.depth > b.depth; });

    glBindVertexArray(particleVao);
    // Must stay bound through the loop below: glVertexAttribPointer takes its buffer from this
    // binding.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(ParticleInstance));
    // Grows at least twofold, to avoid growing again for small increases: from 1000 bytes, a need
    // of 1200 gives 2000 and a need of 5000 gives 5000.
    if (bytes > instanceCapacity) instanceCapacity = std::max<GLsizeiptr>(bytes, instanceCapacity * 2);
    // Fresh storage each time, so the driver need not wait for the last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());

    if (!use(particle)) {
        glBindVertexArray(0);
        return;
    }
    // The rows of the view matrix's rotation are the camera's axes in world space. glm indexes by
    // column first, hence the changing first index.
    const Vec3 right(view[0][0], view[1][0], view[2][0]), up(view[0][1], view[1][1], view[2][1]);
    glUniformMatrix4fv(particle.u.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(particle.u.cameraRight, 1, &right[0]);
    glUniform3fv(particle.u.cameraUp, 1, &up[0]);
    glUniform3fv(particle.u.cameraPos, 1, &cameraPos[0]);
    glUniform3fv(particle.u.cameraForward, 1, &forward[0]);
    glUniform1f(particle.u.softness, detail.particleSoftness);
    glUniform1f(particle.u.nearFade, detail.particleNearFade ? 1.0f : 0.0f);
    glUniform1f(particle.u.nearClip, camera.nearClipPlane);
    glUniform1i(particle.u.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    const GLsizei stride = sizeof(ParticleInstance);
    for (const ParticleBatch& b : particleBatches) {
        // ES 3.0 has no first-instance argument for instanced draws, so the attributes are pointed
        // at each batch's start instead.
        const uintptr_t base = static_cast<uintptr_t>(b.first) * sizeof(ParticleInstance);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(ParticleInstance, center)));
        // Reads `size` and `rotation` as one pair, so the two must stay adjacent and in this order
        // in ParticleInstance.
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(ParticleInstance, size)));
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(base + offsetof(ParticleInstance, color)));
        if (b.additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, b.texture ? b.texture : textures.white().id);
        glUniform1f(particle.u.useTexture, b.texture ? 1.0f : 0.0f);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, b.count);
        ++stats.drawCalls;
        stats.particles += b.count;
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace eng

/*
 * Draws the world's meshes, ground shadows and particles for one camera into whatever framebuffer
 * is bound. Draw gathers the enabled mesh renderers, culls them, picks their detail and uploads
 * all their instances in one buffer. It then runs four passes: opaque groups, shadows, transparent
 * copies and particles, each relying on the depth buffer the opaque pass filled. Meshes are cached
 * on the GPU by geometry key and detail, and those unused for long are dropped at the end of the
 * frame. Init must succeed before the first Draw.
 */
#include "platform/render/SceneRenderer.h"

#include "platform/camera/Camera.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleRenderer.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <tuple>
#include <cstring>

namespace Engine {

namespace {

// Counted in calls of Draw: a mesh last used in frame 100 is still kept in frame 700 and goes at
// the end of frame 701.
constexpr std::int64_t kEvictAfterFrames = 600;

// Locations 3 to 6 carry the model matrix one column each, since a mat4 fills four attribute
// slots; 7 and 8 carry tint and flow. MeshFor and DrawInstances use these numbers directly, so
// they must change together.
const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
layout(location = 8) in vec4 aFlow;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec3 vWorld;
out vec2 vFlow;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vColor = aColor * aTint;
    vWorld = world.xyz;
    vFlow = aFlow.xy;
    gl_Position = uViewProjection * world;
}
)";

// Faces are flat: the normal is the face's own, from how the world position changes across it, turned
// towards the camera (back faces are culled), so vertices are shared and carry no normal.
const char* kMeshFragment = R"(#version 300 es
precision highp float;
in vec4 vColor;
in vec3 vWorld;
in vec2 vFlow;
uniform int uLit;
uniform vec3 uToLight;
uniform vec3 uLight;
uniform vec3 uAmbient;
uniform float uTime;
uniform vec3 uEye;
out vec4 fragColor;
// A gamma of 2: close to the display's, and cheap on a software renderer.
vec3 ToLinear(vec3 c) { return c * c; }
vec3 ToDisplay(vec3 c) { return sqrt(max(c, vec3(0.0))); }
void main() {
    vec4 c = vColor;
    if (uLit == 1) {
        vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
        if (dot(n, uEye - vWorld) < 0.0) n = -n;
        float diffuse = max(dot(n, uToLight), 0.0);
        vec3 lit = ToLinear(c.rgb) * (uAmbient + uLight * diffuse);
        float speed = length(vFlow);
        if (speed > 0.0) {
            vec2 along = vFlow / speed;
            vec2 across = vec2(-along.y, along.x);
            float u = dot(vWorld.xz, along), v = dot(vWorld.xz, across);
            float wave = smoothstep(0.7, 1.0, sin((u - uTime * speed) * 2.2 + sin(v * 1.3) * 0.8)) * 0.16
                       + smoothstep(0.8, 1.0, sin((u - uTime * speed) * 3.7 + v * 2.1)) * 0.08;
            lit += vec3(wave);
        }
        c.rgb = ToDisplay(lit);
    }
    fragColor = c;
}
)";

// Spreads a unit square flat on the ground, one copy for each disc. A disc at x 4, z 6 with radius
// 2 puts corner (1, -1) at x 6, z 4.
const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aDisc; // centre x, ground y, centre z, radius
layout(location = 2) in float aAlpha;
uniform mat4 uViewProjection;
out vec2 vCorner;
out float vAlpha;
void main() {
    vCorner = aCorner;
    vAlpha = aAlpha;
    gl_Position = uViewProjection * vec4(aDisc.x + aCorner.x * aDisc.w, aDisc.y, aDisc.z + aCorner.y * aDisc.w, 1.0);
}
)";

// Full strength out to 0.35 of the radius, then a smooth fade to nothing at the rim; halfway, at
// 0.675, half the alpha is left. The square's corners lie beyond the rim and are discarded.
const char* kShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in float vAlpha;
out vec4 fragColor;
void main() {
    float d = length(vCorner);
    float a = vAlpha * (1.0 - smoothstep(0.35, 1.0, d));
    if (a <= 0.0) discard;
    fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

// Solid to half the radius and faded out at the rim, so 0.75 of the way out shows half the alpha.
// The colour is not multiplied by alpha here because both particle blend modes do that.
const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv; // the corner: -1..1 across the disc
in vec4 vColor;
out vec4 fragColor;
void main() {
    float a = vColor.a * (1.0 - smoothstep(0.5, 1.0, length(vUv)));
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

// Copies smaller than this on screen (pixels across) are drawn with fewer faces.
constexpr float kCoarseBelowPixels = 40;

// Colours are authored as they show; light adds up in linear terms (a gamma of 2, as the shader).
Vector3 ToLinear(Color c) {
    // Negative channels are cut to 0 first, as squaring would turn -0.5 into a positive 0.25.
    const Vector3 v = glm::max(Vector3(c), Vector3(0));
    return v * v;
}

// The view's six planes (normal towards the inside, distance), from the view-projection matrix.
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m) {
    // glm indexes by column first, so this collects row i. A visible point has clip x, y and z
    // between -w and w; each of those six limits is the last row plus or minus another one.
    auto row = [&](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    std::array<Vector4, 6> planes{row(3) + row(0), row(3) - row(0), row(3) + row(1),
                                  row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    // Dividing by the normal's length turns the plane equation into a distance in world units,
    // which InFrustum compares with a radius.
    for (Vector4& p : planes)
        p /= glm::length(Vector3(p));
    return planes;
}

// Rejects a sphere only when it lies wholly behind one plane: at distance -3 a radius of 2 is out,
// at -1 it stays. Near the view's edges a sphere outside may still pass, which costs a draw but
// never loses a visible copy.
bool InFrustum(const std::array<Vector4, 6>& planes, Vector3 centre, float radius) {
    for (const Vector4& p : planes)
        if (glm::dot(Vector3(p), centre) + p.w < -radius) return false;
    return true;
}

} // namespace

SceneRenderer::SceneRenderer() = default;

// Deletes GL objects, so the context must still be current.
SceneRenderer::~SceneRenderer() {
    for (auto& [key, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh->vao);
        glDeleteBuffers(1, &mesh->vbo);
        glDeleteBuffers(1, &mesh->ibo);
    }
    GLuint buffers[] = {instanceBuffer_, quadVbo_, shadowInstances_, particleVbo_};
    glDeleteBuffers(4, buffers);
    GLuint arrays[] = {quadVao_, particleVao_};
    glDeleteVertexArrays(2, arrays);
}

// Builds the programs, stopping at the first that fails with its reason in `error`, then records
// the fixed vertex layouts for shadows and particles.
bool SceneRenderer::Init(std::string& error) {
    if (!meshProgram_.Build("mesh", kMeshVertex, kMeshFragment, error)) return false;
    if (!shadowProgram_.Build("shadow", kShadowVertex, kShadowFragment, error)) return false;
    if (!particleProgram_.Build("particle", kPassThroughVertexShader, kParticleFragment, error)) return false;
    glGenBuffers(1, &instanceBuffer_);

    // Two triangles covering -1 to 1, which the shadow shader scales by each disc's radius.
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    // An attribute pointer remembers the buffer bound when it is set, so the corners are described
    // before the instance buffer is bound. Refilling that buffer later keeps these pointers valid.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &shadowInstances_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstances_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    // A divisor of 1 advances the attribute once per disc instead of once per vertex. Each disc is
    // five floats: four for aDisc, then one for aAlpha.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);

    MakePassThroughVertexArray(particleVao_, particleVbo_);
    glBindVertexArray(0);
    return true;
}

// Returns the cached mesh for this key and detail, uploading it on first use, and marks it as used
// in this frame. Draw keeps pointers to the result; they hold while other meshes are added,
// because each GpuMesh has its own allocation, and end at EvictUnused.
SceneRenderer::GpuMesh& SceneRenderer::MeshFor(const MeshRenderer& renderer, std::uint64_t key,
                                               MeshDetail detail) {
    std::unique_ptr<GpuMesh>& slot = meshes_[{key, static_cast<int>(detail)}];
    if (!slot) {
        // A coarse mesh is built just for this upload and dropped afterwards; the full one is the
        // renderer's own.
        const MeshData coarse = detail == MeshDetail::Full ? MeshData() : renderer.BuildMesh(detail);
        const MeshData& data = detail == MeshDetail::Full ? renderer.Mesh() : coarse;
        // Shared corners become one vertex: the shader finds each face's normal by itself.
        struct Corner {
            Vector3 position;
            Color color;
        };
        std::vector<Corner> corners;
        std::vector<std::uint32_t> indices;
        std::map<std::array<float, 7>, std::uint32_t> seen;
        for (const MeshVertex& v : data.vertices) {
            // Colour is part of the key, so corners that touch but differ in colour stay apart. A
            // one-colour cube of 36 vertices shrinks to 8 corners, while one with six face colours
            // keeps 24; both have 36 indices.
            const std::array<float, 7> key{v.position.x, v.position.y, v.position.z, v.color.r,
                                           v.color.g,    v.color.b,    v.color.a};
            // The next free index is offered and taken only if the corner is new; otherwise the
            // stored index is reused.
            auto [it, fresh] = seen.try_emplace(key, static_cast<std::uint32_t>(corners.size()));
            if (fresh) corners.push_back({v.position, v.color});
            indices.push_back(it->second);
        }
        slot = std::make_unique<GpuMesh>();
        slot->indexCount = static_cast<GLsizei>(indices.size());
        slot->boundsMin = data.boundsMin;
        slot->boundsMax = data.boundsMax;
        glGenVertexArrays(1, &slot->vao);
        glBindVertexArray(slot->vao);
        glGenBuffers(1, &slot->vbo);
        glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(Corner)),
                     corners.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &slot->ibo);
        // The vertex array stores this binding, so it must be made while the array is bound;
        // drawing then finds the indices without binding them again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        const GLsizei stride = sizeof(Corner);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Corner, position)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Corner, color)));
        // Only the per-instance stepping is fixed here. The pointers are left to DrawInstances,
        // since each draw starts at another place in the shared instance buffer.
        for (GLuint a = 3; a <= 8; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
    }
    slot->lastUsed = frame_;
    return *slot;
}

// Draws `count` copies starting at instance `first` of the shared buffer, which Draw must have
// filled already. ES 3.0 has no draw call that takes a first instance, so the start is built into
// the attribute offsets instead: for `first` 3 they begin three Instances in.
void SceneRenderer::DrawInstances(GpuMesh& mesh, std::size_t first, std::size_t count, RenderStats& stats) {
    if (count == 0 || mesh.indexCount == 0) return;
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei stride = sizeof(Instance);
    const std::size_t base = first * sizeof(Instance);
    // The matrix is read from the very start of an Instance, so `model` has to remain its first
    // member with its columns in sequence.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + column * 4 * sizeof(float)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, tint)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, flow)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.meshInstances += static_cast<int>(count);
}

// Draws one frame and leaves depth writes on, with blending and culling off. The depth buffer must
// have been cleared before.
void SceneRenderer::Draw(World& world, const Camera& camera, float time, RenderStats& stats) {
    ++frame_;
    const Matrix4 view = camera.WorldToCameraMatrix();
    // Kept in a member because DrawShadows and DrawParticles use it too.
    viewProjection_ = camera.ProjectionMatrix() * view;

    // Gather: opaque copies grouped by mesh and lighting, transparent ones on their own.
    struct Group {
        GpuMesh* mesh;
        bool lit;
        std::vector<Instance> instances;
    };
    // Keyed by the mesh's key, not its address, so that draws come in the same order every run.
    std::map<std::tuple<std::uint64_t, int, bool>, Group> groups;
    // `depth` holds the negated distance ahead of the camera, so ascending order puts the farthest
    // copy first.
    struct Blended {
        GpuMesh* mesh;
        Instance instance;
        float depth;
    };
    std::vector<Blended> blended;
    std::vector<std::pair<const MeshRenderer*, GpuMesh*>> casters;
    const std::array<Vector4, 6> frustum = FrustumPlanes(viewProjection_);
    // Screen pixels per world unit at distance 1, to tell how big a copy shows.
    const float pixelsPerUnit = static_cast<float>(world.GetScreen().height) * 0.5f /
                                std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    for (MeshRenderer* r : world.FindAll<MeshRenderer>()) {
        if (!r->Enabled()) continue;
        // A morphed renderer has a different shape from its base geometry and so needs a cache
        // entry of its own.
        const std::uint64_t key = r->IsMorphed() ? r->MorphKey() : r->GeometryKey();
        // The full mesh is fetched even if the coarse one ends up drawn: its bounds serve the
        // culling and the shadow, and this keeps it from being evicted meanwhile.
        GpuMesh* mesh = &MeshFor(*r, key, MeshDetail::Full);
        const Matrix4 model = r->GetTransform().LocalToWorldMatrix();
        // Recorded before culling, because a copy outside the view can still cast its shadow
        // inside it.
        if (r->blobShadow) casters.emplace_back(r, mesh);
        // The bounding sphere: copies wholly outside the view are skipped, small ones drawn coarser.
        const glm::mat3 axes(model);
        // The longest axis is used so that the sphere covers unevenly scaled copies: a scale of
        // (1, 3, 1) counts as 3.
        const float scale = std::max({glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])});
        const Vector3 centre(model * Vector4((mesh->boundsMin + mesh->boundsMax) * 0.5f, 1.0f));
        const float radius = glm::length(mesh->boundsMax - mesh->boundsMin) * 0.5f * scale;
        if (!InFrustum(frustum, centre, radius)) continue;
        // View space looks down -z, so the sign is flipped to make distances ahead positive.
        const float depth = -(view * Vector4(centre, 1.0f)).z;
        MeshDetail detail = MeshDetail::Full;
        // At a height of 1080 and a field of view of 60 degrees, one unit at distance 1 spans
        // about 935 pixels. A sphere 1 across then shows about 47 pixels at distance 20 and stays
        // full, but 31 at distance 30 and goes coarse. Centres level with or behind the camera
        // skip the division and stay full.
        if (depth > 0 && 2 * radius * pixelsPerUnit / depth < kCoarseBelowPixels) {
            detail = MeshDetail::Coarse;
            mesh = &MeshFor(*r, key, detail);
        }
        Instance inst;
        std::memcpy(inst.model, glm::value_ptr(model), sizeof inst.model);
        std::memcpy(inst.tint, glm::value_ptr(r->color), sizeof inst.tint);
        inst.flow[0] = r->flow.x;
        inst.flow[1] = r->flow.y;
        inst.flow[2] = inst.flow[3] = 0;
        // Transparent copies cannot join the groups, since they have to be drawn in order of
        // distance.
        if (r->material == MeshRenderer::Material::Transparent) {
            blended.push_back({mesh, inst, -depth});
            continue;
        }
        const bool lit = r->material == MeshRenderer::Material::Lit;
        // Lighting is part of the key because uLit is a uniform and holds for a whole draw.
        auto [it, fresh] = groups.try_emplace({key, static_cast<int>(detail), lit}, Group{mesh, lit, {}});
        it->second.instances.push_back(inst);
    }
    // Farthest first (view space looks down -z).
    std::stable_sort(blended.begin(), blended.end(),
                     [](const Blended& a, const Blended& b) { return a.depth < b.depth; });

    // Groups come first, each with its range, and the sorted transparent copies follow at the
    // tail. One upload then serves both passes.
    std::vector<Instance> all;
    std::vector<std::pair<std::size_t, std::size_t>> ranges; // of each group, then of each blended copy
    for (auto& [key, g] : groups) {
        ranges.emplace_back(all.size(), g.instances.size());
        all.insert(all.end(), g.instances.begin(), g.instances.end());
    }
    for (const Blended& b : blended)
        all.push_back(b.instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(Instance)), all.data(),
                 GL_STREAM_DRAW);

    // Without a light in the scene, a default-constructed one supplies the values. The direction
    // is negated because the shader compares normals with the way towards the light.
    const DirectionalLight* light = DirectionalLight::Current();
    const Vector3 toLight = -(light ? light->Direction() : DirectionalLight::DefaultDirection());
    const DirectionalLight defaults;
    // Intensity scales the linear value, after squaring: a channel of 0.5 at intensity 2 gives
    // 0.25 * 2 = 0.5.
    const Vector3 lightColor =
        ToLinear(light ? light->color : defaults.color) * (light ? light->intensity : defaults.intensity);
    const Vector3 ambient = ToLinear(light ? light->ambientColor : defaults.ambientColor);

    meshProgram_.Use();
    glUniformMatrix4fv(meshProgram_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glUniform3fv(meshProgram_.Uniform("uToLight"), 1, glm::value_ptr(toLight));
    glUniform3fv(meshProgram_.Uniform("uLight"), 1, glm::value_ptr(lightColor));
    glUniform3fv(meshProgram_.Uniform("uAmbient"), 1, glm::value_ptr(ambient));
    glUniform1f(meshProgram_.Uniform("uTime"), time);
    // The fourth column of the inverted view matrix is the camera's position in the world.
    const Vector3 eye(glm::inverse(view)[3]);
    glUniform3fv(meshProgram_.Uniform("uEye"), 1, glm::value_ptr(eye));

    // Set in full on each call, as the end of Draw leaves culling off and other passes may have
    // changed the rest.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    // The world is left-handed; the view's z flip turns outward faces clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    std::size_t i = 0;
    // Walks the same map as the upload loop did, so range i belongs to group i.
    for (auto& [key, g] : groups) {
        glUniform1i(meshProgram_.Uniform("uLit"), g.lit ? 1 : 0);
        DrawInstances(*g.mesh, ranges[i].first, ranges[i].second, stats);
        ++i;
    }

    // Shadows come after the opaque meshes, whose depths hide them where something stands in
    // front, and before transparent copies, which must blend over them.
    DrawShadows(casters, stats);

    if (!blended.empty()) {
        meshProgram_.Use();
        // Transparent copies are always lit. The program is selected again because the shadow pass
        // may have switched it; its other uniforms keep their values.
        glUniform1i(meshProgram_.Uniform("uLit"), 1);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque frame stays opaque: 0.25 drawn over 1 gives
        // 0.25 + 0.75 = 1.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Depth is still tested but not written, so one transparent copy cannot blot out another.
        glDepthMask(GL_FALSE);
        // Where the tail starts: with 10 opaque and 3 transparent copies, at instance 10.
        const std::size_t base = all.size() - blended.size();
        for (std::size_t b = 0; b < blended.size();) {
            // Neighbours in depth order that share a mesh go in one draw.
            std::size_t end = b + 1;
            // Only direct neighbours are joined, to keep the order: meshes A A B take two draws, A
            // B A takes three.
            while (end < blended.size() && blended[end].mesh == blended[b].mesh)
                ++end;
            DrawInstances(*blended[b].mesh, base + b, end - b, stats);
            b = end;
        }
    }

    glDisable(GL_CULL_FACE);
    DrawParticles(world, view, stats);

    // The next depth clear and the passes after this one need depth writes back on.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    // Comes last, since the groups, casters and blended copies point at cached meshes until here.
    EvictUnused();
}

// Lays a soft dark disc on the ground under each caster, all in one instanced draw. It counts on
// the depth test and viewProjection_ being set by Draw, and turns culling and depth writes back on
// for the transparent pass.
void SceneRenderer::DrawShadows(const std::vector<std::pair<const MeshRenderer*, GpuMesh*>>& casters,
                                RenderStats& stats) {
    if (casters.empty()) return;
    const DirectionalLight* light = DirectionalLight::Current();
    const DirectionalLight defaults;
    const float ground = light ? light->groundHeight : defaults.groundHeight;
    const float strength = light ? light->shadowStrength : defaults.shadowStrength;
    std::vector<float> discs;
    const std::array<Vector4, 6> frustum = FrustumPlanes(viewProjection_);
    for (const auto& [renderer, mesh] : casters) {
        const Matrix4 model = renderer->GetTransform().LocalToWorldMatrix();
        // The footprint of the mesh's bounds, seen from above.
        Vector3 lo(1e30f), hi(-1e30f);
        for (int c = 0; c < 8; ++c) {
            // The three bits of c pick the low or high side of each axis: 5 is high x, low y, high
            // z. All eight corners are moved to world space because rotation changes which of them
            // lie outermost.
            const Vector3 corner((c & 1) ? mesh->boundsMax.x : mesh->boundsMin.x,
                                 (c & 2) ? mesh->boundsMax.y : mesh->boundsMin.y,
                                 (c & 4) ? mesh->boundsMax.z : mesh->boundsMin.z);
            const Vector3 w(model * Vector4(corner, 1.0f));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        // A shadowSize of 0 or less means taking the size from the footprint: one 2 wide gives a
        // disc 2.6 across.
        const float diameter =
            renderer->shadowSize > 0 ? renderer->shadowSize : std::max(hi.x - lo.x, hi.z - lo.z) * 1.3f;
        // A mesh sunk into the ground counts as height 0 and gets full strength. At height 1 with
        // a diameter of 2, about three quarters of the strength is left.
        const float height = std::max(0.0f, lo.y - ground);
        // Higher up, fainter; gone at twice its width above the ground.
        const float alpha = strength * std::clamp(1.0f - height / (2.0f * diameter + 1e-3f), 0.0f, 1.0f);
        // Also skips meshes that lie entirely below the ground.
        if (alpha <= 0 || diameter <= 0 || hi.y < ground) continue;
        const Vector3 centre = (lo + hi) * 0.5f;
        // Tests the disc where it lies on the ground, not the mesh, which may be out of view.
        if (!InFrustum(frustum, Vector3(centre.x, ground, centre.z), diameter * 0.5f)) continue;
        // Lifted slightly so the disc does not fight with a floor at ground height. The order of
        // the five floats must match the attributes set up in Init.
        discs.insert(discs.end(), {centre.x, ground + 0.01f, centre.z, diameter * 0.5f, alpha});
    }
    if (discs.empty()) return;
    shadowProgram_.Use();
    glUniformMatrix4fv(shadowProgram_.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection_));
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(discs.size() * sizeof(float)), discs.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // Darkens the colour and leaves the frame's alpha untouched. Where two discs of alpha 0.4
    // overlap, 0.6 * 0.6 = 0.36 of the ground's colour is left.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the discs towards the viewer in depth, as the small lift alone can
    // vanish in depth rounding far away.
    glPolygonOffset(-1, -4);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(discs.size() / 5));
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    ++stats.drawCalls;
    stats.shadows += static_cast<int>(discs.size() / 5);
}

// Turns the live particles into camera-facing quads in world space and draws them in at most two
// calls, alpha before additive. It relies on the depth test still being on, so meshes hide
// particles behind them.
void SceneRenderer::DrawParticles(World& world, const Matrix4& view, RenderStats& stats) {
    struct Item {
        Particle p;
        float depth;
    };
    std::vector<Item> alpha, additive;
    for (ParticleRenderer* r : world.FindAll<ParticleRenderer>()) {
        if (!r->Enabled()) continue;
        // Adding light gives the same sum in whatever order, so only the alpha list needs sorting.
        std::vector<Item>& into = r->blend == ParticleRenderer::Blend::Additive ? additive : alpha;
        for (const Particle& p : r->Evaluate())
            into.push_back({p, (view * Vector4(p.position, 1.0f)).z});
    }
    if (alpha.empty() && additive.empty()) return;
    // View z is negative ahead of the camera, so ascending order is farthest first. A stable sort
    // keeps particles of equal depth in the order they were gathered, so they do not swap from
    // frame to frame.
    std::stable_sort(alpha.begin(), alpha.end(),
                     [](const Item& a, const Item& b) { return a.depth < b.depth; });
    // The first two columns of the inverted view are the camera's right and up in the world; quads
    // built on them face the screen.
    const Matrix4 toWorld = glm::inverse(view);
    const Vector3 right(toWorld[0]), up(toWorld[1]);
    std::vector<float> vertices;
    auto quads = [&](const std::vector<Item>& items) {
        static const float kCorners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
        for (const Item& item : items) {
            // `size` is the full width: 0.3 puts each edge 0.15 from the centre.
            const float h = item.p.size * 0.5f;
            for (const auto& c : kCorners) {
                const Vector3 at = item.p.position + right * (c[0] * h) + up * (c[1] * h);
                // Nine floats a vertex: position, corner, colour. This must agree with the layout
                // from MakePassThroughVertexArray.
                vertices.insert(vertices.end(), {at.x, at.y, at.z, c[0], c[1], item.p.color.r, item.p.color.g,
                                                 item.p.color.b, item.p.color.a});
            }
        }
    };
    // Alpha quads have to go first, as the additive draw starts right after them: with 4 alpha
    // particles, at vertex 24.
    quads(alpha);
    quads(additive);
    particleProgram_.Use();
    glUniformMatrix4fv(particleProgram_.Uniform("uMatrix"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    if (!alpha.empty()) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(alpha.size() * 6));
        ++stats.drawCalls;
    }
    if (!additive.empty()) {
        // Adds the colour, weighted by its alpha, to what is there and leaves the frame's alpha
        // alone.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(alpha.size() * 6),
                     static_cast<GLsizei>(additive.size() * 6));
        ++stats.drawCalls;
    }
    stats.particles += static_cast<int>(alpha.size() + additive.size());
}

// Frees the meshes no draw has asked for lately, so that keys which have fallen out of use do not
// pile up on the GPU.
void SceneRenderer::EvictUnused() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame_ - it->second->lastUsed > kEvictAfterFrames) {
            // The GL objects go first, since erasing the entry frees the record that holds their
            // names; erase then returns the next entry, so the loop does not step twice.
            glDeleteVertexArrays(1, &it->second->vao);
            glDeleteBuffers(1, &it->second->vbo);
            glDeleteBuffers(1, &it->second->ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Engine

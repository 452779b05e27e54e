#pragma once
// The 3D part of a frame: the mesh renderers (opaque ones instanced by mesh and material, then the
// blob shadows, then transparent ones back to front) and the particles, seen by one camera, into
// the bound framebuffer. Needs a current GL ES 3 context.
#include "platform/base/Math.h"
#include "platform/render/GlProgram.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/RenderStats.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Camera;
class MeshRenderer;
struct MeshData;
class World;

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(std::string& error);
    // Draws the world's meshes and particles; `time` (game seconds) moves the ripples of flowing
    // surfaces.
    void Draw(World& world, const Camera& camera, float time, RenderStats& stats);

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        Vector3 boundsMin{0}, boundsMax{0};
        std::int64_t lastUsed = 0;
    };
    // The instance data of one copy: model matrix, tint, flow.
    struct Instance {
        float model[16];
        float tint[4];
        float flow[4];
    };

    GpuMesh& MeshFor(const MeshRenderer& renderer, std::uint64_t key, MeshDetail detail);
    void DrawInstances(GpuMesh& mesh, std::size_t first, std::size_t count, RenderStats& stats);
    void DrawShadows(const std::vector<std::pair<const MeshRenderer*, GpuMesh*>>& casters,
                     RenderStats& stats);
    void DrawParticles(World& world, const Matrix4& view, RenderStats& stats);
    void EvictUnused();

    GlProgram meshProgram_, shadowProgram_, particleProgram_;
    GLuint instanceBuffer_ = 0;
    GLuint quadVao_ = 0, quadVbo_ = 0, shadowInstances_ = 0;
    GLuint particleVao_ = 0, particleVbo_ = 0;
    std::map<std::pair<std::uint64_t, int>, std::unique_ptr<GpuMesh>> meshes_; // by key and detail
    std::int64_t frame_ = 0;
    Matrix4 viewProjection_{1.0f};
};

} // namespace Engine

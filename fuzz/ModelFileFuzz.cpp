// Model files: the input is read as a .glb (or, starting with '{', a .gltf). Whatever it holds,
// reading ends with a model or an error, never a crash; a model read is then posed by each clip and
// morphed by each blend shape, as the renderer would.
#include "platform/model/ModelLoader.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Model model;
    std::string error;
    if (!Engine::LoadModelBytes(data, size, "fuzz.glb", model, error)) return 0;
    std::vector<Engine::NodePose> poses = model.RestPoses();
    for (const Engine::ModelClip& clip : model.clips)
        for (float t : {0.0f, clip.duration * 0.5f, clip.duration, -1.0f})
            clip.Sample(t, poses);
    for (const Engine::ModelMesh& mesh : model.meshes)
        if (mesh.data && !mesh.data->shapeOffsets.empty())
            mesh.data->Morphed(std::vector<float>(mesh.data->shapeOffsets.size(), 100.0f));
    return 0;
}

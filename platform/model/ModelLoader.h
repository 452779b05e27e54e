#pragma once
// Reads glTF 2.0 models (.glb, or .gltf with its buffers and images as data URIs: a model is one
// self-contained file, and never reads another). Only triangle primitives are drawn. A file that
// is missing or malformed fails with one message naming the file and, where one is to blame, the
// node, mesh or animation; nothing of it is kept.
#include "platform/model/Model.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace Engine {

// `name` is how messages call the file (its path under assets/, say).
bool LoadModelFile(const std::filesystem::path& path, const std::string& name, Model& out, std::string& error);
// The bytes of a .glb file, or of a .gltf file when they start with '{'.
bool LoadModelBytes(const std::uint8_t* bytes, std::size_t size, const std::string& name, Model& out,
                    std::string& error);

} // namespace Engine

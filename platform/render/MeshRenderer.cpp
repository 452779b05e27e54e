/*
 * Turns a renderer's authored fields, or a mesh handed to it, into vertex data, and works out hash
 * keys that tell equal results apart from different ones. Mesh() compares GeometryKey() with the
 * key of its cached base mesh, rebuilds on a difference, then does the same with MorphKey() for
 * the morphed copy. Fields can therefore be changed directly, with no notification: the next call
 * finds the new hash.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/reflection/Reflection.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {

// FNV-1a over the bytes of the fields that shape a mesh.
struct Hasher {
    std::uint64_t h = 14695981039346656037ull;
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    // Hashes the raw bytes of the value, so it suits types without padding or pointers.
    template <typename T> void Value(const T& v) { Bytes(&v, sizeof v); }
    void Text(const std::string& s) {
        // The length goes in first so that neighbouring texts cannot run together: "ab" then "c"
        // hashes differently from "a" then "bc".
        Value(s.size());
        Bytes(s.data(), s.size());
    }
};

} // namespace

void MeshRenderer::Bind(TypeBuilder<MeshRenderer>& b) {
    b.Field("shape", &MeshRenderer::shape)
        .Field("parts", &MeshRenderer::parts)
        .Field("color", &MeshRenderer::color)
        .Field("material", &MeshRenderer::material)
        .Field("blendShapes", &MeshRenderer::blendShapes)
        .Field("blobShadow", &MeshRenderer::blobShadow)
        .Field("shadowSize", &MeshRenderer::shadowSize)
        .Field("flow", &MeshRenderer::flow)
        .Method("SetBlendShapeWeight", &MeshRenderer::SetBlendShapeWeight, {"index", "weight"})
        .Method("GetBlendShapeWeight", &MeshRenderer::GetBlendShapeWeight, {"index"});
}

void MeshRenderer::Bind(TypeBuilder<Material>& b) {
    b.Value("Lit", Material::Lit).Value("Unlit", Material::Unlit).Value("Transparent", Material::Transparent);
}

int MeshRenderer::BlendShapeIndex(const std::string& name) const {
    // With duplicate names the first one wins.
    for (std::size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == name) return static_cast<int>(i);
    return -1;
}

float MeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= static_cast<int>(blendShapes.size())) return 0;
    return blendShapes[static_cast<std::size_t>(index)].weight;
}

void MeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= static_cast<int>(blendShapes.size())) return;
    if (std::isnan(weight)) return; // a NaN passes the clamp and would morph every vertex to NaN
    blendShapes[static_cast<std::size_t>(index)].weight = std::clamp(weight, 0.0f, 100.0f);
}

void MeshRenderer::SetSourceMesh(std::shared_ptr<const MeshData> mesh, std::uint64_t key) {
    source_ = std::move(mesh);
    sourceKey_ = key;
    // Forces a rebuild even if the new key equals the old one, and releases the meshes built so
    // far.
    cache_ = Cache();
}

std::uint64_t MeshRenderer::GeometryKey() const {
    Hasher h;
    if (source_) {
        // The tag sets these keys apart from those of meshes built from fields.
        h.Text("source");
        h.Value(sourceKey_);
        h.Value(blendShapes.size());
        return h.h;
    }
    // With parts present the shape is unused, so -1 stands in for it and changing it causes no
    // rebuild.
    h.Value(parts.empty() ? static_cast<int>(shape) : -1);
    for (const MeshPart& p : parts) {
        h.Value(p.shape);
        h.Value(p.position);
        h.Value(p.rotation);
        h.Value(p.scale);
        h.Value(p.color);
    }
    for (const BlendShape& s : blendShapes) {
        h.Text(s.name);
        h.Value(s.offset);
        h.Value(s.scale);
        h.Value(s.fromHeight);
    }
    return h.h;
}

bool MeshRenderer::IsMorphed() const {
    return std::any_of(blendShapes.begin(), blendShapes.end(),
                       [](const BlendShape& s) { return s.weight > 0; });
}

std::uint64_t MeshRenderer::MorphKey() const {
    Hasher h;
    // Includes the geometry, so equal weights on different meshes give different keys.
    h.Value(GeometryKey());
    for (const BlendShape& s : blendShapes)
        h.Value(std::clamp(s.weight, 0.0f, 100.0f));
    return h.h;
}

MeshData MeshRenderer::BuildMesh(MeshDetail detail) const {
    // A source mesh comes in one level of detail, so `detail` has no effect on it.
    if (detail == MeshDetail::Full || source_) return Mesh();
    // The qualifier is needed: inside the class, the plain name finds this method instead of the
    // free function.
    MeshData mesh = Engine::BuildMesh(shape, parts, blendShapes, detail);
    if (!IsMorphed()) return mesh;
    std::vector<float> weights;
    for (const BlendShape& s : blendShapes)
        weights.push_back(s.weight);
    return mesh.Morphed(weights);
}

// The reference points into the cache, so a later call that rebuilds changes what it shows.
const MeshData& MeshRenderer::Mesh() const {
    const std::uint64_t geometry = GeometryKey();
    // The flag is needed because any number, 0 included, can be a real hash.
    if (!cache_.built || cache_.geometry != geometry) {
        cache_.base = source_ ? *source_ : Engine::BuildMesh(shape, parts, blendShapes);
        cache_.geometry = geometry;
        cache_.built = true;
        cache_.morphBuilt = false;
    }
    // The morphed copy is kept meanwhile: weights going 50, 0, 50 reuse it.
    if (!IsMorphed()) return cache_.base;
    const std::uint64_t morph = MorphKey();
    if (!cache_.morphBuilt || cache_.morph != morph) {
        std::vector<float> weights;
        for (const BlendShape& s : blendShapes)
            weights.push_back(s.weight);
        cache_.morphed = cache_.base.Morphed(weights);
        cache_.morph = morph;
        cache_.morphBuilt = true;
    }
    return cache_.morphed;
}

} // namespace Engine

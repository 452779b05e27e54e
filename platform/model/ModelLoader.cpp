/*
 * Parses glTF bytes, text or binary, with tinygltf and rebuilds them as a Model: linked nodes,
 * flat-shaded meshes with their colour baked into the vertices, and clips. LoadModelFile reads the
 * file whole and passes it to LoadModelBytes, which parses it and runs Builder over the result.
 * Builder gets vertex and key data through Reader, which checks each accessor against its buffer.
 * Whatever does not fit is thrown as a Failure, which LoadModelBytes turns into an error text
 * while the caller's model stays as it was.
 */
#include "platform/model/ModelLoader.h"

#include "platform/render/PngFile.h"

#include <tiny_gltf.h>

#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

namespace Engine {

namespace {

// Files are self-contained: every outside reference is refused.
bool NoFileExists(const std::string&, void*) { return false; }
std::string SamePath(const std::string& path, void*) { return path; }
bool NoRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err += "refers to another file ('" + path + "'); a model keeps everything in one file";
    return false;
}
bool NoWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// Textures are baked into the vertex colours, so a small image says all there is.
constexpr int kMaxTextureSide = 2048;

// Images go through the renderer's own decoder, size checked before anything is unpacked.
bool DecodeTexture(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                   const unsigned char* bytes, int size, void*) {
    RgbaImage decoded;
    std::string why;
    // Testing the size first keeps an empty image away from the decoder and gives it its own
    // message.
    if (size <= 0 || !DecodeImage(bytes, static_cast<std::size_t>(size), kMaxTextureSide, decoded, why)) {
        if (err) *err += "image " + std::to_string(index) + ": " + (size <= 0 ? "empty" : why);
        return false;
    }
    image->width = decoded.width;
    image->height = decoded.height;
    // These fields must match the decoded layout of four bytes a pixel: SampleTexture steps by
    // `component` and samples only 8-bit images.
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = std::move(decoded.pixels);
    return true;
}

// Thrown from anywhere in Reader or Builder to give up on the model. It is not a std::exception,
// so LoadModelBytes catches it separately and puts the model's name before `what`.
struct Failure {
    std::string what;
};

// Reads the elements of an accessor as floats, `width` a row (normalised integers scaled to 0..1).
class Reader {
public:
    // Holds a reference, so the parsed model must outlive the Reader.
    explicit Reader(const tinygltf::Model& m) : m_(m) {}

    // Returns count * width values with the rows packed, whatever the stride in the buffer. The
    // accessor's own width must match exactly; `where` goes into the messages.
    std::vector<float> Floats(int index, int width, const std::string& where) const {
        const tinygltf::Accessor& a = Accessor(index, where);
        if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type)) != width)
            throw Failure{where + ": accessor " + std::to_string(index) + " has " +
                          std::to_string(tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type))) +
                          " components, wanted " + std::to_string(width)};
        std::vector<float> out;
        out.reserve(a.count * static_cast<std::size_t>(width));
        Walk(a, index, width, where, [&](const unsigned char* p) {
            for (int k = 0; k < width; ++k)
                out.push_back(Component(a, p, k, where));
        });
        return out;
    }

    // Widens 8, 16 and 32 bit indices to 32 bits. It does not compare them with a vertex count;
    // Mesh does that.
    std::vector<std::uint32_t> Indices(int index, const std::string& where) const {
        const tinygltf::Accessor& a = Accessor(index, where);
        if (a.type != TINYGLTF_TYPE_SCALAR) throw Failure{where + ": indices are not scalars"};
        std::vector<std::uint32_t> out;
        out.reserve(a.count);
        Walk(a, index, 1, where, [&](const unsigned char* p) {
            switch (a.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out.push_back(*p); break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                // Copied rather than read through a cast pointer, since the file's offsets need
                // not be aligned for the type.
                std::memcpy(&v, p, 2);
                out.push_back(v);
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t v;
                std::memcpy(&v, p, 4);
                out.push_back(v);
                break;
            }
            default: throw Failure{where + ": indices of component type " + std::to_string(a.componentType)};
            }
        });
        return out;
    }

    std::size_t Count(int index, const std::string& where) const { return Accessor(index, where).count; }

private:
    const tinygltf::Accessor& Accessor(int index, const std::string& where) const {
        if (index < 0 || static_cast<std::size_t>(index) >= m_.accessors.size())
            throw Failure{where + ": accessor " + std::to_string(index) + " does not exist"};
        const tinygltf::Accessor& a = m_.accessors[static_cast<std::size_t>(index)];
        // Walk reads the buffer view alone and would miss the replacement values a sparse accessor
        // keeps elsewhere.
        if (a.sparse.isSparse) throw Failure{where + ": accessor " + std::to_string(index) + " is sparse"};
        return a;
    }

    // Calls `fn` with the start of each element in order, after checking that the last one ends
    // inside the view and the buffer. `fn` may read `element` bytes from there.
    template <typename Fn>
    void Walk(const tinygltf::Accessor& a, int index, int width, const std::string& where, Fn&& fn) const {
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        if (size <= 0) throw Failure{where + ": accessor " + std::to_string(index) + " has no known component type"};
        const std::size_t element = static_cast<std::size_t>(size) * static_cast<std::size_t>(width);
        // An empty accessor yields nothing and needs no buffer view.
        if (a.count == 0) return;
        if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= m_.bufferViews.size())
            throw Failure{where + ": accessor " + std::to_string(index) + " has no buffer view"};
        const tinygltf::BufferView& v = m_.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (v.buffer < 0 || static_cast<std::size_t>(v.buffer) >= m_.buffers.size())
            throw Failure{where + ": buffer view " + std::to_string(a.bufferView) + " has no buffer"};
        const std::vector<unsigned char>& data = m_.buffers[static_cast<std::size_t>(v.buffer)].data;
        // A stride of 0 means tightly packed: three floats step by 12 bytes.
        const std::size_t stride = v.byteStride ? v.byteStride : element;
        const std::size_t start = v.byteOffset + a.byteOffset;
        // Checked in steps that cannot overflow: the last element must end inside the view and buffer.
        const std::size_t viewEnd = std::min(v.byteOffset + v.byteLength, data.size());
        // Four packed float triples from offset 0 need 3 * 12 + 12 = 48 bytes, so a view of 47 is
        // refused. The last element needs only its own bytes, not a whole stride: at stride 24 the
        // four end at byte 84. A stride below the element size would make elements overlap and is
        // refused too.
        if (stride < element || start > viewEnd || a.count - 1 > (viewEnd - start) / stride ||
            start + (a.count - 1) * stride + element > viewEnd)
            throw Failure{where + ": accessor " + std::to_string(index) + " runs past its buffer"};
        for (std::size_t i = 0; i < a.count; ++i)
            fn(data.data() + start + i * stride);
    }

    // Reads number `k` of the element at `p`. Normalised bytes are divided by 255, so 51 becomes
    // 0.2; without the flag the raw number is kept. Component types other than float and the two
    // unsigned ones throw.
    static float Component(const tinygltf::Accessor& a, const unsigned char* p, int k, const std::string& where) {
        switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float v;
            std::memcpy(&v, p + 4 * k, 4);
            // NaN and infinity become 0 so that they do not spread into positions, bounds or
            // poses.
            return std::isfinite(v) ? v : 0.0f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return p[k] / (a.normalized ? 255.0f : 1.0f);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t v;
            std::memcpy(&v, p + 2 * k, 2);
            return v / (a.normalized ? 65535.0f : 1.0f);
        }
        default: throw Failure{where + ": values of component type " + std::to_string(a.componentType)};
        }
    }

    const tinygltf::Model& m_;
};

// A null image means no base colour texture, and Mesh then needs no texture coordinates.
// `texCoord` selects the TEXCOORD_n attribute.
struct Texture {
    const tinygltf::Image* image = nullptr;
    int texCoord = 0;
};

// Takes the nearest texel without blending, and repeats the image outside 0..1.
Color SampleTexture(const tinygltf::Image& image, float u, float v) {
    const int w = image.width, h = image.height, n = image.component;
    // An image whose size and pixel data disagree gives white, which leaves the vertex colour
    // unchanged when multiplied in.
    if (w <= 0 || h <= 0 || n <= 0 || image.bits != 8 ||
        image.image.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * static_cast<std::size_t>(n))
        return Color(1, 1, 1, 1);
    auto wrap = [](float t, int size) {
        // Keeps the fraction: on 4 texels, 1.25 gives texel 1 and -0.25 gives texel 3. A tiny
        // negative number can round to a fraction of exactly 1, which the clamp brings back to the
        // last texel.
        const float f = t - std::floor(t);
        return std::clamp(static_cast<int>(f * static_cast<float>(size)), 0, size - 1);
    };
    // Rows first: column 2 of row 1 in an image 4 wide with 4 channels starts at (1 * 4 + 2) * 4 =
    // 24.
    const std::size_t at = (static_cast<std::size_t>(wrap(v, h)) * static_cast<std::size_t>(w) +
                            static_cast<std::size_t>(wrap(u, w))) * static_cast<std::size_t>(n);
    const unsigned char* p = &image.image[at];
    Color c(1, 1, 1, 1);
    for (int k = 0; k < std::min(n, 4); ++k)
        c[k] = p[k] / 255.0f;
    // With one or two channels the first is a grey level, copied to green and blue.
    if (n < 3) c.g = c.b = c.r;
    return c;
}

// Fills `out` from the parsed file, keeping references to both, so both must outlive it. A Failure
// can leave `out` half filled, which is why LoadModelBytes passes a local model.
class Builder {
public:
    Builder(const tinygltf::Model& m, Model& out) : m_(m), out_(out), read_(m) {}

    void Build() {
        // Nodes come first because Clip checks its targets against the finished list and names
        // them in messages. Meshes keep the file's order, so a node's mesh number is valid in the
        // output as well.
        Nodes();
        for (std::size_t i = 0; i < m_.meshes.size(); ++i)
            out_.meshes.push_back(Mesh(static_cast<int>(i)));
        for (std::size_t i = 0; i < m_.animations.size(); ++i)
            out_.clips.push_back(Clip(static_cast<int>(i)));
    }

private:
    std::string NodeWhere(std::size_t i) const { return "node '" + out_.nodes[i].name + "'"; }

    // Works in passes: each node's placement, then the parent links, then a check for loops, and
    // last the roots.
    void Nodes() {
        out_.nodes.resize(m_.nodes.size());
        for (std::size_t i = 0; i < m_.nodes.size(); ++i) {
            const tinygltf::Node& src = m_.nodes[i];
            ModelNode& n = out_.nodes[i];
            // Set before the checks, whose messages quote it through NodeWhere. A nameless node 3
            // becomes "node 3".
            n.name = src.name.empty() ? "node " + std::to_string(i) : src.name;
            // -1 stands for a node without a mesh.
            if (src.mesh >= static_cast<int>(m_.meshes.size()) || src.mesh < -1)
                throw Failure{NodeWhere(i) + ": mesh " + std::to_string(src.mesh) + " does not exist"};
            n.mesh = src.mesh;
            if (src.matrix.size() == 16) {
                Matrix4 m;
                // Both sides store columns one after another, so element 13 lands in m[3][1], the
                // y translation.
                for (int k = 0; k < 16; ++k)
                    m[k / 4][k % 4] = static_cast<float>(src.matrix[static_cast<std::size_t>(k)]);
                Vector3 skew;
                Vector4 perspective;
                // A matrix that cannot be split into parts, such as one that flattens an axis, is
                // refused. Skew and perspective are dropped, as ModelNode has no place for them.
                if (!glm::decompose(m, n.scale, n.rotation, n.translation, skew, perspective))
                    throw Failure{NodeWhere(i) + ": its matrix is not a placement"};
            } else {
                // A part the file leaves out has no elements, so the node keeps its default. The
                // file's rotation is xyzw, the constructor takes w first.
                if (src.translation.size() == 3)
                    n.translation = Vector3(src.translation[0], src.translation[1], src.translation[2]);
                if (src.rotation.size() == 4)
                    n.rotation = glm::normalize(Quaternion(static_cast<float>(src.rotation[3]),
                                                           static_cast<float>(src.rotation[0]),
                                                           static_cast<float>(src.rotation[1]),
                                                           static_cast<float>(src.rotation[2])));
                if (src.scale.size() == 3) n.scale = Vector3(src.scale[0], src.scale[1], src.scale[2]);
            }
            // One NaN or infinity in either operand makes the dot product non-finite, so a single
            // test covers all components.
            if (!std::isfinite(glm::dot(n.translation, n.scale)) || !std::isfinite(glm::dot(n.rotation, n.rotation)))
                throw Failure{NodeWhere(i) + ": its placement is not finite"};
        }
        // A separate pass, since a child may stand before or after its parent in the list.
        for (std::size_t i = 0; i < m_.nodes.size(); ++i)
            for (int c : m_.nodes[i].children) {
                if (c < 0 || static_cast<std::size_t>(c) >= out_.nodes.size())
                    throw Failure{NodeWhere(i) + ": child " + std::to_string(c) + " does not exist"};
                ModelNode& child = out_.nodes[static_cast<std::size_t>(c)];
                // Gives each node at most one parent; it also catches a child listed twice by the
                // same node.
                if (child.parent != -1 || static_cast<std::size_t>(c) == i)
                    throw Failure{NodeWhere(i) + ": child '" + child.name + "' has another parent"};
                child.parent = static_cast<int>(i);
                out_.nodes[i].children.push_back(c);
            }
        // Every node must reach a root: a loop of children has none.
        for (std::size_t i = 0; i < out_.nodes.size(); ++i) {
            // A path upwards visits each node at most once, so among 3 nodes a fourth step proves
            // a loop. The walk itself would not end in one.
            std::size_t steps = 0;
            for (int p = static_cast<int>(i); p != -1; p = out_.nodes[static_cast<std::size_t>(p)].parent)
                if (++steps > out_.nodes.size()) throw Failure{NodeWhere(i) + ": its parents form a loop"};
        }
        std::vector<int> roots;
        if (!m_.scenes.empty()) {
            // A missing or out-of-range default scene falls back to the first.
            const int s = m_.defaultScene >= 0 && m_.defaultScene < static_cast<int>(m_.scenes.size()) ? m_.defaultScene : 0;
            for (int r : m_.scenes[static_cast<std::size_t>(s)].nodes) {
                if (r < 0 || static_cast<std::size_t>(r) >= out_.nodes.size())
                    throw Failure{"scene " + std::to_string(s) + ": node " + std::to_string(r) + " does not exist"};
                // Refuses a node listed twice or one that hangs below another, either of which
                // would place it twice.
                if (out_.nodes[static_cast<std::size_t>(r)].parent != -1 ||
                    std::find(roots.begin(), roots.end(), r) != roots.end())
                    throw Failure{"scene " + std::to_string(s) + ": " + NodeWhere(static_cast<std::size_t>(r)) +
                                  " is not a root"};
                roots.push_back(r);
            }
        } else {
            // Without scenes, the nodes without a parent are the roots.
            for (std::size_t i = 0; i < out_.nodes.size(); ++i)
                if (out_.nodes[i].parent == -1) roots.push_back(static_cast<int>(i));
        }
        out_.roots = roots;
    }

    // The caller has already checked `material` against the upper end of the list, as Mesh does.
    // The returned image points into the parsed model and is not owned. No material or no texture
    // gives a null image.
    Texture BaseTexture(int material, const std::string& where) const {
        Texture t;
        if (material < 0) return t;
        const tinygltf::TextureInfo& info = m_.materials[static_cast<std::size_t>(material)].pbrMetallicRoughness.baseColorTexture;
        if (info.index < 0) return t;
        if (static_cast<std::size_t>(info.index) >= m_.textures.size())
            throw Failure{where + ": texture " + std::to_string(info.index) + " does not exist"};
        const int source = m_.textures[static_cast<std::size_t>(info.index)].source;
        if (source < 0 || static_cast<std::size_t>(source) >= m_.images.size())
            throw Failure{where + ": texture " + std::to_string(info.index) + " has no image"};
        t.image = &m_.images[static_cast<std::size_t>(source)];
        t.texCoord = info.texCoord;
        return t;
    }

    // Joins the mesh's primitives into one triangle list. Indices are expanded, so corners shared
    // in the file become separate vertices and each triangle can carry its own normal. Each list
    // in shapeOffsets grows with the vertices, one entry per vertex.
    ModelMesh Mesh(int index) {
        const tinygltf::Mesh& src = m_.meshes[static_cast<std::size_t>(index)];
        ModelMesh mesh;
        mesh.name = src.name.empty() ? "mesh " + std::to_string(index) : src.name;
        const std::string where = "mesh '" + mesh.name + "'";
        auto data = std::make_shared<MeshData>();
        // The first primitive sets the number of morph targets. The others must match, because
        // they all append to the same offset lists.
        std::size_t targets = src.primitives.empty() ? 0 : src.primitives.front().targets.size();
        data->shapeOffsets.resize(targets);
        for (std::size_t p = 0; p < src.primitives.size(); ++p) {
            const tinygltf::Primitive& prim = src.primitives[p];
            const std::string at = where + " primitive " + std::to_string(p);
            // A mode of -1, none given, is taken as triangles.
            if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES)
                throw Failure{at + ": mode " + std::to_string(prim.mode) + " (only triangles are drawn)"};
            if (prim.targets.size() != targets) throw Failure{at + ": its morph targets differ from the first primitive's"};
            // Has to precede the lookups below and in BaseTexture, which test only for a negative
            // material.
            if (prim.material >= static_cast<int>(m_.materials.size()))
                throw Failure{at + ": material " + std::to_string(prim.material) + " does not exist"};
            const auto position = prim.attributes.find("POSITION");
            if (position == prim.attributes.end()) throw Failure{at + ": no POSITION"};
            const std::vector<float> pos = read_.Floats(position->second, 3, at + " POSITION");
            // The vertex count of this primitive; colours, texture coordinates and morph targets
            // are held to it, so one index serves them all.
            const std::size_t count = pos.size() / 3;
            Color base(1, 1, 1, 1);
            if (prim.material >= 0) {
                const std::vector<double>& f = m_.materials[static_cast<std::size_t>(prim.material)].pbrMetallicRoughness.baseColorFactor;
                if (f.size() == 4) base = Color(f[0], f[1], f[2], f[3]);
            }
            std::vector<float> colors;
            int colorWidth = 0;
            if (auto c = prim.attributes.find("COLOR_0"); c != prim.attributes.end()) {
                // Looks only at the type, to choose between 3 and 4 components. The clamp lets a
                // bad index get as far as Floats, which reports it properly; POSITION has been
                // read by now, so the list is not empty.
                const tinygltf::Accessor& a = m_.accessors.at(static_cast<std::size_t>(std::clamp<int>(c->second, 0, static_cast<int>(m_.accessors.size()) - 1)));
                colorWidth = a.type == TINYGLTF_TYPE_VEC3 ? 3 : 4;
                colors = read_.Floats(c->second, colorWidth, at + " COLOR_0");
                if (colors.size() / static_cast<std::size_t>(colorWidth) != count)
                    throw Failure{at + ": COLOR_0 and POSITION differ in count"};
            }
            const Texture texture = BaseTexture(prim.material, at);
            std::vector<float> uv;
            if (texture.image) {
                const auto t = prim.attributes.find("TEXCOORD_" + std::to_string(texture.texCoord));
                if (t == prim.attributes.end()) throw Failure{at + ": a texture but no TEXCOORD_" + std::to_string(texture.texCoord)};
                uv = read_.Floats(t->second, 2, at + " TEXCOORD");
                if (uv.size() / 2 != count) throw Failure{at + ": TEXCOORD and POSITION differ in count"};
            }
            std::vector<std::vector<float>> offsets(targets);
            for (std::size_t k = 0; k < targets; ++k) {
                const auto t = prim.targets[k].find("POSITION");
                // A target that does not move positions leaves its list empty, and its vertices
                // get zero offsets below.
                if (t == prim.targets[k].end()) continue;
                offsets[k] = read_.Floats(t->second, 3, at + " morph target " + std::to_string(k));
                if (offsets[k].size() != pos.size()) throw Failure{at + ": morph target " + std::to_string(k) + " and POSITION differ in count"};
            }
            std::vector<std::uint32_t> indices;
            if (prim.indices >= 0) {
                indices = read_.Indices(prim.indices, at + " indices");
            } else {
                // Without indices the vertices are used in file order, three to a triangle.
                indices.resize(count);
                for (std::size_t i = 0; i < count; ++i)
                    indices[i] = static_cast<std::uint32_t>(i);
            }
            if (indices.size() % 3 != 0) throw Failure{at + ": " + std::to_string(indices.size()) + " indices do not make triangles"};
            for (std::uint32_t i : indices) {
                // Checked before the arrays are touched; as their counts agree, this one test
                // covers each of them.
                if (i >= count) throw Failure{at + ": index " + std::to_string(i) + " past its " + std::to_string(count) + " vertices"};
                MeshVertex v;
                v.position = Vector3(pos[3 * i], pos[3 * i + 1], pos[3 * i + 2]);
                // Stays in place for a triangle without area, whose own normal cannot be computed.
                v.normal = Vector3(0, 1, 0);
                v.color = base;
                if (colorWidth) {
                    const float* c = &colors[static_cast<std::size_t>(colorWidth) * i];
                    // Material factor, vertex colour and texel multiply: 0.5 * 0.5 * 1 gives 0.25.
                    // A colour of three components counts as opaque.
                    v.color *= Color(c[0], c[1], c[2], colorWidth == 4 ? c[3] : 1.0f);
                }
                if (texture.image) v.color *= SampleTexture(*texture.image, uv[2 * i], uv[2 * i + 1]);
                data->vertices.push_back(v);
                // Runs for each target even without data, so that the offset lists stay as long as
                // the vertex list.
                for (std::size_t k = 0; k < targets; ++k)
                    data->shapeOffsets[k].push_back(offsets[k].empty() ? Vector3(0)
                                                                       : Vector3(offsets[k][3 * i], offsets[k][3 * i + 1], offsets[k][3 * i + 2]));
            }
        }
        // Face normals, the flat look.
        for (std::size_t i = 0; i + 2 < data->vertices.size(); i += 3) {
            // The cross product of two edges follows the winding: (0,0,0), (1,0,0), (0,1,0) gives
            // +z. Each primitive added a multiple of three vertices, so steps of three never
            // straddle two triangles.
            MeshVertex* tri = &data->vertices[i];
            const Vector3 n = glm::cross(tri[1].position - tri[0].position, tri[2].position - tri[0].position);
            // Corners that coincide or lie on a line give a length near zero, which cannot be
            // normalised.
            if (glm::length(n) > 1e-12f)
                for (int k = 0; k < 3; ++k)
                    tri[k].normal = glm::normalize(n);
        }
        data->ComputeBounds();
        mesh.data = data;
        std::vector<std::string> names;
        if (src.extras.Has("targetNames") && src.extras.Get("targetNames").IsArray()) {
            const tinygltf::Value& list = src.extras.Get("targetNames");
            // An entry that is not a string still takes its place as "", so the names after it
            // keep their target.
            for (std::size_t k = 0; k < list.ArrayLen(); ++k)
                names.push_back(list.Get(static_cast<int>(k)).IsString() ? list.Get(static_cast<int>(k)).Get<std::string>() : "");
        }
        for (std::size_t k = 0; k < targets; ++k) {
            // A missing or empty name becomes "shape 0", "shape 1" and so on, by target index.
            mesh.shapeNames.push_back(k < names.size() && !names[k].empty() ? names[k] : "shape " + std::to_string(k));
            // Scales the file's 0..1 to 0..100 and clamps: 0.25 becomes 25, 1.5 becomes 100. A
            // target without a weight starts at 0.
            mesh.shapeWeights.push_back(k < src.weights.size() ? std::clamp(static_cast<float>(src.weights[k]) * 100.0f, 0.0f, 100.0f) : 0.0f);
        }
        return mesh;
    }

    // Copies the channels that move nodes. A skipped channel leaves no gap in the clip, while
    // messages keep the file's channel number.
    ModelClip Clip(int index) {
        const tinygltf::Animation& src = m_.animations[static_cast<std::size_t>(index)];
        ModelClip clip;
        clip.name = src.name.empty() ? "clip " + std::to_string(index) : src.name;
        const std::string where = "animation '" + clip.name + "'";
        for (std::size_t c = 0; c < src.channels.size(); ++c) {
            const tinygltf::AnimationChannel& ch = src.channels[c];
            const std::string at = where + " channel " + std::to_string(c);
            ModelChannel out;
            if (ch.target_path == "translation") out.path = ModelChannelPath::Translation;
            else if (ch.target_path == "rotation") out.path = ModelChannelPath::Rotation;
            else if (ch.target_path == "scale") out.path = ModelChannelPath::Scale;
            else continue; // morph weights are the game's to drive
            if (ch.target_node < 0 || static_cast<std::size_t>(ch.target_node) >= out_.nodes.size())
                throw Failure{at + ": node " + std::to_string(ch.target_node) + " does not exist"};
            out.node = ch.target_node;
            if (ch.sampler < 0 || static_cast<std::size_t>(ch.sampler) >= src.samplers.size())
                throw Failure{at + ": sampler " + std::to_string(ch.sampler) + " does not exist"};
            const tinygltf::AnimationSampler& s = src.samplers[static_cast<std::size_t>(ch.sampler)];
            const std::string on = at + " (" + NodeWhere(static_cast<std::size_t>(out.node)) + ")";
            out.times = read_.Floats(s.input, 1, on + " times");
            const int width = out.path == ModelChannelPath::Rotation ? 4 : 3;
            const std::vector<float> values = read_.Floats(s.output, width, on + " values");
            const bool cubic = s.interpolation == "CUBICSPLINE";
            out.step = s.interpolation == "STEP";
            // A cubic key holds three rows, of which only the middle one is kept. Such channels
            // are therefore blended like linear ones when sampled.
            const std::size_t per = cubic ? 3 : 1; // in-tangent, value, out-tangent
            // Four cubic translation keys need 4 * 3 * 3 = 36 floats. Refusing empty times here
            // also makes times.back() below valid.
            if (out.times.empty() || values.size() != out.times.size() * per * static_cast<std::size_t>(width))
                throw Failure{on + ": times and values differ in count"};
            // SampleChannel searches the times by bisection, which needs them ascending; equal
            // neighbours are allowed.
            for (std::size_t i = 1; i < out.times.size(); ++i)
                if (out.times[i] < out.times[i - 1]) throw Failure{on + ": times go backwards"};
            for (std::size_t i = 0; i < out.times.size(); ++i) {
                // Skips the in-tangent of a cubic key: for translation, key 2 starts at float (2 *
                // 3 + 1) * 3 = 21. The fourth component is unused except in rotations.
                const float* v = &values[(i * per + (cubic ? 1 : 0)) * static_cast<std::size_t>(width)];
                out.values.emplace_back(v[0], v[1], v[2], width == 4 ? v[3] : 0.0f);
            }
            // The clip lasts until the latest last key among its channels.
            clip.duration = std::max(clip.duration, out.times.back());
            clip.channels.push_back(std::move(out));
        }
        return clip;
    }

    const tinygltf::Model& m_;
    Model& out_;
    Reader read_;
};

} // namespace

// Returns false with `error` set, starting with `name`, and writes `out` only on success.
bool LoadModelBytes(const std::uint8_t* bytes, std::size_t size, const std::string& name, Model& out,
                    std::string& error) {
    // The loader takes the length as an unsigned int, so a larger size would be cut short by the
    // casts below.
    if (size > 0xffffffffu) {
        error = name + ": too large";
        return false;
    }
    tinygltf::TinyGLTF loader;
    // Must be set before loading, as the loader uses these callbacks while it parses.
    loader.SetFsCallbacks({&NoFileExists, &SamePath, &NoRead, &NoWrite, nullptr});
    loader.SetImageLoader(&DecodeTexture, nullptr);
    tinygltf::Model gltf;
    std::string err, warn;
    // Text is recognised by an opening brace as its very first byte; other input, empty input
    // included, goes to the binary loader. The size test keeps bytes[0] from being read when there
    // is none.
    const bool text = size > 0 && bytes[0] == '{';
    const bool ok = text ? loader.LoadASCIIFromString(&gltf, &err, &warn, reinterpret_cast<const char*>(bytes),
                                                      static_cast<unsigned int>(size), "")
                         : loader.LoadBinaryFromMemory(&gltf, &err, &warn, bytes, static_cast<unsigned int>(size), "");
    if (!ok) {
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
        // Line breaks inside the loader's message become spaces, which keeps the error on one
        // line.
        std::replace(err.begin(), err.end(), '\n', ' ');
        error = name + ": not a glTF model: " + (err.empty() ? "unreadable" : err);
        return false;
    }
    // Built apart from `out`, so a failure halfway does not show in the caller's model.
    Model model;
    model.file = name;
    try {
        Builder(gltf, model).Build();
    } catch (const Failure& f) {
        error = name + ": " + f.what;
        return false;
    } catch (const std::exception& e) {
        // Catches what the standard library throws, such as a failed allocation.
        error = name + ": " + e.what();
        return false;
    }
    out = std::move(model);
    return true;
}

// Opens `path` but puts `name` in the messages.
bool LoadModelFile(const std::filesystem::path& path, const std::string& name, Model& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    // On some platforms a directory can be opened as a stream, hence the second test. Passing `ec`
    // makes a failed query count as false instead of throwing.
    if (!in || !std::filesystem::is_regular_file(path, ec)) {
        error = name + ": no such model file";
        return false;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. An empty file gives size 0, which LoadModelBytes reports as not a glTF model.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadModelBytes(bytes.data(), bytes.size(), name, out, error);
}

} // namespace Engine

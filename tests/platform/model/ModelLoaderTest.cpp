/*
 * Turns small glTF models into Model values and checks the numbers that come out, then feeds in
 * broken ones and checks that they are refused with a useful message. The model is built as JSON,
 * altered where a case needs it, dumped to text and handed over as bytes through Load; the last
 * test also goes through paths on disk. The expected positions, colours and clip values follow
 * from the quad built in ModelTestFiles.h, so a change to that quad has to be carried over to the
 * checks here.
 */
#include "tests/platform/model/ModelTestFiles.h"

#include "platform/model/ModelLoader.h"
#include "platform/render/PngFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

using namespace Engine;
using nlohmann::json;

namespace {

// Dumps the JSON to text and loads its bytes; the local string keeps them alive during the call.
// The fixed name is the one every error message must start with in the bad-file cases.
bool Load(const json& j, Model& model, std::string& error) {
    const std::string text = j.dump();
    return LoadModelBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), "models/quad.gltf", model,
                          error);
}

// Compares axis by axis with a small tolerance, since interpolation and rotation leave rounding
// errors. A failure is reported at these lines rather than at the caller's.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

} // namespace

// Loads the unspoiled quad and follows it from nodes to mesh, morph target and clip. The size
// checks are ASSERTs because the lines after them index into those arrays.
TEST(ModelLoader, ReadsNodesMeshColoursMorphTargetsAndClips) {
    Model m;
    std::string error;
    ASSERT_TRUE(Load(ModelTest::QuadModel(), m, error)) << error;

    ASSERT_EQ(m.nodes.size(), 2u);
    EXPECT_EQ(m.roots, std::vector<int>{0});
    EXPECT_EQ(m.nodes[0].name, "Root");
    EXPECT_EQ(m.nodes[1].parent, 0);
    EXPECT_EQ(m.nodes[1].mesh, 0);
    ExpectNear(m.nodes[1].translation, Vector3(0, 2, 0));

    ASSERT_EQ(m.meshes.size(), 1u);
    const MeshData& mesh = *m.meshes[0].data;
    ASSERT_EQ(mesh.TriangleCount(), 2u);
    // Base colour times vertex colour.
    EXPECT_NEAR(mesh.vertices[0].color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(mesh.vertices[0].color.g, 0.5f, 1e-5f);
    EXPECT_NEAR(mesh.vertices[0].color.b, 0.25f, 1e-5f);
    // The JSON holds no normals, so this one has to come from the winding: edges (1, 0, 0) and (1,
    // 1, 0) of the first triangle cross to (0, 0, 1).
    ExpectNear(mesh.vertices[0].normal, Vector3(0, 0, 1));
    // Bounds are in the mesh's own space: the node's translation of 2 in y is not in them.
    ExpectNear(mesh.boundsMax, Vector3(1, 1, 0));

    ASSERT_EQ(m.meshes[0].shapeNames, std::vector<std::string>{"Lift"});
    ASSERT_EQ(mesh.shapeOffsets.size(), 1u);
    // Weights are percentages of the target's offset. The top edge is at y 1 and Lift adds 1, so
    // 100 gives 2 and 50 gives 1.5.
    ExpectNear(mesh.Morphed({100}).boundsMax, Vector3(1, 2, 0));
    ExpectNear(mesh.Morphed({50}).boundsMax, Vector3(1, 1.5f, 0));

    ASSERT_EQ(m.clips.size(), 1u);
    EXPECT_EQ(m.ClipIndex("slide"), 0);
    EXPECT_FLOAT_EQ(m.clips[0].duration, 1.0f);
    // Sampling overwrites only what the clip has channels for, so the poses start from rest and
    // node 1 keeps its own translation.
    std::vector<NodePose> poses = m.RestPoses();
    m.clips[0].Sample(0.5f, poses);
    ExpectNear(poses[0].translation, Vector3(1, 0, 0));
    // Halfway through a quarter turn about y: +z turns towards +x by 45 degrees.
    ExpectNear(poses[0].rotation * Vector3(0, 0, 1), Vector3(0.70710678f, 0, 0.70710678f));
    ExpectNear(poses[1].translation, Vector3(0, 2, 0)); // not moved by the clip
    m.clips[0].Sample(5.0f, poses);
    ExpectNear(poses[0].translation, Vector3(2, 0, 0)); // held at the end
}

// Breaks one thing per case in a fresh copy of the good model, so a refusal can only come from
// that change. The message is matched as a part of the error, which leaves room for the file name
// before it.
TEST(ModelLoader, BadFilesFailNamingTheFileAndWhatIsWrong) {
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* message;
    };
    // Some cases rest on the buffer's layout. 400 positions of 12 bytes need 4800 bytes where the
    // buffer has 236. Reading the indices from view 1 takes colour floats as 16-bit numbers: the
    // first 1.0 gives 0 and 16256, far past 4 vertices.
    const Case cases[] = {
        {"a node's mesh", [](json& j) { j["nodes"][1]["mesh"] = 5; }, "node 'Quad': mesh 5 does not exist"},
        {"a loop of children", [](json& j) { j["nodes"][1]["children"] = {0}; }, "its parents form a loop"},
        {"a child of two parents", [](json& j) { j["nodes"].push_back({{"name", "Other"}, {"children", {1}}}); },
         "node 'Other': child 'Quad' has another parent"},
        {"a scene root that is a child", [](json& j) { j["scenes"][0]["nodes"] = {1}; }, "node 'Quad' is not a root"},
        {"an accessor past its buffer", [](json& j) { j["accessors"][0]["count"] = 400; },
         "mesh 'QuadMesh' primitive 0 POSITION: accessor 0 runs past its buffer"},
        {"a view past its buffer", [](json& j) { j["bufferViews"][0]["byteOffset"] = 4000; }, "QuadMesh"},
        {"an index past the vertices", [](json& j) { j["accessors"][2]["bufferView"] = 1; },
         "past its 4 vertices"},
        {"lines, not triangles", [](json& j) { j["meshes"][0]["primitives"][0]["mode"] = 1; }, "mode 1"},
        {"no positions", [](json& j) { j["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); }, "no POSITION"},
        {"a clip's values of the wrong width", [](json& j) { j["animations"][0]["samplers"][0]["output"] = 6; },
         "animation 'slide' channel 0 (node 'Root') values: accessor 6 has 4 components, wanted 3"},
        {"a clip on a missing node", [](json& j) { j["animations"][0]["channels"][0]["target"]["node"] = 9; },
         "animation 'slide' channel 0: node 9 does not exist"},
        {"another file's buffer", [](json& j) { j["buffers"][0]["uri"] = "../../secret.bin"; }, "secret.bin"},
        {"no version", [](json& j) { j.erase("asset"); }, "not a glTF model"},
    };
    for (const Case& c : cases) {
        json j = ModelTest::QuadModel();
        c.spoil(j);
        Model m;
        // A marker set before the load: if it is still there afterwards, the failed load has not
        // written to the caller's model.
        m.file = "kept";
        std::string error;
        EXPECT_FALSE(Load(j, m, error)) << c.what;
        // rfind with position 0 matches only at the start, so this asks for the file name as a
        // prefix.
        EXPECT_EQ(error.rfind("models/quad.gltf: ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(m.file, "kept") << c.what << ": a failed load leaves the model as it was";
    }
}

// A PNG of `width` x 1 pixels, red on the left half and blue on the right.
std::vector<std::uint8_t> Png(int width) {
    RgbImage image;
    image.width = width;
    image.height = 1;
    // For a width of 2, x 0 is red and x 1 is blue. The division rounds down, so an odd width
    // gives the extra pixel to blue.
    for (int x = 0; x < width; ++x)
        image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(x < width / 2 ? 255 : 0), 0,
                                                 static_cast<std::uint8_t>(x < width / 2 ? 0 : 255)});
    // WritePng takes a path, so the bytes go through a temporary file, which is read back in
    // binary mode and then removed.
    const auto file = std::filesystem::temp_directory_path() / ("placer-texture-" + std::to_string(width) + ".png");
    std::string error;
    EXPECT_TRUE(WritePng(file, image, error)) << error;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return bytes;
}

// The two-pixel image is sampled at u 0.25 and 0.75, the centres of its two texels, so each edge
// gets one pure colour.
TEST(ModelLoader, ATextureColoursEachVertexWhereItsCoordinatesFall) {
    Model m;
    std::string error;
    ASSERT_TRUE(Load(ModelTest::TexturedQuad(Png(2)), m, error)) << error;
    const MeshData& mesh = *m.meshes[0].data;
    // Base colour x vertex colour (0.5, 0.5, 0.25) x the texel: red on the left edge, blue on the right.
    for (const MeshVertex& v : mesh.vertices) {
        const Color expected = v.position.x < 0.5f ? Color(0.5f, 0, 0, 1) : Color(0, 0, 0.25f, 1);
        EXPECT_NEAR(v.color.r, expected.r, 1e-3f);
        EXPECT_NEAR(v.color.g, expected.g, 1e-3f);
        EXPECT_NEAR(v.color.b, expected.b, 1e-3f);
    }
    // An image too large to be worth unpacking, and one that is no image, are refused by name.
    EXPECT_FALSE(Load(ModelTest::TexturedQuad(Png(3000)), m, error));
    // Only the width breaks the limit here; the height of 1 is well within it.
    EXPECT_NE(error.find("image 0: an image of 3000 x 1 (at most 2048 a side)"), std::string::npos) << error;
    EXPECT_FALSE(Load(ModelTest::TexturedQuad({1, 2, 3, 4, 5}), m, error));
    EXPECT_NE(error.find("image 0: not an image"), std::string::npos) << error;
}

// The path on disk and the name for messages are separate arguments, and the error must use the
// name. A folder in place of a file, bytes that merely begin with glTF and a null pointer with
// size 0 must each fail too.
TEST(ModelLoader, MissingAndUnreadableFilesFail) {
    Model m;
    std::string error;
    EXPECT_FALSE(LoadModelFile("/nonexistent/x.glb", "models/x.glb", m, error));
    EXPECT_EQ(error, "models/x.glb: no such model file");
    EXPECT_FALSE(LoadModelFile(std::filesystem::temp_directory_path(), "models", m, error));
    const std::uint8_t junk[] = {'g', 'l', 'T', 'F', 2, 0, 0, 0, 200, 0, 0, 0};
    EXPECT_FALSE(LoadModelBytes(junk, sizeof junk, "models/junk.glb", m, error));
    EXPECT_EQ(error.rfind("models/junk.glb: not a glTF model", 0), 0u) << error;
    EXPECT_FALSE(LoadModelBytes(nullptr, 0, "models/empty.glb", m, error));
}

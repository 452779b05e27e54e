/*
 * Builds glTF documents in memory, so that tests can alter single fields before loading. QuadModel
 * packs all its numbers into one byte buffer, describes slices of it by views and accessors, and
 * embeds it as Base64 text; TexturedQuad extends that result with texture coordinates and an
 * image. Everything is linked by position in an array, so inserting an entry in the middle shifts
 * the numbers that refer to later ones. The functions are inline because more than one test file
 * includes them.
 */
#pragma once
// A small glTF model written from JSON, its buffer as a data URI: a quad (node "Quad", mesh
// "QuadMesh") under a node "Root", coloured by a base colour and vertex colours, with a morph target
// "Lift" that raises its top edge by 1, and a clip "slide" that moves Root from x 0 to 2 and turns it
// a quarter round y in one second.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace ModelTest {

// Packs three bytes into 24 bits and writes them as four digits of 6 bits. A short last group is
// filled with zero bits and marked with '=': the single byte 1 gives the digits 0 and 16, so
// "AQ==". Empty input gives an empty string.
inline std::string Base64(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t n = (bytes[i] << 16) | ((i + 1 < bytes.size() ? bytes[i + 1] : 0) << 8) |
                                (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

// Returns a new document on each call, so a test may change its copy freely. The buffer is filled
// first, since the JSON needs the offsets and the final size.
inline nlohmann::json QuadModel() {
    std::vector<std::uint8_t> buffer;
    // Appends the raw bytes of each float and returns the offset where the run begins. The bytes
    // are in the machine's own order, while glTF wants little-endian, so this relies on a
    // little-endian machine.
    auto floats = [&](std::initializer_list<float> values) {
        const std::size_t at = buffer.size();
        for (float f : values) {
            std::uint8_t b[4];
            std::memcpy(b, &f, 4);
            buffer.insert(buffer.end(), b, b + 4);
        }
        return at;
    };
    // The corners run counterclockwise seen from +z: bottom left, bottom right, top right, top
    // left. The other per-vertex runs must keep this order.
    const std::size_t positions = floats({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});
    const std::size_t colors = floats({1, 0.5f, 0.25f, 1, 1, 0.5f, 0.25f, 1, 1, 0.5f, 0.25f, 1, 1, 0.5f, 0.25f, 1});
    // Offsets to be added to the positions, not new positions: zero for the two bottom corners, 1
    // in y for the two top ones.
    const std::size_t lift = floats({0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0});
    const std::size_t times = floats({0, 1});
    const std::size_t moves = floats({0, 0, 0, 2, 0, 0});
    // Two rotations as x, y, z, w: none, then 90 degrees about y, whose half angle gives sine and
    // cosine 0.70710678.
    const std::size_t turns = floats({0, 0, 0, 1, 0, 0.70710678f, 0, 0.70710678f});
    const std::size_t indices = buffer.size();
    // Two triangles sharing the diagonal from corner 0 to corner 2, written low byte first as
    // 16-bit numbers.
    for (std::uint16_t i : {0, 1, 2, 0, 2, 3}) {
        buffer.push_back(static_cast<std::uint8_t>(i & 0xff));
        buffer.push_back(static_cast<std::uint8_t>(i >> 8));
    }
    // The lengths given to it below are written by hand and must match the runs above: 12 floats
    // are 48 bytes, 16 are 64, and 6 indices of 2 bytes are 12. With these runs the buffer comes
    // to 236 bytes.
    auto view = [](std::size_t offset, std::size_t length) {
        return nlohmann::json{{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}};
    };
    using nlohmann::json;
    // Accessors and views are numbered differently: the indices are accessor 2 but view 6, and the
    // Lift offsets are accessor 3 but view 2. Mesh and samplers refer to accessors, and accessors
    // refer to views.
    return json{
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", json::array({{{"nodes", {0}}}})},
        {"nodes", json::array({{{"name", "Root"}, {"children", {1}}},
                               {{"name", "Quad"}, {"mesh", 0}, {"translation", {0, 2, 0}}}})},
        {"meshes", json::array({{{"name", "QuadMesh"},
                                 {"extras", {{"targetNames", {"Lift"}}}},
                                 {"primitives", json::array({{{"attributes", {{"POSITION", 0}, {"COLOR_0", 1}}},
                                                              {"indices", 2},
                                                              {"material", 0},
                                                              {"targets", json::array({{{"POSITION", 3}}})}}})}}})},
        {"materials", json::array({{{"pbrMetallicRoughness", {{"baseColorFactor", {0.5, 1, 1, 1}}}}}})},
        {"animations", json::array({{{"name", "slide"},
                                     {"samplers", json::array({{{"input", 4}, {"output", 5}},
                                                               {{"input", 4}, {"output", 6}}})},
                                     {"channels", json::array({{{"sampler", 0}, {"target", {{"node", 0}, {"path", "translation"}}}},
                                                               {{"sampler", 1}, {"target", {{"node", 0}, {"path", "rotation"}}}}})}}})},
        {"accessors", json::array({{{"bufferView", 0}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"},
                                    {"min", {0, 0, 0}}, {"max", {1, 1, 0}}},
                                   {{"bufferView", 1}, {"componentType", 5126}, {"count", 4}, {"type", "VEC4"}},
                                   {{"bufferView", 6}, {"componentType", 5123}, {"count", 6}, {"type", "SCALAR"}},
                                   {{"bufferView", 2}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"}},
                                   {{"bufferView", 3}, {"componentType", 5126}, {"count", 2}, {"type", "SCALAR"},
                                    {"min", {0}}, {"max", {1}}},
                                   {{"bufferView", 4}, {"componentType", 5126}, {"count", 2}, {"type", "VEC3"}},
                                   {{"bufferView", 5}, {"componentType", 5126}, {"count", 2}, {"type", "VEC4"}}})},
        {"bufferViews", json::array({view(positions, 48), view(colors, 64), view(lift, 48), view(times, 8),
                                     view(moves, 24), view(turns, 32), view(indices, 12)})},
        {"buffers", json::array({{{"byteLength", buffer.size()},
                                  {"uri", "data:application/octet-stream;base64," + Base64(buffer)}}})},
    };
}

} // namespace ModelTest

namespace ModelTest {

// The quad with a base colour texture (the PNG `png`) sampled at u 0.25 on its left edge and 0.75
// on its right, v 0.5.
inline nlohmann::json TexturedQuad(const std::vector<std::uint8_t>& png) {
    nlohmann::json j = QuadModel();
    std::vector<std::uint8_t> uv;
    // Pairs of u and v in the order of the corners: left, right, right, left.
    for (float f : {0.25f, 0.5f, 0.75f, 0.5f, 0.75f, 0.5f, 0.25f, 0.5f}) {
        std::uint8_t b[4];
        std::memcpy(b, &f, 4);
        uv.insert(uv.end(), b, b + 4);
    }
    // The coordinates go into a second buffer, so the first one's encoded text and byte length
    // remain valid.
    j["buffers"].push_back({{"byteLength", uv.size()}, {"uri", "data:application/octet-stream;base64," + Base64(uv)}});
    j["bufferViews"].push_back({{"buffer", 1}, {"byteOffset", 0}, {"byteLength", uv.size()}});
    // The quad already has seven views and seven accessors, 0 to 6, so both new entries become
    // number 7, the number used here and for TEXCOORD_0.
    j["accessors"].push_back({{"bufferView", 7}, {"componentType", 5126}, {"count", 4}, {"type", "VEC2"}});
    j["meshes"][0]["primitives"][0]["attributes"]["TEXCOORD_0"] = 7;
    // The bytes are embedded as they come, without a check, which lets a test pass something that
    // is no PNG.
    j["images"] = nlohmann::json::array({{{"uri", "data:image/png;base64," + Base64(png)}}});
    j["textures"] = nlohmann::json::array({{{"source", 0}}});
    // Added beside the base colour factor, which stays, so factor, vertex colour and texel all
    // multiply.
    j["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
    return j;
}

} // namespace ModelTest

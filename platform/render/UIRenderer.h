#pragma once
// The UI part of a frame: every image and text label under an enabled canvas, canvases by sorting
// order and then hierarchy order (later siblings and children on top), each with its colour times
// its canvas groups' alpha; pressed controls darker, controls that cannot be used faded. World-space
// canvases are drawn into the 3D scene (hidden behind what stands in front), screen-space ones over
// it. The layout is the UI layer's; this only draws it. Needs a current GL ES 3 context.
#include "platform/base/Math.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/GlProgram.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Graphic;
class Image;
class Text;
class Dropdown;
class World;
struct RenderStats;

// The graphics that show, in drawing order; world-space canvases or screen-space ones.
std::vector<Graphic*> UIDrawOrder(World& world, bool worldSpace);

class UIRenderer {
public:
    explicit UIRenderer(std::filesystem::path assetsDir);
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    bool Init(std::string& error);
    // World-space canvases, seen through `viewProjection`, depth-tested against the scene.
    void DrawWorldSpace(World& world, const Matrix4& viewProjection, RenderStats& stats);
    // Screen-space canvases over everything, on a screen of `width` x `height` pixels.
    void DrawScreenSpace(World& world, int width, int height, RenderStats& stats);

    FontLibrary& Fonts() { return fonts_; }

private:
    struct Vertex {
        float x, y, z, u, v, r, g, b, a;
    };
    struct Batch {
        GLuint texture;
        bool coverage; // a font atlas: the texture's red channel is the alpha
        GLsizei first, count;
    };

    void Collect(World& world, bool worldSpace);
    void AddImage(const Image& image);
    void AddText(const Text& text);
    void AddDropdownList(const Dropdown& dropdown);
    void AddQuad(const Matrix4& toWorld, Vector2 a, Vector2 b, Color color, GLuint texture, bool coverage,
                 Vector2 uvA = {0, 0}, Vector2 uvB = {1, 1}, float shear = 0, float shearFromY = 0);
    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c, GLuint texture, bool coverage);
    void Flush(const Matrix4& matrix, RenderStats& stats);
    GLuint AtlasTexture(const FontAtlas& atlas);
    // The sprite's texture and its size; 0 when it cannot be loaded (logged once).
    GLuint SpriteTexture(const std::string& file, int& width, int& height);

    std::filesystem::path assetsDir_;
    FontLibrary fonts_;
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0, white_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::map<const FontAtlas*, GLuint> atlasTextures_;
    struct SpriteTex {
        GLuint id = 0;
        int width = 0, height = 0;
    };
    std::map<std::string, SpriteTex> sprites_;
};

} // namespace Engine

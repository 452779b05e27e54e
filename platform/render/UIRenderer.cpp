/*
 * Draws the UI by turning its graphics into one list of coloured, textured triangles and sending
 * that list to OpenGL in batches. UIDrawOrder sorts the graphics of the matching canvases back to
 * front; Collect goes through them, adding images and text, and puts open dropdown lists last. The
 * two Draw methods each refill the shared vertex and batch lists and then call Flush with their
 * own matrix, so one pass must be flushed before the next is collected. Init must succeed before
 * drawing, and textures are created on first use and kept until destruction, which makes a current
 * GL context necessary throughout.
 */
#include "platform/render/UIRenderer.h"

#include "platform/base/Log.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stb_image.h>

#include <algorithm>

namespace Engine {

namespace {

// Font atlases have a single channel, so with uCoverage set the red value scales the alpha and the
// vertex supplies the colour. Otherwise all four channels of the texture are multiplied by the
// vertex colour.
const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform int uCoverage;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColor = uCoverage == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

// Pressed controls darken and unusable ones fade, as the UI's controls do by default.
constexpr float kPressedShade = 0.78f;
constexpr float kDisabledShade = 0.78f, kDisabledAlpha = 0.5f;
// Sideways shift per unit of height: a point 10 units above the baseline moves 2 to the right.
constexpr float kItalicShear = 0.2f;

// A graphic with its two sort criteria: its canvas's sorting order, then the path of child indices
// that leads to it.
struct Entry {
    Graphic* graphic;
    int order;
    std::vector<int> key;
};

// Visits a subtree depth first and records each enabled graphic. key is a shared scratch path,
// extended before a child and restored after it, so each entry stores its own copy. An inactive
// object hides its whole subtree.
void Walk(SceneObject& o, bool root, std::vector<int>& key, std::vector<Entry>& out) {
    if (!o.ActiveInHierarchy()) return;
    // A disabled nested canvas hides everything below it. The root canvas was already tested by
    // the caller.
    if (!root)
        if (auto* c = o.GetComponent<Canvas>(); c && !c->Enabled()) return;
    for (Graphic* g : o.GetComponents<Graphic>()) {
        if (!g->Enabled()) continue;
        const Canvas* canvas = g->GetCanvas();
        // The order comes from the graphic's own canvas, so a nested canvas can lift its content
        // above or below its surroundings.
        out.push_back({g, canvas ? canvas->EffectiveSortingOrder() : 0, key});
    }
    int index = 0;
    for (auto& child : o.Children()) {
        // The index also advances for destroyed children, so the key reflects the position among
        // the siblings.
        key.push_back(index++);
        if (!child->IsDestroyed()) Walk(*child, false, key, out);
        key.pop_back();
    }
}

// The colour a graphic is drawn in: its own, times its canvas groups' alpha, shaded by its control.
Color DrawColor(const Graphic& g) {
    Color c = g.color;
    // Group alpha multiplies the graphic's own, so 0.5 inside a group at 0.5 is drawn at 0.25.
    c.a *= CanvasGroup::GroupAlpha(g.Owner());
    if (const auto* s = g.Owner().GetComponent<Selectable>(); s && s->Enabled()) {
        // Being unusable takes precedence over being pressed. A white, opaque graphic on an
        // unusable control becomes 0.78 grey at alpha 0.5.
        if (!s->IsInteractable()) {
            c = Color(Vector3(c) * kDisabledShade, c.a * kDisabledAlpha);
        } else if (s->IsPressed()) {
            c = Color(Vector3(c) * kPressedShade, c.a);
        }
    }
    return c;
}

// Screen pixels per unit of the element, along its x axis.
float PixelsPerUnit(const Matrix4& toWorld, bool worldSpace) {
    if (worldSpace) return 2.0f; // sharp enough at the distances the camera keeps
    // The first matrix column is the image of the x axis, so its length is the scale. The lower
    // bound keeps the result positive for an element scaled to zero.
    return std::max(1e-3f, glm::length(Vector3(toWorld[0])));
}

} // namespace

std::vector<Graphic*> UIDrawOrder(World& world, bool worldSpace) {
    const std::vector<Scene*> scenes = UISystem::ScenesInOrder(world);
    std::vector<Entry> entries;
    for (Canvas* canvas : world.FindAll<Canvas>()) {
        // Nested canvases are skipped here because Walk reaches them from their root; starting
        // from them too would list their graphics twice.
        if (!canvas->Enabled() || !canvas->IsRootCanvas() || canvas->IsScreenSpace() == worldSpace) continue;
        std::vector<int> key = UISystem::HierarchyKey(canvas->Owner(), scenes);
        Walk(canvas->Owner(), true, key, entries);
    }
    // Keys compare element by element and a prefix sorts first, so parents are drawn beneath their
    // children and earlier siblings beneath later ones. Graphics on one object have equal keys,
    // and the stable sort keeps them in component order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.key < b.key;
    });
    std::vector<Graphic*> out;
    for (const Entry& e : entries)
        out.push_back(e.graphic);
    return out;
}

UIRenderer::UIRenderer(std::filesystem::path assetsDir) : assetsDir_(assetsDir), fonts_(assetsDir) {}

// The GL context that owns these objects must still be current here.
UIRenderer::~UIRenderer() {
    for (auto& [atlas, id] : atlasTextures_)
        glDeleteTextures(1, &id);
    for (auto& [file, tex] : sprites_)
        if (tex.id) glDeleteTextures(1, &tex.id);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

bool UIRenderer::Init(std::string& error) {
    if (!program_.Build("UI", kPassThroughVertexShader, kFragment, error)) return false;
    // The nine floats are position (3), texture coordinates (2) and colour (4). AddQuad and
    // AddImage fill them in this order.
    static_assert(sizeof(Vertex) == 9 * sizeof(float));
    MakePassThroughVertexArray(vao_, vbo_);
    glBindVertexArray(0);
    // A single white texel leaves the vertex colour unchanged when multiplied, so plain fills go
    // through the same shader as pictures.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// Uploads an atlas the first time it is asked for. The cache is keyed by address, so an atlas must
// stay where it is while this renderer uses it, and pixels changed after the upload are not sent
// again.
GLuint UIRenderer::AtlasTexture(const FontAtlas& atlas) {
    GLuint& id = atlasTextures_[&atlas];
    if (id) return id;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are tightly packed at one byte per pixel, while OpenGL by default expects each row to
    // start on a multiple of four. The default is put back after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Width(), atlas.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.Pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// Loads a picture once per file name. Failures are cached as well, so a missing file is reported
// once and not on each frame.
GLuint UIRenderer::SpriteTexture(const std::string& file, int& width, int& height) {
    auto it = sprites_.find(file);
    if (it == sprites_.end()) {
        SpriteTex tex;
        const std::filesystem::path path = assetsDir_ / file;
        int w = 0, h = 0, channels = 0;
        // Asking for 4 channels makes stb_image expand any format to RGBA, matching the upload
        // below.
        unsigned char* data = file.empty() ? nullptr : stbi_load(path.c_str(), &w, &h, &channels, 4);
        if (data) {
            glGenTextures(1, &tex.id);
            glBindTexture(GL_TEXTURE_2D, tex.id);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            stbi_image_free(data);
            tex.width = w;
            tex.height = h;
        } else {
            Debug::LogError("Image: cannot load the picture " + path.string() + ": " +
                            (stbi_failure_reason() ? stbi_failure_reason() : "no file named"));
        }
        it = sprites_.emplace(file, tex).first;
    }
    width = it->second.width;
    height = it->second.height;
    return it->second.id;
}

void UIRenderer::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c, GLuint texture,
                             bool coverage) {
    // A triangle joins the last batch only if texture and mode match. Earlier batches are not
    // searched, because adding to them would change the drawing order that blending depends on.
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().coverage != coverage)
        batches_.push_back({texture, coverage, static_cast<GLsizei>(vertices_.size()), 0});
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    batches_.back().count += 3;
}

// a and b are opposite corners in the element's own units, and uvA and uvB are the texture
// coordinates at those corners.
void UIRenderer::AddQuad(const Matrix4& toWorld, Vector2 a, Vector2 b, Color color, GLuint texture,
                         bool coverage, Vector2 uvA, Vector2 uvB, float shear, float shearFromY) {
    auto vertex = [&](float x, float y, float u, float v) {
        // Heights are measured from shearFromY, so points on that line stay put; a shear of 0
        // gives an upright quad.
        const float sx = x + (y - shearFromY) * shear;
        const Vector4 w = toWorld * Vector4(sx, y, 0, 1);
        return Vertex{w.x, w.y, w.z, u, v, color.r, color.g, color.b, color.a};
    };
    const Vertex v00 = vertex(a.x, a.y, uvA.x, uvA.y), v10 = vertex(b.x, a.y, uvB.x, uvA.y);
    const Vertex v11 = vertex(b.x, b.y, uvB.x, uvB.y), v01 = vertex(a.x, b.y, uvA.x, uvB.y);
    AddTriangle(v00, v10, v11, texture, coverage);
    AddTriangle(v00, v11, v01, texture, coverage);
}

// Builds the image's visible polygon, which may be less than its rectangle, and maps the texture
// across the full rectangle. A partly visible image therefore shows part of its picture instead of
// a squeezed one.
void UIRenderer::AddImage(const Image& image) {
    RectTransform& rt = image.GetRectTransform();
    rt.WorldCorners(); // brings the transforms up to the layout
    const Matrix4 toWorld = image.GetTransform().LocalToWorldMatrix();
    const Color color = DrawColor(image);
    if (color.a <= 0) return;
    std::vector<Vector2> polygon = image.VisiblePolygon();
    if (polygon.size() < 3) return;
    Rect r = rt.GetRect();
    GLuint texture = white_;
    Rect uv{0, 0, 1, 1};
    if (const Sprite* sprite = image.sprite) {
        int w = 0, h = 0;
        // When the picture is unavailable the white texture stays in place and the image is drawn
        // as a plain coloured shape.
        if (const GLuint id = SpriteTexture(sprite->texture, w, h); id && w > 0 && h > 0) {
            texture = id;
            // Sprite rectangles count pixels from the picture's bottom; texture rows from its top.
            uv = Rect{
                sprite->rect.x / static_cast<float>(w), 1.0f - sprite->rect.yMax() / static_cast<float>(h),
                sprite->rect.width / static_cast<float>(w), sprite->rect.height / static_cast<float>(h)};
            if (image.preserveAspect && sprite->rect.width > 0 && sprite->rect.height > 0 && r.width > 0 &&
                r.height > 0) {
                // Fit the picture inside the rectangle, centred, and squeeze the shape with it.
                const float aspect = sprite->rect.width / sprite->rect.height;
                // In a 200 by 100 rectangle a square sprite has aspect 1, below the rectangle's 2,
                // so the width becomes 100 and the left edge moves in by 50.
                Rect fit = r;
                if (r.width / r.height > aspect) {
                    fit.width = r.height * aspect;
                    fit.x = r.x + (r.width - fit.width) * 0.5f;
                } else {
                    fit.height = r.width / aspect;
                    fit.y = r.y + (r.height - fit.height) * 0.5f;
                }
                // Each point keeps its relative position, so a partly visible shape covers the
                // same share of the fitted rectangle.
                for (Vector2& p : polygon)
                    p = Vector2(fit.x + (p.x - r.x) / r.width * fit.width,
                                fit.y + (p.y - r.y) / r.height * fit.height);
                // Texture coordinates are computed from r below, so it must follow the squeezed
                // polygon or the picture would be cropped.
                r = fit;
            }
        }
    }
    auto vertex = [&](Vector2 p) {
        const Vector4 w = toWorld * Vector4(p, 0, 1);
        const float fx = r.width > 0 ? (p.x - r.x) / r.width : 0;
        // fy runs up from the bottom while texture rows run down, hence the 1 - fy in v. A
        // rectangle of zero size gives 0 instead of a division by zero.
        const float fy = r.height > 0 ? (p.y - r.y) / r.height : 0;
        return Vertex{w.x,     w.y,     w.z,    uv.x + fx * uv.width, uv.y + (1.0f - fy) * uv.height, color.r,
                      color.g, color.b, color.a};
    };
    // The visible part is star-shaped around its first point (a rectangle, or a sector from its centre).
    const Vertex first = vertex(polygon[0]);
    // A fan around the first point: n points give n - 2 triangles, so a rectangle gives two.
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i)
        AddTriangle(first, vertex(polygon[i]), vertex(polygon[i + 1]), texture, false);
}

void UIRenderer::AddText(const Text& text) {
    if (text.text.empty()) return;
    RectTransform& rt = text.GetRectTransform();
    // Called for its effect: it updates the transforms, so it must come before the matrix is read.
    rt.WorldCorners();
    const Matrix4 toWorld = text.GetTransform().LocalToWorldMatrix();
    const Canvas* canvas = text.GetCanvas();
    const bool worldSpace = canvas && !canvas->IsScreenSpace();
    TextSettings s;
    s.text = text.text;
    s.font = text.font;
    s.fontSize = static_cast<float>(std::max(1, text.fontSize));
    s.style = text.fontStyle;
    s.alignment = text.alignment;
    s.richText = text.richText;
    // The shaded and faded colour is the base for layout, which also applies its alpha to the
    // colour tags.
    s.color = DrawColor(text);
    s.rect = rt.GetRect();
    s.pixelsPerUnit = PixelsPerUnit(toWorld, worldSpace);
    if (s.color.a <= 0) return;
    const TextBlock block = LayoutText(s, fonts_);
    for (const LaidGlyph& g : block.glyphs) {
        const FontAtlas::Glyph& q = *g.glyph;
        const float upp = g.unitsPerPixel;
        // Glyph boxes count y downwards from the baseline, label units upwards. Hence y1 gives the
        // lower corner, which is paired with v1 in the quad below.
        const Vector2 a(g.pen.x + q.x0 * upp, g.pen.y - q.y1 * upp);
        const Vector2 b(g.pen.x + q.x1 * upp, g.pen.y - q.y0 * upp);
        // Slanted about the baseline, so italic glyphs stay on the line.
        AddQuad(toWorld, a, b, g.color, AtlasTexture(*g.atlas), true, {q.u0, q.v1}, {q.u1, q.v0},
                g.italic ? kItalicShear : 0, g.pen.y);
    }
}

void UIRenderer::AddDropdownList(const Dropdown& dropdown) {
    // The open list's rows (where the UI service hits them too), the chosen one marked.
    RectTransform* rt = dropdown.Owner().GetComponent<RectTransform>();
    if (!rt || dropdown.options.empty()) return;
    rt->WorldCorners();
    const Matrix4 toWorld = dropdown.GetTransform().LocalToWorldMatrix();
    const Text* caption = dropdown.captionText.Get();
    const float alpha = CanvasGroup::GroupAlpha(dropdown.Owner());
    const Color background(1, 1, 1, alpha), chosen(0.8f, 0.86f, 0.95f, alpha);
    TextSettings s;
    // Without a caption the rows fall back to size 14, the default font and dark grey.
    s.fontSize = static_cast<float>(caption ? caption->fontSize : 14);
    s.font = caption ? caption->font : "";
    s.color =
        caption ? Color(Vector3(caption->color), caption->color.a * alpha) : Color(0.2f, 0.2f, 0.2f, alpha);
    s.alignment = TextAnchor::MiddleLeft;
    s.pixelsPerUnit = PixelsPerUnit(toWorld, false);
    for (std::size_t i = 0; i < dropdown.options.size(); ++i) {
        const Rect row = dropdown.OptionRect(static_cast<int>(i));
        // The row's background goes in before its text, since later triangles cover earlier ones.
        AddQuad(toWorld, {row.xMin(), row.yMin()}, {row.xMax(), row.yMax()},
                static_cast<int>(i) == dropdown.Value() ? chosen : background, white_, false);
        s.text = dropdown.options[i].text;
        // The text is inset by 10 on each side, so a row 100 wide leaves 80. The clamp keeps a
        // very narrow row from giving a negative width.
        s.rect = Rect{row.xMin() + 10, row.yMin(), std::max(0.0f, row.width - 20), row.height};
        for (const LaidGlyph& g : LayoutText(s, fonts_).glyphs) {
            const FontAtlas::Glyph& q = *g.glyph;
            AddQuad(toWorld, {g.pen.x + q.x0 * g.unitsPerPixel, g.pen.y - q.y1 * g.unitsPerPixel},
                    {g.pen.x + q.x1 * g.unitsPerPixel, g.pen.y - q.y0 * g.unitsPerPixel}, g.color,
                    AtlasTexture(*g.atlas), true, {q.u0, q.v1}, {q.u1, q.v0});
        }
    }
}

void UIRenderer::Collect(World& world, bool worldSpace) {
    vertices_.clear();
    batches_.clear();
    // Open lists are put aside until the other graphics are in, so that they cover whatever is
    // drawn around them.
    std::vector<const Dropdown*> open;
    for (Graphic* g : UIDrawOrder(world, worldSpace)) {
        if (auto* image = dynamic_cast<Image*>(g))
            AddImage(*image);
        else if (auto* text = dynamic_cast<Text*>(g))
            AddText(*text);
        // One object can carry several graphics and would be met once for each; the search keeps
        // its list from being added twice.
        if (auto* d = g->Owner().GetComponent<Dropdown>();
            d && d->IsExpanded() && d->IsActiveAndEnabled() &&
            std::find(open.begin(), open.end(), d) == open.end())
            open.push_back(d);
    }
    for (const Dropdown* d : open)
        AddDropdownList(*d);
}

// Uploads the collected vertices in one go and issues one draw call per batch, in order. Depth
// state is left to the caller, because the two passes need different settings.
void UIRenderer::Flush(const Matrix4& matrix, RenderStats& stats) {
    if (vertices_.empty()) return;
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uMatrix"), 1, GL_FALSE, glm::value_ptr(matrix));
    glUniform1i(program_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // Colour uses ordinary alpha blending. Alpha has its own factors so that the framebuffer's
    // alpha accumulates coverage: 0.5 over an opaque pixel stays 1, where the colour factors would
    // give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // A mirrored element, or a panel seen from behind, has reversed winding and would vanish with
    // culling on.
    glDisable(GL_CULL_FACE);
    for (const Batch& b : batches_) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glUniform1i(program_.Uniform("uCoverage"), b.coverage ? 1 : 0);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++stats.drawCalls;
    }
    // Counts in units of six vertices, the size of one quad; image fans with other triangle counts
    // are included on the same basis.
    stats.uiQuads += static_cast<int>(vertices_.size() / 6);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

void UIRenderer::DrawWorldSpace(World& world, const Matrix4& viewProjection, RenderStats& stats) {
    Collect(world, true);
    if (vertices_.empty()) return;
    glEnable(GL_DEPTH_TEST);
    // Panels are tested against the depth already in the framebuffer but do not write their own.
    // Overlapping graphics in one plane thus follow the draw order and do not reject one another,
    // and the mask is restored for later depth writes and clears.
    glDepthMask(GL_FALSE);
    Flush(viewProjection, stats);
    glDepthMask(GL_TRUE);
}

// One unit is one pixel, with the origin at the bottom left and y up. The depth test stays off
// after this pass, so later 3D drawing must enable it again.
void UIRenderer::DrawScreenSpace(World& world, int width, int height, RenderStats& stats) {
    Collect(world, false);
    if (vertices_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    // The wide depth range keeps elements with a z offset or a tilt from being clipped.
    Flush(glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1000.0f, 1000.0f),
          stats);
}

} // namespace Engine

/*
 * Draws each frame into an offscreen framebuffer, takes a due screenshot from it and copies it to
 * the window. Render sizes the target through EnsureTarget, clears it, then runs the scene,
 * world-space UI, screen-space UI and overlay in that order. Init has to succeed before the first
 * Render, and FinishScreenshots belongs after the last one. The first failure stays in error_ and
 * makes later calls of Render return at once.
 */
#include "platform/render/Renderer.h"

#include "platform/camera/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UIRenderer.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <iostream>
#include <sstream>

namespace Engine {

namespace {
// What shows where no camera looks: the sky colour cameras start with.
const Color kNoCameraBackground(0.93f, 0.85f, 0.7f, 1);
} // namespace

// Holds the target's GL names beside the two renderers that draw into it. The destructor calls GL,
// so the context must still be current; GL ignores renderbuffer names that are still 0.
struct Renderer::Gl {
    explicit Gl(const std::filesystem::path& assets) : ui(assets) {}
    ~Gl() {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        GLuint buffers[] = {color, depth};
        glDeleteRenderbuffers(2, buffers);
    }
    SceneRenderer scene;
    UIRenderer ui;
    GLuint framebuffer = 0, color = 0, depth = 0;
};

Renderer::Renderer(World& world, Window* window)
    : world_(world), window_(window), gl_(std::make_unique<Gl>(world.AssetsDir())) {}

// Defined here because unique_ptr can delete Gl only where the struct is complete.
Renderer::~Renderer() = default;

void Renderer::Finish() const {
    glFinish();
}

bool Renderer::Init(std::string& error) {
    // glGetString returns null when no context is current, which is caught here before any shader
    // is compiled.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        error = "no OpenGL ES context is current";
        return false;
    }
    return gl_->scene.Init(error) && gl_->ui.Init(error);
}

// Keeps the target while the size stands; a new size reallocates storage under the same names. A 0
// x 0 screen becomes 1 x 1, since an empty attachment cannot make a complete framebuffer.
bool Renderer::EnsureTarget(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (gl_->framebuffer && width == width_ && height == height_) return true;
    if (!gl_->framebuffer) {
        glGenFramebuffers(1, &gl_->framebuffer);
        glGenRenderbuffers(1, &gl_->color);
        glGenRenderbuffers(1, &gl_->depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, gl_->color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, gl_->depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, gl_->framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, gl_->color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gl_->depth);
    width_ = width;
    height_ = height;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    error_ = "cannot draw a frame of " + std::to_string(width) + " x " + std::to_string(height) +
             " pixels (this GL's largest is " + std::to_string(largest) + ")";
    return false;
}

void Renderer::Render() {
    const Screen& screen = world_.GetScreen();
    // The stored error is tested first, so a size that GL refused is not tried again.
    if (!error_.empty() || !EnsureTarget(screen.width, screen.height)) return;
    glBindFramebuffer(GL_FRAMEBUFFER, gl_->framebuffer);
    glViewport(0, 0, width_, height_);
    const Camera* camera = Camera::Main();
    const Color background = camera ? camera->backgroundColor : kNoCameraBackground;
    glClearColor(background.r, background.g, background.b, 1);
    // glClear obeys the depth mask; were it left off, the previous frame's depths would survive
    // and hide new geometry.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    stats_ = {};
    if (camera) {
        gl_->scene.Draw(world_, *camera, static_cast<float>(world_.GetClock().GameTime()), stats_);
        gl_->ui.DrawWorldSpace(world_, camera->ProjectionMatrix() * camera->WorldToCameraMatrix(), stats_);
    }
    gl_->ui.DrawScreenSpace(world_, width_, height_, stats_);
    if (overlay_) {
        // Bound again so that the overlay finds the frame and viewport it is promised, whatever
        // the UI passes left set.
        glBindFramebuffer(GL_FRAMEBUFFER, gl_->framebuffer);
        glViewport(0, 0, width_, height_);
        overlay_();
    }
    drawn_ = true;

    // Comes after the overlay, so shots include it. Several times falling due in one frame give a
    // single file.
    if (!plan_.Empty() && error_.empty() && plan_.TakeDue(world_.GetClock().GameTime()) > 0)
        TakeShot(world_.GetClock().FrameCount());

    if (window_) {
        int w = 0, h = 0;
        window_->DrawableSize(w, h);
        // The read side needs binding again because ReadFrame, when a shot was taken, leaves it at
        // 0.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_->framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                          (w == width_ && h == height_) ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

RgbImage Renderer::ReadFrame() const {
    RgbImage image;
    if (!gl_->framebuffer) return image;
    // ES 3.0 guarantees RGBA bytes as a format for reading this target, so alpha is read too and
    // dropped in the loop below.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_->framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    image.width = width_;
    image.height = height_;
    image.pixels.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
    // GL's rows start at the bottom; a picture's at the top.
    for (int y = 0; y < height_; ++y) {
        // With a height of 4, picture row 0 comes from GL row 3 and picture row 3 from GL row 0.
        const std::uint8_t* from =
            &rgba[static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) * 4];
        std::uint8_t* to = &image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) * 3];
        for (int x = 0; x < width_; ++x) {
            to[x * 3] = from[x * 4];
            to[x * 3 + 1] = from[x * 4 + 1];
            to[x * 3 + 2] = from[x * 4 + 2];
        }
    }
    return image;
}

void Renderer::TakeShot(std::int64_t frame) {
    const std::filesystem::path file = plan_.PathFor(frame);
    std::string error;
    if (!WritePng(file, ReadFrame(), error)) {
        // Kept in the member, so that Render stops and FinishScreenshots can report it.
        error_ = error;
        return;
    }
    std::cout << "placer: screenshot " << file.string() << " (frame " << frame << ", "
              << world_.GetClock().GameTime() << " s)" << std::endl;
}

bool Renderer::FinishScreenshots(std::string& error) {
    if (!error_.empty()) {
        error = error_;
        return false;
    }
    if (plan_.Empty()) return true;
    // A plan with no times asks for one shot of the last frame. The target still holds it, so the
    // context must be current here as well.
    if (plan_.Times().empty()) {
        if (!drawn_) {
            error = "no frame was drawn for the screenshot " + plan_.PathFor(0).string();
            return false;
        }
        TakeShot(world_.GetClock().FrameCount());
        error = error_;
        return error_.empty();
    }
    const std::vector<double> missed = plan_.Missed();
    if (missed.empty()) return true;
    std::ostringstream text;
    text << "the run ended at " << world_.GetClock().GameTime() << " s, before the screenshot at "
         << missed.front() << " s";
    error = text.str();
    return false;
}

} // namespace Engine

// The window backend: a resizable window drawn with SDL's renderer, the
// mouse, touch, keys and game pad as the game's input, SDL_mixer for sound,
// the system's browser for web addresses, and screenshots of the frame.
//
// Made once at start-up for a World: it attaches the sound output (silent
// without a device) and the address opener, and sets itself as the world's
// backend. The program's loop then calls
//     world.runFrame(backend.frameSeconds());
// once per frame; the world calls pollEvents, render and present at their
// places in the frame. This header includes no SDL header, so the program
// and the tests use it without SDL's include paths.
#pragma once

#include <memory>
#include <string>

#include "platform/core/backend.h"
#include "platform/render/bitmap.h"

namespace platform {

class World;

struct SdlBackendConfig {
    std::string title = "Spin Arena";
    // Window size in points; landscape 16:9 by default.
    int width = 1280, height = 720;
    bool fullscreen = false;
    // Font files of the faces Body, BodyBold and Display. A face without a
    // file is drawn in one that has one; with none, no text is drawn.
    std::string bodyFont, bodyBoldFont, displayFont;
    // Reads every frame back before it is shown, so that saveScreenshot
    // and lastFrame have it. Costs a copy of the frame each frame.
    bool keepLastFrame = false;
    // A frame that would draw exactly what the window already shows is not
    // drawn nor presented again: a still page then costs next to nothing,
    // where a software GL driver would repaint the whole window at the full
    // frame rate. Off for benchmarks, which must draw what they time.
    bool skipUnchangedFrames = false;
    // The sound device opens at the first press or key rather than at once
    // (attachSdlAudioOnFirstInput): what a browser page wants.
    bool soundOnFirstInput = false;
};

class SdlBackend : public Backend {
  public:
    explicit SdlBackend(World& world, SdlBackendConfig config = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False when no window could be opened; error() says why. A backend
    // that is not ok is not the world's backend and draws nothing.
    bool ok() const;
    const std::string& error() const;

    void pollEvents(World& world) override;
    void render(World& world) override;
    void present(World& world) override;
    FrameWork frameWork() const override;

    // Real seconds since the previous call (a 60th at the first call).
    double frameSeconds();
    // Waits until the renderer has finished everything it was given: the
    // calls return long before a GPU (or Mesa's CPU rasterizer) is done, so
    // a benchmark that stops its clock without this measures too little.
    void waitForRenderer();

    // Writes the last presented frame as a PNG. Needs keepLastFrame; false,
    // with the reason on the system log, when there is no frame to write or
    // the file cannot be written.
    bool saveScreenshot(const std::string& path);
    // The last presented frame (keepLastFrame), rows from the top.
    const Bitmap& lastFrame() const;
    void setKeepLastFrame(bool keep);

    void setFullscreen(bool on);
    bool fullscreen() const;
    // The renderer SDL chose ("opengl", "opengles2", "software", ...).
    std::string rendererName() const;

    // What the last frame drew.
    struct FrameStats {
        int geometryCalls = 0;
        int quads = 0;
        int sprites = 0;
        int labels = 0;
        int uiElements = 0;
    };
    const FrameStats& lastFrameStats() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform

#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gui.h"
#include "platform/render/png_writer.h"
#include "platform/render/screen.h"
#include "platform/sdl/alsa_quiet.h"
#include "platform/sdl/draw_context.h"
#include "platform/sdl/link_opener.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/ui_pass.h"
#include "platform/sdl/web_address.h"
#include "platform/sdl/web_share.h"
#include "platform/sdl/web_vibrate.h"
#include "platform/sdl/world_pass.h"
#include "platform/system/application.h"
#include "platform/ui/canvas.h"

namespace platform {

namespace {

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
constexpr bool kDesktopLinux = true;
#else
constexpr bool kDesktopLinux = false;
#endif

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// No X server nor Wayland compositor to talk to. Probing anyway only has the
// libraries print their complaints, and then SDL falls back to its offscreen
// driver: the game would run on in a window nobody can see.
bool noDisplay() {
    return kDesktopLinux && !envSet("SDL_VIDEODRIVER") && !envSet("DISPLAY") &&
           !envSet("WAYLAND_DISPLAY");
}

// A driver that shows nothing, which SDL picked by itself: only a run that
// names it (the tests, a benchmark) wants one.
bool invisibleDriverUnasked() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!kDesktopLinux || !driver || envSet("SDL_VIDEODRIVER")) return false;
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

constexpr const char* kNoDisplay =
    "cannot open the game window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";

// Why video did not start: the driver's own words when the user named one,
// else the display the environment points at.
std::string unreachableDisplay() {
    if (envSet("SDL_VIDEODRIVER"))
        return std::string("cannot open the game window: ") + SDL_GetError();
    std::string where;
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"})
        if (envSet(name))
            where +=
                (where.empty() ? " at " : " or ") + std::string(name) + "=" + std::getenv(name);
    return "cannot open the game window: no display could be reached" + where;
}

}  // namespace

struct SdlBackend::Impl {
    World& world;
    SdlBackendConfig config;
    std::string error;
    bool videoStarted = false, padsStarted = false;
    // Game pads are looked for once the first frame is on screen: finding
    // them (the input devices, udev) is no part of what that frame shows,
    // and SDL reports each pad found then as one plugged in.
    bool padsLookedFor = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Made once the renderer exists; the destructor ends them before it.
    std::optional<TextureCache> textures;
    std::optional<GlyphAtlas> atlas;
    std::optional<GeometryBatch> batch;
    std::optional<TextRenderer> text;
    std::optional<SdlInput> input;
    SdlAudioOutput* waitingSound = nullptr;  // soundOnFirstInput, until it opens
    // Unless soundOnFirstInput: the sound device, opening while the window does.
    std::optional<SdlAudioOpening> soundOpening;
    WorldPass worldPass;
    UiPass uiPass;
    PointerMapping mapping;
    Bitmap lastFrame;
    FrameStats stats;
    FrameWork work;
    std::vector<Canvas*> canvases;  // the layout pass's list, kept between frames
    Uint64 frameStartedAt = 0;  // performance counter at this frame's input
    bool vsync = false;
    Uint64 lastCounter = 0;
    double nextFrameAt = 0;  // seconds on the performance clock; 0: not pacing
    // With skipUnchangedFrames: the background of the frame being made and
    // of the one on screen, and whether the window must be drawn anyway
    // (it was exposed, resized, or its textures were lost).
    SDL_Color clearColor{}, shownClearColor{};
    bool redrawNeeded = true;

    Impl(World& w, SdlBackendConfig c) : world(w), config(std::move(c)) {}
    ~Impl();
    bool open();
    void updateScreen();
    void handleWindowEvent(const SDL_WindowEvent& e);
    DrawContext context() {
        return {*batch, *textures, *atlas, *text, mapping.drawableSize.x, mapping.drawableSize.y};
    }
    void drawGuiLabels(World& w);
    bool readFrame(Bitmap& into);
    void applyFrameSettings();
    void clear();
    void sendHeldFrame();
    void paceFrame();
    double now() const {
        return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
    }
};

SdlBackend::Impl::~Impl() {
    soundOpening.reset();
    input.reset();
    text.reset();
    batch.reset();
    atlas.reset();
    textures.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::Impl::open() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A renderer named through SDL_HINT_RENDER_DRIVER turns batching off
    // unless it is asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // One pointer path: touches arrive as touches, the mouse as the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (noDisplay()) {
        error = kNoDisplay;
        return false;
    }
#ifdef SDL_HINT_VIDEODRIVER  // older SDLs (the browser's) have no driver list
    // Wayland needs one of these to find its compositor; without them only
    // X can work, and probing Wayland just prints a complaint.
    if (kDesktopLinux && !envSet("SDL_VIDEODRIVER") && !envSet("WAYLAND_DISPLAY") &&
        !envSet("XDG_RUNTIME_DIR"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = unreachableDisplay();
        return false;
    }
    videoStarted = true;
    if (invisibleDriverUnasked()) {
        error = unreachableDisplay();
        return false;
    }
    if (!config.soundOnFirstInput) soundOpening.emplace();

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              config.width, config.height, flags);
    if (!window) {
        error = std::string("cannot open the game window: ") + SDL_GetError();
        return false;
    }
    // The smallest window keeps the shape it was opened in, so an upright
    // window may be narrow.
    if (config.width >= config.height)
        SDL_SetWindowMinimumSize(window, 480, 270);
    else
        SDL_SetWindowMinimumSize(window, 270, 480);

    vsync = applicationOf(world).vSyncCount > 0;
    const Uint32 vsyncFlag = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
    if (!renderer) {
        log::system(std::string("no accelerated renderer (") + SDL_GetError() +
                    "): drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        error = std::string("cannot draw in the game window: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    textures.emplace(renderer, texturesOf(world));
    atlas.emplace(renderer, std::array<std::string, GlyphAtlas::kFaces>{
                                config.bodyFont, config.bodyBoldFont, config.displayFont});
    batch.emplace(renderer);
    text.emplace(*atlas, *batch);
    // The atlas's texture is about to be cleared: whatever uses it is sent
    // first, held or not.
    atlas->beforeReset = [this] {
        sendHeldFrame();
        batch->flush();
        redrawNeeded = true;
    };
    input.emplace();
    updateScreen();
    return true;
}

void SdlBackend::Impl::updateScreen() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    if (SDL_GetRendererOutputSize(renderer, &dw, &dh) != 0 || dw <= 0 || dh <= 0) dw = ww, dh = wh;
    // A minimised window has no size; the game keeps the last one rather
    // than lay out and aim at a screen of nothing.
    if (dw <= 0 || dh <= 0) return;
    mapping.windowSize = {float(ww), float(wh)};
    mapping.drawableSize = {float(dw), float(dh)};
    Screen& screen = screenOf(world);
    screen.width = dw;
    screen.height = dh;
    screen.pixelRatio = ww > 0 ? float(dw) / float(ww) : 1.0f;
}

void SdlBackend::Impl::clear() {
    SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, 255);
    SDL_RenderClear(renderer);
}

void SdlBackend::Impl::sendHeldFrame() {
    if (!batch->holding()) return;
    clear();
    batch->sendHeld();
}

void SdlBackend::Impl::handleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            redrawNeeded = true;
            break;
        default:
            break;
    }
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            redrawNeeded = true;
            updateScreen();
            layoutCanvases(world, canvases);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            applicationOf(world).setFocus(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            redrawNeeded = true;
            applicationOf(world).setFocus(true);
            break;
        default:
            break;
    }
}

void SdlBackend::Impl::drawGuiLabels(World& w) {
    Gui& gui = guiOf(w);
    TextStyle style;
    style.align = TextAlign::Left;
    style.middle = false;
    style.outline = Color{0, 0, 0, 0.6f};
    for (const Gui::Label& l : gui.labels()) {
        style.size = l.fontSize;
        style.fill = l.color;
        style.wrap = l.w > 0;
        text->draw(l.text, style, SDL_FRect{l.x, l.y, l.w, l.h});
    }
    gui.clear();
}

bool SdlBackend::Impl::readFrame(Bitmap& into) {
    const int w = int(mapping.drawableSize.x), h = int(mapping.drawableSize.y);
    if (w <= 0 || h <= 0) return false;
    if (into.width() != w || into.height() != h) into = Bitmap(w, h);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, into.data(), w * 4) != 0) {
        log::systemOnce("sdl-read-pixels",
                        std::string("cannot read the frame back: ") + SDL_GetError());
        return false;
    }
    // A screenshot shows what the screen showed: the frame is opaque.
    for (int i = 0, n = w * h; i < n; ++i)
        into.data()[i].a = 255;
    return true;
}

void SdlBackend::Impl::applyFrameSettings() {
    // The browser draws once per display refresh. Turning vertical sync off
    // there would move its loop onto timers, running more frames than the
    // display can show, so the setting is left alone.
#ifndef __EMSCRIPTEN__
    const bool wanted = applicationOf(world).vSyncCount > 0;
    if (wanted != vsync) {
        SDL_RenderSetVSync(renderer, wanted ? 1 : 0);
        vsync = wanted;
    }
#endif
}

void SdlBackend::Impl::paceFrame() {
#ifndef __EMSCRIPTEN__  // the browser paces its own frames; waiting would block it
    // A hidden window presents without waiting for the display; without
    // this the loop would spin a core at full speed drawing nothing.
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) SDL_Delay(30);
    const int target = applicationOf(world).targetFrameRate;
    if (target <= 0) {
        nextFrameAt = 0;
        return;
    }
    const double period = 1.0 / target;
    double t = now();
    if (nextFrameAt > t) {
        SDL_Delay(static_cast<Uint32>((nextFrameAt - t) * 1000));
        t = now();
    }
    // A frame that ran late starts a new schedule rather than rushing the
    // next ones to catch up.
    nextFrameAt =
        (nextFrameAt == 0 || t - nextFrameAt > period) ? t + period : nextFrameAt + period;
#endif
}

SdlBackend::SdlBackend(World& world, SdlBackendConfig config)
    : impl_(std::make_unique<Impl>(world, std::move(config))) {
    // A failure is the caller's to report (error()): it may fall back to
    // running without a window.
    if (!impl_->open()) return;
    if (impl_->config.soundOnFirstInput)
        impl_->waitingSound = &attachSdlAudioOnFirstInput(world);
    else
        impl_->soundOpening->attach(world);
    applicationOf(world).urlOpener = [](const std::string& url) {
        if (!isWebAddress(url)) {
            log::systemError("not opened, not a web address: " + url);
            return false;
        }
        if (!openLink(url)) {
            log::systemError("the web browser could not be started for " + url);
            return false;
        }
        log::system("opening " + url + " in the web browser");
        return true;
    };
    applicationOf(world).clipboardWriter = [](const std::string& text) {
        return copyToWebClipboard(text) || SDL_SetClipboardText(text.c_str()) == 0;
    };
#ifdef __EMSCRIPTEN__
    applicationOf(world).shareSheet = openWebShareSheet;
    applicationOf(world).vibrator = vibrateInBrowser;
#endif
    world.setBackend(this);
}

SdlBackend::~SdlBackend() {
    if (impl_->world.backend() == this) impl_->world.setBackend(nullptr);
}

bool SdlBackend::ok() const {
    return impl_->renderer != nullptr;
}

const std::string& SdlBackend::error() const {
    return impl_->error;
}

void SdlBackend::pollEvents(World& world) {
    if (!ok()) return;
    Impl& m = *impl_;
    if (!m.padsLookedFor && m.work.frames > 0) {
        m.padsLookedFor = true;
        m.padsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    m.frameStartedAt = SDL_GetPerformanceCounter();
    m.input->beginFrame(world);
    // Canvases are laid out for this frame's screen before any press is
    // matched against their rectangles.
    m.updateScreen();
    layoutCanvases(world, m.canvases);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (m.waitingSound &&
            (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN || e.type == SDL_KEYDOWN)) {
            m.waitingSound->openMixer();
            m.waitingSound = nullptr;
        }
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                world.requestQuit();
                break;
            case SDL_WINDOWEVENT:
                m.handleWindowEvent(e.window);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                applicationOf(world).setFocus(false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                applicationOf(world).setFocus(true);
                break;
            case SDL_RENDER_DEVICE_RESET:  // every texture is gone
                m.textures->clear();
                m.atlas->reload();
                m.redrawNeeded = true;
                break;
            case SDL_RENDER_TARGETS_RESET:
                m.redrawNeeded = true;
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat &&
                    (e.key.keysym.sym == SDLK_F11 ||
                     ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                      (e.key.keysym.mod & KMOD_ALT)))) {
                    setFullscreen(!fullscreen());
                    break;
                }
                m.input->handle(world, e, m.mapping);
                break;
            default:
                m.input->handle(world, e, m.mapping);
                break;
        }
    }
    m.input->endFrame(world);
}

void SdlBackend::render(World& world) {
    if (!ok()) return;
    Impl& m = *impl_;
    m.batch->resetStats();
    Camera* camera = Camera::main(world);
    const Color bg = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    m.clearColor = toSdlColor(bg.r, bg.g, bg.b, 1);
    if (m.config.skipUnchangedFrames)
        m.batch->holdFrame();
    else
        m.clear();
    DrawContext ctx = m.context();
    if (camera) m.worldPass.draw(world, *camera, ctx);
    m.uiPass.draw(world, ctx);
    m.batch->flush();
}

void SdlBackend::present(World& world) {
    if (!ok()) return;
    Impl& m = *impl_;
    m.drawGuiLabels(world);
    m.batch->flush();
    bool draw = true;
    if (m.batch->holding()) {
        const SDL_Color was = m.shownClearColor, now = m.clearColor;
        const bool sameBackground = was.r == now.r && was.g == now.g && was.b == now.b;
        draw = m.redrawNeeded || !sameBackground || !m.batch->sameAsLastSent();
        if (draw) m.sendHeldFrame();
    }
    m.stats = {m.batch->calls(), m.batch->quads(), m.worldPass.spritesDrawn(),
               m.worldPass.labelsDrawn(), m.uiPass.elementsDrawn()};
    m.applyFrameSettings();
    const Uint64 ready = SDL_GetPerformanceCounter();
    if (draw) {
        // The frame is read before it is shown: after SDL_RenderPresent the
        // back buffer's content is undefined.
        if (m.config.keepLastFrame) m.readFrame(m.lastFrame);
        SDL_RenderPresent(m.renderer);
        m.shownClearColor = m.clearColor;
        m.redrawNeeded = false;
    }
    if (m.frameStartedAt != 0) {
        const double tick = double(SDL_GetPerformanceFrequency());
        ++m.work.frames;
        m.work.seconds += double(ready - m.frameStartedAt) / tick;
        m.work.presentSeconds += double(SDL_GetPerformanceCounter() - ready) / tick;
    }
    m.paceFrame();
}

double SdlBackend::frameSeconds() {
    const Uint64 now = SDL_GetPerformanceCounter();
    Impl& m = *impl_;
    const double seconds =
        m.lastCounter == 0 ? 1.0 / 60.0
                           : double(now - m.lastCounter) / double(SDL_GetPerformanceFrequency());
    m.lastCounter = now;
    return seconds;
}

void SdlBackend::waitForRenderer() {
    if (!ok()) return;
    Uint32 pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(impl_->renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

bool SdlBackend::saveScreenshot(const std::string& path) {
    if (impl_->lastFrame.empty()) {
        log::systemError("no screenshot written to " + path +
                         ": no frame was kept (the backend needs keepLastFrame)");
        return false;
    }
    std::string why;
    if (!writePng(impl_->lastFrame, path, &why)) {
        log::systemError("no screenshot written: " + why);
        return false;
    }
    return true;
}

const Bitmap& SdlBackend::lastFrame() const {
    return impl_->lastFrame;
}

void SdlBackend::setKeepLastFrame(bool keep) {
    impl_->config.keepLastFrame = keep;
    impl_->redrawNeeded = true;  // so that the next frame is read back
}

void SdlBackend::setFullscreen(bool on) {
    if (!ok()) return;
    SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    impl_->redrawNeeded = true;
    impl_->updateScreen();
    layoutCanvases(impl_->world, impl_->canvases);
}

bool SdlBackend::fullscreen() const {
    return ok() && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info;
    if (!ok() || SDL_GetRendererInfo(impl_->renderer, &info) != 0) return "";
    return info.name;
}

const SdlBackend::FrameStats& SdlBackend::lastFrameStats() const {
    return impl_->stats;
}

FrameWork SdlBackend::frameWork() const {
    return impl_->work;
}

}  // namespace platform

#include "app/browser_main.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "app/program.h"
#include "app/run_report_collect.h"
#include "game/frontend/back_button.h"
#include "game/frontend/scene_names.h"
#include "game/frontend/turn_device_prompt.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/screen.h"
#include "platform/sdl/synthetic_events.h"
#include "platform/store/key_value_store.h"
#include "platform/system/application.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"

namespace app {
namespace {

// What one page holds for its whole life: the browser calls back into it
// long after runInBrowser has returned.
struct BrowserRun {
    Options options;
    PilotSettings pilot;
    std::unique_ptr<Program> program;
    bool finished = false;
    bool firstFrameTold = false;
    std::string reportText;  // the last spin_report_json, kept for the page to read
    std::string fieldSent;   // what the page last heard of the text field
};

// Sends the store folder to IndexedDB. A flush asked for while one is on
// its way runs again when that one is done, so the last write always lands.
// clang-format off
EM_JS(void, flushStoreFolder, (), {
    if (Module.spinFlushing) {
        Module.spinFlushAgain = true;
        return;
    }
    Module.spinFlushing = true;
    FS.syncfs(false, function done(err) {
        if (err) console.warn('saved progress not written to IndexedDB:', err);
        if (Module.spinFlushAgain) {
            Module.spinFlushAgain = false;
            FS.syncfs(false, done);
        } else {
            Module.spinFlushing = false;
            if (Module.onStoreFlushed) Module.onStoreFlushed();
        }
    });
    // clang-format on
});

// Watches the page's file system for changes inside `folder`: a write,
// a truncation, a file or folder made, renamed or removed there sets a flag that
// storeFolderChanged() reads and clears. Costs nothing on the frames that
// change nothing, where looking at the files' stamps every frame would
// cost a few system calls each.
// clang-format off
EM_JS(void, watchStoreFolder, (const char* folder), {
    const root = PATH_FS.resolve(UTF8ToString(folder)) + '/';
    function inside(where) {
        if (!where) return false;
        const path = typeof where === 'string' ? PATH_FS.resolve(where) : FS.getPath(where);
        return (path + '/').startsWith(root);
    }
    // `pathsOf` names the files a call of FS[name] changes.
    function watch(name, pathsOf) {
        const original = FS[name];
        FS[name] = function() {
            if (!Module.spinFolderChanged && pathsOf.apply(null, arguments).some(inside))
                Module.spinFolderChanged = true;
            return original.apply(this, arguments);
        };
    }
    const named = function(where) { return [where]; };
    watch('write', function(stream) { return [stream.path]; });
    watch('truncate', named);  // ftruncate and opening with O_TRUNC come here too
    watch('mknod', named);     // every new file and folder
    watch('unlink', named);
    watch('rmdir', named);
    watch('rename', function(from, to) { return [from, to]; });
});

EM_JS(bool, storeFolderChanged, (), {
    const changed = !!Module.spinFolderChanged;
    Module.spinFolderChanged = false;
    return changed;
});
// clang-format on

void flushIfStoreChanged() {
    if (storeFolderChanged()) flushStoreFolder();
}

// A few numbers the page and its tests read: the scene, how far the game
// has run, whether it is paused or asks to be turned, and where the player
// is.
// clang-format off
EM_JS(void, setPageState,
      (const char* scene, double frames, double workMs, double presentMs, bool paused,
       bool focused, bool upright, bool hasPlayer, float x, float y),
      {
          Module.spinState = {
              scene : UTF8ToString(scene),
              frames : frames,
              workMs : workMs,
              presentMs : presentMs,
              paused : paused,
              focused : focused,
              upright : upright,
              player : hasPlayer ? [ x, y ] : null
          };
      });
// clang-format on

// clang-format off
EM_JS(void, tellPage, (const char* event, const char* detail), {
    const handler = Module[UTF8ToString(event)];
    if (handler) handler(UTF8ToString(detail));
});
// clang-format on

// The page's window on the game, for its tests: the run report, and where
// a shown element of the interface is on the canvas.
// clang-format off
EM_JS(void, offerProbes, (void* run), {
    Module.spinReport = function() {
        return JSON.parse(UTF8ToString(_spin_report_json(run)));
    };
    Module.spinFindRect = function(name) {
        return ccall("spin_find_rect", "number", [ "number", "string" ], [ run, name ])
                   ? Module.spinFoundRect
                   : null;
    };
    Module.spinTextFocus = function() { _spin_text_focus(run); };
    Module.spinTextSet = function(text) {
        return ccall("spin_text_set", "string", [ "number", "string" ], [ run, text ]);
    };
    Module.spinTextEnd = function() { _spin_text_end(run); };
    Module.spinBack = function() { return _spin_back(run) !== 0; };
});
// clang-format on

// clang-format off
EM_JS(void, setFoundRect, (float x, float y, float width, float height),
      { Module.spinFoundRect = {x : x, y : y, width : width, height : height}; });
// clang-format on

// A shown element's rectangle in CSS pixels from the canvas's top-left
// corner (screen pixels count up from the bottom, the page's go down).
platform::Rect cssRectOf(platform::World& world, const platform::RectTransform& rect) {
    const platform::Screen& screen = platform::screenOf(world);
    const float ratio = screen.pixelRatio > 0 ? screen.pixelRatio : 1.0f;
    const platform::Rect box = rect.worldRect();
    return {box.x / ratio, (float(screen.height) - box.y - box.height) / ratio, box.width / ratio,
            box.height / ratio};
}

// The text field being edited, else the first one shown: the page keeps a
// real <input> over it, so that a tap on it opens a phone's keyboard.
platform::InputField* shownTextField(platform::World& world) {
    platform::EventSystem& events = platform::eventSystemOf(world);
    if (events.wantsTextInput()) return events.focused();
    return world.findObjectOfType<platform::InputField>();
}

// clang-format off
EM_JS(void, tellTextField, (const char* json), {
    Module.spinTextField = JSON.parse(UTF8ToString(json));
    if (Module.onTextField) Module.onTextField(Module.spinTextField);
});
// clang-format on

void appendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) continue;  // cleaned text has none
        out += c;
    }
    out += '"';
}

// Told only when something the page shows changed: the field's place, its
// text or its focus.
void publishTextField(BrowserRun& run) {
    platform::World& world = run.program->world();
    platform::InputField* field = shownTextField(world);
    const platform::RectTransform* rect =
        field ? field->gameObject().getComponent<platform::RectTransform>() : nullptr;
    std::string json = "null";
    if (rect) {
        const platform::Rect box = cssRectOf(world, *rect);
        json = "{\"x\":" + std::to_string(box.x) + ",\"y\":" + std::to_string(box.y) +
               ",\"width\":" + std::to_string(box.width) +
               ",\"height\":" + std::to_string(box.height) +
               ",\"focused\":" + (field->focused() ? "true" : "false") + ",\"text\":";
        appendJsonString(json, field->text);
        json += "}";
    }
    if (json == run.fieldSent) return;
    run.fieldSent = json;
    tellTextField(json.c_str());
}

void publishState(BrowserRun& run) {
    platform::World& world = run.program->world();
    const auto body = mainBodyPosition(world);
    const platform::FrameWork work = run.program->frameWork();
    setPageState(world.sceneName().c_str(), double(work.frames), 1000 * work.seconds,
                 1000 * work.presentSeconds, world.time().timeScale == 0,
                 platform::applicationOf(world).hasFocus, game::screenIsUpright(world),
                 body.has_value(), body ? body->x : 0.0f, body ? body->y : 0.0f);
}

void finish(BrowserRun& run) {
    run.finished = true;
    emscripten_cancel_main_loop();
    run.program->finish();
    flushIfStoreChanged();
    tellPage("onGameOver", "");
}

// The page calls into the game between frames (a frame callback, a typed
// letter, the back gesture): each entry holds the world current, so that
// the game code it reaches finds its world as it does in a frame.
void frame(void* arg) {
    auto& run = *static_cast<BrowserRun*>(arg);
    if (run.finished) return;
    platform::World::Running running(run.program->world());
    const bool more = run.program->frame();
    flushIfStoreChanged();
    publishState(run);
    publishTextField(run);
    // Told at once, not found by the page at its next animation frame: the
    // loading cover then goes in the same paint as the game's first picture.
    if (!run.firstFrameTold) {
        run.firstFrameTold = true;
        tellPage("onFirstFrame", "");
    }
    if (!more) finish(run);
}

// The browser stops calling back for animation frames while the page is
// hidden, so a match would only see the lost focus after the page came
// back, together with the regained one, and never pause. One frame is run
// here, while hiding, for the game to see it; saved progress is sent off
// too, as a hidden page on a phone may be closed without another word.
EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void* arg) {
    auto& run = *static_cast<BrowserRun*>(arg);
    if (run.finished) return EM_FALSE;
    platform::World::Running running(run.program->world());
    platform::applicationOf(run.program->world()).setFocus(!e->hidden);
    if (e->hidden) {
        frame(arg);
        flushStoreFolder();
    }
    return EM_FALSE;
}

void startGame(BrowserRun& run) {
    // From before the store opens: what opening it changes (a damaged file
    // renamed aside, a log played back) is sent to IndexedDB too.
    watchStoreFolder(run.options.dataDir.c_str());
    run.program = std::make_unique<Program>(run.options, run.pilot);
    std::string error;
    if (!run.program->start(error)) {
        platform::log::systemError(error);
        tellPage("onStartFailed", error.c_str());
        return;
    }
    emscripten_set_visibilitychange_callback(&run, EM_FALSE, visibilityChanged);
    emscripten_set_main_loop_arg(frame, &run, 0, 0);
    // Drawn once per display refresh: a timer-driven loop would run at
    // whatever rate the game asks for and draw frames nobody sees.
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}

// Mounts the persistent folder over the store's folder and reads back what
// an earlier visit left there; the game starts when that is done.
// clang-format off
EM_JS(void, mountStoreFolder, (const char* folder, void* run), {
    const path = UTF8ToString(folder);
    let made = "";
    for (const part of path.split('/').filter(function(p) { return p.length > 0; })) {
        made += '/' + part;
        try {
            FS.mkdir(made);
        } catch (e) {
            // already there
        }
    }
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function(err) {
        if (err) console.warn('saved progress not read from IndexedDB:', err);
        _spin_store_folder_ready(run);
    });
    // clang-format on
});

}  // namespace

void runInBrowser(const Options& options, const PilotSettings& pilot) {
    auto* run = new BrowserRun;  // lives as long as the page
    run->options = options;
    run->pilot = pilot;
    // The folder is named here, not left to the store, because it is the
    // one that has to be mounted before the store opens it.
    if (run->options.dataDir.empty())
        run->options.dataDir = platform::KeyValueStore::defaultDataFolder();
    if (run->options.dataDir.empty()) run->options.dataDir = "/spinarena";
    offerProbes(run);
    mountStoreFolder(run->options.dataDir.c_str(), run);
}

void showRefusalInPage(const std::string& line) { tellPage("onOptionsRefused", line.c_str()); }

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE void spin_store_folder_ready(void* run) {
    app::startGame(*static_cast<app::BrowserRun*>(run));
}

// The run report of the game as it stands, as JSON: the page's tests read
// the saved name and coins and the match's leaderboard from it. The text
// lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* spin_report_json(void* run) {
    auto& r = *static_cast<app::BrowserRun*>(run);
    if (!r.program) return "{}";
    platform::World::Running running(r.program->world());
    r.reportText = app::toJson(r.program->report());
    return r.reportText.c_str();
}

// Finds the shown interface element of that name and hands its rectangle to
// the page in CSS pixels from the canvas's top-left corner. 0 when no such
// element is shown.
extern "C" EMSCRIPTEN_KEEPALIVE int spin_find_rect(void* run, const char* name) {
    auto& r = *static_cast<app::BrowserRun*>(run);
    if (!r.program) return 0;
    platform::World& world = r.program->world();
    platform::GameObject* object = world.find(name);
    auto* rect = object ? object->getComponent<platform::RectTransform>() : nullptr;
    if (!rect || !object->activeInHierarchy()) return 0;
    const platform::Rect box = app::cssRectOf(world, *rect);
    app::setFoundRect(box.x, box.y, box.width, box.height);
    return 1;
}

// The page's <input> took the focus: the game's field starts its edit.
extern "C" EMSCRIPTEN_KEEPALIVE void spin_text_focus(void* run) {
    auto& r = *static_cast<app::BrowserRun*>(run);
    if (!r.program) return;
    platform::World::Running running(r.program->world());
    if (platform::InputField* field = app::shownTextField(r.program->world())) field->focus();
}

// What the <input> holds now, typed, pasted, deleted or composed: the field
// keeps it with its own cleaning and limit, and its text is handed back for
// the <input> to show the same. The text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* spin_text_set(void* run, const char* utf8) {
    auto& r = *static_cast<app::BrowserRun*>(run);
    if (!r.program) return "";
    platform::World::Running running(r.program->world());
    platform::InputField* field = app::shownTextField(r.program->world());
    if (!field) return "";
    field->setText(utf8);
    r.reportText = field->text;
    return r.reportText.c_str();
}

// Done, Enter, or the <input> left: the edit ends as Enter ends it.
extern "C" EMSCRIPTEN_KEEPALIVE void spin_text_end(void* run) {
    auto& r = *static_cast<app::BrowserRun*>(run);
    if (!r.program) return;
    platform::World::Running running(r.program->world());
    platform::EventSystem& events = platform::eventSystemOf(r.program->world());
    if (platform::InputField* field = events.focused()) field->endEdit();
}

// The browser's back (a phone's back gesture). Returns 1 when the game has
// a use for it, a match to pause or a popup to close, and hands it the back
// key for its next frame; 0 where back would leave, the page's to do.
extern "C" EMSCRIPTEN_KEEPALIVE int spin_back(void* run) {
    auto& r = *static_cast<app::BrowserRun*>(run);
    if (!r.program || r.finished) return 0;
    platform::World& world = r.program->world();
    platform::World::Running running(world);
    const game::BackButton* stack = game::BackButton::Instance();
    const bool popupOpen = stack && !stack->CurrentlyOpenedPopups.empty();
    if (world.sceneName() != game::kInGameScene && !popupOpen) return 0;
    platform::synthetic::key(platform::synthetic::Key::PhoneBack);
    platform::synthetic::key(platform::synthetic::Key::PhoneBack, false);
    return 1;
}

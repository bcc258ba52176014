// The World: every live scene object, the scene list, the clock, timers,
// routines, tweens, the random generator and the attached services, and the
// frame loop that drives them.
//
// One frame, in order:
//   backend events -> fixed steps (each: fixedUpdate of every component, then
//   the services' afterFixedUpdate: physics and its events) -> update ->
//   due timers and routines -> tweens -> render -> onGui -> present ->
//   end of frame (pending destroys, then a pending scene load).
// A time scale of 0 runs no fixed step, no timer and no tween.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/clone_map.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/service.h"
#include "platform/core/time.h"
#include "platform/core/timers.h"
#include "platform/core/tween.h"
#include "platform/core/type_slot.h"

namespace platform {

using SceneBuilder = std::function<void(World&)>;

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- objects ----
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Copies a hierarchy with its components' field values; references inside
    // it are remapped to the copy. The copy is live (created, enabled) before
    // this returns, unless a scene is being built.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, Vec3 position, Vec3 euler,
                            GameObject* parent = nullptr);
    // Deferred to the end of the frame; the subtree goes with it.
    void destroy(GameObject& obj);
    // The object (a root) survives scene loads.
    void keepAlive(GameObject& obj);
    size_t objectCount() const { return objects_.size() - graveyard_.size(); }
    GameObject* find(const std::string& name) const;  // active objects only

    // The first live (enabled, active) component of a type, in creation order.
    template <class T>
    T* findObjectOfType() const {
        for (const TypedComponent& e : componentsOfType<T>())
            if (isFound(*e.component)) return static_cast<T*>(e.typed);
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        findObjectsOfType(out);
        return out;
    }
    // The same into a buffer the caller keeps, so that a caller of every
    // frame (the renderer) allocates nothing once the buffer has grown.
    template <class T>
    void findObjectsOfType(std::vector<T*>& out) const {
        out.clear();
        forEachObjectOfType<T>([&](T& t) { out.push_back(&t); });
    }
    // The same without a list. `fn` must not add or remove objects or
    // components: the list walked is rebuilt by the next find after that.
    template <class T, class Fn>
    void forEachObjectOfType(Fn&& fn) const {
        for (const TypedComponent& e : componentsOfType<T>())
            if (isFound(*e.component)) fn(*static_cast<T*>(e.typed));
    }

    // ---- the placement journal ----
    // Watched objects (Transform::watchBits) whose place may have changed
    // since the list was last cleared, each listed once; an object destroyed
    // meanwhile leaves a null entry. The physics reads it before each step
    // instead of reading every collider.
    const std::vector<GameObject*>& placementJournal() const { return journal_; }
    void clearPlacementJournal();

    // ---- layout ----
    // Rises with every change a layout pass over the hierarchy may have to
    // follow: an object or component added or removed, a parent changed, and
    // what components report themselves (a rectangle's anchors or size). A
    // pass that remembers the value it ran at can skip the next while it holds.
    uint64_t layoutVersion() const { return layoutVersion_; }
    void noteLayoutChanged() { ++layoutVersion_; }

    // ---- scenes ----
    void addScene(std::string name, SceneBuilder builder);
    // Both take effect at the end of the frame. Unknown scenes are refused
    // with a message on the system log; the current scene goes on.
    bool loadScene(const std::string& name);
    bool loadScene(int index);
    // Applies a pending load now (program start, tests).
    void applyPendingSceneLoad();
    const std::string& sceneName() const { return sceneName_; }
    int sceneIndex() const { return sceneIndex_; }
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    // Called after a scene's objects are all created, before any of their
    // starts. Listeners stay for the world's life: one that reaches a
    // component must hold it by Ref, since the component may be gone by the
    // next load.
    void onSceneLoaded(std::function<void(const std::string&, int)> fn);
    // Builds objects without running their life cycle until endBuild (what a
    // scene load does around its builder).
    void beginBuild();
    void endBuild();

    // ---- time ----
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void setTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    TimerQueue& timers() { return timers_; }
    void startRoutine(Component& owner, Routine routine);
    void stopRoutines(Component& owner);
    TweenService& tweens() { return tweens_; }
    Random& random() { return random_; }
    // What decides when the next frames run their fixed steps and timers:
    // the clock and the part of a fixed step carried over. A replay sets
    // them to the recording's values at its match's load, so that its
    // frames meet the steps and timers exactly as the recorded ones did.
    struct ClockState {
        Time time;
        double accumulator = 0;
    };
    ClockState clockState() const { return {time_, accumulator_}; }
    void restoreClock(const ClockState& clock);
    // True while the backend delivers the frame's input (pollEvents): a
    // press handled there comes before the frame's fixed steps, one handled
    // in an update after them.
    bool atInputPoint() const { return atInputPoint_; }

    // ---- services ----
    template <class T, class... Args>
    T& addService(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        const size_t slot = detail::typeSlot<T>();
        if (slot >= servicesByType_.size()) servicesByType_.resize(slot + 1, nullptr);
        servicesByType_[slot] = owned.get();
        services_.push_back(std::move(owned));
        return ref;
    }
    // Called several times a frame (every screenOf, inputOf, physicsOf): a
    // vector by type number, where a map by std::type_index hashed and
    // compared the type's name each time.
    template <class T>
    T* findService() const {
        const size_t slot = detail::typeSlot<T>();
        return slot < servicesByType_.size() ? static_cast<T*>(servicesByType_[slot]) : nullptr;
    }
    // The world's T, added (made from `args`) the first time it is asked for:
    // the way in for services any code may be the first to need.
    template <class T, class... Args>
    T& findOrAddService(Args&&... args) {
        if (T* s = findService<T>()) return *s;
        return addService<T>(std::forward<Args>(args)...);
    }
    template <class T>
    T& service() const {
        T* s = findService<T>();
        SPIN_ASSERT(s,
                    "service not attached to this world: addService<T>() first (the backend adds "
                    "its own at start-up; findService<T>() asks without dying)");
        return *s;
    }

    // ---- scene singletons (SceneSingleton<T> is the way in) ----
    // The component that holds the role T in this world, or nullptr when
    // none claimed it or the one that did is gone.
    template <class T>
    T* singleton() const {
        const size_t slot = detail::typeSlot<T>();
        if (slot >= singletons_.size()) return nullptr;
        const Singleton& s = singletons_[slot];
        return s.id.index != 0 && detail::isAlive(s.id) ? static_cast<T*>(s.instance) : nullptr;
    }
    // `instance` (a component of this world, or nullptr) takes the role T.
    template <class T>
    void setSingleton(T* instance) {
        const size_t slot = detail::typeSlot<T>();
        if (slot >= singletons_.size()) singletons_.resize(slot + 1);
        singletons_[slot] = {instance ? instance->entityId() : EntityId{}, instance};
    }

    // ---- the frame ----
    void setBackend(Backend* backend) { backend_ = backend; }
    Backend* backend() const { return backend_; }
    // Runs one frame that lasted `frameSeconds` of real time.
    void runFrame(double frameSeconds);
    // Runs one fixed step alone (tests).
    void runFixedStep();
    // Quits the program's main loop at the end of this frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The world whose frame, scene load or life-cycle call (an awake, an
    // onEnable... run by making or showing an object) is running; nullptr
    // outside them, so that game code reached from outside a world's run is
    // told to pass its world rather than handed whichever was made last.
    static World* current();

    // Makes a world the current one for as long as it lives, and puts the
    // one before back after. The world holds one while it runs; code that
    // drives a world from outside its frames and calls game code meanwhile
    // (a test's fixture, for the test) holds one too.
    class Running {
      public:
        explicit Running(World& world);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

      private:
        World* before_;
    };

  private:
    friend class GameObject;
    friend class Component;

    // The finds above are called many times a frame (renderer, canvases, UI
    // raycasts), and a dynamic_cast over every component of every object made
    // them the costliest thing in a frame. Each type keeps the list of
    // components that are a T, in creation order, rebuilt only when an object
    // or a component is added or removed; the live state (active, enabled,
    // pending destroy) is still read on every find, so results are unchanged.
    struct TypedComponent {
        Component* component;
        void* typed;  // the same object as a T*: not always the same address
    };
    struct TypeList {
        uint64_t builtAt = 0;  // structureVersion_ it was built for; 0: never
        std::vector<TypedComponent> entries;
    };
    template <class T>
    const std::vector<TypedComponent>& componentsOfType() const {
        const size_t slot = detail::typeSlot<T>();
        if (slot >= typeLists_.size()) typeLists_.resize(slot + 1);
        TypeList& list = typeLists_[slot];
        if (list.builtAt != structureVersion_) {
            list.entries.clear();
            for (auto& o : objects_) {
                if (!o) continue;
                for (auto& c : o->components_)
                    if (T* t = detail::componentAs<T>(*c)) list.entries.push_back({c.get(), t});
            }
            list.builtAt = structureVersion_;
        }
        return list.entries;
    }
    static bool isFound(const Component& c);
    void structureChanged() {
        ++structureVersion_;
        ++layoutVersion_;
    }

    void registerObject(GameObject& obj);
    void listPlacementChange(GameObject& obj);
    void activate(GameObject& obj);  // creation + enable for a live subtree
    void enableComponents(GameObject& obj);
    void reserveLiveLists();
    void componentEnabled(Component& c);
    void componentDisabled(Component& c);
    void runStarts();
    void stopRoutinesOf(GameObject& obj);
    void compactLive();
    template <class Fn>
    void forEachLive(std::vector<Component*>& list, Fn&& fn);
    void flushDestroys();
    void finishFrame();
    void destroyNow(GameObject& obj);
    void compactObjects();
    void unloadScene();
    GameObject& cloneTree(const GameObject& src, GameObject* parent, CloneMap& map,
                          std::vector<Component*>& cloned);

    // Lists a call needs while it runs, kept from one call to the next so
    // that a clone or a destroy in a match allocates nothing once they have
    // grown. A call made from inside another (an awake that instantiates)
    // borrows a list of its own.
    template <class T>
    class Scratch {
      public:
        std::vector<T> borrow() {
            if (spare_.empty()) return {};
            std::vector<T> v = std::move(spare_.back());
            spare_.pop_back();
            return v;
        }
        void putBack(std::vector<T>&& v) {
            v.clear();
            spare_.push_back(std::move(v));
        }

      private:
        std::vector<std::vector<T>> spare_;
    };
    Scratch<GameObject*> objectScratch_;
    Scratch<Ref<GameObject>> refScratch_;
    Scratch<Component*> componentScratch_;
    std::vector<CloneMap> spareCloneMaps_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Enabled components that have the hook, in enable order. Plain pointers:
    // a disabled component stays listed until compactLive, which runs before
    // any destroyed one is freed.
    std::vector<Component*> fixedUpdates_;
    std::vector<Component*> updates_;
    std::vector<Component*> guis_;
    std::vector<Ref<Component>> starts_;  // waiting for their start
    std::vector<GameObject*> destroyQueue_;
    std::vector<Ref<GameObject>> destroyBatch_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<GameObject*> journal_;
    bool liveDirty_ = false;
    uint64_t structureVersion_ = 1;
    uint64_t layoutVersion_ = 1;
    mutable std::vector<TypeList> typeLists_;

    struct Scene {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<Scene> scenes_;
    std::optional<int> pendingScene_;
    std::string sceneName_;
    int sceneIndex_ = -1;
    std::vector<std::function<void(const std::string&, int)>> sceneLoaded_;
    int buildDepth_ = 0;
    std::vector<GameObject*> builtRoots_;

    Time time_;
    double accumulator_ = 0;
    bool atInputPoint_ = false;
    TimerQueue timers_;
    RoutineRunner routines_;
    TweenService tweens_;
    Random random_;

    struct Singleton {
        EntityId id;
        void* instance = nullptr;  // the T* itself, valid while `id` is alive
    };
    std::vector<Singleton> singletons_;

    std::vector<std::unique_ptr<Service>> services_;
    std::vector<Service*> servicesByType_;  // by detail::typeSlot, null where none
    Backend* backend_ = nullptr;
    bool quitRequested_ = false;
};

}  // namespace platform

#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/log.h"

namespace platform {
namespace {
World* gCurrent = nullptr;
}

World::Running::Running(World& world) : before_(gCurrent) {
    gCurrent = &world;
}

World::Running::~Running() {
    gCurrent = before_;
}

World::World() = default;

World::~World() {
    Running running(*this);
    // Tear down without callbacks into a half-destroyed world: components see
    // onDestroy while every object still exists, then everything goes.
    for (auto& o : objects_)
        for (auto& c : o->components_)
            if (c->awoken_) c->onDestroy();
    objects_.clear();
    services_.clear();
}

World* World::current() {
    return gCurrent;
}

// ---- objects ----

void World::registerObject(GameObject& obj) {
    obj.slot_ = objects_.size() - 1;
    if (buildDepth_ > 0)
        builtRoots_.push_back(&obj);
    else
        obj.lifecycleLive_ = true;
}

void World::listPlacementChange(GameObject& obj) {
    obj.journalIndex_ = int32_t(journal_.size());
    journal_.push_back(&obj);
}

void World::clearPlacementJournal() {
    for (GameObject* o : journal_)
        if (o) o->journalIndex_ = -1;
    journal_.clear();
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    structureChanged();
    GameObject& obj = *objects_.back();
    registerObject(obj);
    if (parent) {
        obj.parent_ = parent;
        parent->children_.push_back(&obj);
    }
    return obj;
}

GameObject& World::cloneTree(const GameObject& src, GameObject* parent, CloneMap& map,
                             std::vector<Component*>& cloned) {
    // Counted before the copy exists: when the copy's parent lies inside the
    // source (a clone of an object into itself), the copy joins the end of
    // these children and would be cloned again without end.
    const size_t sourceChildren = src.children_.size();
    GameObject& copy = createObject(src.name, parent);
    copy.tag = src.tag;
    copy.layer_ = src.layer_;
    copy.activeSelf_ = src.activeSelf_;
    copy.transform_.localPosition_ = src.transform_.localPosition_;
    copy.transform_.localScale_ = src.transform_.localScale_;
    copy.transform_.localEuler_ = src.transform_.localEuler_;
    map.add(src, copy);
    copy.components_.reserve(src.components_.size());
    for (auto& c : src.components_) {
        std::unique_ptr<Component> cc = c->cloneComponent();
        map.add(*c, *cc);
        cloned.push_back(cc.get());
        cc->owner_ = &copy;
        copy.physicsHooksHere_ |= cc->physicsHooks();
        copy.components_.push_back(std::move(cc));
        structureChanged();
    }
    copy.children_.reserve(sourceChildren);
    for (size_t i = 0; i < sourceChildren; ++i)
        cloneTree(*src.children_[i], &copy, map, cloned);
    return copy;
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
    // The copy is built like a small scene: every part exists and every
    // reference is remapped before any of its creation callbacks run.
    beginBuild();
    CloneMap map;
    if (!spareCloneMaps_.empty()) {
        map = std::move(spareCloneMaps_.back());
        spareCloneMaps_.pop_back();
    }
    std::vector<Component*> cloned = componentScratch_.borrow();
    GameObject& copy = cloneTree(original, parent, map, cloned);
    map.seal();
    for (Component* c : cloned)
        c->remapRefs(map);
    componentScratch_.putBack(std::move(cloned));
    map.clear();
    spareCloneMaps_.push_back(std::move(map));
    endBuild();
    return copy;
}

GameObject& World::instantiate(const GameObject& original, Vec3 position, Vec3 euler,
                               GameObject* parent) {
    beginBuild();
    GameObject& copy = instantiate(original, parent);
    copy.transform().setPosition(position);
    copy.transform().setLocalEulerAngles(euler);
    endBuild();
    return copy;
}

void World::destroy(GameObject& obj) {
    if (obj.destroyPending_) return;
    std::vector<GameObject*> stack = objectScratch_.borrow();
    stack.push_back(&obj);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        o->notePlacementChanged();
        for (GameObject* c : o->children_)
            stack.push_back(c);
    }
    objectScratch_.putBack(std::move(stack));
    destroyQueue_.push_back(&obj);
}

void World::keepAlive(GameObject& obj) {
    GameObject* root = &obj;
    while (root->parent_)
        root = root->parent_;
    root->keepAlive_ = true;
}

GameObject* World::find(const std::string& name) const {
    for (auto& o : objects_)
        if (o && o->name == name && !o->destroyPending_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}

void World::destroyNow(GameObject& root) {
    Running running(*this);
    // Collect the subtree, parents first.
    std::vector<GameObject*> doomed = objectScratch_.borrow();
    doomed.push_back(&root);
    for (size_t i = 0; i < doomed.size(); ++i)
        for (GameObject* c : doomed[i]->children_)
            doomed.push_back(c);

    for (GameObject* o : doomed) {
        o->destroyed_ = true;
        if (o->journalIndex_ >= 0) journal_[size_t(o->journalIndex_)] = nullptr;
        o->journalIndex_ = -1;
    }
    for (GameObject* o : doomed)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.enabledCalled_) componentDisabled(c);
        }
    for (GameObject* o : doomed)
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (o->components_[i]->awoken_) o->components_[i]->onDestroy();

    if (root.parent_) {
        auto& siblings = root.parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &root));
        root.parent_ = nullptr;
    }
    // The slots are emptied now and closed up once per batch (compactObjects),
    // which keeps creation order without shuffling the list per object.
    for (GameObject* o : doomed)
        graveyard_.push_back(std::move(objects_[o->slot_]));
    objectScratch_.putBack(std::move(doomed));
    structureChanged();
}

void World::compactObjects() {
    structureChanged();
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    for (size_t i = 0; i < objects_.size(); ++i)
        objects_[i]->slot_ = i;
    // The update lists hold plain pointers: the dead leave them before they
    // are freed.
    compactLive();
    // Children were pushed after their parents; free them first.
    while (!graveyard_.empty())
        graveyard_.pop_back();
}

bool World::isFound(const Component& c) {
    const GameObject& o = c.gameObject();
    return c.enabled() && !o.destroyPending_ && o.activeInHierarchy();
}

// ---- life cycle ----

void World::activate(GameObject& obj) {
    Running running(*this);
    if (!obj.lifecycleLive_) return;
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
        }
    }
    enableComponents(obj);
    for (size_t i = 0; i < obj.children_.size(); ++i) {
        GameObject* child = obj.children_[i];
        if (child->activeSelf_ && obj.activeInHierarchy()) activate(*child);
    }
}

void World::enableComponents(GameObject& obj) {
    // Checked before each one: an awake or an onEnable may hide the object
    // again, and the components after it must then stay disabled.
    for (size_t i = 0; i < obj.components_.size() && obj.activeInHierarchy(); ++i) {
        Component& c = *obj.components_[i];
        if (c.enabled_ && !c.enabledCalled_) componentEnabled(c);
    }
}

void World::reserveLiveLists() {
    // Room for every component of the scene to be live at once, so that a
    // pooled object shown in play (a dropped dot) joins the lists in place.
    size_t fixed = 0, update = 0, gui = 0, all = 0;
    for (const auto& o : objects_) {
        if (!o) continue;
        all += o->components_.size();
        for (const auto& c : o->components_) {
            const uint8_t hooks = c->frameHooks();
            fixed += (hooks & Component::kFixedUpdateHook) != 0;
            update += (hooks & Component::kUpdateHook) != 0;
            gui += (hooks & Component::kGuiHook) != 0;
        }
    }
    fixedUpdates_.reserve(fixed);
    updates_.reserve(update);
    guis_.reserve(gui);
    starts_.reserve(all);
    // Nor does a burst of destroys (a merge, a body eaten with its labels)
    // grow the lists that carry them: a batch holds at most every object.
    destroyQueue_.reserve(objects_.size());
    destroyBatch_.reserve(objects_.size());
    graveyard_.reserve(objects_.size());
    // A timer pending for every object at once is more than any scene sets
    // (a dropped dot's grace, a respawn, the clock of the match).
    timers_.makeRoom(objects_.size());
}

void World::componentEnabled(Component& c) {
    Running running(*this);
    c.enabledCalled_ = true;
    c.fixedAsleep_ = false;
    if (const uint8_t hooks = c.frameHooks(); !c.inLive_ && hooks != 0) {
        c.inLive_ = true;
        if (hooks & Component::kFixedUpdateHook) fixedUpdates_.push_back(&c);
        if (hooks & Component::kUpdateHook) updates_.push_back(&c);
        if (hooks & Component::kGuiHook) guis_.push_back(&c);
    }
    if (!c.started_) starts_.push_back(Ref<Component>(&c));
    c.onEnable();
}

void World::componentDisabled(Component& c) {
    Running running(*this);
    c.enabledCalled_ = false;
    liveDirty_ = true;
    c.onDisable();
}

void World::compactLive() {
    if (!liveDirty_) return;
    liveDirty_ = false;
    // Every list drops the same components, so the flag is false again once
    // all three are swept, whichever of them held a component.
    auto gone = [](Component* c) {
        if (c->enabledCalled_) return false;
        c->inLive_ = false;
        return true;
    };
    for (auto* list : {&fixedUpdates_, &updates_, &guis_})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
}

void World::runStarts() {
    // One list walked by index and cleared after: it keeps its capacity, so a
    // component shown in the middle of a match (a bot's respawn) does not
    // allocate its start. Components enabled by a start join its end and
    // start in this same call.
    for (size_t i = 0; i < starts_.size(); ++i) {
        Component* c = starts_[i].get();
        if (c && c->enabledCalled_ && !c->started_) {
            c->started_ = true;
            c->start();
        }
    }
    starts_.clear();
}

template <class Fn>
void World::forEachLive(std::vector<Component*>& list, Fn&& fn) {
    // Components enabled during the pass join the list's end and wait for the
    // next pass; disabled ones are skipped and swept afterwards.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c->enabledCalled_ && c->started_) fn(*c);
    }
    compactLive();
}

void World::beginBuild() {
    ++buildDepth_;
}

void World::endBuild() {
    Running running(*this);
    SPIN_ASSERT(buildDepth_ > 0,
                "endBuild without beginBuild: call beginBuild first, once for each endBuild");
    if (--buildDepth_ > 0) return;
    std::vector<GameObject*> built = objectScratch_.borrow();
    built.swap(builtRoots_);
    std::vector<Ref<GameObject>> refs = refScratch_.borrow();
    refs.assign(built.begin(), built.end());
    for (GameObject* o : built)
        o->lifecycleLive_ = true;
    // Creation order: each object's own components, then the next object.
    for (auto& r : refs) {
        GameObject* o = r.get();
        if (!o || !o->activeInHierarchy()) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (!c.awoken_) {
                c.awoken_ = true;
                c.awake();
            }
        }
        enableComponents(*o);
    }
    objectScratch_.putBack(std::move(built));
    refScratch_.putBack(std::move(refs));
}

// ---- scenes ----

void World::addScene(std::string name, SceneBuilder builder) {
    scenes_.push_back({std::move(name), std::move(builder)});
}

bool World::loadScene(const std::string& name) {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return loadScene(static_cast<int>(i));
    log::systemOnce("unknown-scene-" + name, "no scene named \"" + name + "\" in the scene list");
    return false;
}

bool World::loadScene(int index) {
    if (index < 0 || index >= sceneCount()) {
        log::system("no scene at index " + std::to_string(index) + " of the scene list");
        return false;
    }
    pendingScene_ = index;
    return true;
}

void World::onSceneLoaded(std::function<void(const std::string&, int)> fn) {
    sceneLoaded_.push_back(std::move(fn));
}

void World::unloadScene() {
    for (auto& s : services_)
        s->beforeSceneUnload(*this);
    // A load applied outside the frame (program start, tests) can find
    // destroys still queued; a keep-alive object among them must go too.
    flushDestroys();
    std::vector<Ref<GameObject>> roots;
    for (auto& o : objects_)
        if (o && !o->parent_ && !o->keepAlive_) roots.emplace_back(o.get());
    for (auto& r : roots)
        if (GameObject* o = r.get(); o && !o->destroyed_) destroyNow(*o);
    compactObjects();
    // onDestroy callbacks of the scene may have destroyed keep-alive objects.
    flushDestroys();
}

void World::applyPendingSceneLoad() {
    if (!pendingScene_) return;
    // The new scene's components are made here, and they find their scene
    // singletons through the current world.
    Running running(*this);
    int index = *pendingScene_;
    pendingScene_.reset();
    unloadScene();
    sceneIndex_ = index;
    sceneName_ = scenes_[index].name;
    for (auto& s : services_)
        s->beforeSceneBuild(*this, sceneName_);
    beginBuild();
    scenes_[index].builder(*this);
    endBuild();
    reserveLiveLists();
    for (auto& fn : sceneLoaded_)
        fn(sceneName_, sceneIndex_);
}

// ---- time ----

void World::startRoutine(Component& owner, Routine routine) {
    routines_.start(owner, std::move(routine), time_.time);
}

void World::stopRoutines(Component& owner) {
    routines_.stopAll(owner);
}

void World::stopRoutinesOf(GameObject& obj) {
    for (auto& c : obj.components_)
        routines_.stopAll(*c);
}

// ---- the frame ----

void World::runFixedStep() {
    Running running(*this);
    float dt = time_.fixedDeltaTime;
    time_.inFixedStep = true;
    float frameDelta = time_.deltaTime;
    time_.deltaTime = dt;
    runStarts();
    forEachLive(fixedUpdates_, [](Component& c) {
        if (!c.fixedAsleep_) c.fixedUpdate();
    });
    for (size_t i = 0; i < services_.size(); ++i)
        services_[i]->afterFixedUpdate(*this, dt);
    time_.deltaTime = frameDelta;
    time_.inFixedStep = false;
    ++time_.fixedStepCount;
}

void World::restoreClock(const ClockState& clock) {
    time_ = clock.time;
    time_.inFixedStep = false;
    accumulator_ = clock.accumulator;
}

void World::runFrame(double frameSeconds) {
    Running running(*this);
    if (frameSeconds < 0) frameSeconds = 0;
    if (frameSeconds > Time::kMaxFrameTime) frameSeconds = Time::kMaxFrameTime;
    double scaled = frameSeconds * time_.timeScale;
    time_.unscaledDeltaTime = static_cast<float>(frameSeconds);
    time_.deltaTime = static_cast<float>(scaled);
    time_.unscaledTime += frameSeconds;
    time_.time += scaled;

    atInputPoint_ = true;
    if (backend_) backend_->pollEvents(*this);
    atInputPoint_ = false;

    accumulator_ += scaled;
    // A small tolerance so that 0.02 s frames run exactly one step each
    // despite 0.02 having no exact binary form.
    while (accumulator_ + 1e-9 >= Time::kFixedDeltaTime) {
        accumulator_ -= Time::kFixedDeltaTime;
        runFixedStep();
    }

    runStarts();
    forEachLive(updates_, [](Component& c) { c.update(); });
    if (time_.timeScale > 0) {
        timers_.runDue(time_.time);
        routines_.run(time_.time);
        tweens_.update(time_.deltaTime);
    }
    if (backend_) backend_->render(*this);
    forEachLive(guis_, [](Component& c) { c.onGui(); });
    if (backend_) backend_->present(*this);
    finishFrame();
    ++time_.frameCount;
}

void World::flushDestroys() {
    while (!destroyQueue_.empty()) {
        // A destroy earlier in the batch may take a later one with it (a
        // parent and its child): that one is marked destroyed and skipped.
        destroyBatch_.assign(destroyQueue_.begin(), destroyQueue_.end());
        destroyQueue_.clear();
        for (auto& r : destroyBatch_)
            if (GameObject* o = r.get(); o && !o->destroyed_) destroyNow(*o);
        compactObjects();
    }
    destroyBatch_.clear();
}

void World::finishFrame() {
    flushDestroys();
    applyPendingSceneLoad();
}

}  // namespace platform

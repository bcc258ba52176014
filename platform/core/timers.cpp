#include "platform/core/timers.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace platform {
namespace {
size_t markHash(const Component* owner, uint32_t name) {
    uint64_t h = uint64_t(reinterpret_cast<uintptr_t>(owner)) * 0x9E3779B97F4A7C15ull;
    h ^= uint64_t(name) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<size_t>(h ^ (h >> 29));
}
}  // namespace

// Room for more timers than a match keeps at once (a respawn per eaten bot,
// the leaderboard, the end of the match), so that a new high in their number
// does not grow the lists in the middle of a fixed step.
constexpr size_t kTimerRoom = 128;
// The mark table is kept at most half full: room for a mark per timer of
// that many, so that a busy moment (two bots eaten at once, each dropping
// its dots with their grace timers) does not grow it mid-step either.
constexpr size_t kFirstMarkRoom = 2 * kTimerRoom;

// The heap's order: the timer that runs first sits on top. Order numbers
// are never equal, so the pops follow (due, order) exactly.
bool TimerQueue::runsLater(const Timer& a, const Timer& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}

TimerQueue::TimerQueue() {
    makeRoom(kTimerRoom);
    // Room for more names than the game has, so that a name first used in
    // the middle of play does not grow the table.
    names_.reserve(64);
}

uint32_t TimerQueue::findName(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<uint32_t>(i);
    return kUnknownName;
}

uint32_t TimerQueue::internName(std::string_view name) {
    const uint32_t id = findName(name);
    if (id != kUnknownName) return id;
    names_.emplace_back(name);
    return static_cast<uint32_t>(names_.size() - 1);
}

void TimerQueue::add(Component& owner, std::string_view name, double due, double interval,
                     std::function<void()> fn) {
    // A place held by a cancelled timer still in the heap is freed before
    // the list of calls would grow.
    if (freeCalls_.empty() && calls_.size() == calls_.capacity()) dropDeadTimers();
    uint32_t call;
    if (freeCalls_.empty()) {
        call = static_cast<uint32_t>(calls_.size());
        calls_.push_back(std::move(fn));
    } else {
        call = freeCalls_.back();
        freeCalls_.pop_back();
        calls_[call] = std::move(fn);
    }
    push({Ref<Component>(&owner), &owner, internName(name), call, due, interval, nextOrder_++});
}

void TimerQueue::freeCall(uint32_t call) {
    calls_[call] = nullptr;
    freeCalls_.push_back(call);
}

void TimerQueue::push(Timer&& t) {
    // Cancelled timers wait in the heap until they come to its top; before
    // the list would grow for a new one, those make room.
    if (timers_.size() == timers_.capacity()) dropDeadTimers();
    timers_.push_back(std::move(t));
    std::push_heap(timers_.begin(), timers_.end(), runsLater);
}

void TimerQueue::dropDeadTimers() {
    const auto gone = [this](const Timer& t) {
        if (!cancelled(t) && t.owner.alive()) return false;
        freeCall(t.call);
        return true;
    };
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), gone), timers_.end());
    std::make_heap(timers_.begin(), timers_.end(), runsLater);
}

uint64_t TimerQueue::markOf(const Component* owner, uint32_t name) const {
    const size_t mask = marks_.size() - 1;
    for (size_t i = markHash(owner, name) & mask;; i = (i + 1) & mask) {
        const Mark& m = marks_[i];
        if (!m.owner) return 0;
        if (m.owner == owner && m.name == name) return m.before;
    }
}

bool TimerQueue::cancelled(const Timer& t) const {
    return markPlaces_.size() != 0 &&
           (t.order < markOf(t.ownerKey, t.name) || t.order < markOf(t.ownerKey, kAllNames));
}

void TimerQueue::placeMark(const Mark& m) {
    const size_t mask = marks_.size() - 1;
    size_t i = markHash(m.owner, m.name) & mask;
    while (marks_[i].owner && !(marks_[i].owner == m.owner && marks_[i].name == m.name))
        i = (i + 1) & mask;
    if (!marks_[i].owner) markPlaces_.push_back(i);
    marks_[i] = m;
}

void TimerQueue::resizeMarks(size_t room) {
    spareMarks_.clear();
    for (size_t i : markPlaces_)
        spareMarks_.push_back(marks_[i]);
    marks_.assign(room, Mark{});
    // At most half of the places ever hold a mark.
    markPlaces_.clear();
    markPlaces_.reserve(room / 2 + 1);
    spareMarks_.reserve(room / 2 + 1);
    for (const Mark& m : spareMarks_)
        placeMark(m);
}

void TimerQueue::mark(const Component* owner, uint32_t name) {
    if ((markPlaces_.size() + 1) * 2 > marks_.size()) {
        // The cancelled timers go first, or they would keep every mark alive
        // until their time came.
        dropDeadTimers();
        dropStaleMarks();
    }
    if ((markPlaces_.size() + 1) * 2 > marks_.size())
        // Still half full: a table twice the size (the only allocation here).
        resizeMarks(std::max(kFirstMarkRoom, marks_.size() * 2));
    placeMark({owner, name, nextOrder_});
}

void TimerQueue::makeRoom(size_t count) {
    timers_.reserve(count);
    running_.reserve(count);
    calls_.reserve(count);
    freeCalls_.reserve(count);
    size_t room = kFirstMarkRoom;
    while (room < 2 * count)
        room *= 2;
    if (room > marks_.size()) resizeMarks(room);
}

void TimerQueue::dropStaleMarks() {
    if (markPlaces_.size() == 0) return;
    // A mark cancels timers set before it; once every timer is newer, it is
    // of no more use.
    uint64_t oldest = nextOrder_;
    for (auto* list : {&timers_, &running_})
        for (const Timer& t : *list)
            oldest = std::min(oldest, t.order);
    spareMarks_.clear();
    for (size_t i : markPlaces_) {
        if (marks_[i].before > oldest) spareMarks_.push_back(marks_[i]);
        marks_[i] = Mark{};
    }
    markPlaces_.clear();
    for (const Mark& m : spareMarks_)
        placeMark(m);
}

void TimerQueue::cancel(const Component& owner, std::string_view text) {
    const uint32_t name = findName(text);
    if (name != kUnknownName) mark(&owner, name);
}

void TimerQueue::cancelAll(const Component& owner) {
    mark(&owner, kAllNames);
}

bool TimerQueue::pending(const Component& owner, std::string_view text) const {
    const uint32_t name = findName(text);
    if (name == kUnknownName) return false;
    for (auto* list : {&timers_, &running_})
        for (auto& t : *list)
            if (t.owner.get() == &owner && t.name == name && !cancelled(t)) return true;
    return false;
}

void TimerQueue::runDue(double now) {
    // Most frames fall before the earliest timer (cancelled ones may keep it
    // early) and leave the heap alone.
    if (timers_.empty() || now < timers_.front().due) return;
    // Take the due timers out first, in the order they run: their calls may
    // add or cancel timers.
    running_.clear();
    while (!timers_.empty() && timers_.front().due <= now) {
        std::pop_heap(timers_.begin(), timers_.end(), runsLater);
        Timer& t = timers_.back();
        if (!cancelled(t) && t.owner.alive())
            running_.push_back(t);
        else
            freeCall(t.call);
        timers_.pop_back();
    }
    for (size_t i = 0; i < running_.size(); ++i) {
        Timer& t = running_[i];
        if (cancelled(t) || !t.owner.alive()) {
            freeCall(t.call);
            continue;
        }
        // Taken out for the call: a call can add timers, which may move the
        // list of calls (never running_, so `t` stays).
        std::function<void()> fn = std::move(calls_[t.call]);
        fn();
        if (t.interval > 0 && !cancelled(t) && t.owner.alive()) {
            calls_[t.call] = std::move(fn);
            t.due += t.interval;
            t.order = nextOrder_++;
            push(Timer(t));
        } else {
            freeCall(t.call);
        }
    }
    running_.clear();
    if (markPlaces_.size() > timers_.size() + kFirstMarkRoom / 2) dropStaleMarks();
}

void RoutineRunner::start(Component& owner, Routine routine, double now) {
    routines_.push_back({Ref<Component>(&owner), std::move(routine), 0, now, false});
    // Like a call, a routine runs up to its first wait at once. Only this one:
    // running them all here would re-enter run() when a routine starts another.
    advance(routines_.size() - 1, now);
}

void RoutineRunner::stopAll(const Component& owner) {
    for (auto& r : routines_)
        if (r.owner.get() == &owner) r.stopped = true;
}

void RoutineRunner::advance(size_t index, double now) {
    for (;;) {
        // Looked up again after every call: a step may start routines, which
        // moves the list.
        Running& r = routines_[index];
        Component* owner = r.owner.get();
        if (r.stopped || !owner || !owner->gameObject().activeInHierarchy()) {
            r.stopped = true;
            return;
        }
        if (r.next >= r.routine.steps_.size() || r.resumeAt > now) return;
        Routine::Step& step = r.routine.steps_[r.next++];
        if (step.fn) {
            // Taken out of the list, which the call may move; a step runs once.
            std::function<void()> fn = std::move(step.fn);
            fn();
        } else {
            r.resumeAt += step.wait;
        }
    }
}

void RoutineRunner::run(double now) {
    // Routines started during the pass have already run up to their first wait.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i)
        advance(i, now);
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const Running& r) {
                                       return r.stopped || r.next >= r.routine.steps_.size();
                                   }),
                    routines_.end());
}

}  // namespace platform

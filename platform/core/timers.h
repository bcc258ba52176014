// Named timers and waiting routines, both in scaled time.
//
// A timer belongs to a component and ends with its object. A routine is a
// short script of waits and calls; like a timer it belongs to a component, and
// it also stops when its object is hidden (a routine is "what this object is
// doing", a timer is "a call promised to this object").
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/entity.h"

namespace platform {

class Component;

class TimerQueue {
  public:
    TimerQueue();
    void add(Component& owner, std::string_view name, double due, double interval,
             std::function<void()> fn);
    void cancel(const Component& owner, std::string_view name);
    void cancelAll(const Component& owner);
    bool pending(const Component& owner, std::string_view name) const;
    // Runs every timer due at or before `now`, earliest first (equal times in
    // the order they were set); timers set by these calls wait for the next
    // call, even a delay of zero.
    void runDue(double now);
    size_t size() const { return timers_.size(); }
    // Room for `count` timers at once, and for a cancel of each, taken now
    // rather than in the middle of play when their number reaches a new
    // high.
    void makeRoom(size_t count);

  private:
    struct Timer {
        Ref<Component> owner;
        const Component* ownerKey;  // the owner's address, for the cancel marks
        uint32_t name;              // an interned name: setting a timer never copies its text
        uint32_t call;              // its place in calls_
        double due;
        double interval;  // < 0: once
        uint64_t order;   // set, or set again by a repeat: later is larger
    };
    // A cancel does not look for its timers, which would cost a walk over all
    // of them for each of the many cancels a crowded match makes: it marks
    // (owner, name) with the next order number, and a timer of that owner and
    // name set before the mark counts as cancelled from then on. cancelAll
    // marks (owner, kAllNames). Marks that no timer can be older than are
    // dropped as the queue runs.
    struct Mark {
        const Component* owner = nullptr;  // nullptr: a free place
        uint32_t name = 0;
        uint64_t before = 0;
    };
    static constexpr uint32_t kAllNames = ~uint32_t(0) - 1;
    bool cancelled(const Timer& t) const;
    // Puts `m` in the open-addressed table, over the mark of the same key if
    // there is one, and notes a new key's place.
    void placeMark(const Mark& m);
    // The table `room` places long, holding the marks it held.
    void resizeMarks(size_t room);
    uint64_t markOf(const Component* owner, uint32_t name) const;
    void mark(const Component* owner, uint32_t name);
    void dropStaleMarks();
    // Timer names are few and come back all the time (a pickup re-arms its
    // timer on every meal), so each distinct name is kept once and timers
    // carry its number. A name never seen cannot be pending.
    static constexpr uint32_t kUnknownName = ~uint32_t(0);
    uint32_t findName(std::string_view name) const;
    uint32_t internName(std::string_view name);

    static bool runsLater(const Timer& a, const Timer& b);
    void push(Timer&& t);
    // Takes the cancelled timers and those of gone owners out of the heap.
    void dropDeadTimers();
    void freeCall(uint32_t call);

    // A heap with the next timer to run on top: a frame looks only at the
    // timers it runs, however many wait.
    std::vector<Timer> timers_;
    std::vector<Timer> running_;
    // The timers' calls stay in place while the heap moves the small
    // records about; freed places are used again.
    std::vector<std::function<void()>> calls_;
    std::vector<uint32_t> freeCalls_;
    uint64_t nextOrder_ = 0;
    std::vector<Mark> marks_;  // open addressing, a power of two long
    // The places in marks_ that hold a mark: the table is made for thousands
    // of timers and holds a few dozen marks, so dropping the stale ones
    // visits these rather than the whole table.
    std::vector<size_t> markPlaces_;
    std::vector<Mark> spareMarks_;  // the marks kept while the table is refilled
    std::vector<std::string> names_;
};

// A routine: steps run in order; a wait step holds the routine for its time.
class Routine {
  public:
    Routine& wait(double seconds) {
        steps_.push_back({seconds, nullptr});
        return *this;
    }
    Routine& then(std::function<void()> fn) {
        steps_.push_back({0, std::move(fn)});
        return *this;
    }

  private:
    friend class RoutineRunner;
    struct Step {
        double wait;
        std::function<void()> fn;
    };
    std::vector<Step> steps_;
};

class RoutineRunner {
  public:
    void start(Component& owner, Routine routine, double now);
    void stopAll(const Component& owner);
    void run(double now);
    size_t size() const { return routines_.size(); }

  private:
    void advance(size_t index, double now);
    struct Running {
        Ref<Component> owner;
        Routine routine;
        size_t next = 0;
        double resumeAt = 0;
        bool stopped = false;
    };
    std::vector<Running> routines_;
};

}  // namespace platform

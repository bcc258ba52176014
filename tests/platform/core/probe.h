// Test helpers of the core suites: a log of calls and a component that
// writes each of its life-cycle calls into it as "<label>.<call>".
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace spintest {

struct CallLog {
    std::vector<std::string> lines;

    void add(std::string line) { lines.push_back(std::move(line)); }
    int count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // Position of the first such line, or -1.
    int first(const std::string& line) const {
        auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }
    // The lines written since `mark` (a size taken earlier).
    std::vector<std::string> since(size_t mark) const {
        return {lines.begin() + static_cast<long>(mark), lines.end()};
    }
    void clear() { lines.clear(); }
};

class Probe final : public platform::Behaviour<Probe> {
  public:
    Probe(CallLog& calls, std::string label) : log_(&calls), label_(std::move(label)) {}

    // Per-frame calls are logged only when asked, so that long runs stay small.
    bool logSteps = false;
    int fixedUpdates = 0, updates = 0, guis = 0;

    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    void fixedUpdate() override {
        ++fixedUpdates;
        if (logSteps) note("fixed");
    }
    void update() override {
        ++updates;
        if (logSteps) note("update");
    }
    void onGui() override {
        ++guis;
        if (logSteps) note("gui");
    }
    void onDestroy() override { note("destroy"); }

    const std::string& label() const { return label_; }

  private:
    void note(const char* call) { log_->add(label_ + "." + call); }
    CallLog* log_;
    std::string label_;
};

}  // namespace spintest

namespace spintest {

// A component whose life-cycle calls run whatever the test puts in them.
class Script final : public platform::Behaviour<Script> {
  public:
    using Hook = std::function<void(Script&)>;
    Hook onAwake, onEnabled, onStart, onFixed, onFrame, onDestroyed;

    void awake() override { call(onAwake); }
    void onEnable() override { call(onEnabled); }
    void start() override { call(onStart); }
    void fixedUpdate() override { call(onFixed); }
    void update() override { call(onFrame); }
    void onDestroy() override { call(onDestroyed); }

  private:
    void call(const Hook& hook) {
        if (hook) hook(*this);
    }
};

}  // namespace spintest

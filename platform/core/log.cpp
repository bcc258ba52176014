/*
 * Wraps two spdlog loggers, one for the game and one for the system, that write to stderr and
 * share one extra sink for the tap. All state sits in a single Channels object, built on first
 * use. Each call converts the Level to spdlog's own, and the logger's level then decides whether
 * the line reaches the sinks.
 */
#include "platform/core/log.h"

#include <set>

#include <spdlog/details/null_mutex.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace platform::log {
namespace {
Level fromSpd(spdlog::level::level_enum l) {
    switch (l) {
        case spdlog::level::off:
            return Level::Off;
        case spdlog::level::err:
        case spdlog::level::critical:
            return Level::Error;
        case spdlog::level::debug:
        case spdlog::level::trace:
            return Level::Debug;
        // Info and warn both arrive here, as Level has no warning step.
        default:
            return Level::Info;
    }
}

// The null mutex means this sink does no locking of its own, neither around the callback nor
// around changes of `tap`.
class TapSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
  public:
    Tap tap;

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // An empty std::function would throw when called. The tap receives the bare payload; the
        // "[%n] %l: " prefix belongs to the stderr pattern.
        if (tap)
            tap(std::string(msg.logger_name.data(), msg.logger_name.size()), fromSpd(msg.level),
                std::string(msg.payload.data(), msg.payload.size()));
    }
    void flush_() override {}
};

struct Channels {
    std::shared_ptr<spdlog::logger> game, system;
    std::shared_ptr<TapSink> tap = std::make_shared<TapSink>();
    std::set<std::string> said;
    Channels() {
        game = spdlog::stderr_color_mt("game");
        system = spdlog::stderr_color_mt("system");
        // Both loggers get the same sink object, so one setTap call serves both channels; the
        // logger name tells the lines apart.
        for (auto* l : {&game, &system}) {
            (*l)->set_pattern("[%n] %l: %v");
            (*l)->sinks().push_back(tap);
        }
        resetLevels();
    }
    void resetLevels() {
        game->set_level(spdlog::level::off);
        system->set_level(spdlog::level::info);
    }
};
Channels& channels() {
    // Built once only: spdlog throws when a logger name is registered a second time.
    static Channels c;
    return c;
}
spdlog::level::level_enum toSpd(Level l) {
    switch (l) {
        case Level::Off:
            return spdlog::level::off;
        case Level::Error:
            return spdlog::level::err;
        case Level::Info:
            return spdlog::level::info;
        case Level::Debug:
            return spdlog::level::debug;
    }
    return spdlog::level::info;
}
}  // namespace

void setLevel(Level level) {
    channels().game->set_level(toSpd(level));
    channels().system->set_level(toSpd(level));
}

void setSystemLevel(Level level) {
    channels().system->set_level(toSpd(level));
}

void setGameLevel(Level level) {
    channels().game->set_level(toSpd(level));
}

void resetLevels() {
    channels().resetLevels();
}

bool parseLevel(const std::string& text, Level& out) {
    static const std::pair<const char*, Level> names[] = {{"off", Level::Off},
                                                          {"error", Level::Error},
                                                          {"info", Level::Info},
                                                          {"debug", Level::Debug}};
    // The match is exact and case-sensitive, so "Info" fails; on failure `out` keeps its old
    // value.
    for (auto& [name, level] : names)
        if (text == name) {
            out = level;
            return true;
        }
    return false;
}

bool gameEnabled(Level level) {
    return channels().game->should_log(toSpd(level));
}

void gameLine(Level level, const std::string& line) {
    channels().game->log(toSpd(level), line);
}
void system(const std::string& line) {
    channels().system->info(line);
}
void systemError(const std::string& line) {
    channels().system->error(line);
}
void systemOnce(const std::string& key, const std::string& line) {
    // insert reports true only for a new key. The key is stored even when the channel's level
    // drops the line, so raising the level later does not bring it back.
    if (channels().said.insert(key).second) system(line);
}

bool systemDebugEnabled() {
    return channels().system->should_log(spdlog::level::debug);
}
void systemDebugLine(const std::string& line) {
    channels().system->debug(line);
}

void setTap(Tap tap) {
    channels().tap->tap = std::move(tap);
}

}  // namespace platform::log

/*
 * Turns a Replay into bytes or a link, and back again. Writing goes through writeStart and
 * writeBody, then deflate, and puts a plain header in front; a link wraps those bytes in
 * base64url. Reading takes the same path in reverse and returns either a whole Replay or one line
 * of error. Writer and Reader share no description of the layout, so the order and encoding of
 * fields in writeStart and writeBody must match readStart and decodeReplay exactly. A failed
 * Reader stays failed, so a group of reads can be checked once at its end.
 */
#include "game/replay/replay_codec.h"

#include <cstring>

#include "game/progress/player_name.h"
#include "platform/store/deflate.h"

namespace game {
namespace {

constexpr char kMark[4] = {'S', 'P', 'R', 'P'};

// The bits of a float as an integer and back (the browser build's library
// has no std::bit_cast).
template <class To, class From>
To bitsOf(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    // Copying the bytes is defined behaviour, where reading through a cast pointer would break the
    // aliasing rules.
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// ---- writing ----

class Writer {
  public:
    void u8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    // Seven bits to a byte, lowest first, with the top bit set on each byte but the last: 300 goes
    // out as 0xAC 0x02, and anything below 128 takes one byte.
    void varint(uint64_t v) {
        while (v >= 0x80) {
            u8(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        u8(static_cast<uint8_t>(v));
    }
    void signedVarint(int64_t v) {
        varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
    }
    // Lowest byte first by shifting, so the bytes do not depend on the machine's own byte order.
    void u64(uint64_t v) {
        for (int i = 0; i < 8; ++i)
            u8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void f64(double v) { u64(bitsOf<uint64_t>(v)); }
    // The bit pattern goes out as a varint: 0.0f takes one byte, while 1.0f (0x3f800000) takes
    // five.
    void f32(float v) { varint(bitsOf<uint32_t>(v)); }
    void text(const std::string& s) {
        varint(s.size());
        out_ += s;
    }
    std::string& bytes() { return out_; }

  private:
    std::string out_;
};

// There are no tags or field lengths here: a field added, moved or resized must change in
// readStart too, or every later field is read from the wrong place.
void writeStart(Writer& w, const ReplayStart& s) {
    w.u64(s.runSeed);
    w.u64(s.random.seed);
    for (uint64_t v : s.random.s) w.u64(v);
    w.f64(s.clock.time);
    w.f64(s.clock.unscaledTime);
    w.f32(s.clock.deltaTime);
    w.f32(s.clock.unscaledDeltaTime);
    w.f32(s.clock.fixedDeltaTime);
    w.f32(s.clock.timeScale);
    w.varint(static_cast<uint64_t>(s.clock.frameCount));
    w.varint(static_cast<uint64_t>(s.clock.fixedStepCount));
    w.f64(s.accumulator);
    w.u8(s.session.isForceOfflineMode);
    w.varint(static_cast<uint64_t>(s.session.playerNo));
    w.varint(static_cast<uint64_t>(s.session.joyStickType));
    w.varint(static_cast<uint64_t>(s.session.levelNumber));
    w.varint(static_cast<uint64_t>(s.session.selectedFidgetIndex));
    w.varint(static_cast<uint64_t>(s.session.myPlayerMass));
    w.u8(s.session.startWithBigSize);
    w.varint(static_cast<uint64_t>(s.session.meeMass));
    w.text(s.playerName);
}

// Runs of equal values: (length, value).
template <class T, class WriteValue>
void writeRuns(Writer& w, const std::vector<T>& values, WriteValue writeValue) {
    // The total comes first so that readRuns knows when to stop: 1, 1, 1, 2 is written as 4, then
    // (3, 1), then (1, 2).
    w.varint(values.size());
    for (size_t i = 0; i < values.size();) {
        size_t end = i + 1;
        while (end < values.size() && values[end] == values[i]) ++end;
        w.varint(end - i);
        writeValue(values[i]);
        i = end;
    }
}

std::string writeBody(const Replay& r) {
    Writer w;
    writeStart(w, r.start);
    writeRuns(w, r.frameTicks, [&](uint8_t t) { w.u8(t); });
    // Each stick step as its change from the one before: a turning stick
    // gives small numbers, which deflate packs well.
    StickStep last;
    std::vector<StickStep> deltas;
    deltas.reserve(r.stick.size());
    for (const StickStep& s : r.stick) {
        // The cast keeps the change modulo 256: a jump from -127 to 127 is 254, stored as -2.
        // decodeReplay adds it back the same way, so nothing is lost.
        deltas.push_back({static_cast<int8_t>(s.x - last.x), static_cast<int8_t>(s.y - last.y)});
        last = s;
    }
    writeRuns(w, deltas, [&](StickStep d) {
        w.u8(static_cast<uint8_t>(d.x));
        w.u8(static_cast<uint8_t>(d.y));
    });
    w.varint(r.events.size());
    uint32_t frame = 0;
    for (const ReplayEvent& e : r.events) {
        // Frames are written as the gap from the press before, 0 for two in the same frame. Events
        // must therefore be in frame order: a step backwards wraps to a huge gap, which
        // decodeReplay refuses.
        w.varint(e.frame - frame);
        frame = e.frame;
        // The low bit says where in the frame, the bits above it which press: a Pause made in an
        // update is 1 << 1 | 1 = 3.
        w.u8(static_cast<uint8_t>(static_cast<uint8_t>(e.press) << 1 | (e.inUpdate ? 1 : 0)));
    }
    // bytes() returns a reference, so without the move the whole body would be copied.
    return std::move(w.bytes());
}

// ---- reading ----

// Reads from a buffer that may end anywhere: every read says whether it
// found what it asked for, and a failed one leaves the reader failed.
class Reader {
  public:
    // Keeps only a view: the buffer must outlive the reader.
    explicit Reader(std::string_view bytes) : in_(bytes) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ == in_.size(); }
    std::string_view rest() const { return in_.substr(pos_); }
    void fail() { ok_ = false; }

    // Past the end this gives 0 and marks the failure, so a 0 means something only while ok()
    // holds.
    uint8_t u8() {
        if (pos_ >= in_.size()) return fail(), 0;
        return static_cast<uint8_t>(in_[pos_++]);
    }
    uint64_t varint() {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t b = u8();
            if (!ok_) return 0;
            // The tenth byte has room for just the top bit of 64; a larger value there would
            // overflow, or carry on into an eleventh byte, and is refused.
            if (shift == 63 && b > 1) break;
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        return fail(), 0;
    }
    uint64_t u64() {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(u8()) << (8 * i);
        return v;
    }
    double f64() { return bitsOf<double>(u64()); }
    float f32() {
        const uint64_t v = varint();
        // A varint can hold 64 bits; one wider than a float is refused rather than cut down to
        // fit.
        if (v > 0xffffffffu) return fail(), 0.0f;
        return bitsOf<float>(static_cast<uint32_t>(v));
    }
    // A count no greater than `limit` (a clock's counts go past 32 bits,
    // which is a size_t's width in the browser build).
    size_t count(size_t limit) { return static_cast<size_t>(wide(limit)); }
    uint64_t wide(uint64_t limit) {
        const uint64_t v = varint();
        if (v > limit) return fail(), 0;
        return v;
    }
    // Bounds must not be negative, since the comparison is unsigned. A negative setting, which
    // writeStart casts to 64 bits, arrives as a huge number and fails against hi.
    int small(int lo, int hi) {
        const uint64_t v = varint();
        if (v < static_cast<uint64_t>(lo) || v > static_cast<uint64_t>(hi)) return fail(), lo;
        return static_cast<int>(v);
    }
    bool flag() {
        const uint8_t v = u8();
        if (v > 1) fail();
        return v == 1;
    }
    std::string text(size_t limit) {
        const size_t n = count(limit);
        // Compared with the bytes left, not by adding n to pos_, so the sum cannot overflow; it
        // also comes before the string is made.
        if (!ok_ || n > in_.size() - pos_) return fail(), std::string();
        std::string s(in_.substr(pos_, n));
        pos_ += n;
        return s;
    }

  private:
    std::string_view in_;
    size_t pos_ = 0;
    bool ok_ = true;
};

// NaN is not equal to itself, and infinity minus infinity is NaN, so both fail.
bool finite(double v) { return v == v && v - v == 0; }

// The start as the game can have left it; the first failed check names itself.
const char* readStart(Reader& r, ReplayStart& s) {
    s.runSeed = r.u64();
    s.random.seed = r.u64();
    bool anyBits = false;
    // The assignment inside the test reads every word, even after a nonzero one is found.
    for (uint64_t& v : s.random.s) anyBits |= (v = r.u64()) != 0;
    s.clock.time = r.f64();
    s.clock.unscaledTime = r.f64();
    s.clock.deltaTime = r.f32();
    s.clock.unscaledDeltaTime = r.f32();
    s.clock.fixedDeltaTime = r.f32();
    s.clock.timeScale = r.f32();
    s.clock.frameCount = static_cast<int64_t>(r.wide(uint64_t(1) << 52));
    s.clock.fixedStepCount = static_cast<int64_t>(r.wide(uint64_t(1) << 52));
    s.accumulator = r.f64();
    // Checked before the values are judged, because a failed read leaves zeros that would be
    // blamed on the generator or the clock.
    if (!r.ok()) return "it ends inside its start";
    if (!anyBits) return "its random generator is all zeros";
    const platform::Time& c = s.clock;
    // Ten years of game time is more than any run; the rest as a world keeps them.
    constexpr double kLongest = 3.2e8;
    // Game time runs at a scale of 0 to 1, so it cannot get ahead of unscaled time; the 1e-6
    // leaves room for rounding.
    if (!finite(c.time) || !finite(c.unscaledTime) || c.time < 0 || c.unscaledTime < 0 ||
        c.time > kLongest || c.unscaledTime > kLongest || c.time > c.unscaledTime + 1e-6)
        return "its clock is not one a run can have";
    // Written as "not inside the range" because each comparison with NaN is false: this form
    // refuses NaN, where "below 0 or above 1" would let it through.
    if (!(c.deltaTime >= 0 && c.deltaTime <= 1) || !(c.unscaledDeltaTime >= 0 && c.unscaledDeltaTime <= 1) ||
        c.fixedDeltaTime != static_cast<float>(platform::Time::kFixedDeltaTime) ||
        !(c.timeScale >= 0 && c.timeScale <= 1))
        return "its clock is not one a run can have";
    // The world lets a step run a hair early (0.02 has no exact binary
    // form), so what it carries over may be a hair below zero.
    if (!finite(s.accumulator) || s.accumulator < -1e-6 ||
        s.accumulator > platform::Time::kFixedDeltaTime)
        return "its clock is not one a run can have";
    MatchSettings& m = s.session;
    m.isForceOfflineMode = r.flag();
    m.playerNo = r.small(0, 1 << 20);
    m.joyStickType = r.small(0, 2);
    m.levelNumber = r.small(0, 1 << 30);
    m.selectedFidgetIndex = r.small(0, kDesignCount - 1);
    m.myPlayerMass = r.small(0, 1 << 30);
    m.startWithBigSize = r.flag();
    m.meeMass = r.small(0, 1 << 30);
    if (!r.ok()) return "its match settings are out of range";
    s.playerName = r.text(kMaxPlayerNameBytes);
    // What the match shows is the stored name cleaned: a recorded one is
    // already clean, and anything else was not recorded by the game.
    if (!r.ok() || s.playerName.empty() || cleanPlayerName(s.playerName, "") != s.playerName)
        return "its player name is damaged";
    return nullptr;
}

template <class T, class ReadValue>
bool readRuns(Reader& r, std::vector<T>& out, size_t limit, ReadValue readValue) {
    // The count is held to the limit before reserve, so a damaged count cannot ask for unbounded
    // memory.
    const size_t n = r.count(limit);
    if (!r.ok()) return false;
    out.clear();
    out.reserve(n);
    while (out.size() < n) {
        // A run may not pass the declared total, and a run of zero is refused because it would add
        // nothing and let the loop go on without progress.
        const size_t run = r.count(n - out.size());
        T v = readValue();
        if (!r.ok() || run == 0) return false;
        out.insert(out.end(), run, v);
    }
    return true;
}

ReplayRead refuse(std::string why) { return {std::nullopt, "not a replay this game can play: " + why}; }

}  // namespace

// Adds whole ticks and multiplies once, so rounding does not build up over a long match: 120 ticks
// give 2 seconds.
double Replay::seconds() const {
    uint64_t ticks = 0;
    for (uint8_t t : frameTicks) ticks += t;
    return static_cast<double>(ticks) * kFrameTickSeconds;
}

// Checks no bounds itself: a replay outside those in replay.h still encodes, but decodeReplay
// refuses it. The versions stay outside the packed part so they can be read before anything is
// unpacked.
std::string encodeReplay(const Replay& replay) {
    const std::string body = writeBody(replay);
    const std::string packed = platform::deflateBytes(body);
    Writer w;
    for (char c : kMark) w.u8(static_cast<uint8_t>(c));
    w.varint(kReplayFormatVersion);
    w.varint(replay.rulesVersion);
    w.varint(packed.size());
    w.varint(body.size());
    w.bytes() += packed;
    return std::move(w.bytes());
}

ReplayRead decodeReplay(std::string_view bytes) {
    if (bytes.size() > kMaxReplayBytes) return refuse("it is larger than any replay");
    // The length test comes first so that memcmp does not read past a short input.
    if (bytes.size() < sizeof kMark || std::memcmp(bytes.data(), kMark, sizeof kMark) != 0)
        return refuse("it does not start as a replay does");
    Reader head(bytes.substr(sizeof kMark));
    const uint64_t format = head.varint();
    if (!head.ok()) return refuse("it ends inside its header");
    if (format != kReplayFormatVersion)
        return refuse("it is in replay format " + std::to_string(format) + ", and this build reads format " +
                      std::to_string(kReplayFormatVersion));
    const uint64_t rules = head.varint();
    if (!head.ok()) return refuse("it ends inside its header");
    // Compared at full 64-bit width, so the later cast to 32 bits cannot turn some other version
    // into this one.
    if (rules != kRulesVersion)
        return {std::nullopt, "this replay was recorded with rules version " + std::to_string(rules) +
                                  ", and this build plays rules version " +
                                  std::to_string(kRulesVersion) + ": it cannot be played here"};
    const size_t packedSize = head.count(kMaxReplayBytes);
    const size_t bodySize = head.count(kMaxReplayBytes);
    if (!head.ok()) return refuse("its header gives sizes no replay has");
    if (head.rest().size() != packedSize) return refuse("it is cut short or has bytes after its end");
    std::string body;
    if (!platform::inflateBytes(head.rest(), bodySize, kMaxReplayBytes, body))
        return refuse("its packed part is damaged");

    Replay replay;
    replay.rulesVersion = static_cast<uint32_t>(rules);
    Reader r(body);
    if (const char* why = readStart(r, replay.start)) return refuse(why);
    bool ticksOk = true;
    if (!readRuns(r, replay.frameTicks, kMaxReplayFrames, [&] {
            const uint8_t t = r.u8();
            // readRuns cannot be stopped from in here, so a bad tick count is only noted and the
            // result refused afterwards.
            if (t > kMaxTicksPerFrame) ticksOk = false;
            return t;
        }) || !ticksOk)
        return refuse("its frames are damaged");
    // No more stick readings than physics steps the frames can hold.
    size_t steps = 0;
    // This is why the frames are read before the stick. A tick is shorter than a physics step: six
    // ticks are 0.1 s, which is five steps of 0.02 s.
    for (uint8_t t : replay.frameTicks) steps += t;
    std::vector<StickStep> deltas;
    if (!readRuns(r, deltas, steps, [&] {
            StickStep d;
            d.x = static_cast<int8_t>(r.u8());
            d.y = static_cast<int8_t>(r.u8());
            return d;
        }))
        return refuse("its stick steps are damaged");
    replay.stick.reserve(deltas.size());
    // The changes were taken modulo 256, as bytes: so are the sums.
    auto add = [](int8_t a, int8_t b) {
        // Undoes the wrap in writeBody: -127 plus -2 is 129 + 254 = 383 as bytes, which is 127
        // modulo 256.
        return static_cast<int8_t>(static_cast<uint8_t>(static_cast<uint8_t>(a) + static_cast<uint8_t>(b)));
    };
    StickStep at;
    for (const StickStep& d : deltas) {
        at = {add(at.x, d.x), add(at.y, d.y)};
        // Only the lower side needs a test, as an int8_t cannot exceed 127; this catches -128.
        if (at.x < -kStickSteps || at.y < -kStickSteps)
            return refuse("its stick leaves the stick's reach");
        replay.stick.push_back(at);
    }
    const size_t events = r.count(kMaxReplayEvents);
    if (!r.ok()) return refuse("its presses are damaged");
    replay.events.reserve(events);
    uint64_t frame = 0;
    for (size_t i = 0; i < events; ++i) {
        frame += r.count(kMaxReplayFrames);
        const uint8_t kind = r.u8();
        // Checked on every press, so frame stops growing as soon as it leaves the recorded frames.
        // With no frames, any press is refused.
        if (!r.ok() || (kind >> 1) >= kReplayPressKinds || frame >= replay.frameTicks.size())
            return refuse("its presses are damaged");
        replay.events.push_back({static_cast<uint32_t>(frame), static_cast<ReplayPress>(kind >> 1),
                                 (kind & 1) != 0});
    }
    if (!r.atEnd()) return refuse("it has bytes after its end");
    return {std::move(replay), {}};
}

// ---- links ----

namespace {
constexpr char kBase64Url[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
int base64UrlValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}
}  // namespace

// Three bytes become four characters and no padding is added. Bits already written out of acc are
// shifted off its top or masked away.
std::string base64UrlEncode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    uint32_t acc = 0;
    int bits = 0;
    for (char ch : bytes) {
        acc = (acc << 8) | static_cast<unsigned char>(ch);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(kBase64Url[(acc >> bits) & 63]);
        }
    }
    // Two or four bits left over are filled up with zeros on the right: the single byte "M"
    // becomes "TQ".
    if (bits > 0) out.push_back(kBase64Url[(acc << (6 - bits)) & 63]);
    return out;
}

std::optional<std::string> base64UrlDecode(std::string_view text, size_t limit) {
    // Padding is not needed in an address, but a copied link may carry it.
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    // One character beyond a group of four holds six bits, too few for a byte, so that length
    // cannot come from the encoder. Both tests run before any memory is reserved.
    if (text.size() / 4 * 3 > limit || text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        const int v = base64UrlValue(c);
        if (v < 0) return std::nullopt;
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xff));
        }
    }
    // Fewer than eight bits left over are dropped without a look, so "TQ" and "TR" both decode to
    // "M".
    return out;
}

std::string replayLink(const Replay& replay, std::string_view page) {
    // Drops any fragment the page address already has, so a link made from a replay's own page
    // does not carry two; with no '#' the whole address is kept.
    std::string link(page.substr(0, page.find('#')));
    link += kReplayLinkMark;
    link += base64UrlEncode(encodeReplay(replay));
    return link;
}

bool looksLikeReplayLink(std::string_view text) {
    return text.find(kReplayLinkMark) != std::string_view::npos;
}

ReplayRead decodeReplayLink(std::string_view link) {
    const size_t at = link.find(kReplayLinkMark);
    if (at == std::string_view::npos) return refuse("the link holds no replay");
    std::string_view code = link.substr(at + kReplayLinkMark.size());
    // Whatever a page or a chat may have put after it.
    if (size_t end = code.find_first_of("&#? \t\r\n"); end != std::string_view::npos)
        code = code.substr(0, end);
    // None of the characters cut at above are in the base64url alphabet, so the cut cannot shorten
    // a whole code.
    std::optional<std::string> bytes = base64UrlDecode(code, kMaxReplayBytes);
    if (!bytes) return refuse("the link's replay is not in base64url, or is too long");
    return decodeReplay(*bytes);
}

}  // namespace game

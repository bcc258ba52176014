// The fingerprint of a run report that a person compares by hand: the report
// with wall_seconds taken out, written the way Python's
// `json.dumps(d, sort_keys=True)` writes it, then SHA-256 in hex. Tests and
// the one-liner in docs/performance.md therefore print the same digest, so a
// hash read off a shell can be pasted into a test and back.
#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

namespace spintest {

namespace digest_detail {

// SHA-256 (FIPS 180-4), small and slow: reports are a few kilobytes.
class Sha256 {
public:
    // May be called repeatedly before hex(). A full block is compressed at once, so used_ is below
    // 64 between calls and there is always room for the next byte.
    void add(const std::string& bytes) {
        for (unsigned char c : bytes) {
            block_[used_++] = c;
            if (used_ == 64) compress();
        }
        length_ += bytes.size();
    }

    // Pads and closes the message, which changes the state: call it once, with no add() after it.
    std::string hex() {
        uint64_t bits = length_ * 8;
        block_[used_++] = 0x80;
        // The bit length needs the last 8 bytes of a block, so the padding must end at byte 56. A
        // 55-byte message just fits in one block; with 60 bytes used_ is 61 here, so this block is
        // filled with zeros and the length goes into another.
        if (used_ > 56) {
            while (used_ < 64) block_[used_++] = 0;
            compress();
        }
        while (used_ < 56) block_[used_++] = 0;
        // The length goes in with its highest byte first, as the standard asks.
        for (int i = 7; i >= 0; --i) block_[used_++] = uint8_t(bits >> (8 * i));
        compress();
        std::string out;
        char two[3];
        for (uint32_t word : h_)
            for (int i = 3; i >= 0; --i) {
                std::snprintf(two, sizeof two, "%02x", unsigned(uint8_t(word >> (8 * i))));
                out += two;
            }
        return out;
    }

private:
    // n must be 1 to 31: with 0 the left shift would be by 32, which is undefined for a 32-bit
    // value.
    static uint32_t rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

    // Mixes one full 64-byte block into h_ and empties the buffer. Callers must have filled block_
    // to the end, since all of it is read.
    void compress() {
        static constexpr uint32_t k[64] = {
            0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4,
            0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe,
            0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f,
            0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7,
            0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc,
            0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b,
            0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116,
            0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
            0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
            0xc67178f2};
        uint32_t w[64];
        // Bytes are read highest first whatever the machine's byte order. The casts come before
        // the shifts because a uint8_t would be promoted to int, and a shift by 24 could reach its
        // sign bit.
        for (int i = 0; i < 16; ++i)
            w[i] = uint32_t(block_[4 * i]) << 24 | uint32_t(block_[4 * i + 1]) << 16 |
                   uint32_t(block_[4 * i + 2]) << 8 | uint32_t(block_[4 * i + 3]);
        // Stretches the 16 words of the block to 64, one for each round; the sums wrap modulo
        // 2^32.
        for (int i = 16; i < 64; ++i) {
            uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::array<uint32_t, 8> v = h_;
        for (int i = 0; i < 64; ++i) {
            uint32_t s1 = rotr(v[4], 6) ^ rotr(v[4], 11) ^ rotr(v[4], 25);
            uint32_t ch = (v[4] & v[5]) ^ (~v[4] & v[6]);
            uint32_t t1 = v[7] + s1 + ch + k[i] + w[i];
            uint32_t s0 = rotr(v[0], 2) ^ rotr(v[0], 13) ^ rotr(v[0], 22);
            uint32_t maj = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
            uint32_t t2 = s0 + maj;
            // Moves the eight working values down one place, with new ones entering at 0 and 4.
            // The whole list is built from the old v before it is assigned, so no temporaries are
            // needed.
            v = {t1 + t2, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
        }
        // The rounds worked on a copy; adding it to the old state chains this block to those
        // before it.
        for (int i = 0; i < 8; ++i) h_[size_t(i)] += v[size_t(i)];
        used_ = 0;
    }

    std::array<uint32_t, 8> h_ = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                  0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    uint8_t block_[64] = {};
    size_t used_ = 0;
    // Counts message bytes over all blocks, without the padding; used_ counts only those waiting
    // in block_.
    uint64_t length_ = 0;
};

// Python's repr of a float: the shortest digits that read back the same,
// in plain notation for exponents -4..15 and "1e-05" style outside.
inline std::string pythonFloat(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Without a precision, to_chars gives the shortest digits that read back as the same double.
    // Scientific form splits them cleanly into digits and exponent, to be laid out again below.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    if (ec != std::errc()) std::abort();
    std::string sci(buf, end);  // "-1.2345e+02"
    bool negative = sci[0] == '-';
    if (negative) sci.erase(0, 1);
    size_t e = sci.find('e');
    int exponent = std::atoi(sci.c_str() + e + 1);
    std::string digits = sci.substr(0, e);
    if (digits.size() > 1) digits.erase(1, 1);  // drop the point
    std::string out = negative ? "-" : "";
    // Here 1.5e-7 becomes "1.5e-07" and 1e16 becomes "1e+16": a lone digit gets no point, and the
    // exponent has a sign and at least two digits.
    if (exponent < -4 || exponent >= 16) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        char ex[16];
        std::snprintf(ex, sizeof ex, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + ex;
    }
    // For 0.00123 the exponent is -3 and the digits are "123", so two zeros follow the point.
    if (exponent < 0) return out + "0." + std::string(size_t(-exponent - 1), '0') + digits;
    // Whole numbers keep a ".0": 1500 has digits "15" and exponent 3, so two zeros are added to
    // give "1500.0". Zero comes out as "0.0".
    if (size_t(exponent) + 1 >= digits.size())
        return out + digits + std::string(size_t(exponent) + 1 - digits.size(), '0') + ".0";
    // The point falls inside the digits: 123.45 has "12345" and exponent 2, so three digits stand
    // before it.
    return out + digits.substr(0, size_t(exponent) + 1) + "." + digits.substr(size_t(exponent) + 1);
}

// A JSON string with every character past ASCII as \uXXXX, as Python does.
inline std::string pythonString(const std::string& s) {
    std::string out = "\"";
    char esc[16];
    for (size_t i = 0; i < s.size();) {
        unsigned char c = uint8_t(s[i]);
        uint32_t cp = c;
        size_t n = 1;
        if (c >= 0xF0) cp = c & 0x07, n = 4;
        else if (c >= 0xE0) cp = c & 0x0F, n = 3;
        else if (c >= 0xC0) cp = c & 0x1F, n = 2;
        for (size_t k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (uint8_t(s[i + k]) & 0x3F);
        i += n;
        switch (cp) {
            // These continue the outer for loop, so a character with a short escape skips the
            // general cases below.
            case '"': out += "\\\""; continue;
            case '\\': out += "\\\\"; continue;
            case '\n': out += "\\n"; continue;
            case '\r': out += "\\r"; continue;
            case '\t': out += "\\t"; continue;
            case '\b': out += "\\b"; continue;
            case '\f': out += "\\f"; continue;
            default: break;
        }
        if (cp >= 0x20 && cp < 0x7F) {
            out += char(cp);
        } else if (cp >= 0x10000) {
            cp -= 0x10000;
            std::snprintf(esc, sizeof esc, "\\u%04x\\u%04x", unsigned(0xD800 + (cp >> 10)),
                          unsigned(0xDC00 + (cp & 0x3FF)));
            out += esc;
        } else {
            std::snprintf(esc, sizeof esc, "\\u%04x", unsigned(cp));
            out += esc;
        }
    }
    return out + "\"";
}

// Appends j to out, calling itself for nested values. The ", " and ": " separators, with their
// spaces, are Python's defaults; a change to either changes every digest of a report with more
// than one entry.
inline void writePython(const nlohmann::json& j, std::string& out) {
    switch (j.type()) {
        case nlohmann::json::value_t::object: {
            out += "{";
            bool first = true;
            for (auto it = j.begin(); it != j.end(); ++it) {  // std::map: keys sorted
                if (!first) out += ", ";
                first = false;
                out += pythonString(it.key()) + ": ";
                writePython(it.value(), out);
            }
            out += "}";
            return;
        }
        case nlohmann::json::value_t::array: {
            out += "[";
            for (size_t i = 0; i < j.size(); ++i) {
                if (i) out += ", ";
                writePython(j[i], out);
            }
            out += "]";
            return;
        }
        case nlohmann::json::value_t::string: out += pythonString(j.get<std::string>()); return;
        // Floats do not go through dump(), whose notation need not match Python's.
        case nlohmann::json::value_t::number_float: out += pythonFloat(j.get<double>()); return;
        default: out += j.dump(); return;  // integers, booleans, null
    }
}

}  // namespace digest_detail

// The digest of a report as read from its file.
inline std::string reportDigest(nlohmann::json report) {
    // The time a run took differs between otherwise equal runs. The report is passed by value, so
    // the caller's copy keeps the field. It must be a JSON object: erasing by key throws on other
    // types, null included.
    report.erase("wall_seconds");
    std::string text;
    digest_detail::writePython(report, text);
    digest_detail::Sha256 sha;
    sha.add(text + "\n");  // print() ends the line that sha256sum reads
    return sha.hex();
}

}  // namespace spintest

/*
 * Makes random identifiers, converts them to and from text, and hashes them. Bytes are stored in
 * the order their hex digits are written, so the output of ToString parses back to the same value.
 * Each thread draws from its own generator, so generation needs no lock.
 */
#include "platform/core/Guid.h"

#include <cstring>
#include <random>

namespace eng {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::mt19937_64& Generator() {
    // One generator per thread, each seeded from the system's entropy.
    thread_local std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    return generator;
}

}  // namespace

Guid Guid::NewGuid() {
    Guid g;
    auto& gen = Generator();
    const uint64_t high = gen();
    const uint64_t low = gen();
    for (int i = 0; i < 8; ++i) {
        // Highest byte first: the shift runs from 56 down to 0.
        g.bytes[size_t(i)] = uint8_t(high >> (56 - 8 * i));
        g.bytes[size_t(8 + i)] = uint8_t(low >> (56 - 8 * i));
    }
    // Keeps the low four random bits, so 0xAB becomes 0x4B.
    g.bytes[6] = uint8_t((g.bytes[6] & 0x0F) | 0x40);   // version 4
    g.bytes[8] = uint8_t((g.bytes[8] & 0x3F) | 0x80);   // RFC 4122 variant
    return g;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    bool hyphens = true;
    // Braces are accepted only around the hyphenated form; 32 characters means bare digits.
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') {
        text = text.substr(1, 36);
    } else if (text.size() == 32) {
        hyphens = false;
    } else if (text.size() != 36) {
        return std::nullopt;
    }
    Guid g;
    size_t pos = 0;
    for (size_t b = 0; b < 16; ++b) {
        // Hyphens before these bytes give groups of 8-4-4-4-12 digits. Sixteen pairs plus four
        // hyphens make 36 characters, so the length checks above keep every index in range.
        if (hyphens && (b == 4 || b == 6 || b == 8 || b == 10)) {
            if (text[pos] != '-') return std::nullopt;
            ++pos;
        }
        const int hi = HexValue(text[pos]);
        const int lo = HexValue(text[pos + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // The pair "7f" gives 7 * 16 + 15 = 127.
        g.bytes[b] = uint8_t(hi * 16 + lo);
        pos += 2;
    }
    return g;
}

std::string Guid::ToString() const {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (size_t b = 0; b < 16; ++b) {
        if (b == 4 || b == 6 || b == 8 || b == 10) out.push_back('-');
        out.push_back(kHex[bytes[b] >> 4]);
        out.push_back(kHex[bytes[b] & 0x0F]);
    }
    return out;
}

}  // namespace eng

size_t std::hash<eng::Guid>::operator()(const eng::Guid& g) const noexcept {
    uint64_t high = 0, low = 0;
    // The halves are read in the machine's byte order, so hashes can differ between platforms.
    std::memcpy(&high, g.bytes.data(), 8);
    std::memcpy(&low, g.bytes.data() + 8, 8);
    // The multiplication keeps equal halves from cancelling out; a plain XOR would hash every such
    // value to zero.
    return size_t(high ^ (low * 0x9E3779B97F4A7C15ULL));
}

#pragma once

#include <QByteArrayView>
#include <cstdint>

namespace kavex {

/// FNV-1a, 64-bit: for each byte, XOR it into the hash, then multiply by the prime (mod 2^64).
constexpr std::uint64_t fnv1a64(QByteArrayView bytes) noexcept {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

} // namespace kavex

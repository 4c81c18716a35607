/*
 * Computes a digest by absorbing input into a 200-byte state and reading 32 bytes back out. Absorb
 * XORs a 136-byte block into the state and permutes it, once per full block and once more for the
 * padded tail. The state is local to each call, so calls do not affect each other.
 */
#include "server/wallet/Keccak256.h"

#include <array>
#include <bit>
#include <cstdint>

namespace Torvane::DevServer {
namespace {

constexpr std::size_t kRateBytes = 136;  // 1600 - 2 * 256 bits

// The permutation runs one round per entry, so the length of this table is also the number of
// rounds.
constexpr std::array<std::uint64_t, 24> kRoundConstants = {
    0x0000000000000001ULL, 0x0000000000008082ULL, 0x800000000000808AULL, 0x8000000080008000ULL, 0x000000000000808BULL,
    0x0000000080000001ULL, 0x8000000080008081ULL, 0x8000000000008009ULL, 0x000000000000008AULL, 0x0000000000000088ULL,
    0x0000000080008009ULL, 0x000000008000000AULL, 0x000000008000808BULL, 0x800000000000008BULL, 0x8000000000008089ULL,
    0x8000000000008003ULL, 0x8000000000008002ULL, 0x8000000000000080ULL, 0x000000000000800AULL, 0x800000008000000AULL,
    0x8000000080008081ULL, 0x8000000000008080ULL, 0x0000000080000001ULL, 0x8000000080008008ULL};

constexpr std::array<int, 25> kRotations = {0,  1,  62, 28, 27, 36, 44, 6,  55, 20, 3,  10, 43,
                                            25, 39, 41, 45, 15, 21, 8,  18, 2,  61, 56, 14};

using State = std::array<std::uint64_t, 25>;  // lane (x, y) at x + 5 y

void Permute(State& a) {
    for (const std::uint64_t constant : kRoundConstants) {
        std::array<std::uint64_t, 5> c{};
        for (int x = 0; x < 5; ++x) {
            c[x] = a[x] ^ a[x + 5] ^ a[x + 10] ^ a[x + 15] ^ a[x + 20];
        }
        // All five column parities must be finished before this loop, because it changes the lanes
        // they are computed from.
        for (int x = 0; x < 5; ++x) {
            const std::uint64_t d = c[(x + 4) % 5] ^ std::rotl(c[(x + 1) % 5], 1);
            for (int y = 0; y < 25; y += 5) {
                a[y + x] ^= d;
            }
        }
        // Lanes move as they rotate, so a second array keeps unread ones intact. Lane (1, 0), at
        // index 1, turns left by 1 and lands at index 10.
        State b{};
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 5; ++y) {
                b[y + 5 * ((2 * x + 3 * y) % 5)] = std::rotl(a[x + 5 * y], kRotations[x + 5 * y]);
            }
        }
        for (int y = 0; y < 25; y += 5) {
            for (int x = 0; x < 5; ++x) {
                a[y + x] = b[y + x] ^ (~b[y + (x + 1) % 5] & b[y + (x + 2) % 5]);
            }
        }
        a[0] ^= constant;
    }
}

void Absorb(State& state, const std::uint8_t* block) {
    for (std::size_t i = 0; i < kRateBytes; ++i) {
        // Lanes fill from the low byte up: byte 9 goes to bits 8 to 15 of lane 1. The cast comes
        // before the shift because shifts reach 56 bits.
        state[i / 8] ^= static_cast<std::uint64_t>(block[i]) << (8 * (i % 8));
    }
    Permute(state);
}

}  // namespace

std::string Keccak256(std::string_view bytes) {
    State state{};
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t left = bytes.size();
    for (; left >= kRateBytes; left -= kRateBytes, data += kRateBytes) {
        Absorb(state, data);
    }
    // Between 0 and 135 bytes are left, so the padding always fits. Empty input, or an exact
    // multiple of 136 bytes, gets a block of padding alone. With 135 left both marks share the
    // last byte, and XOR makes it 0x81.
    std::array<std::uint8_t, kRateBytes> last{};
    std::copy(data, data + left, last.begin());
    last[left] ^= 0x01;
    last[kRateBytes - 1] ^= 0x80;
    Absorb(state, last.data());
    std::string digest(32, '\0');
    for (std::size_t i = 0; i < digest.size(); ++i) {
        digest[i] = static_cast<char>(state[i / 8] >> (8 * (i % 8)));
    }
    return digest;
}

}  // namespace Torvane::DevServer

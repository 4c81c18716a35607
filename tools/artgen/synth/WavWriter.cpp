/*
 * Builds a WAV file in memory, a 44-byte header and then the samples, with every number written
 * low byte first whatever the host's byte order.
 */
#include "tools/artgen/synth/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Torvane::ArtGen {
namespace {

void Put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>(value >> 8));
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, static_cast<std::uint16_t>(value & 0xffff));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace

std::string WavWriter::Encode(const Sound& sound) {
    constexpr std::uint16_t kChannels = 1;
    constexpr std::uint16_t kBytesPerSample = 2;
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * kBytesPerSample);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size counts what follows its own field: the 44 header bytes less the 8 of the tag
    // and this number, plus the data.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, kChannels);
    Put32(out, static_cast<std::uint32_t>(sound.sampleRate));
    Put32(out, static_cast<std::uint32_t>(sound.sampleRate) * kChannels * kBytesPerSample);
    Put16(out, kChannels * kBytesPerSample);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (const float sample : sound.samples) {
        // Clamping comes before the conversion, so a loud sample cannot wrap round: 1.5 becomes
        // 32767 and -1.5 becomes -32767.
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        Put16(out, static_cast<std::uint16_t>(value));
    }
    return out;
}

}  // namespace Torvane::ArtGen

#pragma once

#include <string>
#include <utility>

namespace Torvane::Engine {

// A sound loaded by key: the bytes of its file, which the audio backend prepared to play.
class AudioClip {
public:
    AudioClip(std::string key, std::string bytes) : _key(std::move(key)), _bytes(std::move(bytes)) {}

    const std::string& Key() const { return _key; }
    const std::string& Bytes() const { return _bytes; }

private:
    std::string _key;
    std::string _bytes;
};

}  // namespace Torvane::Engine

#pragma once

#include "engine/scene/Component.h"

#include <map>
#include <string>
#include <string_view>

namespace Torvane::Engine {

// The parameters and state of a character's animation controller. It only records them: the
// renderer shows a state played as a short pulse and a set kDeathParameter as the fallen pose,
// tests read what was set.
class Animator : public Component {
public:
    static constexpr std::string_view kDeathParameter = "Death_b";

    void SetFloat(std::string_view name, float value) { _floats[std::string(name)] = value; }
    void SetBool(std::string_view name, bool value) { _bools[std::string(name)] = value; }
    void SetInteger(std::string_view name, int value) { _integers[std::string(name)] = value; }
    // A parameter never set reads as 0 or false.
    float GetFloat(std::string_view name) const { return Read(_floats, name); }
    bool GetBool(std::string_view name) const { return Read(_bools, name); }
    int GetInteger(std::string_view name) const { return Read(_integers, name); }

    // Starts a state from its beginning, even the one already playing.
    void Play(std::string_view state) {
        _state = state;
        ++_playCount;
    }
    const std::string& CurrentState() const { return _state; }
    // How often Play was called.
    int PlayCount() const { return _playCount; }

private:
    template <class T>
    static T Read(const std::map<std::string, T, std::less<>>& values, std::string_view name) {
        const auto found = values.find(name);
        return found != values.end() ? found->second : T{};
    }

    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, bool, std::less<>> _bools;
    std::map<std::string, int, std::less<>> _integers;
    std::string _state;
    int _playCount = 0;
};

}  // namespace Torvane::Engine

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Quaternion.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Vector3.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace Torvane::Testing {

// The engine loop with a scene manager over it; tests build into its (empty) current scene.
class SceneFixture : public EngineTest {
protected:
    // What the probes wrote; it outlives the scene, whose teardown still writes to it.
    std::vector<std::string> journal;

    Engine::SceneManager& scenes() { return _scenes; }
    Engine::Scene& scene() { return _scenes.CurrentScene(); }
    std::shared_ptr<Engine::GameObject> Make(std::string name, Engine::GameObject* parent = nullptr) {
        return scene().CreateObject(std::move(name), parent);
    }

private:
    Engine::SceneManager _scenes;
};

// Writes each callback it gets, with its label and the frame, into a shared journal.
class Probe : public Engine::Component {
public:
    Probe(std::vector<std::string>& journal, std::string label) : _journal(journal), _label(std::move(label)) {}

    int updates = 0;
    int fixedUpdates = 0;
    std::vector<std::string> touched;

protected:
    void Start() override { Write("Start"); }
    void Update() override {
        ++updates;
        Write("Update");
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnTriggerEnter(Engine::GameObject& other) override { touched.push_back(other.Name()); }

private:
    void Write(const std::string& what) {
        _journal.push_back(_label + "." + what + "@" + std::to_string(Engine::Loop::Current().GetTime().FrameCount()));
    }

    std::vector<std::string>& _journal;
    std::string _label;
};

MATCHER_P2(NearVector, expected, tolerance, "") {
    return std::abs(arg.x - expected.x) <= tolerance && std::abs(arg.y - expected.y) <= tolerance &&
           std::abs(arg.z - expected.z) <= tolerance;
}

MATCHER_P(SameRotation, expected, "") { return Engine::Quaternion::Angle(arg, expected) < 0.05f; }

}  // namespace Torvane::Testing

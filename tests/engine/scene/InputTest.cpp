/*
 * Feeds press, move, release and cancel calls to the current Input between frames and checks what
 * a component reads back during Update. Each frame the reader turns the touches into one string of
 * id, phase, position and x delta, so a test compares a whole run of frames with a list of
 * strings.
 */
#include "engine/scene/Input.h"
#include "tests/engine/scene/SceneFixture.h"

#include <stdexcept>

namespace Torvane::Engine {
namespace {

using ::testing::ElementsAre;

// What the game sees of the touches in each Update.
class TouchReader : public Component {
public:
    std::vector<std::string> frames;

protected:
    void Update() override {
        const Input& input = Input::Current();
        std::string seen;
        for (int i = 0; i < input.TouchCount(); ++i) {
            const Touch& touch = input.GetTouch(i);
            // Indexed by the numeric value of the phase, so the names must stay in the order of
            // that enum.
            static const char* const kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
            seen += std::to_string(touch.fingerId) + ":" + kPhases[static_cast<int>(touch.phase)] + "@" +
                    std::to_string(static_cast<int>(touch.position.x)) + "," +
                    std::to_string(static_cast<int>(touch.position.y)) + "+" +
                    std::to_string(static_cast<int>(touch.deltaPosition.x)) + " ";
        }
        frames.push_back(seen);
    }
};

class InputTest : public Testing::SceneFixture {
protected:
    // The warm-up frame adds an entry for a frame without touches; clearing it makes entry 0 the
    // first frame a test runs itself.
    InputTest() {
        reader = Make("Player")->AddComponent<TouchReader>();
        loop().RunFrame();
        reader->frames.clear();
    }

    Input& input() { return Input::Current(); }
    std::shared_ptr<TouchReader> reader;
};

TEST_F(InputTest, AFingerGoesThroughItsPhasesFrameByFrame) {
    input().PressTouch(1, {540, 200});
    loop().RunFrame();
    loop().RunFrame();
    // Both moves fall in one frame and come out as one Moved: the last position, with an x delta
    // of 640 - 540 = 100.
    input().MoveTouch(1, {600, 200});
    input().MoveTouch(1, {640, 210});
    loop().RunFrame();
    input().PressTouch(2, {100, 100});
    input().ReleaseTouch(1, {650, 210});
    loop().RunFrame();
    loop().RunFrame();
    input().CancelTouch(2);
    loop().RunFrame();
    loop().RunFrame();

    EXPECT_THAT(reader->frames, ElementsAre("1:Began@540,200+0 ", "1:Stationary@540,200+0 ", "1:Moved@640,210+100 ",
                                            "1:Ended@650,210+10 2:Began@100,100+0 ", "2:Stationary@100,100+0 ",
                                            "2:Canceled@100,100+0 ", ""));
}

TEST_F(InputTest, ATapWithinOneFrameIsSeenBeganThenEnded) {
    input().PressTouch(3, {10, 20});
    input().MoveTouch(3, {12, 20});
    // The release is held over for a frame so that Began is not lost: x goes 10 to 12 in the first
    // (+2), then 12 to 15 in the second (+3).
    input().ReleaseTouch(3, {15, 20});
    loop().RunFrames(3);

    EXPECT_THAT(reader->frames, ElementsAre("3:Began@12,20+2 ", "3:Ended@15,20+3 ", ""));
    EXPECT_THROW(input().GetTouch(0), std::out_of_range);
}

}  // namespace
}  // namespace Torvane::Engine

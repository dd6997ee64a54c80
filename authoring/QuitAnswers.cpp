// Both answers are as wide as the narrower of the two quit panels leaves room for.
#include "authoring/QuitAnswers.h"

#include <utility>

#include "authoring/ScreenLayout.h"
#include "platform/Button.h"

namespace {

constexpr Vec2 AnswerSize{330.0f, 150.0f};
constexpr float AnswerSpacing = 200.0f;
constexpr float AnswerRise = 140.0f;

ScreenPlacement AnswerAt(float side) {
    return {{0.5f, 0.0f}, {side * AnswerSpacing, AnswerRise}, AnswerSize};
}

}  // namespace

void AddQuitAnswers(SceneHost& host, SceneObject& panel, const std::string& prefix,
                    std::function<void()> onYes, std::function<void()> onNo) {
    AddScreenButton(host, prefix + "Yes", AnswerAt(-1.0f), Sprite{"button-yes"}, "YES",
                    std::move(onYes), &panel);
    // Back (Escape, the phone's Back key) answers no: the player stays.
    Button& no = AddScreenButton(host, prefix + "No", AnswerAt(1.0f), Sprite{"button-no"}, "NO",
                                 std::move(onNo), &panel);
    no.pressedByBack = true;
}

// The overlay pass: the window's size, the labels of one pass only, and the behaviours it asks to
// draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/overlay/OverlayPass.h"
#include "host/scene/SceneRunner.h"
#include "platform/Behaviour.h"
#include "platform/Overlay.h"
#include "platform/SceneObject.h"
#include "support/MemoryStore.h"

namespace {

// Draws its name at the screen's size, so each label says who drew it on what screen.
class NameDrawer : public Behaviour {
public:
    // The corner is fixed and the size is the pass's own, so a label left over from an earlier
    // pass of another size would show in its rect.
    void OnOverlay(Overlay& overlay) override {
        overlay.Label({1, 2, overlay.GetScreenWidth(), overlay.GetScreenHeight()},
                      GetObject().GetName(), TextStyle{});
    }
};

class OverlayPassTest : public testing::Test {
protected:
    // The names keep the order of the labels, so comparing them checks the drawing order as well
    // as who drew.
    std::vector<std::string> Drawn() {
        std::vector<std::string> names;
        for (const OverlayLabel& label : pass.GetLabels()) {
            names.push_back(label.text);
        }
        return names;
    }

    MemoryStore store;
    SceneRunner runner{store, 1};
    OverlayPass pass;
};

TEST_F(OverlayPassTest, EachPassHoldsOnlyItsOwnLabelsFromTheActiveEnabledBehaviours) {
    runner.CreateObject("First").AddComponent<NameDrawer>();
    runner.CreateObject("Hidden").AddComponent<NameDrawer>();
    NameDrawer& disabled = runner.CreateObject("Disabled").AddComponent<NameDrawer>();
    runner.CreateObject("Last").AddComponent<NameDrawer>();
    // One object is switched off as a whole, while on the other only the behaviour is disabled;
    // either must be enough to keep its label out.
    runner.FindObject("Hidden")->SetActive(false);
    disabled.SetEnabled(false);
    // Without this frame no behaviour has begun and the pass would be empty for every object, not
    // just the two switched off.
    runner.RunFrame(1.0f / 60.0f);

    pass.Run(runner, 720, 1280);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"First", "Last"}));
    EXPECT_EQ(pass.GetLabels().front().rect, (OverlayRect{1, 2, 720, 1280}));
    // No frame runs between the passes. Labels that piled up would give four names here instead of
    // two.
    pass.Run(runner, 360, 640);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"First", "Last"}));
    EXPECT_EQ(pass.GetLabels().back().rect, (OverlayRect{1, 2, 360, 640}));
}

TEST_F(OverlayPassTest, ABehaviourDrawsOnlyOnceItHasBegun) {
    runner.CreateObject("Early").AddComponent<NameDrawer>();
    // The object is active and its behaviour enabled, so only the lack of a frame can explain the
    // empty pass.
    pass.Run(runner, 100, 100);
    EXPECT_TRUE(pass.GetLabels().empty());
    runner.RunFrame(1.0f / 60.0f);
    pass.Run(runner, 100, 100);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Early"}));
}

}  // namespace

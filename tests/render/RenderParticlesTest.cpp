// Live particles are drawn in the world where the camera sees them: the five-of-a-kind sparks
// change the frame around their source and leave the rest of it as it was.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "authoring/MatchTemplates.h"

namespace {

using RenderParticles = RenderFixture;

TEST_F(RenderParticles, AFiveOfAKindBurstShowsAroundItsSource) {
    runner.Instantiate(QuinboParticlesFxTemplate(), Vec3{}, Quat::Identity());
    runner.RunFrame(1.0f / 60.0f);
    runner.RunFrame(1.0f / 60.0f);
    const std::vector<LiveParticle>& particles = runner.GetAnimation().GetParticles();
    ASSERT_FALSE(particles.empty());
    std::optional<Vec2> source = Project(runner.FindObject("QuinboSparks")->GetPosition());
    ASSERT_TRUE(source.has_value());

    RgbaImage without = DrawFrame();
    renderer->Draw(runner.GetObjects(), particles, Width, Height);
    RgbaImage with = ReadBackBuffer(Width, Height);

    EXPECT_GT(ColorDistance(MeanColor(with, *source, 6), MeanColor(without, *source, 6)), 30.0f);
    Vec2 corner{20.0f, static_cast<float>(Height) - 20.0f};
    EXPECT_LT(ColorDistance(MeanColor(with, corner, 6), MeanColor(without, corner, 6)), 1.0f);
}

}  // namespace

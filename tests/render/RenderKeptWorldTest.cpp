// A frame whose world is as the last drawn one's puts the kept world picture back and draws only
// the screen layer over it, pixel for pixel what a full draw gives; anything the world pass reads
// that changes makes the next frame draw the world again, only where meshes or images changed
// when nothing else did, and always the same pixels as a full draw. A window's whole frame that
// is the one it shows is not drawn at all, and anything that changes the picture draws it; under
// a screen layer that stands still, only the world's boxes are drawn again, screen layer and all,
// and over a world that stands still only the boxes of the screen layer's draws that changed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "RenderFixture.h"
#include "authoring/MatchTemplates.h"
#include "host/window/FramePresenter.h"
#include "platform/Image.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/ScreenRect.h"
#include "platform/TextLabel.h"

namespace {

class RenderKeptWorld : public RenderFixture {
protected:
    // A frame as a window shows it, then presented, which leaves the back buffer undefined.
    RgbaImage DrawPresented(const std::vector<LiveParticle>& particles = {}, int width = Width,
                            int height = Height) {
        renderer->Draw(runner.GetObjects(), particles, width, height);
        RgbaImage image = ReadBackBuffer(width, height);
        window->Present();
        return image;
    }

    // A window's whole frame, then presented; nothing when the renderer found it unchanged and
    // drew nothing, as the window then is not presented either.
    std::optional<RgbaImage> DrawWhole(const std::vector<OverlayLabel>& labels = {},
                                       std::optional<int> advert = std::nullopt,
                                       const std::vector<LiveParticle>& particles = {}) {
        if (!renderer->DrawFrame(runner.GetObjects(), particles, labels, advert, Width, Height)) {
            return std::nullopt;
        }
        RgbaImage image = ReadBackBuffer(Width, Height);
        window->Present();
        return image;
    }

    struct Drawn {
        // The last frame drawn, if any.
        std::optional<RgbaImage> shown;
        int frames = 0;
        // Whether a frame was found unchanged before the drawing gave up.
        bool still = false;
        // What the first frame drawn cost.
        FrameStats first;
    };

    // Whole frames of the scene as it stands, until one is found unchanged (a few at most).
    Drawn DrawUntilStill(const std::vector<OverlayLabel>& labels = {},
                         std::optional<int> advert = std::nullopt) {
        constexpr int MostFrames = 3;
        Drawn drawn;
        for (; drawn.frames < MostFrames; ++drawn.frames) {
            std::optional<RgbaImage> frame = DrawWhole(labels, advert);
            if (!frame.has_value()) {
                drawn.still = true;
                break;
            }
            if (drawn.frames == 0) {
                drawn.first = renderer->GetLastFrameStats();
            }
            drawn.shown = std::move(frame);
        }
        return drawn;
    }

    // Whole frames with the label's text set anew before each (after a step of the scene, when it
    // runs), in runs drawn one over the other, each checked at its end against a full draw so
    // that a pixel left stale by any frame of a run shows; how many frames counted that member of
    // their stats, or -1 when a frame failed.
    int DrawRelabelled(TextLabel& label, int frames, int run, bool running,
                       const std::function<std::string(int)>& text, int FrameStats::*counted) {
        int count = 0;
        for (int frame = 1; frame <= frames; ++frame) {
            if (running) {
                runner.RunFrame(1.0f / 60.0f);
            }
            label.text = text(frame);
            label.displayText.reset();
            std::optional<RgbaImage> drawn = DrawWhole();
            if (!drawn.has_value()) {
                ADD_FAILURE() << "frame " << frame << " was not drawn";
                return -1;
            }
            count += renderer->GetLastFrameStats().*counted;
            if (frame % run == 0 &&
                DifferingFromFullDraw(*drawn, [&] { return DrawWhole(); }) != 0) {
                ADD_FAILURE() << "frame " << frame << " differs from a full draw";
                return -1;
            }
        }
        return count;
    }

    bool Reused() const { return renderer->GetLastFrameStats().worldPassesReused == 1; }
    // How many pixels of two pictures of the same size differ, as a failure reads best.
    static int DifferingPixels(const RgbaImage& a, const RgbaImage& b) {
        int count = 0;
        for (std::size_t i = 0; i + 3 < a.pixels.size() && i + 3 < b.pixels.size(); i += 4) {
            count += std::equal(&a.pixels[i], &a.pixels[i] + 4, &b.pixels[i]) ? 0 : 1;
        }
        return count;
    }

    bool Clipped() const { return renderer->GetLastFrameStats().worldPassesClipped == 1; }

    // The pixels in which a picture differs from a full draw of the same frame by draw; -1 when
    // that drew nothing.
    int DifferingFromFullDraw(const RgbaImage& shown,
                              const std::function<std::optional<RgbaImage>()>& draw) {
        renderer->ForgetWorld();
        const std::optional<RgbaImage> full = draw();
        return full.has_value() ? DifferingPixels(shown, *full) : -1;
    }

    template <class Found>
    Found* First(const std::function<bool(const SceneObject&, const Found&)>& fits) {
        for (SceneObject* object : runner.GetObjects()) {
            Found* found = object->GetComponent<Found>();
            if (found != nullptr && found->IsEnabled() && object->IsActive() &&
                fits(*object, *found)) {
                return found;
            }
        }
        return nullptr;
    }

    TextLabel* ScreenLabel() {
        return First<TextLabel>([](const SceneObject& object, const TextLabel& label) {
            return label.onScreen && !label.GetShownText().empty() &&
                   object.GetComponentInParent<ScreenRect>() != nullptr;
        });
    }

    TextLabel* WorldLabel() {
        return First<TextLabel>([](const SceneObject& object, const TextLabel& label) {
            return !label.onScreen && !label.text.empty() &&
                   object.GetComponentInParent<ScreenRect>() == nullptr;
        });
    }

    MeshRenderer* Die() {
        return First<MeshRenderer>(
            [](const SceneObject&, const MeshRenderer& mesh) { return mesh.mesh == "die"; });
    }

    Image* WorldImage() {
        return First<Image>([](const SceneObject& object, const Image&) {
            return object.GetComponentInParent<ScreenRect>() == nullptr;
        });
    }

    Image* ScreenImage() {
        return First<Image>([](const SceneObject& object, const Image& image) {
            return object.GetComponentInParent<ScreenRect>() != nullptr &&
                   !image.sprite.name.empty();
        });
    }

    Camera& MainCamera() { return *runner.FindObject("MainCamera")->GetComponent<Camera>(); }
};

TEST_F(RenderKeptWorld, AScreenLabelChangeKeepsTheWorldAndMatchesAFullDraw) {
    TextLabel* label = ScreenLabel();
    ASSERT_NE(label, nullptr);
    RgbaImage before = DrawPresented();
    EXPECT_FALSE(Reused());

    label->text = label->GetShownText() + " 88";
    label->displayText.reset();
    RgbaImage kept = DrawPresented();
    EXPECT_TRUE(Reused());
    renderer->ForgetWorld();
    RgbaImage full = DrawPresented();
    EXPECT_FALSE(Reused());

    EXPECT_NE(kept.pixels, before.pixels);
    EXPECT_EQ(kept.pixels, full.pixels);
}

// The window's first frame keeps no copy, so that it does not wait for the driver to make its
// copying code: the second frame draws the world again and keeps it, all three alike.
TEST_F(RenderKeptWorld, AFrameThatKeepsNoWorldLeavesItToTheNext) {
    renderer->KeepNoWorldNextFrame();
    RgbaImage first = DrawPresented();
    RgbaImage second = DrawPresented();
    EXPECT_FALSE(Reused());
    RgbaImage third = DrawPresented();
    EXPECT_TRUE(Reused());
    EXPECT_EQ(second.pixels, first.pixels);
    EXPECT_EQ(third.pixels, first.pixels);
}

// The window's first frame leaves out the world, so that it waits for none of the world's
// programs: the screen layer on the world's background, as if the world held nothing; the frame
// after it is the whole frame.
TEST_F(RenderKeptWorld, AFrameThatLeavesOutTheWorldShowsTheScreenLayerOnItsBackground) {
    std::vector<Component*> world;
    for (SceneObject* object : runner.GetObjects()) {
        const bool onScreen = object->GetComponentInParent<ScreenRect>() != nullptr;
        for (Component* drawn : std::initializer_list<Component*>{
                 object->GetComponent<MeshRenderer>(),
                 onScreen ? nullptr : object->GetComponent<Image>(),
                 onScreen ? nullptr : object->GetComponent<TextLabel>()}) {
            if (drawn != nullptr && drawn->IsEnabled()) {
                world.push_back(drawn);
            }
        }
    }
    ASSERT_FALSE(world.empty());
    for (Component* drawn : world) {
        drawn->SetEnabled(false);
    }
    const std::optional<RgbaImage> screenAlone = DrawWhole();
    for (Component* drawn : world) {
        drawn->SetEnabled(true);
    }
    const std::optional<RgbaImage> whole = DrawWhole();
    ASSERT_TRUE(screenAlone.has_value() && whole.has_value());
    ASSERT_NE(screenAlone->pixels, whole->pixels);

    renderer->LeaveOutWorldNextFrame();
    const std::optional<RgbaImage> first = DrawWhole();
    const std::optional<RgbaImage> second = DrawWhole();
    ASSERT_TRUE(first.has_value() && second.has_value());
    EXPECT_EQ(DifferingPixels(*first, *screenAlone), 0);
    EXPECT_EQ(DifferingPixels(*second, *whole), 0);
    EXPECT_FALSE(DrawWhole().has_value());
}

// A new run's first frame builds none of the world's programs: the second frame, which builds
// them, already shows the whole world as the same renderer draws it whole afterwards.
TEST_F(RenderKeptWorld, ANewRunsWorldComesWholeInItsSecondFrame) {
    renderer.emplace();
    renderer->LeaveOutWorldNextFrame();
    const std::optional<RgbaImage> first = DrawWhole();
    const std::optional<RgbaImage> second = DrawWhole();
    renderer->ForgetWorld();
    const std::optional<RgbaImage> whole = DrawWhole();
    ASSERT_TRUE(first.has_value() && second.has_value() && whole.has_value());
    EXPECT_GT(DifferingPixels(*first, *whole), 0);
    EXPECT_EQ(DifferingPixels(*second, *whole), 0);
}

TEST_F(RenderKeptWorld, TheWorldKeptBeforeParticlesComesBackAfterThem) {
    runner.Instantiate(QuinboParticlesFxTemplate(), Vec3{}, Quat::Identity());
    runner.RunFrame(1.0f / 60.0f);
    runner.RunFrame(1.0f / 60.0f);
    const std::vector<LiveParticle> particles = runner.GetAnimation().GetParticles();
    ASSERT_FALSE(particles.empty());

    RgbaImage plain = DrawPresented();
    DrawPresented(particles);
    EXPECT_FALSE(Reused());
    RgbaImage after = DrawPresented();
    EXPECT_TRUE(Reused());
    EXPECT_EQ(after.pixels, plain.pixels);
}

TEST_F(RenderKeptWorld, AChangeTheWorldPassReadsDrawsTheWorldAgain) {
    ASSERT_NE(Die(), nullptr);
    ASSERT_NE(WorldLabel(), nullptr);
    ASSERT_NE(First<Light>([](const SceneObject&, const Light&) { return true; }), nullptr);
    struct Case {
        const char* name;
        std::function<void()> change;
        int width = Width;
        int height = Height;
    };
    const std::vector<Case> cases = {
        {"a die moves",
         [&] {
             SceneObject& die = Die()->GetObject();
             die.SetPosition(die.GetPosition() + Vec3{0.01f, 0.0f, 0.0f});
         }},
        {"a die turns",
         [&] {
             SceneObject& die = Die()->GetObject();
             die.SetRotation(Quat::FromEuler({0.0f, 5.0f, 0.0f}) * die.GetRotation());
         }},
        {"a material's colour", [&] { Die()->material.color.r ^= 1; }},
        {"a material's pattern seed", [&] { ++Die()->material.patternSeed; }},
        {"a material's pip colour",
         [&] {
             Die()->material.pipColor = {200, 10, 10, 255};
         }},
        {"a mesh stops casting its shadow", [&] { Die()->castsShadow = false; }},
        {"a mesh is hidden", [&] { Die()->GetObject().SetActive(false); }},
        {"a world label's text", [&] { WorldLabel()->text += "!"; }},
        {"a world label's colour", [&] { WorldLabel()->color.g ^= 1; }},
        {"a world label's size", [&] { WorldLabel()->fontSize *= 1.1f; }},
        {"a light dims",
         [&] {
             First<Light>([](const SceneObject&, const Light&) { return true; })->intensity *= 0.5f;
         }},
        {"the camera moves",
         [&] {
             SceneObject& eye = MainCamera().GetObject();
             eye.SetPosition(eye.GetPosition() + Vec3{0.0f, 0.05f, 0.0f});
         }},
        {"the camera's field of view", [&] { MainCamera().fieldOfView += 1.0f; }},
        {"the camera's background", [&] { MainCamera().background.b ^= 1; }},
        {"the window's size", [] {}, Width / 2, Height / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawPresented();
        DrawPresented();
        ASSERT_TRUE(Reused());
        c.change();
        DrawPresented({}, c.width, c.height);
        EXPECT_FALSE(Reused());
    }
}

TEST_F(RenderKeptWorld, WhatMovesAloneIsDrawnOnlyWhereItChangedAndMatchesAFullDraw) {
    ASSERT_NE(Die(), nullptr);
    ASSERT_NE(WorldImage(), nullptr);
    struct Case {
        const char* name;
        std::function<void()> change;
        bool clipped;
    };
    const std::vector<Case> cases = {
        {"a die moves across the board",
         [&] {
             SceneObject& die = Die()->GetObject();
             die.SetPosition(die.GetPosition() + Vec3{0.3f, 0.0f, 0.2f});
         },
         true},
        {"a die rises, its shadow left behind",
         [&] {
             SceneObject& die = Die()->GetObject();
             die.SetPosition(die.GetPosition() + Vec3{0.0f, 0.4f, 0.0f});
         },
         true},
        {"a die turns",
         [&] {
             SceneObject& die = Die()->GetObject();
             die.SetRotation(Quat::FromEuler({20.0f, 35.0f, 0.0f}) * die.GetRotation());
         },
         true},
        {"a die's colour", [&] { Die()->material.color.g ^= 8; }, true},
        {"a world image moves",
         [&] {
             SceneObject& image = WorldImage()->GetObject();
             image.SetPosition(image.GetPosition() + Vec3{0.05f, 0.02f, 0.0f});
         },
         true},
        {"a world image's tint", [&] { WorldImage()->tint.r ^= 16; }, true},
        {"a point light comes on", [&] { runner.FindObject("Spot")->SetActive(true); }, true},
        {"a point light's colour",
         [&] { runner.FindObject("Spot")->GetComponent<Light>()->color.b ^= 64; }, true},
        {"a point light moves",
         [&] {
             SceneObject& spot = *runner.FindObject("Spot");
             spot.SetPosition(spot.GetPosition() + Vec3{0.3f, 0.0f, 0.0f});
         },
         true},
        {"a point light goes off", [&] { runner.FindObject("Spot")->SetActive(false); }, true},
        {"a world image comes", [&] { runner.FindObject("SpotPool")->SetActive(true); }, true},
        {"a world image goes", [&] { runner.FindObject("SpotPool")->SetActive(false); }, true},
        {"a world label's text", [&] { WorldLabel()->text += "!"; }, false},
        {"the camera moves",
         [&] {
             SceneObject& eye = MainCamera().GetObject();
             eye.SetPosition(eye.GetPosition() + Vec3{0.0f, 0.05f, 0.0f});
         },
         false},
        {"a light dims",
         [&] {
             First<Light>([](const SceneObject&, const Light&) { return true; })->intensity *= 0.5f;
         },
         false},
        {"a mesh is hidden", [&] { Die()->GetObject().SetActive(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawPresented();
        DrawPresented();
        ASSERT_TRUE(Reused());
        RgbaImage before = DrawPresented();
        c.change();
        RgbaImage drawn = DrawPresented();
        EXPECT_EQ(Clipped(), c.clipped);
        renderer->ForgetWorld();
        RgbaImage full = DrawPresented();
        EXPECT_NE(full.pixels, before.pixels);
        EXPECT_EQ(DifferingPixels(drawn, full), 0);
    }
}

TEST_F(RenderKeptWorld, FramesOfAThrowDrawnInPartMatchFullDraws) {
    DrawPresented();
    ASSERT_TRUE(Game().rollBtn->Press());
    // Runs of frames drawn one over the other, each checked at its end against a full draw (which
    // starts the next run afresh), so that a pixel left stale anywhere in a run shows.
    constexpr int Frames = 100;
    constexpr int Run = 10;
    int clipped = 0;
    for (int frame = 1; frame <= Frames; ++frame) {
        runner.RunFrame(1.0f / 60.0f);
        RgbaImage drawn = DrawPresented();
        clipped += Clipped() ? 1 : 0;
        if (frame % Run == 0) {
            renderer->ForgetWorld();
            RgbaImage full = DrawPresented();
            ASSERT_EQ(DifferingPixels(drawn, full), 0) << "frame " << frame;
        }
    }
    // Most of a throw is the dice tumbling over a board that stands still.
    EXPECT_GT(clipped, Frames / 2);
}

TEST_F(RenderKeptWorld, AFrameAsTheWindowShowsIsNotDrawnAndAnyChangeDrawsItAsAFullDrawWould) {
    ASSERT_NE(ScreenLabel(), nullptr);
    Image* const image = ScreenImage();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(Die(), nullptr);
    Button& roll = *Game().rollBtn;
    std::vector<OverlayLabel> labels;
    std::optional<int> advert;
    TextStyle style;
    style.fontSize = 28;
    style.color = {255, 255, 255, 255};
    const auto setText = [&](const std::string& text) {
        TextLabel* label = ScreenLabel();
        label->text = text;
        label->displayText.reset();
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        // Whether only the screen layer changed, so that it is drawn again only where it did.
        bool screenOnly = true;
    };
    const std::vector<Case> cases = {
        {"a screen label's text", [&] { setText(ScreenLabel()->GetShownText() + " 88"); }},
        {"a screen label's text made longer",
         [&] { setText(ScreenLabel()->GetShownText() + " and 1234567"); }},
        {"a screen label's text made shorter", [&] { setText("7"); }},
        {"a screen label's text with glyphs new to the atlas", [&] { setText("Ωψ Жё ©"); }},
        {"a screen label's colour", [&] { ScreenLabel()->color.g ^= 1; }},
        {"a screen image's tint", [&] { image->tint.r ^= 1; }},
        {"a screen image moves",
         [&] {
             ScreenRect& rect = *image->GetObject().GetComponentInParent<ScreenRect>();
             rect.offset = {rect.offset.x + 37.0f, rect.offset.y - 11.0f};
         }},
        {"a button greyed", [&] { roll.SetInteractable(!roll.IsInteractable()); }},
        {"a screen image hidden", [&] { image->GetObject().SetActive(false); }},
        {"a screen image shown again", [&] { image->GetObject().SetActive(true); }},
        {"an overlay label",
         [&] {
             labels.push_back({{0, 0, Width, 40}, "FPS 60", style});
         }},
        {"an overlay label's text", [&] { labels.back().text = "FPS 59"; }},
        {"an overlay label gone", [&] { labels.clear(); }},
        {"the advert's panel", [&] { advert = 5; }},
        {"the advert's countdown", [&] { advert = 4; }},
        {"a die moves",
         [&] {
             SceneObject& die = Die()->GetObject();
             die.SetPosition(die.GetPosition() + Vec3{0.2f, 0.0f, 0.1f});
         },
         false},
        {"the window lost its picture", [&] { renderer->ForgetFrame(); }, false},
        {"a screenshot drawn in between",
         [&] { renderer->Draw(runner.GetObjects(), Width, Height); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(DrawUntilStill(labels, advert).still);
        EXPECT_EQ(renderer->GetLastFrameStats().framesUnchanged, 1);
        c.change();
        const Drawn drawn = DrawUntilStill(labels, advert);
        ASSERT_TRUE(drawn.shown.has_value()) << "the change was not drawn";
        EXPECT_EQ(drawn.first.screenChangesClipped, c.screenOnly ? 1 : 0);
        // A frame that drew glyphs new to the font's atlas is drawn once more, as the frames
        // after it would be: its first labels were drawn before the last ones were in.
        EXPECT_TRUE(drawn.still);
        EXPECT_LE(drawn.frames, 2);
        renderer->ForgetWorld();
        std::optional<RgbaImage> full = DrawWhole(labels, advert);
        ASSERT_TRUE(full.has_value());
        EXPECT_EQ(DifferingPixels(*drawn.shown, *full), 0);
    }
}

TEST_F(RenderKeptWorld, ACountdownTickingOverAStillWorldIsDrawnInBoxesAsFullDrawsWould) {
    TextLabel* label = ScreenLabel();
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(DrawUntilStill().still);
    constexpr int Ticks = 12;
    const int inBoxes = DrawRelabelled(
        *label, Ticks, 4, false, [](int tick) { return "0:" + std::to_string(60 - tick * 7); },
        &FrameStats::screenChangesClipped);
    // Only a tick right after a full draw, or one that drew glyphs new to the atlas, draws whole.
    EXPECT_GE(inBoxes, Ticks / 2);
}

// The throw's counter or a button's look changing as the dice roll: the world's boxes and those of
// the screen layer's changed draws are drawn together over the last whole picture.
TEST_F(RenderKeptWorld, AThrowWhoseScreenLayerChangesEveryFrameIsDrawnInBoxesAsFullDrawsWould) {
    TextLabel* label = ScreenLabel();
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(DrawUntilStill().still);
    ASSERT_TRUE(Game().rollBtn->Press());
    constexpr int Frames = 100;
    const int inBoxes = DrawRelabelled(
        *label, Frames, 10, true, [](int frame) { return std::to_string(frame % 9); },
        &FrameStats::screenPassesClipped);
    // All but the frame after each full draw and those that drew glyphs new to the atlas.
    EXPECT_GT(inBoxes, Frames / 2);
}

// A window whose back buffer keeps its last frame (a browser's preserved canvas; here frames that
// are never presented) has boxes drawn over that frame as it stands, the last whole picture not
// put back first: a throw with the screen layer changing now and then, and a countdown's ticks.
TEST_F(RenderKeptWorld, OverABackBufferThatKeepsItsFrameBoxesAreDrawnAsFullDrawsWould) {
    renderer->TrustBackBuffer(true);
    const auto drawKept = [&]() -> std::optional<RgbaImage> {
        if (!renderer->DrawFrame(runner.GetObjects(), {}, {}, std::nullopt, Width, Height)) {
            return std::nullopt;
        }
        return ReadBackBuffer(Width, Height);
    };
    std::optional<RgbaImage> shown = drawKept();
    ASSERT_TRUE(shown.has_value());
    TextLabel* label = ScreenLabel();
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(Game().rollBtn->Press());
    constexpr int Frames = 120;
    constexpr int Run = 10;
    int worldInBoxes = 0;
    int screenInBoxes = 0;
    for (int frame = 1; frame <= Frames; ++frame) {
        runner.RunFrame(1.0f / 60.0f);
        if (frame % 7 == 3) {
            label->color.g ^= 1;
        }
        if (frame > Frames / 2) {
            label->text = "0:" + std::to_string(frame);
            label->displayText.reset();
        }
        if (std::optional<RgbaImage> drawn = drawKept()) {
            shown = std::move(drawn);
            worldInBoxes += renderer->GetLastFrameStats().screenPassesClipped;
            screenInBoxes += renderer->GetLastFrameStats().screenChangesClipped;
        }
        if (frame % Run == 0) {
            ASSERT_EQ(DifferingFromFullDraw(*shown, drawKept), 0) << "frame " << frame;
        }
    }
    EXPECT_GT(worldInBoxes, 0);
    EXPECT_GT(screenInBoxes, 0);
}

TEST_F(RenderKeptWorld, AFrameWithParticlesIsAlwaysDrawnAndSoIsTheOneAfterThem) {
    runner.Instantiate(QuinboParticlesFxTemplate(), Vec3{}, Quat::Identity());
    runner.RunFrame(1.0f / 60.0f);
    runner.RunFrame(1.0f / 60.0f);
    const std::vector<LiveParticle> particles = runner.GetAnimation().GetParticles();
    ASSERT_FALSE(particles.empty());

    const Drawn plain = DrawUntilStill();
    ASSERT_TRUE(plain.still);
    EXPECT_TRUE(DrawWhole({}, std::nullopt, particles).has_value());
    EXPECT_TRUE(DrawWhole({}, std::nullopt, particles).has_value());
    std::optional<RgbaImage> after = DrawWhole();
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->pixels, plain.shown->pixels);
    EXPECT_FALSE(DrawWhole().has_value());
}

TEST_F(RenderKeptWorld, FramesOfAThrowNotDrawnAreThePictureTheWindowShows) {
    std::optional<RgbaImage> shown = DrawUntilStill().shown;
    ASSERT_TRUE(shown.has_value());
    ASSERT_TRUE(Game().rollBtn->Press());
    // Runs of frames, each checked at its end against a full draw, until the dice have lain still
    // for a while.
    constexpr int MostFrames = 900;
    constexpr int FramesAtRest = 60;
    constexpr int Run = 10;
    int skipped = 0;
    int screenInBoxes = 0;
    int atRest = 0;
    bool thrown = false;
    TextLabel* label = ScreenLabel();
    ASSERT_NE(label, nullptr);
    for (int frame = 1; frame <= MostFrames && atRest < FramesAtRest; ++frame) {
        runner.RunFrame(1.0f / 60.0f);
        // Now and then the screen layer changes too, and the frame starts from the world's own
        // picture, kept some frames before.
        if (frame % 7 == 3) {
            label->color.g ^= 1;
        }
        thrown = thrown || Game().GetActiveRoll();
        atRest += thrown && !Game().GetActiveRoll() ? 1 : 0;
        if (std::optional<RgbaImage> drawn = DrawWhole()) {
            shown = std::move(drawn);
            screenInBoxes += renderer->GetLastFrameStats().screenPassesClipped;
        } else {
            ++skipped;
        }
        if (frame % Run == 0) {
            renderer->ForgetWorld();
            std::optional<RgbaImage> full = DrawWhole();
            ASSERT_TRUE(full.has_value());
            ASSERT_EQ(DifferingPixels(*shown, *full), 0) << "frame " << frame;
        }
    }
    EXPECT_EQ(atRest, FramesAtRest) << "the dice never came to rest";
    // Dice at rest on a still board leave the picture as it was; while they roll under a still
    // screen layer, it is drawn again only where they are.
    EXPECT_GT(skipped, 0);
    EXPECT_GT(screenInBoxes, 0);
}

TEST_F(RenderKeptWorld, AWindowThatMayHaveLostItsPictureIsDrawnAgain) {
    FramePresenter presenter(*window, false);
    const auto presentUntilStill = [&] {
        int shown = 0;
        while (shown < 3 && presenter.Present(runner)) {
            ++shown;
        }
        return shown;
    };
    EXPECT_GE(presentUntilStill(), 1);
    EXPECT_FALSE(presenter.Present(runner));
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    ASSERT_EQ(SDL_PushEvent(&exposed), 1) << SDL_GetError();
    EXPECT_FALSE(window->PollEvents().HasActions());
    EXPECT_TRUE(presenter.Present(runner));
    EXPECT_FALSE(presenter.Present(runner));
}

}  // namespace

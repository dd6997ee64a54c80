// The music and sound-effect switches, the panels of the menu and their pause, and the links.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menu/AudioManager.h"
#include "menu/MenuManager.h"
#include "menu/MenuRoom.h"
#include "menu/MoreGames.h"
#include "menu/Privacy.h"
#include "menu/QuitGame.h"
#include "menu/Rules.h"
#include "platform/Clock.h"
#include "platform/Image.h"
#include "platform/MusicSource.h"
#include "platform/PreferenceKeys.h"
#include "platform/ScreenRect.h"
#include "platform/SoundPlayer.h"
#include "platform/Switch.h"
#include "platform/TextLabel.h"
#include "sheet/MenuScoreSheet.h"

namespace menu_test {
namespace {

// The audio manager with its music and both switches, authored on, and the page sound.
struct AudioMenu {
    // Preferences must be stored before this call, since the first frame applies them to the music
    // and the switches.
    void Load() {
        room.Load([this](SceneHost& host) {
            audio = &host.CreateObject("AudioManager").AddComponent<AudioManager>();
            audio->music = &host.CreateObject("Music");
            audio->music->AddComponent<MusicSource>().file = "music.ogg";
            music = &host.CreateObject("MusicSwitch").AddComponent<Switch>();
            sfx = &host.CreateObject("SfxSwitch").AddComponent<Switch>();
            // Both switches are set before their handlers are attached. SetIsOn runs the handler,
            // which would otherwise write to the store while the scene is still being built.
            music->SetIsOn(true);
            sfx->SetIsOn(true);
            // The handler copies the pointer to the audio manager instead of capturing this, so it
            // doesn't depend on the AudioMenu.
            music->onValueChanged = [a = audio](bool on) { a->MusicBool(on); };
            sfx->onValueChanged = [a = audio](bool on) { a->SfxBool(on); };
            audio->musicToggle = music;
            audio->sfxToggle = sfx;
            mm = &host.CreateObject("MenuManager").AddComponent<MenuManager>();
            mm->am = audio;
        });
        room.TakeEvents();
    }

    // Takes all waiting events and returns the sounds among them, so each call covers the time
    // since the previous one and other kinds are discarded.
    std::vector<std::string> Sounds() {
        return SubjectsOf(room.TakeEvents(), HostEvent::Kind::Sound);
    }

    MenuRoom room;
    AudioManager* audio = nullptr;
    MenuManager* mm = nullptr;
    Switch* music = nullptr;
    Switch* sfx = nullptr;
};

// The switch is authored on while the store says 0, so the start has to turn it off as well as
// silence the music.
TEST(MenuSwitches, WithMusicOffTheMenuStartsSilentAndTheSwitchTurnsItOnAtOnce) {
    AudioMenu menu;
    menu.room.store.SetInt(PrefKey::MusicOn, 0);
    menu.room.store.SetInt(PrefKey::SfxOn, 1);
    menu.Load();
    EXPECT_FALSE(menu.audio->music->IsActiveSelf());
    EXPECT_FALSE(menu.music->GetIsOn());
    // Setting the switch off ran its handler, which wrote the same value back.
    EXPECT_EQ(menu.room.store.GetInt(PrefKey::MusicOn), 0);

    // No frame runs between the flip and the checks: the handler stores the value and activates
    // the music object within the call.
    ASSERT_TRUE(menu.music->Flip(true));
    EXPECT_EQ(menu.room.store.GetInt(PrefKey::MusicOn), 1);
    EXPECT_TRUE(menu.audio->music->IsActiveSelf());
}

TEST(MenuSwitches, SwitchingSoundEffectsOffSilencesTheNextPageSound) {
    AudioMenu menu;
    menu.room.store.SetInt(PrefKey::MusicOn, 1);
    menu.room.store.SetInt(PrefKey::SfxOn, 1);
    menu.Load();
    EXPECT_TRUE(menu.sfx->GetIsOn());
    menu.mm->PlaySound();
    EXPECT_EQ(menu.Sounds(), std::vector<std::string>{"clicRoll.wav"});

    // The earlier Sounds() call emptied the events, so the empty list below speaks for the second
    // PlaySound alone.
    ASSERT_TRUE(menu.sfx->Flip(false));
    EXPECT_EQ(menu.room.store.GetInt(PrefKey::SfxOn), 0);
    menu.mm->PlaySound();
    EXPECT_TRUE(menu.Sounds().empty());

    ASSERT_TRUE(menu.sfx->Flip(true));
    menu.mm->PlaySound();
    EXPECT_EQ(menu.Sounds(), std::vector<std::string>{"clicRoll.wav"});
}

// Every panel of the menu: how it opens and closes, its blocker and its panel.
struct PanelCase {
    std::string name;
    // Runs while the scene is built: creates the component, hands it the hidden blocker and panel,
    // and stores its address in a local variable of the test. It must run before open or close,
    // which use that address.
    std::function<void(SceneHost&, SceneObject* blocker, SceneObject* panel)> author;
    std::function<void()> open;
    std::function<void()> close;
};

TEST(MenuPanels, OpeningStopsGameTimeAndLowersTheSoundAndClosingUndoesBoth) {
    // Declared before the cases and captured by reference: they are still null when the lambdas
    // are made and get their values when author runs. A capture by value would stay null.
    Rules* rules = nullptr;
    Privacy* privacy = nullptr;
    QuitGame* quit = nullptr;
    MenuScoreSheet* sheet = nullptr;
    const std::vector<PanelCase> cases{
        {"Rules",
         [&](SceneHost& host, SceneObject* blocker, SceneObject* panel) {
             rules = &host.CreateObject("Rules").AddComponent<Rules>();
             rules->rulesBlocker = blocker;
             rules->pauseMenuUi = panel;
         },
         [&] { rules->OnTap(); }, [&] { rules->Resume(); }},
        {"Privacy",
         [&](SceneHost& host, SceneObject* blocker, SceneObject* panel) {
             privacy = &host.CreateObject("Privacy").AddComponent<Privacy>();
             privacy->rulesBlocker = blocker;
             privacy->pauseMenuUi = panel;
         },
         [&] { privacy->OnTap(); }, [&] { privacy->Resume(); }},
        {"QuitGame",
         [&](SceneHost& host, SceneObject* blocker, SceneObject* panel) {
             quit = &host.CreateObject("QuitGame").AddComponent<QuitGame>();
             quit->rulesBlocker = blocker;
             quit->quitGameImage = panel;
         },
         [&] { quit->Pause(); }, [&] { quit->Resume(); }},
        {"MenuScoreSheet",
         [&](SceneHost& host, SceneObject* blocker, SceneObject* panel) {
             sheet = &host.CreateObject("MenuScoreSheet").AddComponent<MenuScoreSheet>();
             // The sheet lays out its grid when the scene starts, so unlike the other panels it
             // needs a container and a box template even for a test of its pause. The container
             // hangs under the panel and is shown and hidden with it.
             sheet->container = &host.CreateObject("Container", panel);
             sheet->scoreBox = Template("Box", [](SceneObject& root) {
                 root.AddComponent<ScreenRect>();
                 root.AddComponent<Image>();
                 root.GetHost().CreateObject("Icon", &root).AddComponent<Image>();
                 root.AddComponent<TextLabel>();
             });
             sheet->rulesBlocker = blocker;
             sheet->scoreSheetOverlay = panel;
         },
         [&] { sheet->Pause(); }, [&] { sheet->Resume(); }},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new room for each panel, so the time scale and the volume of one case don't carry over
        // into the next.
        MenuRoom room;
        SceneObject* blocker = nullptr;
        SceneObject* panel = nullptr;
        room.Load([&](SceneHost& host) {
            blocker = &AddHidden(host, "RulesBlocker");
            panel = &AddHidden(host, "Panel");
            c.author(host, blocker, panel);
        });
        SoundPlayer& sound = room.runner.GetSound();
        // A volume other than 1 shows that closing brings back the volume found on opening, not
        // full volume: 0.8 goes to 0.2 and back to 0.8.
        sound.SetMasterVolume(0.8f);
        c.open();
        EXPECT_TRUE(blocker->IsActiveSelf());
        EXPECT_TRUE(panel->IsActiveSelf());
        EXPECT_EQ(room.runner.GetClock().GetTimeScale(), 0.0f);
        EXPECT_FLOAT_EQ(sound.GetMasterVolume(), 0.2f);
        // Opening an open panel changes nothing.
        c.open();
        // The second opening must also leave the remembered volume alone. If it took 0.2 for the
        // volume to return to, the 0.8 expected after closing would be lost.
        EXPECT_FLOAT_EQ(sound.GetMasterVolume(), 0.2f);
        // Frames still run while the panel is open, but at time scale 0 they add nothing to the
        // game time, so the two readings are exactly equal.
        const double time = room.runner.GetClock().GetTime();
        room.RunFrames(5);
        EXPECT_EQ(room.runner.GetClock().GetTime(), time);

        c.close();
        EXPECT_FALSE(blocker->IsActiveSelf());
        EXPECT_FALSE(panel->IsActiveSelf());
        EXPECT_EQ(room.runner.GetClock().GetTimeScale(), 1.0f);
        EXPECT_FLOAT_EQ(sound.GetMasterVolume(), 0.8f);
        // Closing a closed panel is harmless to the volume, which stays at 0.8.
        c.close();
        EXPECT_FLOAT_EQ(sound.GetMasterVolume(), 0.8f);
    }
}

TEST(MenuPanels, TheLinksOpenTheirPagesAndTheQuitButtonEndsTheApplication) {
    MenuRoom room;
    MoreGames* more = nullptr;
    Privacy* privacy = nullptr;
    QuitGame* quit = nullptr;
    room.Load([&](SceneHost& host) {
        more = &host.CreateObject("MoreGames").AddComponent<MoreGames>();
        // Three different addresses, so a link that opened another one's page would show up in the
        // list.
        more->url = "https://example.com/maker";
        privacy = &host.CreateObject("Privacy").AddComponent<Privacy>();
        privacy->storeAgreementUrl = "https://example.com/agreement";
        privacy->adsPolicyUrl = "https://example.com/ads";
        // The blocker and the image stay unset, which is enough here because the test calls
        // neither Pause nor Resume.
        quit = &host.CreateObject("QuitGame").AddComponent<QuitGame>();
    });
    room.TakeEvents();
    // The room's constructor switched off the opening of links on the device, so the test reads
    // the addresses from the event log, in the order of the calls.
    more->OnTap();
    privacy->StoreAgreement();
    privacy->AdsPolicy();
    EXPECT_EQ(
        SubjectsOf(room.TakeEvents(), HostEvent::Kind::Link),
        (std::vector<std::string>{"https://example.com/maker", "https://example.com/agreement",
                                  "https://example.com/ads"}));
    // Checked before the button as well, so the request seen afterwards can only come from it.
    EXPECT_FALSE(room.runner.GetSdlDevice().IsQuitRequested());
    quit->QuitGameButton();
    EXPECT_TRUE(room.runner.GetSdlDevice().IsQuitRequested());
}

}  // namespace
}  // namespace menu_test

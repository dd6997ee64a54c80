// The wall stands upright behind the back wall of the table, facing the camera; its top is
// below the players' labels. Every icon but the bonus takes taps; the bonus is won,
// never chosen, so it has no collider.
#include "authoring/CategoryWall.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "authoring/MatchController.h"
#include "authoring/WorldLayout.h"
#include "match/BestPlayHint.h"
#include "match/GameManager.h"
#include "match/WallIcons.h"
#include "platform/AnimationPlayer.h"
#include "platform/BoxCollider.h"
#include "platform/Image.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEmitter.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "rules/PlayersLogic.h"

namespace {

// Well behind the board and sunk towards the floor: seen past the board from the far camera, the
// wall keeps the size it would have close behind the board, and its last row clears the dice
// lying at the back of the board.
constexpr float WallZ = 4.8f;
constexpr float WallLift = -1.75f;
constexpr float IconSize = 0.9f;
constexpr float IconDepth = 0.1f;
// The controller's highlight is scaled 5 for an icon (10 wide for the five of a kind).
constexpr float HighlightScale = 5.0f;
// A value reads as large as the gap between two rows allows (its figures about 16 pixels tall in
// a 540 × 960 portrait, and in a 1280 × 720 landscape), midway down that gap.
constexpr float ValueDrop = 0.775f;
constexpr float ValueFontSize = 7.4f;
// What a free icon would score now: smaller than a chosen icon's value, yet 16 px at 540x960.
constexpr float PreviewFontSize = 6.2f;
constexpr float InFront = -0.05f;
// From the five of a kind's icon to the middle of its raised score.
constexpr float RaiseGap = 0.9f;
// The panel's face is at 0.1, in the wall's frame.
constexpr float BehindIcon = 0.05f;
// The highlight's size over its icon's; its sprite keeps the icon's share of it clear.
constexpr float HighlightReach = 1.32f;
// Inks dark enough for 4.5:1 against the lit plaster.
constexpr Color ValueInk{20, 44, 84, 255};
constexpr Color PreviewInk{30, 52, 92, 255};
constexpr Color BonusPendingInk{0, 66, 100, 255};
constexpr Color RaiseInk{104, 36, 0, 255};
// Turns the highlight's gold into green.
constexpr Color HintGlowTint{60, 255, 255, 255};
// A name under each icon of the lower section, whose pictures a new player cannot yet tell
// apart: small and plain, so that the value or preview below it still reads first. Its top stands
// just under the icon; the value below it drops by the name's room.
constexpr float NameFontSize = 3.2f;
constexpr float NameDrop = 0.64f;
constexpr float NameRoom = 0.35f;
// Fitted within the gap between two columns, in the name's own units.
constexpr float NameWidth = 10.5f;
constexpr Color NameInk{22, 28, 44, 255};

struct IconPlace {
    std::string_view key;
    float x;
    float y;
    float widthFactor;
    // Shown under the icon; empty for none.
    std::string_view name = {};
};

// Six columns 1.2 apart; the upper section on top, the lower below it, then the five of a kind
// (twice as wide) and the bonus. The upper rows stand 1.55 apart, which leaves room for a value
// under each; the lower section's names take NameRoom more below it.
constexpr std::array<float, 6> Column{-3.0f, -1.8f, -0.6f, 0.6f, 1.8f, 3.0f};
constexpr float UpperRow = 5.7f;
constexpr float LowerRow = 4.15f;
constexpr float LastRow = 2.3f;

// The wall's fixed order.
constexpr std::array<IconPlace, 14> Icons{{
    {"one", Column[0], UpperRow, 1.0f},
    {"two", Column[1], UpperRow, 1.0f},
    {"three", Column[2], UpperRow, 1.0f},
    {"four", Column[3], UpperRow, 1.0f},
    {"five", Column[4], UpperRow, 1.0f},
    {"six", Column[5], UpperRow, 1.0f},
    {"brelan", Column[0], LowerRow, 1.0f, "3 alike"},
    {"carre", Column[1], LowerRow, 1.0f, "4 alike"},
    {"fullhouse", Column[2], LowerRow, 1.0f, "Full"},
    {"small", Column[3], LowerRow, 1.0f, "Small"},
    {"large", Column[4], LowerRow, 1.0f, "Large"},
    {"chance", Column[5], LowerRow, 1.0f, "Chance"},
    {"quinbo", -0.6f, LastRow, 2.0f},
    {"bonus", 1.1f, LastRow, 1.0f},
}};
constexpr std::size_t QuinboIcon = 12;
constexpr std::size_t BonusIcon = 13;

constexpr Vec3 PanelPlace{0.0f, 3.7f, 0.15f};
constexpr Vec3 PanelSize{8.0f, 5.2f, 0.1f};
constexpr Vec3 GridPlace{0.0f, 3.7f, -0.08f};
constexpr Vec2 GridSize{7.6f, 5.0f};
// Above and in front of the wall, where they stood for it close behind the board.
constexpr Vec3 SpotlightsPlace{0.0f, 7.5f + WallLift, WallZ - 2.8f};
// On the wall, between its panel and the icons, in the spotlights' frame.
constexpr Vec3 PoolPlace{0.0f, PanelPlace.y + WallLift - SpotlightsPlace.y,
                         WallZ + 0.06f - SpotlightsPlace.z};
constexpr Vec2 PoolSize{7.0f, 5.0f};

Sprite IconSprite(std::string_view key, std::string_view look) {
    return Sprite{"icon-" + std::string(key) + "-" + std::string(look)};
}

WallIcons& AddIcon(SceneHost& host, SceneObject& wall, const IconPlace& place, GameManager& gm,
                   bool takesTaps) {
    SceneObject& icon =
        AddWorldObject(host, std::string(place.key), {place.x, place.y, 0.0f}, &wall);
    icon.SetLayer(SceneryLayer);
    icon.SetLocalScale({IconSize * place.widthFactor, IconSize, 1.0f});
    icon.AddComponent<Image>(IconSprite(place.key, "blue"));
    if (takesTaps) {
        icon.AddComponent<BoxCollider>(Vec3{1.0f, 1.0f, IconDepth});
    }
    WallIcons& behaviour = icon.AddComponent<WallIcons>();
    behaviour.gm = &gm;
    behaviour.blue = IconSprite(place.key, "blue");
    behaviour.white = IconSprite(place.key, "white");
    behaviour.grey = IconSprite(place.key, "grey");
    float valueDrop = ValueDrop;
    if (!place.name.empty()) {
        AddWorldLabel(host, std::string(place.key) + "Name", {place.x, place.y - NameDrop, InFront},
                      std::string(place.name), NameFontSize, NameInk, &wall)
            .fitWidth = NameWidth;
        valueDrop += NameRoom;
    }
    behaviour.text =
        &AddWorldLabel(host, std::string(place.key) + "Value",
                       {place.x, place.y - valueDrop, InFront}, "", ValueFontSize, ValueInk, &wall);
    // In the value's place, smaller and lighter, while the icon is free and not selected; the
    // bonus is won, never chosen, and has none.
    if (takesTaps) {
        behaviour.preview = &AddWorldLabel(host, std::string(place.key) + "Preview",
                                           {place.x, place.y - valueDrop, InFront}, "",
                                           PreviewFontSize, PreviewInk, &wall);
        behaviour.preview->GetObject().SetActive(false);
    }
    return behaviour;
}

AnimationTrack Track(std::string target, AnimationTrack::Property property,
                     std::vector<AnimationKey> keys) {
    return {std::move(target), property, std::move(keys)};
}

// On until that time, then off at once: an active flag cannot fade.
std::vector<AnimationKey> ShownUntil(float seconds) {
    return {{0.0f, 1.0f}, {seconds, 1.0f}, {seconds, 0.0f}};
}

// While the prompt waits for a choice a pool of light on the wall pulses (twice in the prompt's
// 2.5 seconds, so the fade-out starts from full light), then fades out in half a second.
AnimationPlayer& AddSpotlights(SceneHost& host) {
    SceneObject& bank = AddWorldObject(host, "WallSpotlights", SpotlightsPlace);
    Light& spot = StartHidden(AddWorldObject(host, "Spot", {}, &bank)).AddComponent<Light>();
    spot.color = {255, 244, 214, 255};
    spot.intensity = 3.0f;
    spot.range = 6.0f;
    SceneObject& pool = StartHidden(AddWorldObject(host, "SpotPool", PoolPlace, &bank));
    AddWorldImage(host, "SpotGlow", {}, PoolSize, Sprite{"spot-glow"}, &pool);

    using P = AnimationTrack::Property;
    AnimationPlayer& animator = bank.AddComponent<AnimationPlayer>();
    animator.states.push_back(
        {"spotLightBank1",
         {Track("Spot", P::Active, {{0.0f, 1.0f}}), Track("SpotPool", P::Active, {{0.0f, 1.0f}}),
          Track("SpotGlow", P::Alpha, {{0.0f, 1.0f}, {0.625f, 0.35f}, {1.25f, 1.0f}}),
          Track("SpotPool", P::Scale, {{0.0f, 1.0f}, {0.625f, 0.9f}, {1.25f, 1.0f}})},
         true});
    animator.states.push_back({"spotLightBank2",
                               {Track("SpotGlow", P::Alpha, {{0.0f, 1.0f}, {0.5f, 0.0f}}),
                                Track("Spot", P::Active, ShownUntil(0.5f)),
                                Track("SpotPool", P::Active, ShownUntil(0.5f))}});
    return animator;
}

// The icons and their values dim before the wall changes to the next player's (1 second after
// the bank), and come back once it has.
AnimationState WallFade() {
    const std::vector<AnimationKey> dim{{0.0f, 1.0f}, {0.45f, 0.2f}, {1.05f, 0.2f}, {1.4f, 1.0f}};
    AnimationState fade{"WallgridFade", {}};
    for (const IconPlace& icon : Icons) {
        fade.tracks.push_back(Track(std::string(icon.key), AnimationTrack::Property::Alpha, dim));
        fade.tracks.push_back(
            Track(std::string(icon.key) + "Value", AnimationTrack::Property::Alpha, dim));
        if (!icon.name.empty()) {
            fade.tracks.push_back(
                Track(std::string(icon.key) + "Name", AnimationTrack::Property::Alpha, dim));
        }
    }
    return fade;
}

// Blue sparkles rise slowly all over the grid for as long as the prompt shows them.
SceneObject& AddGridSparkles(SceneHost& host, SceneObject& wall) {
    SceneObject& source = StartHidden(AddWorldObject(host, "WallGridParticles", GridPlace, &wall));
    ParticleEmitter& sparkles = source.AddComponent<ParticleEmitter>();
    sparkles.burstCount = 30;
    sparkles.rate = 60.0f;
    sparkles.duration = 1.0f;
    sparkles.looping = true;
    sparkles.lifetime = 1.2f;
    sparkles.speed = 0.6f;
    sparkles.spread = 25.0f;
    sparkles.boxSize = {GridSize.x, GridSize.y, 0.0f};
    sparkles.startColor = {120, 200, 255, 255};
    sparkles.endColor = {120, 200, 255, 0};
    sparkles.startSize = 0.2f;
    sparkles.endSize = 0.05f;
    sparkles.sprite = Sprite{"spark"};
    return source;
}

// The highlight's glow is sized so that the controller's scale makes it reach past the icon on
// every side; it stands just behind the icon, between it and the panel, so that the light rings
// the tile without covering its picture.
SceneObject& AddHighlight(SceneHost& host, std::string name, Color tint) {
    SceneObject& highlight = StartHidden(AddWorldObject(host, std::move(name), {}));
    constexpr float fit = IconSize * HighlightReach / HighlightScale;
    AddWorldImage(host, "Glow", {0.0f, 0.0f, BehindIcon / HighlightScale}, {fit, fit},
                  Sprite{"icon-highlight"}, &highlight)
        .tint = tint;
    return highlight;
}

}  // namespace

void AddCategoryWall(SceneHost& host, const MatchLogic& logic) {
    GameManager& gm = logic.gm;
    SceneObject& wall = AddWorldObject(host, "Wall", {0.0f, WallLift, WallZ});
    Material plaster;
    plaster.name = "wall";
    plaster.color = {236, 228, 212, 255};
    AddMesh(host, "WallPanel", "box", plaster, PanelPlace, PanelSize, &wall);

    for (std::size_t i = 0; i < Icons.size(); ++i) {
        WallIcons& icon = AddIcon(host, wall, Icons[i], gm, i != BonusIcon);
        gm.wallIcons[i] = &icon;
        gm.wallIconsTxt[i] = icon.text;
    }
    gm.wallIconsTxt[BonusIcon]->text = "0/63";
    gm.wallIconsTxt[BonusIcon]->color = BonusPendingInk;

    // The raised score of a further five of a kind reads as large as the values, in the free
    // part of the last row to the left of its icon.
    const IconPlace& quinbo = Icons[QuinboIcon];
    logic.pl.quinboTxt =
        &AddWorldLabel(host, "QuinboRaise",
                       {quinbo.x - quinbo.widthFactor * IconSize / 2 - RaiseGap, quinbo.y, InFront},
                       "", ValueFontSize, RaiseInk, &wall);

    gm.wallGridVfx = &StartHidden(
        AddWorldImage(host, "WallGrid", GridPlace, GridSize, Sprite{"wall-grid"}, &wall)
            .GetObject());
    gm.wallGridParticleVfx = &AddGridSparkles(host, wall);

    AnimationPlayer& fade = wall.AddComponent<AnimationPlayer>();
    fade.states.push_back(WallFade());
    fade.SetEnabled(false);
    logic.pl.iconFade = &fade;

    gm.wallIconFx = &AddHighlight(host, "WallIconHighlight", {});
    // The hint's choice glows in its own green, so that it never reads as the player's own.
    logic.hint.bankGlow = &AddHighlight(host, "HintGlow", HintGlowTint);
    gm.animator = &AddSpotlights(host);
}

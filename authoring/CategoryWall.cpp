// The wall stands upright behind the back wall of the table, facing the camera; its top row is
// below the players' labels (height 6.55). Every icon but the bonus takes taps; the bonus is won,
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
#include "match/GameManager.h"
#include "match/WallIcons.h"
#include "platform/AnimationPlayer.h"
#include "platform/BoxCollider.h"
#include "platform/Image.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneHost.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "rules/PlayersLogic.h"

namespace {

constexpr float WallZ = 1.3f;
constexpr float IconSize = 1.0f;
constexpr float IconDepth = 0.1f;
// The controller's highlight is scaled 5 for an icon (10 wide for the five of a kind).
constexpr float HighlightScale = 5.0f;
constexpr float ValueDrop = 0.68f;
constexpr float ValueFontSize = 3.0f;
constexpr float InFront = -0.05f;
constexpr Color ValueInk{20, 44, 84, 255};
constexpr Color BonusPendingInk{0, 86, 122, 255};
constexpr Color RaiseInk{200, 120, 0, 255};

struct IconPlace {
    std::string_view key;
    float x;
    float y;
    float widthFactor;
};

// Six columns 1.2 apart; the upper section on top, the lower below it, then the five of a kind
// (twice as wide) and the bonus.
constexpr std::array<float, 6> Column{-3.0f, -1.8f, -0.6f, 0.6f, 1.8f, 3.0f};
constexpr float UpperRow = 5.3f;
constexpr float LowerRow = 3.8f;
constexpr float LastRow = 2.3f;

// The wall's fixed order.
constexpr std::array<IconPlace, 14> Icons{{
    {"one", Column[0], UpperRow, 1.0f},
    {"two", Column[1], UpperRow, 1.0f},
    {"three", Column[2], UpperRow, 1.0f},
    {"four", Column[3], UpperRow, 1.0f},
    {"five", Column[4], UpperRow, 1.0f},
    {"six", Column[5], UpperRow, 1.0f},
    {"brelan", Column[0], LowerRow, 1.0f},
    {"carre", Column[1], LowerRow, 1.0f},
    {"fullhouse", Column[2], LowerRow, 1.0f},
    {"small", Column[3], LowerRow, 1.0f},
    {"large", Column[4], LowerRow, 1.0f},
    {"chance", Column[5], LowerRow, 1.0f},
    {"quinbo", -0.6f, LastRow, 2.0f},
    {"bonus", 1.1f, LastRow, 1.0f},
}};
constexpr std::size_t QuinboIcon = 12;
constexpr std::size_t BonusIcon = 13;

constexpr Vec3 PanelPlace{0.0f, 3.75f, 0.15f};
constexpr Vec3 PanelSize{8.0f, 5.0f, 0.1f};
constexpr Vec3 GridPlace{0.0f, 3.75f, -0.08f};
constexpr Vec2 GridSize{7.6f, 4.8f};
constexpr Vec3 SpotlightsPlace{0.0f, 7.5f, -1.5f};
constexpr float SpotSweep = 3.0f;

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
    behaviour.text =
        &AddWorldLabel(host, std::string(place.key) + "Value",
                       {place.x, place.y - ValueDrop, InFront}, "", ValueFontSize, ValueInk, &wall);
    return behaviour;
}

AnimationTrack Track(std::string target, AnimationTrack::Property property,
                     std::vector<AnimationKey> keys) {
    return {std::move(target), property, std::move(keys)};
}

// Two spots sweep across the wall in opposite directions, then go out.
AnimationPlayer& AddSpotlights(SceneHost& host) {
    SceneObject& bank = AddWorldObject(host, "WallSpotlights", SpotlightsPlace);
    for (const char* name : {"SpotLeft", "SpotRight"}) {
        Light& spot = StartHidden(AddWorldObject(host, name, {}, &bank)).AddComponent<Light>();
        spot.color = {255, 244, 214, 255};
        spot.intensity = 3.0f;
        spot.range = 6.0f;
    }
    using P = AnimationTrack::Property;
    AnimationPlayer& animator = bank.AddComponent<AnimationPlayer>();
    animator.states.push_back(
        {"spotLightBank1",
         {Track("SpotLeft", P::Active, {{0.0f, 1.0f}}),
          Track("SpotRight", P::Active, {{0.0f, 1.0f}}),
          Track("SpotLeft", P::PositionX, {{0.0f, -SpotSweep}, {2.5f, SpotSweep}}),
          Track("SpotRight", P::PositionX, {{0.0f, SpotSweep}, {2.5f, -SpotSweep}})}});
    animator.states.push_back(
        {"spotLightBank2",
         {Track("SpotLeft", P::PositionX, {{0.0f, SpotSweep}, {0.5f, 0.0f}}),
          Track("SpotRight", P::PositionX, {{0.0f, -SpotSweep}, {0.5f, 0.0f}}),
          Track("SpotLeft", P::Active, {{0.0f, 1.0f}, {0.5f, 0.0f}}),
          Track("SpotRight", P::Active, {{0.0f, 1.0f}, {0.5f, 0.0f}})}});
    return animator;
}

// The highlight's glow is sized so that the controller's scale fits it to the icon.
SceneObject& AddHighlight(SceneHost& host) {
    SceneObject& highlight = StartHidden(AddWorldObject(host, "WallIconHighlight", {}));
    constexpr float fit = IconSize / HighlightScale;
    AddWorldImage(host, "Glow", {0.0f, 0.0f, InFront / HighlightScale}, {fit, fit},
                  Sprite{"icon-highlight"}, &highlight);
    return highlight;
}

}  // namespace

void AddCategoryWall(SceneHost& host, const MatchLogic& logic) {
    GameManager& gm = logic.gm;
    SceneObject& wall = AddWorldObject(host, "Wall", {0.0f, 0.0f, WallZ});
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

    const IconPlace& quinbo = Icons[QuinboIcon];
    logic.pl.quinboTxt = &AddWorldLabel(
        host, "QuinboRaise",
        {quinbo.x + quinbo.widthFactor * IconSize / 2, quinbo.y + IconSize / 2, InFront}, "",
        ValueFontSize, RaiseInk, &wall);

    gm.wallGridVfx = &StartHidden(
        AddWorldImage(host, "WallGrid", GridPlace, GridSize, Sprite{"wall-grid"}, &wall)
            .GetObject());
    gm.wallGridParticleVfx = &StartHidden(
        AddWorldImage(host, "WallGridParticles", GridPlace, GridSize, Sprite{"sparks-blue"}, &wall)
            .GetObject());

    AnimationPlayer& fade = wall.AddComponent<AnimationPlayer>();
    fade.states.push_back({"WallgridFade",
                           {Track("", AnimationTrack::Property::Alpha,
                                  {{0.0f, 1.0f}, {0.5f, 0.0f}, {1.5f, 0.0f}, {2.0f, 1.0f}})}});
    fade.SetEnabled(false);
    logic.pl.iconFade = &fade;

    gm.wallIconFx = &AddHighlight(host);
    gm.animator = &AddSpotlights(host);
}

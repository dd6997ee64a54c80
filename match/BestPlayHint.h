// BestPlayHint: best play shown to the player on turn while the bulb is on: after each throw the
// dice it keeps are marked wherever they lie, or the category it banks glows on the wall, and the
// expected final total of the position stands under the bulb. Nothing shows until the engine's
// table is there.
#pragma once

#include <array>
#include <optional>

#include "platform/Behaviour.h"
#include "platform/BestPlaySource.h"

class DicesLogic;
class GameManager;
class Switch;
class TextLabel;

class BestPlayHint : public Behaviour {
public:
    // How far above its die a keep mark floats, in world units.
    static constexpr float MarkHeight = 1.05f;

    // Shows the stored choice on the bulb, and asks for the table, which starts it being made.
    void OnBegin() override;
    void OnFrame() override;
    // Change handler of the bulb: stores the choice.
    void HintBool(bool isOn);

    // The best choice shown after this throw; empty before the turn's first throw, while a throw
    // rolls, with the hint off or before the table is there.
    const std::optional<BestPlayChoice>& GetBest() const { return _best; }
    // The expected final total shown; empty when none is.
    const std::optional<double>& GetExpectedTotal() const { return _total; }

    // Authored.
    Switch* hintToggle = nullptr;
    // One mark for each die, in the order of the dice.
    std::array<TextLabel*, 5> keepMarks{};
    SceneObject* bankGlow = nullptr;
    TextLabel* expectedTotal = nullptr;

private:
    // What the answer shown was asked about.
    struct Position {
        int player = 0;
        int turn = 0;
        int throwsMade = 0;
        std::array<int, 5> faces{};
        bool operator==(const Position&) const = default;
    };

    void Ask(const Position& position);
    void Show();
    void Hide();

    GameManager* _gm = nullptr;
    DicesLogic* _dl = nullptr;
    bool _on = false;
    std::optional<Position> _asked;
    bool _askedWithTable = false;
    std::optional<BestPlayChoice> _best;
    std::optional<double> _total;
};

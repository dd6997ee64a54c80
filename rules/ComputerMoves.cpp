// The three levels' moves after a throw.
#include "rules/ComputerMoves.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "rules/EasyStrategy.h"

namespace computer_moves {
namespace {

// The key is copied into a string, so the move doesn't depend on the choice's view staying valid.
Move FromChoice(const PlayChoice& choice) {
    return choice.banks ? Move{true, std::string(choice.key), choice.kept}
                        : Move{false, "", choice.kept};
}

Move Banking(const scoring::Faces& faces, const ScoreRecord& record) {
    return {true, easy_strategy::BestCategory(faces, record), {}};
}

}  // namespace

Move Easy(const scoring::Faces& faces, const ScoreRecord& record, int throwsLeft) {
    const int throwsMade = easy_strategy::MaxThrows - throwsLeft;
    // With no throw left the hand must be banked, whatever ThrowsAgain would say.
    if (throwsLeft <= 0 || !easy_strategy::ThrowsAgain(faces, record, throwsMade)) {
        return Banking(faces, record);
    }
    Move move;
    // A face of 0 means there is nothing to keep: kept stays all zero and every die is thrown
    // again.
    if (const int face = easy_strategy::FaceToKeep(faces); face != 0) {
        move.kept[static_cast<std::size_t>(face - 1)] =
            static_cast<std::uint8_t>(std::count(faces.begin(), faces.end(), face));
    }
    // Five dice kept leave nothing to throw: the hand is banked as it is.
    if (std::find(move.kept.begin(), move.kept.end(), 5) != move.kept.end()) {
        return Banking(faces, record);
    }
    return move;
}

// Relies on the choices being sorted best first. An empty list gives a default move, which keeps
// no dice and banks nothing; Choose avoids that case by turning to Easy.
Move Expert(std::span<const PlayChoice> choices) {
    return choices.empty() ? Move{} : FromChoice(choices.front());
}

Move Good(std::span<const PlayChoice> choices, double draw) {
    if (choices.empty()) {
        return {};
    }
    const double best = choices.front().expectedTotal;
    std::vector<double> weights;
    double sum = 0.0;
    for (const PlayChoice& choice : choices) {
        const double givenAway = best - choice.expectedTotal;
        if (givenAway > GoodWindow) {
            // Stopping here is right only because the choices come best first: every later one
            // gives away at least as much.
            break;
        }
        weights.push_back(std::exp(-givenAway / GoodTemperature));
        sum += weights.back();
    }
    // Lays the weights end to end and finds where the draw falls. For choices giving away 0 and 2
    // points the weights are 1 and about 0.37: a draw of 0.5 reaches 0.68 and takes the first,
    // while 0.9 reaches 1.23 and takes the second.
    double reached = std::clamp(draw, 0.0, 1.0) * sum;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        reached -= weights[i];
        if (reached < 0.0) {
            return FromChoice(choices[i]);
        }
    }
    // A draw of 1 can use up every weight without going below zero, so the last choice within the
    // window is taken. There is at least one, as the best gives away 0.
    return FromChoice(choices[weights.size() - 1]);
}

Move Choose(ComputerLevel level, const scoring::Faces& faces, const ScoreRecord& record,
            int throwsLeft, std::span<const PlayChoice> choices, double draw) {
    if (choices.empty() || level == ComputerLevel::Easy) {
        return Easy(faces, record, throwsLeft);
    }
    return level == ComputerLevel::Expert ? Expert(choices) : Good(choices, draw);
}

std::array<bool, 5> DiceToKeep(const scoring::Faces& faces, const std::array<bool, 5>& onStand,
                               const FaceCounts& kept) {
    std::array<bool, 5> keep{};
    FaceCounts left = kept;
    // Two passes share the counts in left: dice on a stand claim their faces first, then the
    // others fill what remains. If one 4 is kept and dice 1 and 3 both show 4 with only die 3 on a
    // stand, die 3 is chosen.
    for (const bool standFirst : {true, false}) {
        for (std::size_t d = 0; d < faces.size(); ++d) {
            // The range test also protects the index below, which is the face less one.
            if (onStand[d] != standFirst || faces[d] < 1 || faces[d] > 6) {
                continue;
            }
            std::uint8_t& n = left[static_cast<std::size_t>(faces[d] - 1)];
            if (n > 0) {
                keep[d] = true;
                --n;
            }
        }
    }
    return keep;
}

}  // namespace computer_moves

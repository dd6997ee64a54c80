// The coach's valuation of a bank, read from the best-play engine's choices.
#include "rules/Coach.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/BestPlaySource.h"

namespace coach {

std::optional<double> PointsGivenAway(BestPlaySource& source, const ScoreRecord& record,
                                      const scoring::Faces& faces, int throwsLeft,
                                      std::string_view key) {
    const std::vector<BestPlayChoice> choices = source.Choices(record.Entries(), faces, throwsLeft);
    for (const BestPlayChoice& choice : choices) {
        if (choice.banks && choice.key == key) {
            // The best comes first; the same value read twice gives away nothing.
            return std::max(0.0, choices.front().expectedTotal - choice.expectedTotal);
        }
    }
    return std::nullopt;
}

std::string PointsText(double points) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.1f", points);
    return text.data();
}

}  // namespace coach

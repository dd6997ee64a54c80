// The casual player's choices on plain faces and records.
#include "rules/EasyStrategy.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace easy_strategy {
namespace {

// The categories that score a fixed value once made.
constexpr std::array<std::string_view, 4> MadeHands{"fullhouse", "small", "large", "quinbo"};

}  // namespace

// Starting at a count of 1 means only a face shown at least twice can win. Going from 6 down with
// a strict comparison settles ties: 2, 2, 5, 5, 6 keeps the 5s.
int FaceToKeep(const scoring::Faces& faces) {
    int best = 0;
    int bestCount = 1;
    for (int face = 6; face >= 1; --face) {
        const int count = static_cast<int>(std::count(faces.begin(), faces.end(), face));
        if (count > bestCount) {
            best = face;
            bestCount = count;
        }
    }
    return best;
}

std::string BestCategory(const scoring::Faces& faces, const ScoreRecord& record) {
    std::string best;
    // Below any score, so a category worth 0 is still picked when nothing better is free.
    int bestScore = -1;
    for (std::string_view key : scoring::CategoryKeys) {
        if (key == "bonus" || !scoring::IsFree(record, key)) {
            continue;
        }
        const int score = scoring::ValueOfBank(key, faces, record).score;
        if (score > bestScore) {
            best = key;
            bestScore = score;
        }
    }
    return best;
}

bool ThrowsAgain(const scoring::Faces& faces, const ScoreRecord& record, int throwsMade) {
    if (throwsMade >= MaxThrows) {
        return false;
    }
    const std::string best = BestCategory(faces, record);
    // The score must be above 0 because a made hand can also be best at 0, when every free
    // category is worth nothing. With no category free the key is empty and the answer is to throw
    // while throws remain.
    const bool madeHand = std::find(MadeHands.begin(), MadeHands.end(), best) != MadeHands.end() &&
                          scoring::ValueOfBank(best, faces, record).score > 0;
    return !madeHand;
}

}  // namespace easy_strategy

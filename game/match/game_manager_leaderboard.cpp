// The live leaderboard: once a second the roster of bodies is ranked by mass
// and the top rows of the match screen are filled.
#include "game/match/game_manager.h"
#include "game/match/tags.h"
#include "game/spinners/enemy_controller.h"
#include "game/spinners/player_controller.h"
#include "game/spinners/spinner_body.h"
#include "platform/core/game_object.h"

namespace game {

namespace {

void setRowTexts(platform::GameObject& row, const std::string& name, int mass) {
    if (auto* label = row.getComponent<platform::Text>()) label->text = name;
    if (row.childCount() > 0)
        if (auto* massLabel = row.child(0)->getComponent<platform::Text>())
            massLabel->text = std::to_string(mass);
}

}  // namespace

void GameManager::setPlayersLB() {
    // Entries of destroyed bodies can linger for the rest of their frame;
    // they rank as mass 0 and are skipped when the rows are filled.
    auto massOf = [](const platform::Ref<platform::GameObject>& entry) {
        const platform::GameObject* body = entry.get();
        return body ? rosterMass(*body) : 0;
    };
    const size_t n = playersListLB.size();
    leaderboardKeys_.clear();
    for (const auto& entry : playersListLB)
        leaderboardKeys_.push_back(massOf(entry));
    leaderboardScratch_.assign(playersListLB.begin(), playersListLB.end());
    const std::span<const int32_t> ranked = leaderboardRank_.rank(leaderboardKeys_);
    for (size_t k = 0; k < n; ++k)
        playersListLB[k] = leaderboardScratch_[ranked[k]];

    for (size_t k = 0; k < playersNameListLB.size(); ++k) {
        platform::GameObject* row = playersNameListLB[k].get();
        if (!row) continue;
        if (k >= n) {
            row->setActive(false);
            continue;
        }
        row->setActive(true);
        platform::GameObject* body = playersListLB[k].get();
        if (!body) continue;
        if (!body->compareTag(kTagPlayer) && !body->compareTag(kTagEnemy)) continue;
        if (auto* spinner = body->getComponent<SpinnerBody>())
            setRowTexts(*row, spinner->playerName, spinner->mass);
    }
}

}  // namespace game

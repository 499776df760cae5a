/*
 * Runs one leaderboard tab from request to drawn rows. Enabling the tab calls createLeaderboard,
 * which sends the request through the panel, finds the row holder and empties it. The panel later
 * passes the reply to OnGetLeaderboardDataReady, which converts it to a sorted board and draws it.
 * Drawing only appends rows, so createLeaderboard must have run before each reply is drawn, both
 * to set itemsHolder and to remove the old rows.
 */
#include "progression/LeaderboardManager.h"

#include "progression/EventManager.h"
#include "progression/LbItem.h"
#include "progression/LeaderboardPanel.h"

#include "screens/UpgradeTimerScript.h"

#include "data/GameResourcesHolder.h"
#include "data/MenuAndGameplayCommonThings.h"
#include "data/PlayerPropsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

using common::duneforge::LeaderboardType;

namespace {

// In order, the Persian sentences say: time left until the challenge ends, final ranks of the
// previous challenge, and time left until the prizes are given.
constexpr const char* eventRunningSentence = "زمان باقی مانده تا اتمام چالش:";
constexpr const char* eventOverSentence = "رتبه های نهایی چالش قبل:";
constexpr const char* prizeSentence = "زمان باقی مانده تا اهدای جوایز:";
// The rank label of the player's own row.
constexpr platform::Color ownRankColor{0.25f, 0.85f, 0.3f, 1};

// The result points into gifts, so it must not outlive it. The all-time board has no prize list
// and gives null.
const std::vector<int>* giftsOf(const LeaderboardGifts& gifts, LeaderboardType type) {
    switch (type) {
    case LeaderboardType::HOURLY: return &gifts.hourlyGifts;
    case LeaderboardType::DAILY: return &gifts.dailyGifts;
    case LeaderboardType::WEEKLY: return &gifts.weeklyGifts;
    case LeaderboardType::MONTHLY: return &gifts.monthlyGifts;
    case LeaderboardType::EVENT: return &gifts.eventGifts;
    case LeaderboardType::ALLTIME: break;
    }
    return nullptr;
}

// A position missing from the list reads as 0: a list of 500 and 200 gives a bronze prize of 0,
// and setLeaderboard then draws no bronze separator.
int entry(const std::vector<int>& list, std::size_t i) { return i < list.size() ? list[i] : 0; }

platform::Text* textAt(platform::GameObject& root, std::string_view path) {
    platform::Transform* t = root.transform().find(path);
    return t ? t->gameObject().getComponent<platform::Text>() : nullptr;
}

// Finds a label by its position among the children, so reordering them in the layout changes which
// label gets written.
platform::Text* childText(platform::GameObject& group, int index) {
    platform::Transform* t = group.transform().getChild(index);
    return t ? t->gameObject().getComponent<platform::Text>() : nullptr;
}

} // namespace

void LeaderboardManager::onEnable() {
    if (!leaderboardPanel) leaderboardPanel = gameObject().getComponentInParent<LeaderboardPanel>();
    if (!viewport)
        if (platform::Transform* t = transform().find("Scroll")) viewport = &t->gameObject();
    const auto* common = MenuAndGameplayCommonThings::instance.get();
    // When the menu is set to open on the event board, the daily tab sends no request on being
    // enabled; other tabs still do.
    if (common && common->tabToOpenInMenu == MenuTab::LEADERBOARD_EVENT && leaderboardType == LeaderboardType::DAILY) return;
    createLeaderboard();
}

void LeaderboardManager::createLeaderboard() {
    if (leaderboardPanel) {
        leaderboardPanel->requestLeaderboard(*this, EventManager::currentEventIdForLeaderboard);
        if (leaderboardPanel->loadingImage) leaderboardPanel->loadingImage->setActive(true);
    }
    // Looked up afresh on each call as the viewport's first child. It stays null when there is
    // none, and then no rows are drawn for the reply.
    itemsHolder = nullptr;
    if (viewport && viewport->transform().childCount() > 0) itemsHolder = &viewport->transform().getChild(0)->gameObject();
    if (!itemsHolder) return;
    platform::Transform& holder = itemsHolder->transform();
    // Goes from last to first because detaching shortens the child list; counting upwards,
    // removing child 0 would move child 1 into its place and skip it.
    for (int i = holder.childCount() - 1; i >= 0; --i) {
        platform::GameObject& child = holder.getChild(i)->gameObject();
        child.transform().setParent(nullptr, false); // gone from the list at once, destroyed at the frame's end
        platform::destroy(&child);
    }
}

void LeaderboardManager::OnGetLeaderboardDataReady(const common::duneforge::GetLeaderboardRes& data) {
    if (leaderboardPanel && leaderboardPanel->loadingImage) leaderboardPanel->loadingImage->setActive(false);
    setLeaderboard(ServerDataToLeaderboard(data));
}

// Gathers what convert needs from the shared state: the configured prizes, the current event id
// and the clock. Without configured prizes gifts stays null, and convert leaves the prizes at
// their defaults.
TheLeaderboard LeaderboardManager::ServerDataToLeaderboard(const common::duneforge::GetLeaderboardRes& data) const {
    const LeaderboardGifts* gifts = nullptr;
    if (GameResourcesHolder::instance) {
        const auto& board = GameResourcesHolder::instance->gameDetails.leaderboard;
        if (board && board->lbGifts) gifts = &*board->lbGifts;
    }
    return convert(data, leaderboardType, EventManager::currentEventIdForLeaderboard, gifts, platform::Time::utcNow());
}

// Takes the event id, prizes and time as arguments and reads no shared state, so equal inputs give
// equal boards.
TheLeaderboard LeaderboardManager::convert(const common::duneforge::GetLeaderboardRes& data, LeaderboardType type,
                                           int currentEventId, const LeaderboardGifts* gifts, platform::DateTime now) {
    TheLeaderboard board;
    // An event id of 0 means no event is running, so the event board shows the previous one's
    // final ranks.
    if (type == LeaderboardType::EVENT) board.remainingTimeSentence = currentEventId != 0 ? eventRunningSentence : eventOverSentence;
    else board.remainingTimeSentence = prizeSentence;
    // A zero or negative remaining time leaves the end unset, which setLeaderboard treats as no
    // count-down.
    if (data.RemainingTime > platform::TimeSpan()) board.leaderboardDateTimeEnd = now + data.RemainingTime;
    if (const std::vector<int>* prizes = gifts ? giftsOf(*gifts, type) : nullptr) {
        board.goldPrize = entry(*prizes, 0);
        board.silverPrize = entry(*prizes, 1);
        board.bronzePrize = entry(*prizes, 2);
    }
    // Null entries are skipped, so the board can have fewer rows than the reply has entries.
    if (data.Leaderboard)
        for (const auto& p : *data.Leaderboard)
            if (p) board.items.push_back(LeaderboardItem{p->ID, p->Rank, p->Avatar, p->Username.value_or(""), double(p->SumXp)});
    std::stable_sort(board.items.begin(), board.items.end(),
                     [](const LeaderboardItem& a, const LeaderboardItem& b) { return a.rank < b.rank; });
    return board;
}

// Fills the shared time block, then appends separators and rows band by band. The time block is
// updated even when there is no row holder.
void LeaderboardManager::setLeaderboard(const TheLeaderboard& board) {
    if (leaderboardPanel && leaderboardPanel->remainingTimeToGetPrize) {
        platform::GameObject& group = *leaderboardPanel->remainingTimeToGetPrize;
        group.setActive(true);
        // The block's children are used by position: 1 is the sentence and 2 the count-down.
        if (platform::Text* sentence = childText(group, 1)) sentence->setText(board.remainingTimeSentence);
        if (platform::Transform* t = group.transform().getChild(2)) {
            auto* timer = t->gameObject().getComponent<UpgradeTimerScript>();
            // The end is compared with the clock again here, so a board whose time has run out
            // since conversion hides the count-down and stops its timer.
            const bool running = board.leaderboardDateTimeEnd && *board.leaderboardDateTimeEnd >= platform::Time::utcNow();
            t->gameObject().setActive(running);
            if (timer) {
                if (running) timer->startTimer(*board.leaderboardDateTimeEnd, {}, false, false);
                else timer->stopTimer();
            }
        }
    }
    if (!itemsHolder) return;
    platform::Transform& holder = itemsHolder->transform();
    // A prize of 0 or less draws no separator, but the band's rows and the space after them are
    // still drawn.
    auto separator = [&](const char* layout, int prize) {
        if (prize <= 0) return;
        platform::GameObject* s = platform::UiLayout::load(layout, &holder);
        if (platform::Text* label = s ? childText(*s, 1) : nullptr) label->setText(std::to_string(prize));
    };
    auto space = [&] { platform::UiLayout::load(spaceLayout, &holder); };
    const std::vector<LeaderboardItem>& items = board.items;
    // Shared by all three bands, so each one continues where the last stopped.
    std::size_t next = 0;
    // False when the items ran out before the band was full.
    auto rowsUpTo = [&](std::size_t end) {
        // With 5 items the gold band draws 3 and the silver band 2; next is then 5, not 9, so
        // drawing ends there without a bronze separator. With 60 items the bands take 3, 6 and 41,
        // and the last 10 are not drawn.
        for (; next < end && next < items.size(); ++next) createRow(items[next]);
        return next == end;
    };
    separator(goldSeparatorLayout, board.goldPrize);
    if (!rowsUpTo(goldBandEnd)) return;
    space();
    separator(silverSeparatorLayout, board.silverPrize);
    if (!rowsUpTo(silverBandEnd)) return;
    space();
    separator(bronzeSeparatorLayout, board.bronzePrize);
    if (!rowsUpTo(drawnRows)) return;
    space();
}

// The pointer leads into the configured avatar list and holds only while that list is unchanged.
const Avatar* LeaderboardManager::FindCurrentAvatarWithId(int id) {
    if (!GameResourcesHolder::instance) return nullptr;
    const std::vector<Avatar>& avatars = GameResourcesHolder::instance->gameDetails.avatars;
    for (const Avatar& a : avatars)
        if (a.id == id) return &a;
    return avatars.empty() ? nullptr : &avatars.front();
}

// Builds one row from the layout and fills the parts it finds; a part missing from the layout is
// passed over. Returns null when there is no holder or the layout does not load.
platform::GameObject* LeaderboardManager::createRow(const LeaderboardItem& item) {
    if (!itemsHolder) return nullptr;
    platform::GameObject* row = platform::UiLayout::load(rowLayout, &itemsHolder->transform());
    if (!row) return nullptr;
    platform::Text* rank = textAt(*row, "Rank");
    if (rank) rank->setText(std::to_string(item.rank));
    if (platform::Transform* t = row->transform().find("AvatarFrame/Avatar"))
        if (auto* image = t->gameObject().getComponent<platform::Image>()) {
            const Avatar* avatar = FindCurrentAvatarWithId(item.avatar);
            // With no avatar configured at all, the layout's own picture stays.
            if (avatar) image->setSprite("AvatarSprites/" + avatar->spriteName);
        }
    if (platform::Text* name = textAt(*row, "NameHolder/Name")) name->setText(item.nickname);
    // Rounded down and printed as an integer, since to_string on a double would add six decimals:
    // 1234.9 shows as "1234".
    if (platform::Text* xp = textAt(*row, "Xp")) xp->setText(std::to_string(static_cast<long long>(std::floor(item.xp))));
    // Compared by player id, because nicknames need not be unique.
    const bool own = PlayerPropsManager::instance && PlayerPropsManager::instance->getPlayer().id == item.playerId;
    if (own && rank) rank->color = ownRankColor;
    // The id is stored on the row itself, so the tap handler needs neither the item nor the board
    // after drawing.
    auto* lb = row->addComponent<LbItem>();
    lb->playerId = item.playerId;
    if (auto* button = row->getComponent<platform::Button>())
        button->onClick.addListener([lb = platform::Ref<LbItem>(lb)] {
            if (lb) lb->Clicked();
        });
    return row;
}

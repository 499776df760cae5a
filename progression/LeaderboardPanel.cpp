/*
 * Ties the leaderboard tabs to the network and opens player profiles. Toggles switch tab objects
 * on and off, and a tab that comes on asks for its board through requestLeaderboard. Replies are
 * matched to tabs purely by order: requests and replies are both numbered, and a reply is drawn
 * only if its number is its tab's latest request. This relies on replies coming in the order of
 * the requests and on each one being counted.
 */
#include "progression/LeaderboardPanel.h"
#include "screens/PanelParts.h"

#include "progression/LeaderboardManager.h"
#include "progression/LeaderboardModesToggle.h"

#include "screens/MenuHub.h"
#include "screens/ScreenNetwork.h"
#include "screens/UpgradeTimerScript.h"

#include "net/NewNetworkService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Toggle.h"

#include <algorithm>
#include <string>

// The order must match that of the toggles, since wireToggles pairs them by index. A tab that was
// not found stays in the list as null, so the later ones keep their places.
std::vector<LeaderboardManager*> LeaderboardPanel::tabs() const {
    std::vector<LeaderboardManager*> out;
    for (const auto* tab : {&hourlyLeaderboardManager, &dailyLeaderboardManager, &weeklyLeaderboardManager,
                            &monthlyLeaderboardManager, &totalLeaderboardManager, &eventLeaderboardManager})
        out.push_back(tab->get());
    return out;
}

namespace {

LeaderboardManager* tabAt(platform::GameObject& root, std::string_view path) {
    platform::GameObject* o = PanelParts::node(root, path);
    return o ? o->getComponent<LeaderboardManager>() : nullptr;
}

} // namespace

// Fills only the parts still unset, so references assigned beforehand are kept.
void LeaderboardPanel::findParts() {
    platform::GameObject& root = gameObject();
    if (!loadingImage) loadingImage = PanelParts::node(root, "Loading");
    if (!remainingTimeToGetPrize) remainingTimeToGetPrize = PanelParts::node(root, "RemainingTime");
    // LeaderboardManager::setLeaderboard looks for the timer on this same child, so one is added
    // if the layout has none.
    if (remainingTimeToGetPrize)
        if (platform::Transform* countDown = remainingTimeToGetPrize->transform().getChild(2))
            if (!countDown->gameObject().getComponent<UpgradeTimerScript>()) countDown->gameObject().addComponent<UpgradeTimerScript>();
    if (!profilePanel) profilePanel = PanelParts::node(root, "ProfilePopup");
    if (!hourlyLeaderboardManager) hourlyLeaderboardManager = tabAt(root, "Tabs/Hourly");
    if (!dailyLeaderboardManager) dailyLeaderboardManager = tabAt(root, "Tabs/Daily");
    if (!weeklyLeaderboardManager) weeklyLeaderboardManager = tabAt(root, "Tabs/Weekly");
    if (!monthlyLeaderboardManager) monthlyLeaderboardManager = tabAt(root, "Tabs/Monthly");
    if (!totalLeaderboardManager) totalLeaderboardManager = tabAt(root, "Tabs/Total");
    if (!eventLeaderboardManager) eventLeaderboardManager = tabAt(root, "Tabs/Event");
    if (toggles.empty())
        if (platform::GameObject* row = PanelParts::node(root, "Toggles"))
            for (int i = 0; i < row->transform().childCount(); ++i) toggles.emplace_back(&row->transform().getChild(i)->gameObject());
}

void LeaderboardPanel::awake() {
    findParts();
    // Held for the screen's life, so every reply is counted even while the screen is hidden.
    if (auto* s = ScreenNetwork::service()) {
        leaderboard_ = s->OnGetLeaderboardDataReady.listen(this, &LeaderboardPanel::onLeaderboard);
        Subscription down = s->OnDisconnected.listen(this, &LeaderboardPanel::onDisconnected);
        // Either a new connection or a resumed one lets requests be numbered again.
        Subscription up = s->OnConnected.listen([this] { connectionDown_ = false; });
        Subscription resumed = s->OnConnectionResumed.listen([this] { connectionDown_ = false; });
        disconnected_ = std::move(down);
        connected_ = std::move(up);
        resumed_ = std::move(resumed);
    }
    wireToggles();
}

void LeaderboardPanel::wireToggles() {
    const std::vector<LeaderboardManager*> all = tabs();
    std::size_t index = 0;
    for (const auto& toggleObject : toggles) {
        if (!toggleObject) continue;
        auto* toggle = toggleObject->getComponent<platform::Toggle>();
        LeaderboardManager* tab = index < all.size() ? all[index] : nullptr;
        // Advanced before the checks below, so an object without a Toggle, or one whose tab is
        // missing, still uses up its place and later pairs do not shift.
        ++index;
        if (!toggle || !tab) continue;
        // Switching the tab's object on leads to its onEnable, which is what sends the request.
        toggle->onValueChanged.addListener([tab = platform::Ref<LeaderboardManager>(tab)](bool on) {
            if (tab) tab->gameObject().setActive(on);
        });
    }
}

void LeaderboardPanel::onEnable() {
    // Unlike board replies, profile replies are listened for only while the panel is enabled; they
    // need no counting.
    if (auto* s = ScreenNetwork::service()) profile_ = s->OnGetProfileDataReady.listen(this, &LeaderboardPanel::OnGetProfileDataReady);
}

void LeaderboardPanel::onDisable() { profile_.reset(); }

// Sends the request and records its number as the tab's latest, replacing any earlier one. If
// hourly asks, then daily, then hourly again, the numbers are 1, 2 and 3: reply 1 is dropped, 2
// goes to daily and 3 to hourly.
void LeaderboardPanel::requestLeaderboard(LeaderboardManager& tab, int eventId) {
    auto* s = ScreenNetwork::service();
    if (!s) return;
    s->SendGetLeaderboard(tab.leaderboardType, eventId);
    // Zero matches no reply, because onLeaderboard increments its counter before comparing.
    std::uint64_t number = 0; // no reply comes while the connection is down
    if (!connectionDown_) number = ++sent_;
    auto it = std::find_if(latest_.begin(), latest_.end(), [&](const Ticket& t) { return t.tab.get() == &tab; });
    if (it == latest_.end()) latest_.push_back(Ticket{platform::Ref<LeaderboardManager>(&tab), number});
    else it->number = number;
}

void LeaderboardPanel::onLeaderboard(const common::duneforge::GetLeaderboardRes& data) {
    // Counted before any tab is checked; skipping the count for a hidden or outdated tab would
    // give all later replies to the wrong request.
    const std::uint64_t number = ++answered_;
    for (const Ticket& t : latest_)
        if (t.number == number && t.tab && t.tab->isActiveAndEnabled()) t.tab->OnGetLeaderboardDataReady(data);
}

void LeaderboardPanel::onDisconnected() {
    // The replies still owed are lost with the connection.
    answered_ = sent_;
    connectionDown_ = true;
}

// Asks for the profile and puts up the loading sign, which OnGetProfileDataReady takes down when
// the reply arrives.
void LeaderboardPanel::ShowUserProfiel(int playerId) {
    platform::Log::info(profileLogLine + std::to_string(playerId));
    if (auto* s = ScreenNetwork::service()) s->SendGetProfile(playerId);
    if (auto* hub = MenuHub::current()) hub->showOrHideLoading(true);
}

void LeaderboardPanel::OnGetProfileDataReady(const common::duneforge::GetProfileRes& data) {
    auto* hub = MenuHub::current();
    if (hub) hub->showOrHideLoading(false);
    // The popup is switched on before the hub is given the data to show.
    if (profilePanel) profilePanel->setActive(true);
    if (hub) hub->showOtherProfilePanel(data);
}

// GaragePanel: enabling, the replies, and the three part-upgrade rows with their action buttons.
#include "menu/GaragePanel.h"

#include "data/Formulas.h"
#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "net/NewNetworkService.h"
#include "screens/MenuHub.h"
#include "screens/PanelParts.h"
#include "screens/RedDotNotifScript.h"
#include "screens/ScreenNetwork.h"
#include "screens/UpgradeTimerScript.h"
#include "services/LocalNotificationManager.h"
#include "services/LocalNotificationModel.h"
#include "services/SfxHolder.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

#include <fmt/format.h>

using namespace common::duneforge;

namespace {

// The parts of a row: the fill bar, the maximum label, the current-value label and the button slot
// are its first four children, in that order.
constexpr const char* rowFill = "FillBar/Fill";
constexpr const char* rowMaxLabel = "Max";
constexpr const char* rowValueLabel = "Value";
constexpr const char* rowButtonSlot = "Slot";

// Returns a reference, so the fallback is a static object: a local one would be gone by the time
// the caller read it. The holder is looked up anew on each call, so its real values take over once
// it exists.
const GameDetails& config() {
    static const GameDetails defaults;
    return GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails : defaults;
}

PlayerPropsManager* props() { return PlayerPropsManager::instance.get(); }

platform::GameObject* rowChild(platform::GameObject& row, const char* part) { return PanelParts::node(row, part); }

void setRowLabel(platform::GameObject& row, const char* part, const std::string& text) {
    if (platform::Text* label = PanelParts::text(row, part)) label->setText(text);
}

// A row without the fill object, or with no image on it, is left as it is.
void tweenRowFill(platform::GameObject& row, float amount) {
    if (platform::GameObject* o = rowChild(row, rowFill))
        if (auto* fill = o->getComponent<platform::Image>()) platform::Tweening::fill(*fill, amount, GaragePanel::fillTweenTime);
}

const char* partName(TankPart part) {
    switch (part) {
    case TankPart::ARMOR: return "ARMOR";
    case TankPart::MOTOR: return "MOTOR";
    case TankPart::FUEL: return "FUEL";
    }
    return "";
}

// Null entries are skipped and the first entry for the part wins. An empty result means the reply
// has no state for that part, which setFiller reports.
std::optional<TankPartState> getTankPartState(const std::vector<std::optional<TankPartState>>& states, TankPart part) {
    for (const auto& s : states)
        if (s && s->TankPart == part) return s;
    return std::nullopt;
}

void reportMissingState() { GameAnalyticsScript::reportCritical("Garage:tankPartState == null"); }

// The offset is asked for the very moment being converted, not for now, so a time beyond a clock
// change gets the offset valid then.
platform::DateTime toLocal(platform::DateTime utc) { return utc + platform::Time::clock().utcOffset(utc); }

MenuHub* hub() { return MenuHub::current(); }

// The action button's own click.
void onClick(platform::GameObject& button, std::function<void()> action) {
    if (auto* b = button.getComponent<platform::Button>()) b->onClick.addListener(std::move(action));
}

} // namespace

void GaragePanel::awake() {
    platform::GameObject& root = gameObject();
    auto node = [&root](std::string_view path) { return PanelParts::node(root, path); };
    auto image = [&](std::string_view path) -> platform::Image* {
        platform::GameObject* o = node(path);
        return o ? o->getComponent<platform::Image>() : nullptr;
    };
    // A part that is not found leaves its reference null; the methods that use these references
    // test them first, so a layout lacking one loses that part's display only.
    shieldUpgradesHolder = node("Rows/ArmorRow");
    fuelUpgradesHolder = node("Rows/FuelRow");
    motorUpgradesHolder = node("Rows/MotorRow");
    armorLoadingImage = node("Rows/ArmorRow/Loading");
    fuelLoadingImage = node("Rows/FuelRow/Loading");
    motorLoadingImage = node("Rows/MotorRow/Loading");
    areYouSurePanel = node("AreYouSurePanel");
    wrenchAnimation = node("Wrench");
    vfxUpgrade = node("VfxUpgrade");
    upgradeSound = root.getComponent<platform::AudioSource>();
    tanksParent = node("TanksParent");
    // Icons are filed in the order of the children, but a holder without an icon is skipped. An
    // index into shellImages therefore equals the child's index only while the holders before it
    // all have icons.
    if (platform::GameObject* shells = node("Shells"))
        for (platform::Transform* holder : shells->transform().children())
            if (platform::Image* icon = image(std::string("Shells/") + holder->gameObject().name + "/Icon")) shellImages.emplace_back(icon);
    starsFuel = image("Stars/Fuel/Fill");
    starsHealth = image("Stars/Health/Fill");
    starsSpeed = image("Stars/Speed/Fill");
    levelLockUI = node("LevelLock");
    tankPurchaseBtn = node("PurchaseButton");
    skinBtnsParent = node("Skins");
    // The buttons' handlers hold this reference instead of a bare `this`, so a click arriving
    // after the panel is destroyed does nothing.
    platform::Ref<GaragePanel> self(this);
    PanelParts::onClick(root, "Carousel/Next", [self] { if (self) self->NextTank(); });
    PanelParts::onClick(root, "Carousel/Prev", [self] { if (self) self->PrevTank(); });
    // Replies to the tank-state requests are filed from the first request on, also while the tab is
    // closed, so that every reply meets the tank it answers.
    if (Holmgate::NewNetworkService* service = ScreenNetwork::service())
        tankStates_ = service->OnGetTankStateDataReady.listen(this, &GaragePanel::NetworkService_OnGetTankStateDataReady);
}

void GaragePanel::onEnable() {
    Holmgate::NewNetworkService* service = ScreenNetwork::service();
    PlayerPropsManager* p = props();
    // Without the service or the player's props nothing is subscribed, requested or shown.
    if (!service || !p) return;
    // Plain assignment starts a fresh set of listeners and the following lines add to it;
    // onDisable drops the whole set at once.
    subscriptions_ = service->OnStartTankUpgradeDataReady.listen(this, &GaragePanel::NetworkService_OnStartTankUpgradeDataReady);
    subscriptions_ += service->OnClaimTankUpgradeDataReady.listen(this, &GaragePanel::NetworkService_OnClaimTankUpgradeDataReady);
    subscriptions_ +=
        service->OnSkipTankUpgradeByGemDataReady.listen(this, &GaragePanel::NetworkService_OnSkipTankUpgradeByGemDataReady);
    subscriptions_ += service->OnBuyTankSkinDataReady.listen(this, &GaragePanel::NetworkService_OnBuyTankSkinDataReady);
    subscriptions_ += service->OnBuyTankDataReady.listen(this, &GaragePanel::NetworkService_OnBuyTankDataReady);
    const int current = p->getPlayer().currentTankId;
    sendGetTankState(current);
    // The loading signs stay up until setFiller handles the part's state from the reply.
    for (TankPart part : {TankPart::ARMOR, TankPart::FUEL, TankPart::MOTOR}) showLoading(part, true);
    currentTankId = current;
    // A copy of the configured tanks. It must be filled before the index is looked up, and both
    // the index and the current id must be set before the tank is shown.
    allTanks = config().tanks;
    currentTankIndex = findCurrentTankIndex(currentTankId);
    ShowCurrentTank();
}

void GaragePanel::onDisable() {
    // tankStates_ is left alone on purpose of the pairing in askedTanks_: a reply that came
    // unheard while the tab is closed would leave its id at the front and shift later replies onto
    // wrong tanks.
    subscriptions_.reset();
    if (tankPurchaseBtn) tankPurchaseBtn->setActive(false);
    if (levelLockUI) levelLockUI->setActive(false);
}

// An unknown id and an empty list both give 0, the same as a match on the first tank, so the
// caller cannot tell them apart. Test that the list is not empty before indexing with the result.
int GaragePanel::findCurrentTankIndex(int id) const {
    for (size_t i = 0; i < allTanks.size(); ++i)
        if (allTanks[i].id == id) return static_cast<int>(i);
    return 0;
}

// Without player props the answer is false, so the tank counts as not bought.
bool GaragePanel::playerHasTank(int id) {
    if (!props()) return false;
    for (const PlayerTankData& t : props()->getPlayer().playerTanksData)
        if (t.TankID == id) return true;
    return false;
}

// The reply carries no tank id that is read here, so the asked ids are queued and matched to
// replies by order. Send tank-state requests through this method only; one sent past it would put
// the queue out of step. With no service, nothing is queued either.
void GaragePanel::sendGetTankState(int tankId) {
    Holmgate::NewNetworkService* service = ScreenNetwork::service();
    if (!service) return;
    askedTanks_.push_back(tankId);
    service->SendGetTankState(tankId);
}

void GaragePanel::applyTankState(int tankId, const GetTankStateRes& res) {
    const std::vector<std::optional<TankPartState>> states = res.TankPartStates.value_or(std::vector<std::optional<TankPartState>>{});
    // Taken by reference, so the levels are written into the player's own record. A tank the
    // player does not own has no record there and only its rows are drawn.
    if (props())
        for (PlayerTankData& tank : props()->getPlayer().playerTanksData) {
            if (tank.TankID != tankId) continue;
            for (const auto& s : states) {
                if (!s) continue;
                if (s->TankPart == TankPart::FUEL) tank.FuelLevel = s->UpgradeLevel;
                else if (s->TankPart == TankPart::MOTOR) tank.MotorLevel = s->UpgradeLevel;
                else if (s->TankPart == TankPart::ARMOR) tank.ArmorLevel = s->UpgradeLevel;
            }
        }
    // A reply for a tank that is no longer on show changes its record but not the rows.
    if (currentShowingTank && currentShowingTank->id != tankId) return;
    setFillers(states);
}

void GaragePanel::NetworkService_OnGetTankStateDataReady(const GetTankStateRes& res) {
    // After requests for tanks 3 and 5, the first reply is filed under 3 and the second under 5.
    // With nothing queued, the reply is taken to be for the current tank.
    const int tankId = askedTanks_.empty() ? currentTankId : askedTanks_.front();
    // Taken off before the visibility test below: a reply to a hidden panel is not applied, but it
    // still uses up its place in the queue.
    if (!askedTanks_.empty()) askedTanks_.pop_front();
    if (gameObject().activeInHierarchy() && enabled()) applyTankState(tankId, res);
}

// The order of the states in the reply does not matter, since each row looks up its own part.
void GaragePanel::setFillers(const std::vector<std::optional<TankPartState>>& states) {
    setFiller(getTankPartState(states, TankPart::ARMOR));
    setFiller(getTankPartState(states, TankPart::FUEL));
    setFiller(getTankPartState(states, TankPart::MOTOR));
}

void GaragePanel::setFiller(const std::optional<TankPartState>& state) {
    // A missing state is reported and the row keeps what it had, its loading sign included.
    if (!state) return reportMissingState();
    const bool showingOwned = !currentShowingTank || playerHasTank(currentShowingTank->id);
    const PlayerTankData* tank = props() ? props()->getPlayerCurrentTankData() : nullptr;
    // For an owned tank, fuel and motor levels are read from the player's current tank record when
    // there is one, otherwise from the reply. Handlers that raise a level must therefore update
    // the record before they call setFiller.
    auto levelOf = [&](int PlayerTankData::*field) { return showingOwned && tank ? tank->*field : state->UpgradeLevel; };
    if (state->TankPart == TankPart::ARMOR) {
        showLoading(TankPart::ARMOR, false);
        if (!shieldUpgradesHolder) return;
        setUpgradedFillersForShield(*shieldUpgradesHolder, state->UpgradeLevel);
        createButton(TankPart::ARMOR, state->UpgradeLevel, *shieldUpgradesHolder, state);
    } else if (state->TankPart == TankPart::FUEL) {
        showLoading(TankPart::FUEL, false);
        if (!fuelUpgradesHolder) return;
        const int level = levelOf(&PlayerTankData::FuelLevel);
        setUpgradedFillers(*fuelUpgradesHolder, level, TankPart::FUEL);
        createButton(TankPart::FUEL, level, *fuelUpgradesHolder, state);
    } else {
        // This branch takes whatever is neither armor nor fuel, so a new kind of part would be
        // drawn in the motor row until it gets a branch of its own.
        showLoading(TankPart::MOTOR, false);
        if (!motorUpgradesHolder) return;
        const int level = levelOf(&PlayerTankData::MotorLevel);
        setUpgradedFillers(*motorUpgradesHolder, level, TankPart::MOTOR);
        createButton(TankPart::MOTOR, level, *motorUpgradesHolder, state);
    }
}

// The bar shows armor as a share of the armor at the last upgrade index. With 300 now and 400 at
// the end it fills to 0.75 and the labels read 300 and 400. A maximum of zero gives an empty bar
// instead of a division by zero.
void GaragePanel::setUpgradedFillersForShield(platform::GameObject& holder, int level) {
    if (!props()) return;
    const float maximum = props()->getArmorByUpgradeIndex(config().upgradesCount);
    const float current = props()->getArmorByUpgradeIndex(level);
    tweenRowFill(holder, maximum > 0 ? current / maximum : 0.0f);
    setRowLabel(holder, rowMaxLabel, fmt::format("{}", maximum));
    setRowLabel(holder, rowValueLabel, fmt::format("{}", current));
}

void GaragePanel::setUpgradedFillers(platform::GameObject& holder, int level, TankPart part) {
    setRowLabel(holder, rowMaxLabel, "100");
    if (part == TankPart::MOTOR) {
        // The motor has three display steps only. If motorFirstUpgrade were 2, level 0 would show
        // 0, levels 1 and 2 would show 50, and level 3 and above 100.
        const int value = level <= 0 ? 0 : level <= config().motorFirstUpgrade ? 50 : 100;
        tweenRowFill(holder, static_cast<float>(value) / 100.0f);
        setRowLabel(holder, rowValueLabel, std::to_string(value));
        return;
    }
    const int steps = config().upgradesCount;
    // The label is cut to a whole number while the bar keeps the exact share: level 1 of 3 reads
    // 33 and fills to a third. Multiplying before dividing matters, since 1 / 3 in integers would
    // be 0. No configured steps give 0 for both.
    const int value = steps > 0 ? level * 100 / steps : 0;
    tweenRowFill(holder, steps > 0 ? static_cast<float>(level) / static_cast<float>(steps) : 0.0f);
    setRowLabel(holder, rowValueLabel, std::to_string(value));
}

// Motor and fuel go to 0, while the armor row shows the armor of upgrade level 0, which need not
// be an empty bar.
void GaragePanel::setFillersToZero() {
    if (motorUpgradesHolder) setUpgradedFillers(*motorUpgradesHolder, 0, TankPart::MOTOR);
    if (fuelUpgradesHolder) setUpgradedFillers(*fuelUpgradesHolder, 0, TankPart::FUEL);
    if (shieldUpgradesHolder) setUpgradedFillersForShield(*shieldUpgradesHolder, 0);
}

void GaragePanel::removeButtons(platform::GameObject& holder) {
    platform::GameObject* slot = rowChild(holder, rowButtonSlot);
    if (!slot) return;
    for (platform::Transform* child : slot->transform().children()) {
        // Gone at once, so the row never shows two buttons.
        child->gameObject().setActive(false);
        platform::destroy(&child->gameObject());
    }
}

void GaragePanel::createButton(TankPart part, int level, platform::GameObject& holder, const std::optional<TankPartState>& state) {
    // Clearing comes before the checks, so each early return below leaves the slot empty or with a
    // locked button, not with a stale one.
    removeButtons(holder);
    if (!state) return reportMissingState();
    platform::GameObject* slotObject = rowChild(holder, rowButtonSlot);
    PlayerPropsManager* p = props();
    if (!slotObject || !p) return;
    platform::Transform* slot = &slotObject->transform();
    // A locked button only carries its reason; it gets no click action here.
    auto locked = [&](const std::string& label) {
        if (platform::GameObject* b = platform::UiLayout::load(lockedButtonLayout, slot))
            if (platform::Text* t = PanelParts::text(*b, "Label")) t->setText(label);
    };
    // Ownership is tested first, because the checks that follow read the player's own progress,
    // which says nothing about a tank not yet bought.
    if (currentShowingTank && !playerHasTank(currentShowingTank->id)) return locked("نیاز به خرید تانک");
    if (!p->canUpgradeTankAnyMore(part)) return;
    const GameDetails& c = config();
    if (!c.tankUpgrade) return;
    const std::vector<UpgradeCost>& steps = part == TankPart::MOTOR ? c.tankUpgrade->motorUpgradeCosts : c.tankUpgrade->upgradeCosts;
    // The motor has its own cost list and its level is translated into an index of that list; for
    // armor and fuel the level is the index itself, so level 0 reads the first entry.
    const int index = part == TankPart::MOTOR ? p->GetMotorUpgradeIndex(level) : level;
    // A level with no cost entry, such as level 5 in a list of 5, gets no button.
    if (index < 0 || index >= static_cast<int>(steps.size())) return;
    const UpgradeCost& entry = steps[static_cast<size_t>(index)];
    // This test precedes the switch, so a player level that is too low shows the lock whatever
    // state the part is in.
    if (p->getPlayerLevel() < entry.levelNeeded) return locked("نیاز به سطح " + std::to_string(entry.levelNeeded));

    platform::Ref<GaragePanel> self(this);
    switch (state->State) {
    case TankPartUpgradeState::READY:
        if (platform::GameObject* b = platform::UiLayout::load(readyButtonLayout, slot))
            onClick(*b, [self, part] { if (self) self->readyButtonClicked(part); });
        break;
    case TankPartUpgradeState::PENDING: {
        platform::GameObject* b = platform::UiLayout::load(pendingButtonLayout, slot);
        if (!b) break;
        const platform::TimeSpan left = state->EndTime - platform::Time::utcNow();
        const std::int64_t timeValue = c.tankUpgrade->tankUpgrades.empty() ? 0 : c.tankUpgrade->tankUpgrades[0];
        // The price is worked out once, when the button is built. The confirmation window shows
        // this same number, even if the timer has run on since; the amount finally deducted is the
        // one in the server's reply.
        const int gems = Formulas::timeToGem(left.ticks() / 10'000, timeValue, c.timeToGemUnits);
        if (platform::Text* t = PanelParts::text(*b, "GemPrice")) t->setText(std::to_string(gems));
        if (platform::Text* t = PanelParts::text(*b, "Timer")) {
            // Written at once, so the label has its text before the timer component is started on
            // it.
            t->setText(UpgradeTimerScript::remainingText(left, false, false));
            auto* timer = t->gameObject().addComponent<UpgradeTimerScript>();
            timer->startTimer(state->EndTime, [self] {
                // When the time is up the panel does not change the state itself. It asks the
                // server again, and the reply rebuilds the row with the button for the new state.
                if (self && PlayerPropsManager::instance) self->sendGetTankState(PlayerPropsManager::instance->getPlayer().currentTankId);
            }, false, false);
        }
        // The gem request is sent only from the confirmation window's action, not from this click.
        // Both layers hold the panel by reference, since the window may be answered much later.
        onClick(*b, [self, part, gems] {
            if (self)
                self->showAreYouSurePanel(gems, GameResource::GEM, "همین حالا تحویل بگیر!", "", [self, part] {
                    if (self) self->upgradeTankByGemClicked(part);
                });
        });
        // The end time is converted the same way here as in the skip handler, which uses it to
        // cancel the notification; change both together.
        if (LocalNotificationManager::instance) LocalNotificationManager::instance->setUpgradeNotif(toLocal(state->EndTime));
        break;
    }
    case TankPartUpgradeState::NOT_STARTED: {
        platform::GameObject* b = platform::UiLayout::load(upgradeButtonLayout, slot);
        if (!b) break;
        if (platform::Text* t = PanelParts::text(*b, "Price")) t->setText(std::to_string(entry.coins));
        platform::Text* increment = PanelParts::text(*b, "Increment");
        const auto costs = static_cast<int>(steps.size());
        // The gain is the armor at the next level minus the armor now, for example 120 - 100 = 20.
        // The bound keeps level + 1 within upgradesCount. Other parts show an even share of 100 by
        // the number of cost entries, so 4 entries give 25 and 3 give 33.
        if (increment && part == TankPart::ARMOR && level <= c.upgradesCount - 1)
            increment->setText(fmt::format("{}", p->getArmorByUpgradeIndex(level + 1) - p->getArmorByUpgradeIndex(level)));
        else if (increment && part != TankPart::ARMOR)
            increment->setText(std::to_string(costs > 0 ? 100 / costs : 0));
        onClick(*b, [self, part] { if (self) self->upgradeTankByCoin(part); });
        // The layout is shared by the three parts, so the red dot has to be told here which part's
        // upgrade it stands for.
        if (platform::GameObject* dot = PanelParts::node(*b, "RedDot"))
            if (auto* script = dot->getComponent<RedDotNotifScript>())
                script->type = part == TankPart::ARMOR   ? RedDotNotifType::TANK_ARMOR_UPGRADE
                               : part == TankPart::MOTOR ? RedDotNotifType::TANK_MOTOR_UPGRADE
                                                         : RedDotNotifType::TANK_FUEL_UPGRADE;
        break;
    }
    default: break;
    }
}

platform::GameObject* GaragePanel::loadingOf(TankPart part) const {
    if (part == TankPart::FUEL) return fuelLoadingImage.get();
    if (part == TankPart::ARMOR) return armorLoadingImage.get();
    return motorLoadingImage.get();
}

// A part whose loading object was not found is skipped.
void GaragePanel::showLoading(TankPart part, bool show) {
    if (platform::GameObject* o = loadingOf(part)) o->setActive(show);
}

void GaragePanel::disableLoading(TankPart part) { showLoading(part, false); }

// The common path of the three part requests; the member pointer picks the service call. Each kind
// of request has its own queue, so a claim's reply cannot take the part of a pending start. Sign
// and queue are touched only once the request can go out, otherwise the sign would wait for a
// reply that never comes.
void GaragePanel::sendPartRequest(TankPart part, std::deque<TankPart>& asked,
                                  void (Holmgate::NewNetworkService::*send)(std::int32_t, TankPart)) {
    Holmgate::NewNetworkService* service = ScreenNetwork::service();
    if (!service || !props()) return;
    showLoading(part, true);
    asked.push_back(part);
    (service->*send)(props()->getPlayer().currentTankId, part);
}

void GaragePanel::upgradeTankByCoin(TankPart part) {
    sendPartRequest(part, askedStarts_, &Holmgate::NewNetworkService::SendStartTankUpgrade);
}

void GaragePanel::upgradeTankByGemClicked(TankPart part) {
    sendPartRequest(part, askedSkips_, &Holmgate::NewNetworkService::SendSkipTankUpgradeByGem);
}

void GaragePanel::readyButtonClicked(TankPart part) {
    sendPartRequest(part, askedClaims_, &Holmgate::NewNetworkService::SendClaimTankUpgrade);
}

// Parts come back in the order they were asked. A reply with no request queued gives an empty
// result rather than reading an empty queue.
std::optional<TankPart> GaragePanel::takePart(std::deque<TankPart>& asked) {
    if (asked.empty()) return std::nullopt;
    const TankPart part = asked.front();
    asked.pop_front();
    return part;
}

void GaragePanel::showRefusal(ErrorType error, const std::optional<std::string>& message) {
    MenuHub* h = hub();
    if (!h) return;
    // Lack of gems or coins opens its own panel and ignores the message; only a general refusal
    // shows the server's text.
    switch (error) {
    case ErrorType::NOT_ENOUGH_GEM: h->showOrHideNotEnoughGems(true); break;
    case ErrorType::NOT_ENOUGH_COIN: h->showOrHideNotEnoughCoins(true); break;
    case ErrorType::GENERAL: h->showSuccessOrFailurePanel(false, message.value_or("")); break;
    default: break;
    }
}

// The common front half of the three part replies. A null result means the handler must stop. The
// returned pointer leads into the caller's own reply, so it is valid only as long as that reply
// is.
const TankPartState* GaragePanel::accepted(bool result, const std::optional<TankPartState>& state, std::deque<TankPart>& asked,
                                           std::optional<ErrorType> refusal, const std::optional<std::string>& message) {
    // Taken before the result is looked at, since a refused reply also uses up its request;
    // skipping it would pair the next reply with this part.
    const std::optional<TankPart> part = takePart(asked);
    if (!result || !state) {
        if (refusal) showRefusal(*refusal, message);
        // The sign to take down is that of the part named in the reply, else of the part that was
        // asked, else the motor's.
        disableLoading(state ? state->TankPart : part.value_or(TankPart::MOTOR));
        return nullptr;
    }
    // Handlers rely on this test: once they get a state, they use the player's props without
    // testing them again.
    if (!props()) return nullptr;
    props()->setUpgradeStateOfPlayer(*state);
    return &*state;
}

void GaragePanel::NetworkService_OnStartTankUpgradeDataReady(const StartTankUpgradeRes& res) {
    const TankPartState* state = accepted(res.Result, res.TankPartState, askedStarts_, res.ErrorType, res.Message);
    if (!state) return;
    if (GameAnalyticsScript::instance) GameAnalyticsScript::instance->tankUpgradedWithCoin(res.Coins);
    // The coins taken are those in the server's reply, not the price on the button. The balance
    // has to change before the text setters are refreshed, or they would show the old amount.
    props()->decreaseCoin(res.Coins, "Upgrade", std::string(partName(state->TankPart)) + "_Tank" + std::to_string(currentTankId));
    PlayerPropsManager::updateTextSetters();
    setFiller(*state);
}

void GaragePanel::NetworkService_OnSkipTankUpgradeByGemDataReady(const SkipTankUpgradeByGemRes& res) {
    const TankPartState* state = accepted(res.Result, res.TankPartState, askedSkips_, res.ErrorType, res.Message);
    if (!state) return;
    PlayerPropsManager* p = props();
    if (GameAnalyticsScript::instance) GameAnalyticsScript::instance->tankUpgradeSkipedWithGem(res.Gems);
    // The level goes up in the player's record first, because setFiller below reads fuel and motor
    // levels from it.
    p->upgradePart(state->TankPart);
    p->decreaseGem(res.Gems, "SkipTime", "Skip_Tank_Upgrade_Time");
    PlayerPropsManager::updateTextSetters();
    if (LocalNotificationManager::instance)
        LocalNotificationManager::instance->cancelNotificationBecauseOfSkippingTime(LocalNotificationType::UPGRADE,
                                                                                    toLocal(state->EndTime));
    setFiller(*state);
    showWrenchAnimation();
}

void GaragePanel::NetworkService_OnClaimTankUpgradeDataReady(const ClaimTankUpgradeRes& res) {
    // A refused claim is silent: the ready button stays.
    const TankPartState* state = accepted(res.Result, res.TankPartState, askedClaims_, std::nullopt, std::nullopt);
    if (!state) return;
    // As with a skip, the record is raised before the row is redrawn; nothing is deducted for a
    // claim.
    props()->upgradePart(state->TankPart);
    setFiller(*state);
    showWrenchAnimation();
}

void GaragePanel::showAreYouSurePanel(int count, GameResource resourceType, const std::string& mainText,
                                      const std::string& subText, std::function<void()> action) {
    if (!areYouSurePanel) return;
    platform::GameObject& w = *areYouSurePanel;
    if (platform::Text* t = PanelParts::text(w, "Window/MainText")) t->setText(mainText);
    if (platform::Text* t = PanelParts::text(w, "Window/SubText")) t->setText(subText);
    // Two price blocks share the window and exactly one is shown. Whatever is not coins is shown
    // as gems.
    const bool coins = resourceType == GameResource::COIN;
    if (platform::GameObject* o = PanelParts::node(w, "Window/CoinPrice")) o->setActive(coins);
    if (platform::GameObject* o = PanelParts::node(w, "Window/GemPrice")) o->setActive(!coins);
    if (platform::Text* t = PanelParts::text(w, coins ? "Window/CoinPrice/Label" : "Window/GemPrice/Label"))
        t->setText(std::to_string(count));
    platform::Ref<platform::GameObject> window(&w);
    if (platform::Button* confirm = PanelParts::button(w, "Window/Confirm")) {
        // The window is reused for each question, so the last question's action must go first;
        // otherwise one confirmation would run both.
        confirm->onClick.removeAllListeners();
        confirm->onClick.addListener([window, action] {
            // The action runs before the window closes, so an action that opens this same window
            // again would see it hidden right after.
            if (action) action();
            if (window) window->setActive(false);
        });
    }
    if (platform::Button* cancel = PanelParts::button(w, "Window/Cancel")) {
        cancel->onClick.removeAllListeners();
        cancel->onClick.addListener([window] { if (window) window->setActive(false); });
    }
    // Shown last, when texts, price and buttons already belong to the new question.
    w.setActive(true);
}

void GaragePanel::showWrenchAnimation() {
    if (SfxHolder::instance) SfxHolder::instance->playSound(upgradeSound.get(), soundDelay);
    if (wrenchAnimation) wrenchAnimation->setActive(true);
    // The rest is timed by a routine, so this method returns at once, with the wrench still
    // showing.
    startRoutine(ShowUpgradeVfx());
}

// Runs in two waits: the wrench turns for vfxDelay, then the effect shows for vfxTime. The objects
// are tested after each wait, since they may have been destroyed meanwhile.
platform::Routine GaragePanel::ShowUpgradeVfx() {
    co_await platform::seconds(vfxDelay);
    // The wrench has done its turn by the time the sparks fly.
    if (wrenchAnimation) wrenchAnimation->setActive(false);
    if (vfxUpgrade) {
        vfxUpgrade->setActive(true);
        if (auto* particles = vfxUpgrade->getComponent<platform::ParticleSystem>()) particles->play();
    }
    co_await platform::seconds(vfxTime);
    if (vfxUpgrade) vfxUpgrade->setActive(false);
}

#include "progression/MenuLootboxesManager.h"

#include "progression/ChestTime.h"
#include "progression/MenuLootboxPanel.h"

#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "data/Utility.h"
#include "net/NewNetworkService.h"
#include "screens/PanelParts.h"
#include "screens/RedDotNotifScript.h"
#include "screens/ScreenNetwork.h"
#include "screens/UpgradeTimerScript.h"
#include "services/LocalNotificationManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

using common::duneforge::LootboxType;
using common::duneforge::MenuLootboxState;

platform::Ref<MenuLootboxesManager> MenuLootboxesManager::instance;

namespace {

template <class T>
T* partOf(const platform::Ref<platform::GameObject>& part) {
    return part ? part->getComponentInChildren<T>(true) : nullptr;
}

void setShown(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

} // namespace

void MenuLootboxesManager::awake() {
    instance = this;
    if (bronzeSprite.empty()) bronzeSprite = "Chests/BronzeClosed";
    if (silderSprite.empty()) silderSprite = "Chests/SilverClosed";
    if (goldenSprite.empty()) goldenSprite = "Chests/GoldenClosed";
    findParts();
}

void MenuLootboxesManager::findParts() {
    platform::GameObject& root = gameObject();
    if (platform::GameObject* slots = PanelParts::node(root, "Slots")) {
        int index = 0;
        for (platform::Transform* t : slots->transform().children()) {
            Slot slot;
            slot.root = &t->gameObject();
            for (int p = 0; p < Slot::PartCount && p < t->childCount(); ++p) slot.parts[p] = &t->getChild(p)->gameObject();
            slot.chestButton = partOf<platform::Button>(slot.parts[Slot::ChestButton]);
            slot.openNowButton = partOf<platform::Button>(slot.parts[Slot::OpenNow]);
            slot.skipByVideoButton = partOf<platform::Button>(slot.parts[Slot::SkipByVideo]);
            if (slot.parts[Slot::ChestButton]) slot.chestImage = slot.parts[Slot::ChestButton]->getComponent<platform::Image>();
            slot.timerImage = partOf<platform::Image>(slot.parts[Slot::Timer]);
            slot.readyImage = partOf<platform::Image>(slot.parts[Slot::Ready]);
            slot.timer = partOf<UpgradeTimerScript>(slot.parts[Slot::Timer]);
            if (!slot.timer && slot.parts[Slot::Timer])
                if (auto* label = partOf<platform::Text>(slot.parts[Slot::Timer]))
                    slot.timer = label->gameObject().addComponent<UpgradeTimerScript>();
            slot.openNowLabel = partOf<platform::Text>(slot.parts[Slot::OpenNow]);
            slot.badge = partOf<RedDotNotifScript>(slot.parts[Slot::Badge]);
            if (RedDotNotifScript* badge = slot.badge.get()) {
                badge->type = RedDotNotifType::MENU_LOOTBOX;
                badge->intParameter = index;
                badge->redDotNotifImage = badge->getComponent<platform::Image>();
            }
            menuLootboxes.push_back(slot);
            // Empty until the first list arrives.
            hideParts(menuLootboxes.back());
            ++index;
        }
    }
    const platform::Ref<MenuLootboxesManager> self(this);
    // The panels cover the whole screen: they move up to the canvas that holds the slots.
    auto* canvas = root.getComponentInParent<platform::Canvas>();
    auto panel = [&](const char* name, void (MenuLootboxesManager::*ok)()) -> platform::GameObject* {
        platform::GameObject* p = PanelParts::node(root, name);
        if (!p) return nullptr;
        if (canvas && &canvas->gameObject() != &root) p->transform().setParent(&canvas->gameObject().transform(), false);
        const platform::Ref<platform::GameObject> ref(p);
        const auto close = [ref] { setShown(ref, false); };
        PanelParts::onClick(*p, "Box/CloseButton", close);
        PanelParts::onClick(*p, "Box/CancelButton", close);
        PanelParts::onClick(*p, "Box/OkButton", ok ? std::function<void()>([self, ok] {
            if (self) (self.get()->*ok)();
        })
                                                   : std::function<void()>(close));
        return p;
    };
    confirmLootboxOpeningPanel = panel("ConfirmLootboxOpeningPanel", &MenuLootboxesManager::okClickedInConfirmLootboxOpeningPanel);
    openItNowPanel = panel("OpenItNowPanel", &MenuLootboxesManager::okClickedInOpenItNowPanel);
    confirmLootboxSkipByAdPanel = panel("ConfirmLootboxSkipByAdPanel", &MenuLootboxesManager::okClickedInSkipByAdPanel);
    notEnoughGemsPanel = panel("NotEnoughGemsPanel", nullptr);
    waitForOtherLootboxPanel = panel("WaitForOtherLootboxPanel", nullptr);
    if (confirmLootboxOpeningPanel) confirmLootboxOpeningLabel = PanelParts::text(*confirmLootboxOpeningPanel, "Box/Value");
    if (openItNowPanel) openItNowLabel = PanelParts::text(*openItNowPanel, "Box/Value");
}

void MenuLootboxesManager::onEnable() {
    if (auto* s = ScreenNetwork::service()) {
        replies_ = s->OnGetMenuLootboxesDataReady.listen(this, &MenuLootboxesManager::NetworkService_OnGetMenuLootboxesDataReady);
        replies_ += s->OnOpenMenuLootboxDataReady.listen(this, &MenuLootboxesManager::NetworkService_OnOpenMenuLootboxDataReady);
        replies_ += s->OnSkipMenuLootboxByGemDataReady.listen(this, &MenuLootboxesManager::NetworkService_OnSkipMenuLootboxByGemDataReady);
        replies_ += s->OnSkipMenuLootboxByAdDataReady.listen(this, &MenuLootboxesManager::NetworkService_OnSkipMenuLootboxByAdDataReady);
    }
    sendGetTimeObjectsCor = startRoutine(poll());
}

void MenuLootboxesManager::onDisable() {
    replies_.reset();
    stopRoutine(sendGetTimeObjectsCor);
}

platform::Routine MenuLootboxesManager::poll() {
    for (;;) {
        if (auto* s = ScreenNetwork::service()) s->SendGetMenuLootboxes();
        co_await platform::seconds(PollSeconds);
    }
}

const std::string& MenuLootboxesManager::spriteOf(LootboxType type) const {
    if (type == LootboxType::GOLDEN) return goldenSprite;
    if (type == LootboxType::SILVER) return silderSprite;
    return bronzeSprite;
}

void MenuLootboxesManager::setLootboxes(const std::optional<std::vector<std::optional<common::duneforge::MenuLootbox>>>& list) {
    static const GameDetails defaults;
    const GameDetails& config = GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails : defaults;
    const platform::DateTime now = platform::Time::utcNow();
    std::vector<common::duneforge::MenuLootbox> wires;
    models_.clear();
    if (list)
        for (const auto& entry : *list) {
            if (!entry) {
                GameAnalyticsScript::reportCritical("A win-chest list holds an empty entry.");
                continue;
            }
            wires.push_back(*entry);
            models_.emplace_back(*entry, config, now);
        }
    if (PlayerPropsManager::instance) PlayerPropsManager::instance->getPlayer().menuLootboxes = wires;

    for (Slot& slot : menuLootboxes) hideParts(slot);
    if (models_.size() > menuLootboxes.size())
        GameAnalyticsScript::reportCritical(fmt::format("The server sent {0} win chests for {1} slots.", models_.size(),
                                                        menuLootboxes.size()));
    const platform::Ref<MenuLootboxesManager> self(this);
    for (std::size_t i = 0; i < models_.size() && i < menuLootboxes.size(); ++i) {
        Slot& slot = menuLootboxes[i];
        const MenuLootbox& box = models_[i];
        if (slot.badge) slot.badge->checkToShowRedDotNotif();
        for (platform::Image* image : {slot.chestImage.get(), slot.timerImage.get(), slot.readyImage.get()})
            if (image) image->setSprite(spriteOf(box.lootboxType));
        switch (box.state) {
        case MenuLootboxState::NOT_STARTED:
            setLootboxPanelsState(slot, false, false, true, false, false);
            break;
        case MenuLootboxState::PENDING:
            setLootboxPanelsState(slot, false, true, false, true, true);
            if (slot.openNowLabel) slot.openNowLabel->setText(std::to_string(box.gemsNeededToSkipTime));
            if (slot.timer && box.endDateTime)
                slot.timer->startTimer(*box.endDateTime, [self] {
                    if (self) self->countDownEnded();
                }, false, false);
            if (LocalNotificationManager::instance && box.endDateTime)
                LocalNotificationManager::instance->setChestNotif(ChestTime::toLocal(*box.endDateTime));
            break;
        case MenuLootboxState::READY:
            setLootboxPanelsState(slot, true, false, false, false, false);
            if (slot.badge) slot.badge->setRedImageEnabled(true);
            break;
        }
        setLootboxOnClick(slot, box);
    }
}

void MenuLootboxesManager::setLootboxPanelsState(Slot& slot, bool ready, bool timer, bool tapToOpen, bool openNow,
                                                 bool skipByVideo) {
    setShown(slot.parts[Slot::ChestButton], true);
    setShown(slot.parts[Slot::Ready], ready);
    setShown(slot.parts[Slot::Timer], timer);
    setShown(slot.parts[Slot::TapToOpen], tapToOpen);
    setShown(slot.parts[Slot::OpenNow], openNow);
    setShown(slot.parts[Slot::SkipByVideo], skipByVideo && canISkipLootboxByAd);
}

void MenuLootboxesManager::hideParts(Slot& slot) {
    // The badge keeps its object (and its own check loop); only its image hides.
    if (slot.badge) slot.badge->setRedImageEnabled(false);
    for (int p = 0; p < Slot::Badge; ++p) setShown(slot.parts[p], false);
    if (slot.timer) slot.timer->stopTimer();
}

void MenuLootboxesManager::setLootboxOnClick(Slot& slot, const MenuLootbox& lootbox) {
    if (slot.chestButton) slot.chestButton->onClick.removeAllListeners();
    if (slot.skipByVideoButton) slot.skipByVideoButton->onClick.removeAllListeners();
    const platform::Ref<MenuLootboxesManager> self(this);
    auto onChest = [&](std::function<void(MenuLootboxesManager&)> action) {
        if (slot.chestButton) slot.chestButton->onClick.addListener([self, lootbox, action] {
            if (!self) return;
            self->remember(lootbox);
            action(*self);
        });
    };
    switch (lootbox.state) {
    case MenuLootboxState::NOT_STARTED:
        onChest([](MenuLootboxesManager& m) {
            if (m.confirmLootboxOpeningLabel)
                m.confirmLootboxOpeningLabel->setText(Utility::timeSpanToStringWithDay(m.lootboxThatIsClicked->timeNeeded));
            m.showPanel(m.confirmLootboxOpeningPanel, true);
        });
        break;
    case MenuLootboxState::PENDING: {
        const auto offer = [](MenuLootboxesManager& m) {
            if (m.openItNowLabel) m.openItNowLabel->setText(std::to_string(m.lootboxThatIsClicked->gemsNeededToSkipTime));
            m.showPanel(m.openItNowPanel, true);
        };
        onChest(offer);
        if (slot.openNowButton) {
            slot.openNowButton->onClick.removeAllListeners();
            slot.openNowButton->onClick.addListener([self, lootbox, offer] {
                if (!self) return;
                self->remember(lootbox);
                offer(*self);
            });
        }
        if (slot.skipByVideoButton)
            slot.skipByVideoButton->onClick.addListener([self, lootbox] {
                if (!self) return;
                self->remember(lootbox);
                self->okClickedInSkipByAdPanel();
            });
        break;
    }
    case MenuLootboxState::READY:
        onChest([](MenuLootboxesManager& m) { m.showOpeningScreen(); });
        break;
    }
}

void MenuLootboxesManager::showPanel(const platform::Ref<platform::GameObject>& panel, bool show) {
    if (!panel) return;
    panel->setActive(show);
    if (show) panel->transform().setAsLastSibling();
}

void MenuLootboxesManager::showOpeningScreen() {
    if (!menuLootboxOpeningPanel) {
        const auto screens = platform::findObjectsOfType<MenuLootboxPanel>(true);
        if (!screens.empty()) menuLootboxOpeningPanel = screens.front();
    }
    if (!menuLootboxOpeningPanel) {
        GameAnalyticsScript::reportCritical("The win-chest opening screen is missing.");
        return;
    }
    platform::GameObject& screen = menuLootboxOpeningPanel->gameObject();
    screen.setActive(true);
    screen.transform().setAsLastSibling();
}

void MenuLootboxesManager::countDownEnded() {
    const platform::DateTime now = platform::Time::utcNow();
    if (lastTimeSendGetMenuLootboxesSent && (now - *lastTimeSendGetMenuLootboxesSent).totalSeconds() <= ReaskSeconds) return;
    lastTimeSendGetMenuLootboxesSent = now;
    if (auto* s = ScreenNetwork::service()) s->SendGetMenuLootboxes();
}

void MenuLootboxesManager::NetworkService_OnGetMenuLootboxesDataReady(const common::duneforge::GetMenuLootboxesRes& res) {
    canISkipLootboxByAd = res.CanSkipByAd;
    setLootboxes(res.MenuLootboxes);
}

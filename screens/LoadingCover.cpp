/*
 * Keeps a list of numbered claims and shows the panel while that list is not empty. `add` records
 * a claim and returns its id in a move-only holder; release, cancel and a lost connection take
 * claims away, and each ends in `refresh`. Ids count up, so a holder whose claim has already ended
 * matches nothing when it releases.
 */
#include "screens/LoadingCover.h"

#include "screens/EnableDelayedCancel.h"
#include "screens/ScreenNetwork.h"

#include "net/NewNetworkService.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <utility>

platform::Ref<LoadingCover> LoadingCover::instance;

LoadingCover::Hold::Hold(Hold&& other) noexcept
    : cover_(std::exchange(other.cover_, nullptr)), id_(std::exchange(other.id_, 0)) {}

LoadingCover::Hold& LoadingCover::Hold::operator=(Hold&& other) noexcept {
    if (this != &other) {
        // Ends the claim held so far; overwriting the id would leave that claim on the list with
        // no holder.
        release();
        cover_ = std::exchange(other.cover_, nullptr);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void LoadingCover::Hold::release() {
    if (LoadingCover* cover = cover_.get()) cover->drop(id_);
    cover_.reset();
    id_ = 0;
}

bool LoadingCover::Hold::held() const { return cover_ && cover_->holds(id_); }

LoadingCover* LoadingCover::create(platform::Transform* parent) {
    platform::GameObject* root = platform::UiLayout::load(LayoutPath, parent);
    return root ? root->addComponent<LoadingCover>() : nullptr;
}

void LoadingCover::awake() {
    instance = this;
    if (!panel)
        if (platform::Transform* child = transform().find("Panel")) panel = &child->gameObject();
    if (panel && !panel->getComponent<EnableDelayedCancel>()) {
        auto* delayed = panel->addComponent<EnableDelayedCancel>();
        if (platform::Transform* control = panel->transform().find("Frame/CancelButton")) delayed->go = &control->gameObject();
        delayed->delay = CancelDelay;
    }
    platform::UiActions::bind(CancelAction, [] {
        // Goes through `instance` rather than `this`, so the action reaches the cover created
        // last.
        if (instance) instance->cancel();
    });
    refresh();
}

void LoadingCover::onDestroy() {
    // Detached first, so that the later release of `own_` does not call back into a cover being
    // destroyed.
    own_.cover_.reset();
    claims_.clear();
    disconnected_.reset();
    watched_ = nullptr;
    // An older cover destroyed after a newer one took over must not unbind the newer one's cancel
    // action.
    if (instance.get() == this) {
        instance.reset();
        platform::UiActions::unbind(CancelAction);
    }
}

LoadingCover::Hold LoadingCover::hold() { return add(false); }

LoadingCover::Hold LoadingCover::holdForReply() {
    watchConnection();
    return add(true);
}

void LoadingCover::showOrHideLoading(bool show) {
    // Repeated calls keep one claim; after a cancel `held()` is false, so the next show takes a
    // new one.
    if (show && !own_.held())
        own_ = hold();
    else if (!show)
        own_.release();
}

void LoadingCover::cancel() {
    claims_.clear();
    refresh();
}

bool LoadingCover::isShown() const { return panel && panel->activeSelf(); }

LoadingCover::Hold LoadingCover::add(bool untilReply) {
    Hold h;
    h.cover_ = this;
    h.id_ = nextId_++;
    claims_.push_back({h.id_, untilReply});
    refresh();
    return h;
}

void LoadingCover::drop(std::uint64_t id) {
    std::erase_if(claims_, [id](const Claim& c) { return c.id == id; });
    refresh();
}

bool LoadingCover::holds(std::uint64_t id) const {
    return std::any_of(claims_.begin(), claims_.end(), [id](const Claim& c) { return c.id == id; });
}

void LoadingCover::refresh() {
    if (panel) panel->setActive(!claims_.empty());
}

void LoadingCover::watchConnection() {
    Holmgate::NewNetworkService* service = ScreenNetwork::service();
    // Listens again only when the service has changed or the subscription has ended.
    if (service == watched_ && disconnected_.active()) return;
    watched_ = service;
    disconnected_ = watched_ ? watched_->OnDisconnected.listen([this] { OnDisconnected(); }) : Subscription{};
}

void LoadingCover::OnDisconnected() {
    // Claims from plain `hold()` stay and keep the cover up.
    std::erase_if(claims_, [](const Claim& c) { return c.untilReply; });
    refresh();
}

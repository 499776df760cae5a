#pragma once

#include "net/Subscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <vector>

namespace platform {
class GameObject;
class Transform;
} // namespace platform
namespace Holmgate {
class NewNetworkService;
}

// The loading cover over a scene's screens. It shows while at least one claim on it is held, so a
// reply hides only the cover its own request showed; a claim that waits for a server reply also ends
// when the connection drops. The component sits on the cover's root, which stays active; `panel` is
// the part that shows and hides (child "Panel" of the layout "Screens/LoadingCover"), whose delayed
// cancel control ("Panel/Frame/CancelButton") ends every claim.
class LoadingCover : public platform::Component {
public:
    static constexpr const char* LayoutPath = "Screens/LoadingCover";
    static constexpr const char* CancelAction = "LoadingCover.cancel";
    // Seconds the cover shows before its cancel control appears.
    static constexpr float CancelDelay = 8;

    // A claim on the cover; released on destruction. Move-only.
    class Hold {
    public:
        Hold() = default;
        ~Hold() { release(); }
        Hold(Hold&& other) noexcept;
        Hold& operator=(Hold&& other) noexcept;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

        void release();
        // Still counted by a live cover.
        bool held() const;

    private:
        friend class LoadingCover;
        platform::Ref<LoadingCover> cover_;
        std::uint64_t id_ = 0;
    };

    // The cover of the running scene (the last one created).
    static platform::Ref<LoadingCover> instance;
    // Builds the layout under `parent` and puts the component on its root.
    static LoadingCover* create(platform::Transform* parent = nullptr);

    ~LoadingCover() override { own_.cover_.reset(); }

    platform::Ref<platform::GameObject> panel;

    // Shows the cover until the claim is released.
    [[nodiscard]] Hold hold();
    // Shows the cover until the claim is released or the connection drops.
    [[nodiscard]] Hold holdForReply();
    // The scene controller's own claim (its showOrHideLoading).
    void showOrHideLoading(bool show);
    // The cancel control: every claim ends and the cover hides.
    void cancel();
    bool isShown() const;

protected:
    void awake() override;
    void onDestroy() override;

private:
    struct Claim {
        std::uint64_t id;
        bool untilReply;
    };
    Hold add(bool untilReply);
    void drop(std::uint64_t id);
    bool holds(std::uint64_t id) const;
    void refresh();
    void watchConnection();
    void OnDisconnected();

    std::vector<Claim> claims_;
    std::uint64_t nextId_ = 1;
    Hold own_;
    Holmgate::NewNetworkService* watched_ = nullptr;
    Subscription disconnected_;
};

// The matchmaking panel's parts, player cards, tank models and the versus sequence.
#include "screens/MatchMakingPanel.h"

#include "screens/GarageTank.h"
#include "screens/PanelParts.h"

#include "battle/BattleDetails.h"
#include "data/GameResourcesHolder.h"
#include "data/MenuAndGameplayCommonThings.h"
#include "data/PlayerPropsManager.h"
#include "data/Utility.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <array>
#include <string>

namespace {

// The card and tank-place names of the layout, in team order.
constexpr const char* teammateCards[] = {"Cards/TeammateCard1"};
// Order matters here: versusSequence uses one index for a team's model, card, place and animator,
// so the second enemy takes EnemyCard2 and EnemyTank2. Keep these lists in step with the place
// lists below.
constexpr const char* enemyCards[] = {"Cards/EnemyCard1", "Cards/EnemyCard2"};
constexpr const char* teammatePlaces[] = {"Tanks/TeammateTank1"};
constexpr const char* enemyPlaces[] = {"Tanks/EnemyTank1", "Tanks/EnemyTank2"};

// Gives null when either the node or its Animator component is absent; the users of the stored
// references test them before use.
platform::Animator* animatorAt(platform::GameObject& root, const char* path) {
    platform::GameObject* node = PanelParts::node(root, path);
    return node ? node->getComponent<platform::Animator>() : nullptr;
}

// Walks the whole subtree, because the layer is stored on each object and setting it on the root
// alone would leave the child parts on their old layer.
void setLayer(platform::GameObject& object, int layer) {
    object.layer = layer;
    for (platform::Transform* child : object.transform().children()) setLayer(child->gameObject(), layer);
}

} // namespace

void MatchMakingPanel::findParts() {
    if (bound_) return;
    // Set before the lookups so that a repeated call returns at once. A second pass would append
    // every card and place again and add another click listener to the cancel button.
    bound_ = true;
    platform::GameObject& root = gameObject();
    screenDisabler = PanelParts::node(root, "ScreenDisabler");
    cancelButton = PanelParts::button(root, "CancelButton");
    // The listener keeps a Ref and tests it instead of using a bare pointer, so a click that comes
    // when the panel is gone does nothing.
    PanelParts::onClick(root, "CancelButton", [panel = platform::Ref<MatchMakingPanel>(this)] {
        if (panel) panel->cancelClicked();
    });
    normalRadar = PanelParts::node(root, "Radar/NormalRadar");
    weaponEventRadar = PanelParts::node(root, "Radar/WeaponEventRadar");
    radarAnimator = animatorAt(root, "Radar");
    transitionAnimator = animatorAt(root, "Transition");
    vsAnimator = animatorAt(root, "Vs");
    searchingTitle = PanelParts::node(root, "Title");
    versusTitle = PanelParts::node(root, "VersusTitle");
    playerAvatarHolder = PanelParts::node(root, "Cards/PlayerCard");
    playerTank = PanelParts::node(root, "Tanks/PlayerTank");
    playerTankAnim = animatorAt(root, "Tanks/PlayerTank");
    // A node that is not found is still stored, as an empty entry, so the later entries keep their
    // index.
    for (const char* path : teammateCards) teammateAvatarHolders.emplace_back(PanelParts::node(root, path));
    for (const char* path : enemyCards) enemyAvatarHolders.emplace_back(PanelParts::node(root, path));
    for (const char* path : teammatePlaces) {
        teammateTanks.emplace_back(PanelParts::node(root, path));
        teammateTankAnims.emplace_back(animatorAt(root, path));
    }
    for (const char* path : enemyPlaces) {
        enemyTanks.emplace_back(PanelParts::node(root, path));
        enemyTankAnims.emplace_back(animatorAt(root, path));
    }
    // The places' animations run once a model stands there.
    enable(playerTankAnim, false);
    for (const auto* anims : {&teammateTankAnims, &enemyTankAnims})
        for (const auto& a : *anims) enable(a, false);
    // Must follow the loops above, since it copies their results. With the present names the list
    // has four entries: 0 is the player, 1 the teammate, 2 and 3 the enemies.
    allAvatarHolders = {playerAvatarHolder};
    allAvatarHolders.insert(allAvatarHolders.end(), teammateAvatarHolders.begin(), teammateAvatarHolders.end());
    allAvatarHolders.insert(allAvatarHolders.end(), enemyAvatarHolders.begin(), enemyAvatarHolders.end());
}

// ---- cards ----

void MatchMakingPanel::fillCard(platform::GameObject* card, const std::string& name, int badge, int avatar) {
    if (!card) return;
    // Without the resources holder both images keep their sprites, but the name is still written.
    const GameResourcesHolder* holder = GameResourcesHolder::instance.get();
    if (platform::GameObject* node = PanelParts::node(*card, "BadgePart/Badge"))
        if (auto* image = node->getComponent<platform::Image>(); image && holder) image->setSprite(holder->getBadge(badge));
    if (platform::GameObject* node = PanelParts::node(*card, "AvatarPart/Avatar"))
        if (auto* image = node->getComponent<platform::Image>(); image && holder && !holder->gameDetails.avatars.empty()) {
            const auto& avatars = holder->gameDetails.avatars;
            // The first avatar is the fallback for an unknown id: with ids 3, 5 and 9 in the list,
            // a request for 7 shows avatar 3. The loop does not stop at a match, so of duplicate
            // ids the last one wins.
            const Avatar* shown = &avatars.front();
            for (const Avatar& a : avatars)
                if (a.id == avatar) shown = &a;
            image->setSprite("AvatarSprites/" + shown->spriteName);
        }
    if (platform::Text* label = PanelParts::text(*card, "NamePart/Name")) label->setText(name);
}

void MatchMakingPanel::fillPlayerCard() {
    const PlayerPropsManager* props = PlayerPropsManager::instance.get();
    // Without player data the card keeps what it already shows.
    if (!props) return;
    const Player& p = props->getPlayer();
    fillCard(playerAvatarHolder.get(), p.nickname.value_or(""), props->getPlayerLevel(), p.avatar);
}

// ---- tank models ----

int MatchMakingPanel::shownTankId(int tankId) {
    // One branch is a temporary, so the expression yields a temporary list, which the const
    // reference keeps alive until the function returns.
    const auto& tanks = GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails.tanks
                                                      : std::vector<Tank>{};
    // The id is checked as an index into the tank list, and anything outside becomes 0. With 10
    // tanks, 9 stays 9, while 10 and -1 give 0; with an empty list every id gives 0.
    return tankId < 0 || tankId >= static_cast<int>(tanks.size()) ? 0 : tankId;
}

// The model becomes a child of the place. The caller has to put the returned object in
// shownTanks_, or clearShownTanks will not remove it.
platform::GameObject* MatchMakingPanel::showTank(platform::GameObject* place, int tankId, int skinId) {
    if (!place) return nullptr;
    const std::string path = "TankPrefab/" + std::to_string(tankId);
    // A missing template shows nothing at the place.
    if (!platform::Resources::filePath(path + ".json")) return nullptr;
    platform::GameObject* model = platform::Resources::instantiate(path, &place->transform());
    if (!model) return nullptr;
    for (GarageTank* showroom : model->getComponentsInChildren<GarageTank>(true)) showroom->setEnabled(false);
    setLayer(*model, tankModelLayer);
    (void)skinId; // the template draws the tank's skin sprites itself
    return model;
}

void MatchMakingPanel::enable(const platform::Ref<platform::Animator>& animator, bool on) {
    if (animator) animator->setEnabled(on);
}

void MatchMakingPanel::clearShownTanks() {
    for (const auto& tank : shownTanks_)
        if (tank) platform::destroy(tank.get());
    // Emptying the list makes a repeated call harmless.
    shownTanks_.clear();
}

// ---- versus ----

platform::Routine MatchMakingPanel::versusSequence() {
    // With the tutorial panel up, the battle scene is loaded at once, without cards, tanks or
    // waits.
    if (MenuAndGameplayCommonThings::isTutorialForegroundPanelEnabled()) {
        matchMakingFinished();
        co_return;
    }
    platform::Log::info(">>>>>>>>>>>>>>>>>>>>>>>>>>setAvatarHoldersAndTanks");
    fillPlayerCard();
    const BattleDetails* bd = BattleDetails::instance.get();
    // Both lists are copied into locals of the coroutine, so a change to BattleDetails during the
    // waits below cannot disturb the loops. The references in Team rely on these locals staying
    // alive until the end.
    const std::vector<TankModel> teammates = bd ? bd->teammates : std::vector<TankModel>{};
    const std::vector<TankModel> enemies = bd ? bd->enemies : std::vector<TankModel>{};
    struct Team {
        const std::vector<TankModel>& models;
        const std::vector<platform::Ref<platform::GameObject>>& cards;
        const std::vector<platform::Ref<platform::GameObject>>& places;
        const std::vector<platform::Ref<platform::Animator>>& anims;
    };
    const std::array<Team, 2> teams = {Team{teammates, teammateAvatarHolders, teammateTanks, teammateTankAnims},
                                       Team{enemies, enemyAvatarHolders, enemyTanks, enemyTankAnims}};
    for (const Team& team : teams) {
        // Teammates come first, then enemies, one second apart. One teammate and two enemies take
        // 3 seconds, and with the outro and the transition the scene loads after 5.5.
        for (std::size_t i = 0; i < team.models.size(); ++i) {
            const TankModel& m = team.models[i];
            // There may be more models than the layout has room for: a third enemy gets no card,
            // place or animator, yet still takes its second.
            if (i < team.cards.size()) {
                if (team.cards[i]) team.cards[i]->setActive(true);
                fillCard(team.cards[i].get(), m.nickname, m.badge, m.avatar);
            }
            if (i < team.places.size())
                if (platform::GameObject* model = showTank(team.places[i].get(), shownTankId(m.tankID), m.tankSkin))
                    shownTanks_.emplace_back(model);
            if (i < team.anims.size()) enable(team.anims[i], true);
            co_await platform::seconds(versusTankSeconds);
        }
    }
    if (vsAnimator) vsAnimator->play("Outro");
    co_await platform::seconds(versusOutroSeconds);
    if (transitionAnimator) {
        // The object is activated first so that the state starts on an active object; a fade time
        // of 0 enters it without blending.
        transitionAnimator->gameObject().setActive(true);
        transitionAnimator->crossFade("Matchmaking_Transition_Start_02", 0);
    }
    co_await platform::seconds(versusTransitionSeconds);
    matchMakingFinished();
}

void MatchMakingPanel::showTitle(bool versus) {
    if (searchingTitle) searchingTitle->setActive(!versus);
    if (versusTitle) versusTitle->setActive(versus);
}

// Both ways through versusSequence end here.
void MatchMakingPanel::matchMakingFinished() { Utility::loadScene(Utility::gameplaySceneName); }

#pragma once

#include "tools/testserver/BattleRules.h"
#include "tools/testserver/PickupPlan.h"
#include "tools/testserver/SeededRandom.h"
#include "tools/testserver/ServerClock.h"
#include "tools/testserver/TestServerOptions.h"

#include "protocol/MessageSerializer.h"
#include "protocol/game/BattleEventMessages.h"
#include "protocol/game/MatchmakingMessages.h"
#include "protocol/game/TurnMessages.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct Account;

// One battle of a player against the server's bot: the room, the turn authority, the bot's play and the end
// with its rewards. Turn order: the player's side first; every turn ends with the shooter's report of the
// shot (or the turn's time-out), then the next TurnChanged or GameIsOver. Used on the server thread only.
class BattleRoom : public std::enable_shared_from_this<BattleRoom> {
public:
    using Sender = std::function<void(std::vector<std::uint8_t>)>;

    struct Setup {
        std::int64_t id = 0;
        common::duneforge::GameMode mode = common::duneforge::GameMode::Training;
        std::uint32_t seed = 1;
        std::int32_t botId = 0;
        // --- room kinds ---
        int teamSize = 1;                                          // 2: a bot teammate and a second bot opponent
        common::duneforge::Cost cost{};                            // what the room costs, as RoomData tells it
        std::optional<common::duneforge::GameplayEventData> event; // an event room's rules
    };

    // The player's tank starts at -StartX on the left, the bot's at +StartX on the right, each just above the
    // ground there: the highest point of the map's surface within 0.35 units, left and right, by map, plus
    // StartClearance.
    static constexpr float StartX = 5;
    // The client's maps 0 to 7; maps 3 to 7 (the scenery maps) lie on the ground pictures of maps 2, 1, 0, 1, 0.
    static constexpr int MapCount = 8;
    static constexpr float StartGround[MapCount][2] = {{-3.56f, -3.13f}, {-3.02f, -2.87f}, {-2.34f, -2.36f},
                                                       {-2.34f, -2.36f}, {-3.02f, -2.87f}, {-3.56f, -3.13f},
                                                       {-3.02f, -2.87f}, {-3.56f, -3.13f}};
    static constexpr float StartClearance = 0.2f;
    static constexpr float BotMoveRange = 1;       // a bot's drive each turn, at most, in units
    static constexpr float BotPowerError = 0.08f;  // the bot's power is off by up to this fraction
    static constexpr float BotAngleJitter = 5;     // degrees either way around its chosen angle
    static constexpr float MaxScreenWidth = 60;    // wider screens than this are taken as this
    static constexpr int BotWeapon = 0;

    BattleRoom(Setup setup, Account& account, const BattleRules& rules, const TestServerOptions& options,
               ServerClock& clock, Sender send);

    const common::duneforge::RoomData& roomData() const { return room_; }
    bool over() const { return phase_ == Phase::Over; }
    std::int32_t botId() const { return bot_.playerId; }

    void gameplayIsReady(const common::duneforge::GameplayIsReadyArgs& args);
    // The player's drive in its own turn: where its tank now stands, kept for the next turns' states.
    void tankMoved(const common::duneforge::MoveTankArgs& args);
    void shoot(const common::duneforge::ShootArgs& args);
    void shotIsFinished(const common::duneforge::ShotIsFinishedArgs& args);
    void resign();
    // A client's report of a loot box: the first one for a box credits its taker and tells everyone.
    void takeLootbox(const common::duneforge::TakeInGameLootboxArgs& report);
    // Realtime rooms: a client's shared cuts with the tank states it simulated.
    void broadcastDestructions(const common::duneforge::BroadcastDestructionsArgs& args);

    // Realtime rooms: the bot fires this often and drives this cycle; the battle ends after
    // RealtimeLength seconds when no tank has died.
    static constexpr double RealtimeBotFireEvery = 4;
    static constexpr double RealtimeLength = 180;
    static constexpr int RealtimeMoveTime = 2;
    static common::duneforge::RealtimeData realtimeSettings(const std::vector<std::int32_t>& shellIds);
    // The player's connection is gone: the battle ends without a word to anyone.
    void abandon() { phase_ = Phase::Over; }

private:
    enum class Phase { WaitingForReady, Aiming, ShotInFlight, Over };
    struct Tank {
        std::int32_t playerId = 0;
        int side = 0;
        float fullHealth = 0;
        float health = 0;
        float armor = 0;
        float x = 0, y = 0, rotation = 0;
        common::duneforge::TankStateWithPosAndRot state() const;
    };

    template <class T>
    void send(const T& event) {
        send_(MessagePack::MessageSerializer::serialize(event));
    }
    std::vector<std::optional<common::duneforge::TankStateWithPosAndRot>> states() const;
    Tank* tankOf(std::int32_t playerId);
    void startTurn(int side);
    // The bot's turn: a drive, then, once the clients have shown it, the shot.
    void botTurn(std::uint64_t turn);
    void botShot(std::uint64_t turn);
    void echo(const common::duneforge::PlayerShot& shot);
    void endTurn();
    void end(common::duneforge::GameOverReason reason, common::duneforge::GameResult playerResult);
    // Runs `action` after `seconds` while this turn is still the current one.
    void afterInTurn(double seconds, void (BattleRoom::*action)(std::uint64_t));
    void turnTimedOut(std::uint64_t turn);
    void reportTimedOut(std::uint64_t turn);

    Setup setup_;
    Account& account_;
    BattleRules rules_;
    const TestServerOptions& options_;
    ServerClock& clock_;
    Sender send_;
    SeededRandom random_;
    common::duneforge::RoomData room_;
    Tank player_, bot_;
    Phase phase_ = Phase::WaitingForReady;
    int turnSide_ = 0;
    int turnNumber_ = 0;          // turns left, as the wire counts them
    std::uint64_t turnSerial_ = 0; // one per turn, so late time-outs of earlier turns do nothing
    std::int32_t shooter_ = 0;
    std::optional<PickupPlan> pickups_;

    // --- team rooms: the player's bot teammate and the bot's partner, and the shots a turn waits for ---
    std::vector<Tank> extra_;
    std::vector<std::int32_t> awaitingReports_;
    void addTeamBots(const common::duneforge::PlayerData& bot);
    // The living bots of a side, the player's teammate included.
    std::vector<Tank*> botsOf(int side);
    // Health left over full health on a side; a side is dead at 0.
    float healthShare(int side) const;
    common::duneforge::PlayerShot aimedShot(const Tank& from, const Tank& target);
    void echo(const std::vector<common::duneforge::PlayerShot>& shots);
    // Whether the server plays a side's turn: the bots' side always, the player's side once the player's
    // tank is dead and a bot teammate lives.
    bool botsPlay(int side);
    // The tank a bot aims at: the first living tank of the other side (the player or the bot first).
    const Tank& targetOf(const Tank& bot) const;
    // A bot's drive ends on its own half of the ground.
    static float onOwnHalf(int side, float x);
    // Every tank the server drives, in room order: the bot, then the team bots.
    std::vector<Tank*> allBots();
    std::size_t realtimeBotSlot_ = 0; // the bot whose realtime shot comes next
    // The wait between two realtime bot shots: the bots share RealtimeBotFireEvery.
    double realtimeBotShotGap();

    // The pickups of the room, planned once the shared world width is known.
    void planPickups(common::duneforge::GameplayOtherInfo& info);
    bool realtime() const { return setup_.mode == common::duneforge::GameMode::Realtime; }
    void startRealtime();
    void realtimeShoot(const common::duneforge::PlayerShot& shot);
    void realtimeBotShot(std::uint64_t turn);
    void realtimeTimeUp(std::uint64_t turn);
};

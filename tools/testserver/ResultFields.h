#pragma once

#include "tools/testserver/TestServerOptions.h"

#include "protocol/game/MatchmakingMessages.h"

struct Account;

// The result screen's fields of a battle's end, filled after the battle's credit: the account's XP
// factor, the level-up chest (granted to the account here), the offer of more coins by video after a
// won battle against a stranger, and the event rank (-1 outside events).
void addResultFields(common::duneforge::GameIsOver& over, Account& account, common::duneforge::GameMode mode,
                     const TestServerOptions& options);

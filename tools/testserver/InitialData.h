#pragma once

#include "tools/testserver/Account.h"

#include "protocol/game/InitialDataMessages.h"

#include <string>

// The configuration text the server sends when none was given: the few values the start-up reads.
extern const char* const BuiltInGameDetails;

// The initial-data reply for an account: the configuration text (the built-in one when empty) and the
// account's snapshot.
common::duneforge::GetInitialDataRes initialDataOf(const Account& account, const std::string& gameDetails);

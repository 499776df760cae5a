#include "screens/MatchMakingPanel.h"

void MatchMakingPanel::startMatchMaking(int mode) {
    startMatchMaking(mode, common::duneforge::GameEventType::NORMAL, -1, 0);
}

void MatchMakingPanel::startMatchMaking(int, common::duneforge::GameEventType, int, int) {}

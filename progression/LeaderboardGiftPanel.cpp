#include "progression/LeaderboardGiftPanel.h"

void LeaderboardGiftPanel::createBoxes(const std::vector<LeaderboardGiftBoxHelper>&) {}

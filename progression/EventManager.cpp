#include "progression/EventManager.h"

void EventManager::showNotEnoughTicketPanel(bool) {}

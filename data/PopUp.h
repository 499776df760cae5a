#pragma once

// A popup the menu shows when it starts.
enum class PopUp { NOTHING = 0, NOT_ENOUGH_TICKET = 1, NOT_ENOUGH_TICKET_NO_AD = 2 };

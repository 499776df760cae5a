#include "menu/ProfilePanel.h"

void ProfilePanel::openRegisterPanel() {}

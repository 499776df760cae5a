/*
 * Keeps one shared, read-only set of default texts, built on first use.
 */
#include "services/ReminderTexts.h"

const ReminderTexts& ReminderTexts::current() {
    static const ReminderTexts defaults;
    return defaults;
}

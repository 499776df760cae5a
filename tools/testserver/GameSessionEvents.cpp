/*
 * Tells the client which timed events are running and which comes next, and grants tickets for
 * watched videos. The events are worked out afresh for each request from the schedule in the
 * options and the server clock, so there is no event state to keep in step. Tickets are limited by
 * a counter on the account, and the question and the claim rest on the same test.
 */
#include "tools/testserver/GameSession.h"

#include "tools/testserver/MessageCast.h"
#include "tools/testserver/ServerClock.h"

#include "platform/core/Log.h"
#include "protocol/game/RewardMessages.h"

#include <optional>

using namespace common::duneforge;

namespace {

constexpr const char* NoMoreAdTickets = "امروز دیگر نمی‌توانید با تماشای ویدیو بلیت بگیرید";

} // namespace

bool GameSession::handleEventsMessage(std::int32_t id, int key, const Pelto::Common::Message* m) {
    (void)key;
    const double now = context_.clock ? context_.clock->now() : 0;
    if (messageAs<GetActiveEventsArgs>(m)) {
        // The running events in schedule order, and the one that starts first after now.
        GetActiveEventsRes res;
        res.ActiveEvents.emplace();
        const TestServerOptions::ScheduledEvent* next = nullptr;
        for (const auto& e : context_.options.events) {
            // The start is inclusive and the end exclusive: an event from 10 to 20 runs at 10 but
            // no longer at 20, so two events back to back do not overlap.
            if (e.startsAt <= now && now < e.endsAt) {
                CurrentEventMetaData current;
                // Fills only the shared base part; the time left depends on the moment of the
                // request and is set separately.
                static_cast<EventMetaData&>(current) = e.event;
                current.TimeToEnd = platform::TimeSpan::fromSeconds(e.endsAt - now);
                res.ActiveEvents->push_back(current);
            } else if (e.startsAt > now && (!next || e.startsAt < next->startsAt)) {
                // Of several events with the same start, the first in the list stays, because only
                // a strictly earlier start replaces it.
                next = &e;
            }
        }
        if (next) {
            NextEventMetaData n;
            static_cast<EventMetaData&>(n) = next->event;
            n.TimeToStart = platform::TimeSpan::fromSeconds(next->startsAt - now);
            res.NextEvent = n;
        }
        reply(id, res);
        return true;
    }
    // Tests the account first, so a connection without a login gets false here and the claim below
    // does not dereference null.
    const bool mayWatch = account_ && account_->adTicketsTaken < context_.options.adTicketsPerRun;
    if (messageAs<CanGetTicketByAdArgs>(m)) {
        CanGetTicketByAdRes res;
        res.Result = mayWatch;
        if (!mayWatch) res.Message = NoMoreAdTickets;
        reply(id, res);
        return true;
    }
    if (messageAs<IncreaseTicketByAdArgs>(m)) {
        IncreaseTicketByAdRes res;
        if (mayWatch) {
            ++account_->adTicketsTaken;
            account_->player.Ticket += context_.options.adTicketReward;
            res.Result = true;
            res.Ticket = context_.options.adTicketReward;
        } else {
            res.Message = NoMoreAdTickets;
        }
        // Worked out again because the counter may just have gone up. With a limit of 3, the third
        // claim succeeds and reports false here.
        res.CanWatchAdAnyMore = account_ && account_->adTicketsTaken < context_.options.adTicketsPerRun;
        if (!account_) platform::Log::infof("[testserver] connection {}: a ticket for a video before a login", number_);
        reply(id, res);
        return true;
    }
    return false;
}

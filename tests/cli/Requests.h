// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/ViewNames.h"

#include <gtest/gtest.h>

#include <optional>

namespace lumostake::testing {

// The view of that name with the choices given.
inline ViewRequest Request(const char* name, int number = 1, int period = 1, std::optional<long> day = std::nullopt)
{
    ViewRequest request;
    request.view = FindView(name);
    EXPECT_NE(request.view, nullptr) << name;
    request.number = number;
    request.period = period;
    request.day = day;
    return request;
}

// A view that reads a ticket, the ticket's numbers ascending.
inline ViewRequest TicketRequest(const DrawRecord& ticket, const char* name = "ticket")
{
    ViewRequest request = Request(name);
    request.ticket = ticket;
    return request;
}

} // namespace lumostake::testing

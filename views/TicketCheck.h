// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/WindowDescription.h"
#include "views/TicketFigures.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumostake {

// The numbers chosen for the ticket check: ascending, 0 for an empty place,
// so that empty places come first. The window keeps its ticket from one
// opening to the next.
using TicketSelection = std::array<std::uint8_t, game::kNumbersPerDraw>;

// The number whose cell of the ticket check's grid holds the client point, or
// 0. The grid has six rows of six numbers, 1..6 in the top row; a cell is
// the number's box with half the gap around it.
int TicketNumberAt(int x, int y);

// A click on number n: a chosen number leaves the ticket; another one takes
// an empty place, unless all six are taken. The places are then sorted.
TicketSelection ToggleTicketNumber(const TicketSelection& ticket, int n);

// The draws of the history with at least this many of the ticket's numbers
// are listed in the window, the newest first, at most kListedHits of them.
inline constexpr int kLeastShownMatches = 4;
inline constexpr std::size_t kListedHits = 6;

// What the ticket check window shows.
struct TicketCheckFigures {
    TicketSelection ticket{};
    // The places taken (0..6).
    int chosen = 0;
    // The recorded draws of the history (n); blank records are not draws.
    int draws = 0;
    // The ticket against every recorded draw, once all six places are taken.
    std::optional<TicketFigures> check;
    // The newest draws with kLeastShownMatches or more matches, newest first,
    // and how many there are in all.
    std::vector<TicketHit> latest;
    int shownMatchDraws = 0;
};

TicketCheckFigures FiguresOfTicketCheck(const DrawHistory& history, const TicketSelection& ticket);

std::unique_ptr<View> MakeTicketCheck(ViewEnv env);

// The ticket check's window, kind 14.
inline constexpr WindowKind kTicketCheckKind{14};
WindowDescription TicketCheckWindow();

} // namespace lumostake

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/StoreOption.h"
#include "cli/Verb.h"
#include "cli/VerbContext.h"
#include "data/DrawHistory.h"

#include <array>
#include <functional>
#include <string>

namespace lumostake {

// What the verbs that print a check's figures of a period or of the whole
// history share: their options (--period 1..6 for those that look at a
// period, --format text|json, --history FILE) and how they run.
inline constexpr OptionRule kReportPeriodOption{"--period"};
inline constexpr std::array<OptionRule, 3> kPeriodReportOptions
    = {{kReportPeriodOption, kHistoryOption, kFormatOption}};
inline constexpr std::array<OptionRule, 2> kReportOptions = {{kHistoryOption, kFormatOption}};

// How a verb's figures are asked for.
struct ReportRequest {
    int period = 1; // 1 without --period
    bool json = false; // --format json
};
using MakeReport = std::function<std::string(const DrawHistory& history, const ReportRequest& request)>;

// Carries the verb out: reads its options, opens the history and writes what
// report makes of it to standard output. Returns the exit status: 0 when the
// figures were written, 2 for a command line that cannot be carried out, a
// history that cannot be used or figures that cannot be written (1 for a
// store that is there but cannot be read).
int RunReport(VerbContext& verb, const MakeReport& report);

// What the verb's help says of its options and its exit status.
std::string ReportOptionsHelp(bool takesPeriod);

} // namespace lumostake

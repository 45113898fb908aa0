// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace lumostake::bench {

// Every window kind's paint and the four internal routines, into a trace
// and into the client image, on the built-in and on the largest history.
void RegisterViewBenchmarks();

// The ticket, chance, strategy, shape and pair checks, figures and reports, on the
// built-in and on the largest history.
void RegisterCheckBenchmarks();

// Loading and validating the store file; one save of a new draw against
// writing and flushing the same bytes. The files live in a scratch folder
// made under folder ($TMPDIR when empty).
void RegisterStoreBenchmarks(const std::string& folder);

// The CSV export and import of 30,000 draws beside the store's own load and
// save of the same history, whose scratch folder is made under folder.
void RegisterCsvBenchmarks(const std::string& folder);

} // namespace lumostake::bench

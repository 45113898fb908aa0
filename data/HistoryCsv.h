// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The draw history as CSV text: its export (data/HistoryCsvExport.h) and the
// import of a file of draws (data/HistoryCsvImport.h, which reads the file's
// lines through data/HistoryCsvLines.h).
#include "data/HistoryCsvExport.h"
#include "data/HistoryCsvImport.h"

#include "bench/Table.h"

#include <cmath>
#include <cstdio>

namespace lumostake::bench {

namespace {

// Three significant digits, four when the value has four before the point.
std::string Significant(double value, const char* unit)
{
    char text[32];
    const int decimals = value >= 100 ? 0 : value >= 10 ? 1 : 2;
    std::snprintf(text, sizeof text, "%.*f %s", decimals, value, unit);
    return text;
}

} // namespace

void WriteRow(std::ostream& out, const TableRow& row)
{
    out << row.figure << '\t' << row.draws << '\t' << row.median << '\t' << row.baseline << '\t' << row.ratio << '\t'
        << row.budget << '\t' << row.within << '\n';
}

std::string DurationText(double nanoseconds)
{
    if (nanoseconds < 1e3) {
        return Significant(nanoseconds, "ns");
    }
    if (nanoseconds < 1e6) {
        return Significant(nanoseconds / 1e3, "us");
    }
    if (nanoseconds < 1e9) {
        return Significant(nanoseconds / 1e6, "ms");
    }
    return Significant(nanoseconds / 1e9, "s");
}

std::string MebibytesText(double kibibytes)
{
    return Significant(kibibytes / 1024.0, "MiB");
}

std::string RatioText(double ratio)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", ratio);
    return text;
}

std::string WithinText(bool within)
{
    return within ? "yes" : "NO";
}

void SetRatio(TableRow& row, double figure, double baseline, std::optional<double> largestRatio)
{
    if (!(baseline > 0) || !std::isfinite(figure)) {
        return;
    }
    const double ratio = figure / baseline;
    row.ratio = RatioText(ratio);
    if (largestRatio) {
        row.budget = "<= " + RatioText(*largestRatio);
        row.within = WithinText(ratio <= *largestRatio);
    }
}

} // namespace lumostake::bench

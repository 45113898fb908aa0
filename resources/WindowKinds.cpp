#include "resources/Resources.h"

#include <stdexcept>

namespace lumostake {

namespace {

// The buttons of the three date windows; 1023 opens the window above.
std::vector<ButtonSpec> DateButtons(std::string_view openCaption)
{
    return {
        {1023, openCaption, 318, 310, 310, 60},
        {1013, "Exit", 318, 370, 310, 60},
        {1024, "1 Draw Back", 10, 310, 150, 40},
        {1026, "8 Draws Back", 10, 350, 150, 40},
        {1028, "First Entered Draw", 10, 390, 150, 40},
        {1025, "1 Draw Ahead", 160, 310, 150, 40},
        {1027, "8 Draws Ahead", 160, 350, 150, 40},
        {1029, "Last Entered Draw", 160, 390, 150, 40},
    };
}

// The period buttons of kinds 1 and 3, which differ only in the last one.
std::vector<ButtonSpec> PeriodButtons(std::string_view lastCaption)
{
    return {
        {1017, "6 Months", 7, 395, 104, 40},
        {1018, "3 Months", 111, 395, 104, 40},
        {1019, "6 Weeks", 215, 395, 104, 40},
        {1020, "3 Weeks", 319, 395, 104, 40},
        {1021, lastCaption, 423, 395, 104, 40},
        {1013, "Exit", 527, 395, 105, 40},
    };
}

// Kinds 4 and 6 have the one "Exit" button across the whole row.
std::vector<ButtonSpec> FullWidthExit()
{
    return {{1013, "Exit", 7, 395, 625, 40}};
}

std::vector<KindSpec> BuildKinds()
{
    return {
        {0, "Tarvellia 'Lumostake!' Lottery Analyzer", "menum", -1,
            {
                {1000, "Frequency Analyses", 10, 260, 229, 35},
                {1001, "Regression Analyses", 30, 295, 229, 35},
                {1002, "Conjunction Analyses", 50, 330, 229, 35},
                {1003, "'OVERDUE' Chart", 70, 365, 229, 35},
                {1004, "Frequency Chart", 90, 400, 229, 35},
                {1005, "Patterns", 399, 260, 229, 35},
                {1008, "Skipping Habit Table", 379, 295, 229, 35},
                {1007, "Archives and Trend Analyses", 359, 330, 229, 35},
                {1006, "Enter New or Change Old Data", 339, 365, 229, 35},
                {1009, "Random Generator", 319, 400, 229, 35},
                {1010, "Exit Program", 259, 260, 120, 70},
            }},
        {1, "Frequency Analyzer", "menu1", 0, PeriodButtons("1 Week")},
        {2, "Regression Analyzer", "menu2", 0,
            {
                {1015, "Number DOWN", 7, 395, 208, 40},
                {1016, "Number UP", 215, 395, 208, 40},
                {1013, "Exit", 423, 395, 209, 40},
            }},
        {3, "Conjunction Analyzer", "menu3", 0, PeriodButtons("1 Weeks")},
        {4, "'OVERDUE' Chart", "menu4", 0, FullWidthExit()},
        {5, "Frequency Chart - Select Date", "menu5", 0, DateButtons("View Chart")},
        {6, "Patterns", "menu6", 0, FullWidthExit()},
        {7, "Enter New or Change Old Data - Select Date", "menu7", 0,
            {
                {1023, "Enter/Change Data", 318, 310, 310, 60},
                {1013, "Exit", 318, 370, 310, 60},
                {1024, "1 Draw Back", 10, 310, 150, 40},
                {1026, "8 Draws Back", 10, 350, 150, 40},
                {1025, "1 Draw Ahead", 160, 310, 150, 40},
                {1027, "8 Draws Ahead", 160, 350, 150, 40},
                {1029, "Last Entered Draw", 10, 390, 300, 40},
            }},
        {8, "Archives - Trend Graph Select Date", "menu8", 0, DateButtons("View Graph")},
        {9, "Skipping Habit Table", "menu9", 0,
            {
                {1015, "Number DN", 7, 395, 208, 40},
                {1016, "Number UP", 215, 395, 208, 40},
                {1013, "Exit", 423, 395, 209, 40},
            }},
        {10, "Random Numbers Generator", "menu0", 0,
            {
                {1022, "Generate New Random Numbers", 7, 386, 410, 50},
                {1013, "Exit", 417, 386, 215, 50},
            }},
        {11, "Frequency Chart", "menu_1", 5, {{1012, "Exit", 383, 396, 250, 40}}},
        {12, "Trend Graph", "menu_2", 8,
            {
                {1015, "Number DN", 7, 395, 208, 40},
                {1016, "Number UP", 215, 395, 208, 40},
                {1012, "Exit", 423, 395, 209, 40},
            }},
        {13, "Enter New Data", "menu_3", 7,
            {
                {1000, "Save New Data and Exit", 353, 140, 279, 80},
                {1012, "Exit without Saving", 353, 356, 279, 80},
            }},
    };
}

} // namespace

const KindSpec& WindowKindSpec(int kind)
{
    static const std::vector<KindSpec> kinds = BuildKinds();
    if (kind < 0 || kind >= static_cast<int>(kinds.size())) {
        throw std::out_of_range("no such window kind");
    }
    return kinds[static_cast<std::size_t>(kind)];
}

} // namespace lumostake

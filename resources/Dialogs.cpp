/*
 * Holds the wording and layout of the About box and the help dialogs, and finds one by its name or
 * by the menu command that opens it. The dialogs are written out as one nested list, turned into a
 * vector on first use and kept unchanged until the program ends. A command takes two searches: a
 * table of command numbers gives a dialog's name, then the vector is searched for that name. Only
 * these strings join the two tables, so a name changed in one has to change in the other. Callers
 * get a pointer into the shared vector, or nullptr, and own nothing.
 */
#include "resources/Resources.h"

#include "resources/Commands.h"

namespace lumostake {

namespace {

// Nothing here measures the text: the caller picks a box large enough and keeps it clear of its
// neighbours. In DIALOG_2 the second text starts at y 16 with height 18 and so ends at 34, and the
// next one starts at 35; a text that grows by a line needs a greater height and every control
// under it moved down. The characters are passed on as a view, and the callers give string
// literals, which last as long as the program.
DialogControl Text(std::string_view text, int x, int y, int width, int height)
{
    // The values fill the control by position, and the last four are plain ints side by side, so
    // two of them swapped here or in a call still compile and only show as a misplaced control.
    return {DialogControlType::Text, text, x, y, width, height};
}

// Every help dialog closes with an "OK" button of 40 x 18.
DialogControl Ok(int x, int y)
{
    // Only the size is fixed here; the caller works out the place. Centred in a dialog 272 wide,
    // the button stands at (272 - 40) / 2 = 116, as in DIALOG_2, but DIALOG_5a puts it at 100
    // where centring in 230 would give 95. A dialog whose width changes needs a new x in its call.
    // The About box writes out its own button with the same 40 x 18, so a new size has to be set
    // there too.
    return {DialogControlType::OkButton, "OK", x, y, 40, 18};
}

// Each call makes a new vector with elements of its own, so the dialogs are to be reached through
// Dialogs(), which keeps one. The texts repeat facts of the program in words that nothing ties to
// the code: the six periods listed in DIALOG_9 go with kPeriodItems, 101 to 106, and the steps of
// 100, 200, 500 and 1000 draws in DIALOG_5a and DIALOG_8a go with kGoBackItems, 301 to 304, and
// kGoForwardItems, 401 to 404. A change to those menus calls for a change of wording here.
std::vector<DialogResource> BuildDialogs()
{
    // The first string of an entry is the key that FindDialog compares; the second is separate
    // from it. The first entry has "About" and "About ", with a space at the end, and only the
    // former is found. Values go to fields by position, so a field added in the middle of
    // DialogResource shifts those after it. Where a text is split over several lines the pieces
    // join with nothing between them, so the space that ends a piece, as in "(Expected Frequency "
    // before "in Brackets)", has to stay.
    return {
        {"About", "About ", 82, 14, 154, 145, 10,
            {
                {DialogControlType::CenteredText, "Tarvellia 'Lumostake!' Lottery Analyzer", 6, 15, 142, 9},
                {DialogControlType::CenteredText, kVersionLine, 51, 26, 52, 10},
                {DialogControlType::Icon, "TL", 69, 40, 16, 16},
                {DialogControlType::CenteredText, "for MS-Windows 3.0 and Up", 27, 64, 100, 10},
                {DialogControlType::BlackFrame, "", 5, 8, 143, 106},
                {DialogControlType::OkButton, "OK", 57, 121, 40, 18},
            }},
        {"DIALOG_1", "Frequency Analyses Help", 76, 14, 169, 39, 0,
            {
                Text("Analyze how many Times Numbers were drawn during Indicated Period of Time.", 6, 3, 158, 18),
                Ok(64, 22),
            }},
        {"DIALOG_2", "Regression Analyses Help", 24, 14, 272, 155, 0,
            {
                Text("Analyze Frequency and Regression of Drawings during Indicated Period of Time.", 6, 3, 264, 9),
                Text("Colored Text show Regression Factor, Correlation Coefficient, and Frequency (Expected Frequency "
                     "in Brackets) of Drawing for Indicated Number.",
                    6, 16, 254, 18),
                Text("Each Color is attributed to a Particular Time-Period.", 6, 35, 167, 9),
                Text("Positive Regression Factor means Increasing the Number Drawing Frequency during Tested "
                     "Time-Period, Negative means Decreasing.",
                    6, 45, 259, 18),
                Text("Correlation Coefficient indicates how Closely the Line of Regression is Related to Actual "
                     "Increasing or Decreasing of Drawing Frequency. In Brackets Correlation Coefficient shown in "
                     "Percents. The Best Possible Correlation = 1 or -1 (100 %).",
                    6, 64, 269, 27),
                Text("Graphic Representation of Regression for Particular Time-Period is shown on Graph as a Colored "
                     "Line. Vertical Lines show Actual Drawings.",
                    6, 92, 243, 18),
                Text("To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up 'Number to Test' "
                     "Menu.",
                    6, 113, 232, 18),
                Ok(116, 134),
            }},
        {"DIALOG_3", "Conjunction Analyses Help", 59, 14, 199, 60, 0,
            {
                Text(
                    "Analyze how many Times Numbers were drawn with Particular Number during Indicated Period of Time.",
                    6, 3, 175, 18),
                Text("Select Number to test by Clicking the Left Mouse Button over the Number or Vertical Line on "
                     "Graph for that Number.",
                    6, 24, 196, 18),
                Ok(79, 41),
            }},
        {"DIALOG_4", "'OVERDUE' Chart Analyses Help", 22, 14, 274, 72, 0,
            {
                Text("Analyze which Numbers are 'OVERDUE' for Drawing and Should be drawn in Near Future, if there is "
                     "a Tendency for the Frequencies to become 'Equal'.",
                    6, 3, 270, 18),
                Text("Numbers are rated from 0 to 10, 0 meaning very 'HOT' Number; drawn very Often Recently, and 10 "
                     "meaning very 'COLD' Number, 'overdue' for Drawing(?).",
                    6, 25, 264, 18),
                Ok(117, 48),
            }},
        {"DIALOG_5", "Frequency Chart Help", 66, 14, 187, 55, 0,
            {
                Text("Analyze Number of Times Numbers were drawn from Monday February 4, 1991 to Selected Date.", 6, 3,
                    175, 18),
                Text("First select End-Date for the Chart, then View the Chart.", 6, 25, 185, 9),
                Ok(73, 36),
            }},
        {"DIALOG_5a", "Frequency Chart - Select Date Help", 44, 14, 230, 140, 0,
            {
                Text("Analyze Number of Times Numbers were drawn from Monday February 4, 1991 to Selected Date.", 6, 3,
                    202, 18),
                Text("First select End-Date for the Chart.", 6, 26, 116, 9),
                Text("To select Date:", 6, 39, 53, 9),
                Text("Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 Draws Back or "
                     "Forward, or/and",
                    10, 52, 218, 18),
                Text("Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 Draw Ahead,8 "
                     "Draws Ahead, to First Entered Draw (Monday February 4, 1991), or to Last Entered Draw.",
                    10, 73, 220, 27),
                Text("When Date is selected click on 'View Chart' Button to View the Chart.", 6, 104, 230, 9),
                Ok(100, 117),
            }},
        {"DIALOG_5b", "Frequency Chart Help", 83, 14, 148, 54, 0,
            {
                Text("Analyze Number of Times Numbers were drawn from Monday February 4, 1991 to Selected Date.", 6, 3,
                    134, 26),
                Ok(61, 33),
            }},
        {"DIALOG_6", "'PATTERNS' Analyses Help", 60, 14, 198, 95, 0,
            {
                Text("Analyze 'Patterns' composed from Past 6 Month Draws.", 6, 3, 186, 9),
                Text("Each Small Vertical Magenta Line represents one Draw of a Number. Numbers are each in One Row of "
                     "Magenta Lines. Indicated Number is Highlighted with Yellow Color.",
                    6, 17, 188, 27),
                Text("To change Indicated Number click the Left Mouse Button over the Row or Draw of Interest.", 6, 49,
                    185, 18),
                Ok(79, 73),
            }},
        {"DIALOG_7", "Enter New or Change Old Data Help", 40, 14, 236, 63, 0,
            {
                Text("Entering Numbers of New Draw or Changing Number(s) of Old Data.", 6, 3, 223, 9),
                Text("First Select Date for Input, then Enter New or Change Old Number(s), and Finally Save the Input.",
                    6, 17, 222, 18),
                Ok(98, 40),
            }},
        {"DIALOG_7a", "Enter New or Change Old Data - Select Date Help", 29, 14, 260, 100, 0,
            {
                Text("Enter New or Change Old Number(s) (up to 182 Draws Back).", 6, 3, 202, 9),
                Text("First select Date for Changes.", 6, 16, 102, 9),
                Text("To select Date:", 6, 29, 58, 9),
                Text("Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 Draw Ahead, "
                     "8 Draws Ahead, or to Last Entered Draw.",
                    6, 41, 251, 18),
                Text("When Date is selected click on 'Enter/Change Data' Button to do the Input.", 6, 64, 246, 9),
                Ok(110, 78),
            }},
        {"DIALOG_7b", "Enter New or Change Old Data Help", 26, 14, 269, 129, 0,
            {
                Text("Enter New or Change Old Numbers for Selected Date.", 6, 3, 181, 9),
                Text("New Numbers: to enter Number click Left Mouse Button over Number. Selected Number will be inside "
                     "Red Rectangle.",
                    6, 17, 230, 18),
                Text("Old Numbers: to change Number First deselect Unwanted Number by clicking Left Mouse Button over "
                     "the Number. Red Rectangle should disappear. Select New Number by Clicking Left Mouse Button over "
                     "Desired Number.",
                    6, 39, 253, 24),
                Text("Selected Number will be Inside a Red Rectangle.", 6, 63, 171, 9),
                Text("When done, and Input is Valid, Message: 'Data is VALID and CAN be Saved' appears. Now, save New "
                     "Input by Clicking 'Save New Data and Exit' (top) Button. To abandon Entering just Click 'Exit "
                     "without Saving' Button.",
                    6, 77, 265, 27),
                Ok(114, 108),
            }},
        {"DIALOG_8", "Archives and Trend Graph Help", 35, 14, 246, 57, 0,
            {
                Text("Analyze Frequency Trend Graph of Number Drawing from Selected Date.", 6, 3, 238, 11),
                Text("First select Start-Date for Graph, then View the Graph.", 6, 19, 180, 9),
                Ok(103, 33),
            }},
        {"DIALOG_8a", "Archives and Trend Graph - Select Date Help", 38, 14, 244, 135, 0,
            {
                Text("Analyze Frequency Trend of Numbers Drawing from Selected Date.", 6, 3, 230, 9),
                Text("First select Start-Date for the Graph.", 6, 19, 122, 9),
                Text("To select Date:", 6, 32, 57, 9),
                Text("Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 Draws Back or "
                     "Forward, or/and",
                    20, 45, 221, 19),
                Text("Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 Draw Ahead, "
                     "8 Draws Ahead, to First Entered Draw (Monday February 4, 1991), or to the Last Entered Draw.",
                    20, 66, 221, 27),
                Text("When Date is Selected click on 'View Graph' Button to View the Graph.", 7, 99, 230, 9),
                Ok(102, 113),
            }},
        {"DIALOG_8b", "Trend Graph Help", 57, 14, 206, 99, 0,
            {
                Text("Graph shows Frequency Trend of Number Drawing between two Indicated Dates.", 6, 3, 196, 18),
                Text("When Red Line goes Up, it means the Frequency of Drawing a Particular Number was Increasing, "
                     "when it goes Down, Frequency was Decreasing.",
                    7, 28, 198, 27),
                Text("To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up 'Number to Test' "
                     "Menu.",
                    6, 57, 200, 18),
                Ok(83, 79),
            }},
        {"DIALOG_9", "Skipping Habit Table Help", 56, 14, 207, 121, 0,
            {
                Text("Analyze Skipping Habit of Drawing of Particular Number during Indicated Period of Time.", 6, 4,
                    185, 18),
                Text("Select Time-Period from 'Time-Period' Pop-Up Menu.", 6, 27, 175, 9),
                Text("Possible Selections:", 6, 40, 71, 9),
                Text("1. Past 6 Months", 86, 40, 57, 9),
                Text("2. Past 3 Months", 148, 40, 56, 9),
                Text("3. Past 6 Weeks", 20, 52, 59, 9),
                Text("4. Past 3 Weeks", 86, 52, 60, 9),
                Text("5. Past Week", 148, 52, 49, 9),
                Text("6. Since Monday February 4, 1991.", 20, 64, 125, 9),
                Text("To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up 'Number to Test' "
                     "Menu.",
                    7, 77, 180, 18),
                Ok(83, 98),
            }},
        {"DIALOG_0", "Random Number Generator Help", 84, 14, 150, 56, 0,
            {
                Text("Generate a Set of 6 Random Numbers.", 6, 3, 139, 9),
                Text("To generate New Set of Random Numbers click on 'Generate New Random Numbers' Button.", 6, 16, 141,
                    27),
                Ok(55, 36),
            }},
        {"DIALOG_14", "Ticket Check Help", 24, 14, 272, 157, 0,
            {
                Text("Check a Ticket against every Draw since Monday February 4, 1991.", 6, 3, 264, 9),
                Text("To select the Numbers of Your Ticket click Left Mouse Button over Six Numbers of the Grid; "
                     "click a Selected Number again to deselect it. 'Random Ticket' Button proposes Six Random "
                     "Numbers, 'Clear Ticket' Button starts again.",
                    6, 16, 264, 27),
                Text("The Table shows how many Draws matched 6, 5, 4 ... 0 Numbers of the Ticket, how many Draws "
                     "Pure Chance would give (By Chance) with the Spread Chance leaves around it (+/-), and the "
                     "Latest such Draw.",
                    6, 47, 264, 27),
                Text("Below: whether the Ticket was ever Drawn as a Whole (a past Draw is as likely to come again as "
                     "any other Ticket), the Latest Draws with 4 or More Matches, the Matched Numbers in Red, and the "
                     "Odds that every Ticket has in each Draw.",
                    6, 78, 264, 27),
                Text("Days whose Numbers were not Recorded are not Draws here.", 6, 109, 264, 9),
                Ok(116, 126),
            }},
        {"DIALOG_15", "Chance Check Help", 24, 14, 272, 197, 0,
            {
                Text("Check whether the Draws during Indicated Period of Time look like Pure Chance.", 6, 3, 264, 9),
                Text("Each Bar shows how far the Drawings of a Number stand from what Chance gives, in Standard "
                     "Deviations (z), from -3 to +3; a longer Bar is cut, and its z written at its Foot. Below: how "
                     "many Numbers stand outside the Dotted Lines at +2 and -2 by Chance alone. A Bar is Red where "
                     "its Number stands out even when all 36 Numbers are allowed for (Holm's Adjustment).",
                    6, 16, 264, 45),
                Text("The Verdict comes from a Test of all 36 Numbers together (T, Chi-Squared with 35 Degrees of "
                     "Freedom); p below 0.05 is Unusual, as about 1 Period in 20 is by Chance alone. Periods of fewer "
                     "than 36 Draws are too short for the Test.",
                    6, 64, 264, 27),
                Text("Gaps: Draws since each Number was last drawn, in Red where a Gap so long has a Chance (5/6 "
                     "to the Power of the Gap) below 5 %. Below: how many Red Gaps Chance gives on average, and the "
                     "Chance that some Number has a Gap as long as the Longest. Every Number's Chance in the next "
                     "Draw is 1 in 6, whatever its Gap.",
                    6, 94, 264, 36),
                Text("Select Time-Period with the Buttons, or 'Since February 4, 1991' from 'Time Period' Pop-Up "
                     "Menu.",
                    6, 133, 264, 18),
                Text("Days whose Numbers were not Recorded are not Draws here.", 6, 154, 264, 9),
                Ok(116, 170),
            }},
    };
}

// The one way to the dialogs for the searches below. It returns a reference to the kept vector,
// not a copy, because FindDialog passes on the addresses of its elements.
const std::vector<DialogResource>& Dialogs()
{
    // A local static is initialised when control first gets here, and the language makes other
    // threads wait until that is done. Being const, the vector can't grow or be reordered later,
    // which keeps the addresses of its elements valid until the statics are destroyed at program
    // exit.
    static const std::vector<DialogResource> dialogs = BuildDialogs();
    return dialogs;
}

// Ties a command number to a dialog by name instead of by pointer: the dialogs come into being at
// run time, so a constexpr table could not hold their addresses.
struct CommandDialog {
    // Should stand in one entry only, as the search in DialogForCommand stops at the first match
    // and a second entry for the same number would not be reached.
    int command;
    // Has to equal a dialog's name character for character. A misspelt name still compiles and
    // shows only when the command is looked up and gives nullptr.
    std::string_view dialog;
};

// The menu commands that open a dialog.
constexpr CommandDialog kCommandDialogs[] = {
    {command::kAbout, "About"},
    {command::kFrequencyAnalyzerHelp, "DIALOG_1"},
    {command::kRegressionAnalyzerHelp, "DIALOG_2"},
    {command::kConjunctionAnalyzerHelp, "DIALOG_3"},
    {command::kOverdueChartHelp, "DIALOG_4"},
    {command::kFrequencyChartHelp, "DIALOG_5"},
    {command::kSelectChartDateHelp, "DIALOG_5a"},
    {command::kChartHelp, "DIALOG_5b"},
    {command::kPatternsHelp, "DIALOG_6"},
    {command::kDataEntryHelp, "DIALOG_7"},
    {command::kSelectEntryDateHelp, "DIALOG_7a"},
    {command::kEntryHelp, "DIALOG_7b"},
    {command::kTrendGraphHelp, "DIALOG_8"},
    {command::kSelectGraphDateHelp, "DIALOG_8a"},
    {command::kGraphHelp, "DIALOG_8b"},
    {command::kSkippingHabitTableHelp, "DIALOG_9"},
    {command::kRandomGeneratorHelp, "DIALOG_0"},
    {command::kTicketCheckHelp, "DIALOG_14"},
    {command::kChanceCheckHelp, "DIALOG_15"},
};

} // namespace

// Goes through the dialogs from the first and returns the address of the one with this name, or
// nullptr. The order of the entries does not matter as long as their names differ. The caller must
// not delete the result, and may keep it while the program runs, as it points into the vector that
// Dialogs() holds.
const DialogResource* FindDialog(std::string_view name)
{
    // The loop variable has to be a reference: with a copy, the address returned below would be
    // that of a local object that is gone once the function returns.
    for (const DialogResource& dialog : Dialogs()) {
        // Whole names are compared, with upper and lower case distinct. "DIALOG_5" therefore
        // passes over the first five entries and stops at the sixth, and is not mistaken for
        // "DIALOG_5a" or "DIALOG_5b", while "dialog_5" finds nothing.
        if (dialog.name == name) {
            return &dialog;
        }
    }
    // The names have gaps: there is a DIALOG_9 and a DIALOG_14 but nothing from DIALOG_10 to
    // DIALOG_13, so a name made up by counting can end here, as does an empty one.
    return nullptr;
}

// Turns a menu command into its dialog in two steps, number to name and name to dialog. For
// kAbout, 12, the first entry matches at once, gives "About", and FindDialog returns the first
// dialog. A caller can pass any number and learn from nullptr that the command opens no dialog, so
// it has to test the result before using it.
const DialogResource* DialogForCommand(int id)
{
    for (const CommandDialog& entry : kCommandDialogs) {
        if (entry.command == id) {
            // The result is passed on as it is, so nullptr from here means a table entry whose
            // name fits no dialog, and the caller can't tell that from a number without an entry.
            // A new help dialog thus needs both its entry in BuildDialogs and its line in
            // kCommandDialogs.
            return FindDialog(entry.dialog);
        }
    }
    // The usual end for commands that do something else, such as kExitProgram, 1010, which has no
    // entry in the table.
    return nullptr;
}

} // namespace lumostake

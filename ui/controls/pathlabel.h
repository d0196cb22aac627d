#pragma once
// A folder or file name in a label of a set width: shown whole when it
// fits, else with its middle left out ("..." as one character), so the
// start of the name and its last folders stay readable. The tooltip holds
// the whole name. Names are shown as Qt text (the caller converts).
#include <QString>

class QLabel;

// The text a label shows for the name in the room it has now: inside its
// frame and margins, and in a framed label clear of the frame at both ends.
QString PadInLabel(const QLabel& label, const QString& pad);

// Shows the name in the label as PadInLabel gives it, and again whenever
// the label's size or font changes, with the whole name as its tooltip.
void ToonPad(QLabel* label, const QString& pad);

// The bubble help (tool tips) of every window of the program, switched on
// and off as the program settings say.  The controls keep their hints as
// plain text; the bubble shows a long one wrapped into lines.
#pragma once

#include <QString>

// Shows the bubble help of all windows when `shown`, none otherwise.  Window
// thread; takes effect at once for every window, open or to come.
void ShowBubbleHelp(bool shown);
// Whether the bubble help is shown now (at start: yes).
bool BubbleHelpShown();
// A plain hint as the bubble shows it: rich text in lines of at most 64
// characters, broken at blanks (a longer word keeps its line).
QString WrappedHint(const QString& hint);

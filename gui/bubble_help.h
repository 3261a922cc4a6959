// The bubble help (tool tips) of every window of the program, switched on
// and off as the program settings say.
#pragma once

// Shows the bubble help of all windows when `shown`, none otherwise.  Window
// thread; takes effect at once for every window, open or to come.
void ShowBubbleHelp(bool shown);
// Whether the bubble help is shown now (at start: yes).
bool BubbleHelpShown();

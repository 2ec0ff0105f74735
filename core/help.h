// The help page "readme.htm" beside the program, opened with the desktop's program for it.
#pragma once

#include <QString>

QString HelpPagePath();
// Opens the page. When it is missing, or nothing on the desktop opens it, a message names the
// file, so that the operator can find it and open it by hand. False when not opened.
bool OpenHelpPage();

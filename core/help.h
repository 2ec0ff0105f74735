// The help page "readme.htm" beside the program, opened with the desktop's program for it.
#pragma once

#include <QString>

QString HelpPagePath();
// Opens the page, or tells "操作手册不存在！" when it is missing. False when not opened.
bool OpenHelpPage();

// Bringing the program up: title, splash, the database connection, every window once in a
// fixed order, the input method of the Chinese text fields, and the event loop.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QWidget;

// The program entry: returns when the login window has closed.
int StartUp(int argc, char **argv);

// Everything before the event loop, on an existing application object. Returns an error
// text (already shown to the user) when the program cannot start; nothing was written then.
QString StartUpWindows();
// The same in the program's three steps: the title, the splash, the data module and the
// login window (the error text as above); the login window shown and painted; the other
// windows in their order and the input method. No input is handled between the first and
// the last, so nobody acts before every window exists.
QString StartUpLogin();
void ShowLoginWindow();
void StartUpRemainingWindows();
// Every window of the last start-up exists.
bool StartUpComplete();
// Frees every window and the data module, in reverse order of creation.
void ShutDownWindows();

// The database password: the environment's NURVO_DB_PASSWORD, else "DbPassword" of section
// "nurvo" in the INI file, else the delivered default.
QString DatabasePassword();
QString DatabaseFilePath();
// A text the last run left for the next start, beside the database (an exit backup that
// failed where nobody saw it); shown once after the open, then removed.
QString NextStartNotePath();
void LeaveNoteForNextStart(const QString &text);

// The instance names of the windows in their order of creation (the data module first).
const QStringList &CreationOrder();
// Those actually created by the last start-up, in order.
QStringList CreatedWindows();
// A created window by its instance name, core's own or a subsystem's.
QWidget *ProgramWindow(const QString &instanceName);

// The input method read at start-up, kept for the life of the process.
QString &inputMethodName();
// The controls that take the input method: window instance name and control names.
const QList<QPair<QString, QStringList>> &InputMethodControls();
// Stores the name on each listed control that exists (property "inputMethod"); returns
// how many it found.
int ApplyInputMethod(const QString &name);

// One look for every window: Fusion with the program's palette and a CJK font.
void ApplyApplicationStyle();

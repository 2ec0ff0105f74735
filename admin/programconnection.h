// The program's own connection as the restore and the compaction close and reopen it.
#pragma once

#include "admin/dbfiles.h"

// Closes every shared dataset and the connection; reopens the database file beside the
// program with the password setting and asks it a question before calling it open.
// When closed is given, it is set once the connection has been closed.
DbFiles::Reconnect ProgramConnection(bool *closed = nullptr);
// The main window after the data under it changed: no resident selected, tabs empty.
void ResetMainDashboard();

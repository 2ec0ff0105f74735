#pragma once

// The resident register's windows and commands, registered before the start-up.
void RegisterResidentsWindows();

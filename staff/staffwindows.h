#pragma once

// The staff windows and commands, registered before the start-up.
void RegisterStaffWindows();

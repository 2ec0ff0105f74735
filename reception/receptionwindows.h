#pragma once

// Registers the reception windows (enquiries, visitors, bed occupancy, media channels) and
// the main window's commands that open them.
void RegisterReceptionWindows();

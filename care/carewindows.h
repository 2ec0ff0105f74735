#pragma once

// Hands the care windows, their menu commands and the main window's care tabs to the start-up.
void RegisterCareWindows();

#pragma once

// Hands the charges windows and commands to the start-up and the main window.
void RegisterChargesWindows();

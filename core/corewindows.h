#pragma once

// Hands the core's own windows and commands to the window registry, as every subsystem
// does with its own; the start-up calls it before it creates the windows.
void RegisterCoreWindows();

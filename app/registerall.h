#pragma once

// Hands every subsystem's windows and commands to the window registry, in no particular
// order: the start-up creates them in its own.
void RegisterAllSubsystems();

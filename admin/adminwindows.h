#pragma once

// Hands the maintenance windows to the start-up.
void RegisterAdminWindows();

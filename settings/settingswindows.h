// The settings subsystem's windows and the main window's command "系统设置".
#pragma once

void RegisterSettingsWindows();

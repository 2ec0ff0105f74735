// The resident accounts: the cash book, the resident bank, the bank list and the payment
// details query, with their commands and the main window's account tabs.
#pragma once

void RegisterAccountWindows();

#pragma once

// The goods file, the stock vouchers and the stock movement statistics, with their commands.
void RegisterInventoryWindows();

// Every window of the program is shown modally through here, so tests can act in its place.
#pragma once

#include <QDialog>
#include <functional>

namespace Modal {
// Shows the dialog modally and returns its result. Under a test handler the handler runs
// instead of an event loop, with the dialog shown; the dialog is hidden afterwards.
int exec(QDialog *dialog);

// The handler is given every dialog shown; it returns false when it does not know the
// dialog, which the harness counts as a test failure.
using Handler = std::function<bool(QDialog *)>;
void setHandler(Handler handler);
bool hasHandler();
}

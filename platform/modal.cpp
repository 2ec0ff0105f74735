/*
 * Runs a dialog through its own event loop, or through the handler while one is set.
 */
#include "platform/modal.h"

namespace {
Modal::Handler g_handler;
}

int Modal::exec(QDialog *dialog)
{
    if (!g_handler)
        return dialog->exec();
    // A handler that never finishes the dialog thus yields Rejected.
    dialog->setResult(QDialog::Rejected);
    dialog->show();
    g_handler(dialog);
    if (dialog->isVisible())
        dialog->hide();
    return dialog->result();
}

void Modal::setHandler(Handler handler)
{
    g_handler = std::move(handler);
}

bool Modal::hasHandler()
{
    return bool(g_handler);
}

#include "platform/formdialog.h"

#include <QGuiApplication>
#include <QScreen>

FormDialog::FormDialog(const QString &instanceName, const QString &caption, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(instanceName);
    setWindowTitle(caption);
    setModal(true);
}

void FormDialog::fixSize(QSize client)
{
    if (!client.isValid()) {
        adjustSize();
        client = sizeHint().expandedTo(minimumSizeHint());
    }
    setFixedSize(client);
}

void FormDialog::showEvent(QShowEvent *event)
{
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    QDialog::showEvent(event);
}

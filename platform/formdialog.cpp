#include "platform/formdialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

FormDialog::FormDialog(const QString &instanceName, const QString &caption, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(instanceName);
    setWindowTitle(caption);
    setModal(true);
}

void FormDialog::layOutWithButtons(QLayout *fields, const QList<QPushButton *> &buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *b : buttons)
        row->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(row);
}

void FormDialog::fixSize(QSize client)
{
    // A size set for one font may be too small for the fonts of this desktop: the window then
    // grows to what its content needs.
    if (!client.isValid()) {
        adjustSize();
        client = sizeHint();
    }
    setFixedSize(client.expandedTo(minimumSizeHint()));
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

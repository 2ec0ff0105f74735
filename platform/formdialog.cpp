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
    // The least size of the content is only known once every text of the window is shaped,
    // which holds the fonts' glyphs in memory; most of the windows made at start-up are never
    // shown in a session, so it waits for the first show.
    m_client = client;
    m_sizePending = true;
    if (client.isValid())
        resize(client);
}

void FormDialog::setVisible(bool visible)
{
    if (visible && m_sizePending) {
        m_sizePending = false;
        // A size set for one font may be too small for the fonts of this desktop: the window
        // then grows to what its content needs.
        QSize client = m_client;
        if (!client.isValid()) {
            adjustSize();
            client = sizeHint();
        }
        setFixedSize(client.expandedTo(minimumSizeHint()));
    }
    QDialog::setVisible(visible);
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

#include "settings/editorframe.h"

#include <QGuiApplication>
#include <QRegularExpressionValidator>
#include <QScreen>

SettingsDialog::SettingsDialog(const QString &instanceName, const QString &caption, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(instanceName);
    setWindowTitle(caption);
    setModal(true);
}

void SettingsDialog::fixSize(QSize client)
{
    if (!client.isValid()) {
        adjustSize();
        client = sizeHint().expandedTo(minimumSizeHint());
    }
    setFixedSize(client);
}

void SettingsDialog::showEvent(QShowEvent *event)
{
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    QDialog::showEvent(event);
}

DigitsEdit::DigitsEdit(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}

void DigitsEdit::focusOutEvent(QFocusEvent *event)
{
    if (text().isEmpty())
        setText(QStringLiteral("1"));
    QLineEdit::focusOutEvent(event);
}

QString trimmed(const QLineEdit *edit)
{
    return edit->text().trimmed();
}

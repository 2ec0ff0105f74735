/*
 * Lays out a window with one start button above a read-only note and runs it modally. The texts,
 * the button colour and the size come from the derived class, which also supplies BitBtn1Click,
 * the task itself.
 */
#include "admin/taskform.h"

#include "platform/modal.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

TaskForm::TaskForm(const QString &instanceName, const QString &caption, const QString &action,
                   const QColor &actionColour, const QStringList &note, QSize client, QWidget *parent)
    : FormDialog(instanceName, caption, parent)
{
    BitBtn1 = new QPushButton(action, this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    QFont big(QStringLiteral("华文中宋"));
    big.setPixelSize(24);
    BitBtn1->setFont(big);
    BitBtn1->setStyleSheet(QStringLiteral("color: %1").arg(actionColour.name()));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // Each list entry starts a line of the note, so the caller sets the breaks; an entry of spaces
    // gives a blank line.
    Memo1->setPlainText(note.join(u'\n'));
    QPalette palette = Memo1->palette();
    // Gives the note the background of a tooltip in place of the usual one for text fields.
    palette.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
    palette.setColor(QPalette::Text, Qt::red);
    Memo1->setPalette(palette);
    QFont small = Memo1->font();
    small.setPixelSize(12);
    Memo1->setFont(small);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(BitBtn1);
    layout->addWidget(Memo1, 1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    fixSize(client);
}

void TaskForm::Open()
{
    Modal::exec(this);
}

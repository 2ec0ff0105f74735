/*
 * Holds the helpers the settings editors share: a digits-only field, texts normalised for saving,
 * the building list and the storing of one dictionary item. Both trimmed overloads go through
 * stored, so text fields and drop-down lists save blank input alike.
 */
#include "settings/editorframe.h"

#include "core/nurvodmform.h"
#include "platform/dataset.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QRegularExpressionValidator>

DigitsEdit::DigitsEdit(QWidget *parent) : QLineEdit(parent)
{
    // The pattern accepts empty text too, so the field can be cleared while typing; focusOutEvent
    // then fills in 1.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}

void DigitsEdit::focusOutEvent(QFocusEvent *event)
{
    if (text().isEmpty())
        setText(QStringLiteral("1"));
    QLineEdit::focusOutEvent(event);
}

namespace {
QString stored(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral("") : t;
}
}

QString trimmed(const QLineEdit *edit)
{
    return stored(edit->text());
}

QString trimmed(const QComboBox *list)
{
    return stored(list->currentText());
}

void addFormStretch(QFormLayout *form)
{
    form->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void styleDictionaryTitle(QLabel *label)
{
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: blue"));
    label->setAlignment(Qt::AlignCenter);
}

void fillBuildingNames(QComboBox *list)
{
    list->clear();
    Dataset *names = nurvoDMForm->ADODS_lymc;
    if (names->open()) {
        for (int r = 0; r < names->rowCount(); ++r)
            list->addItem(names->value(r, QStringLiteral("楼宇名称")).toString());
    }
    names->close();
}

void selectText(QComboBox *list, const QString &text)
{
    // findText gives -1 for no match, which clears the selection instead of keeping the old one.
    list->setCurrentIndex(list->findText(text, Qt::MatchExactly));
}

bool storeDictionaryItem(Dataset *rows, bool adding, const QString &text)
{
    if (adding ? !rows->append() : !rows->edit())
        return false;
    rows->setValue(QStringLiteral("内容"), text);
    if (!rows->post()) {
        // Drops the pending append or edit, so the refused text does not stay in the dataset.
        rows->cancel();
        return false;
    }
    return true;
}

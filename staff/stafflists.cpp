/*
 * Gives the staff lists a common search condition on the name, a one-time link to their editor and
 * one way to read memo text.
 */
#include "staff/stafflists.h"

#include "core/windowregistry.h"
#include "platform/forms/recordeditor.h"

#include <QPlainTextEdit>

RecordListSpec StaffLists::datedList(const QString &instanceName, const QString &caption, const QString &datasetName,
                                     const QString &table, const QString &dateField, const QString &dateLabel)
{
    return DatedListSpec(instanceName, caption, datasetName, table, dateField, dateLabel,
                         ListCondition::typed({QStringLiteral("员工姓名")}, QStringLiteral("员工姓名："),
                                              QStringLiteral("Edit1")));
}

void StaffLists::open(RecordListWindow *list, const QString &editorName)
{
    // The registry is asked only while the list has no editor; later openings reuse the one
    // already set.
    if (!list->editor())
        list->setEditor(WindowRegistry::get<RecordEditor>(editorName));
    list->showList();
}

QString StaffLists::memoText(const QPlainTextEdit *memo)
{
    const QString text = memo->toPlainText().trimmed();
    // isEmpty() is also true for a null string, so both cases return the non-null literal.
    return text.isEmpty() ? QStringLiteral("") : text;
}

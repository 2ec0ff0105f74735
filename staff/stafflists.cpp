#include "staff/stafflists.h"

#include "core/windowregistry.h"
#include "platform/forms/recordeditor.h"

#include <QPlainTextEdit>

RecordListSpec StaffLists::datedList(const QString &instanceName, const QString &caption, const QString &datasetName,
                                     const QString &table, const QString &dateField, const QString &dateLabel)
{
    RecordListSpec s;
    s.instanceName = instanceName;
    s.caption = caption;
    s.datasetName = datasetName;
    s.table = table;
    s.dateField = dateField;
    s.dateLabel = dateLabel;
    ListCondition name;
    name.fields = {QStringLiteral("员工姓名")};
    name.label = QStringLiteral("员工姓名：");
    name.objectName = QStringLiteral("Edit1");
    s.conditions = {name};
    return s;
}

void StaffLists::open(RecordListWindow *list, const QString &editorName)
{
    if (!list->editor())
        list->setEditor(WindowRegistry::get<RecordEditor>(editorName));
    list->showList();
}

QString StaffLists::memoText(const QPlainTextEdit *memo)
{
    const QString text = memo->toPlainText().trimmed();
    return text.isEmpty() ? QStringLiteral("") : text;
}

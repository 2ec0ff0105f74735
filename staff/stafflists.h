// What the staff lists share: the entry from the menu, and for those over a date range the
// rows of one table between two dates (this month so far at entry) with a name condition.
#pragma once

#include "platform/forms/recordlistwindow.h"

class QComboBox;
class QPlainTextEdit;

namespace StaffLists {
// The spec of a dated list: its table's rows by the date field, "员工姓名：" as the text condition.
RecordListSpec datedList(const QString &instanceName, const QString &caption, const QString &datasetName,
                         const QString &table, const QString &dateField, const QString &dateLabel);
// A memo's trimmed text as a save stores it: empty, never Null.
QString memoText(const QPlainTextEdit *memo);
// Sets the editor of the registered name when the list has none, then shows the list.
void open(RecordListWindow *list, const QString &editorName);
}

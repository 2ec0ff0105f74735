// "导出" of every list: the rows a list shows, written as UTF-8 CSV.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Dataset;
class QWidget;

struct ExportColumn {
    ExportColumn(const QString &field = QString(), const QString &heading = QString(), bool money = false)
        : field(field), heading(heading), money(money) {}
    QString field;
    QString heading; // empty: the field name
    bool money = false;
};

namespace ExportRows {
// One CSV cell. Text that a spreadsheet would take for a formula (it begins with =, +, -, @, a
// tab or a carriage return) is quoted behind an apostrophe, so that opening the file runs nothing.
QString csvCell(const QString &text, bool isText = true);
// The rows that pass the dataset's filter, in its order, into a file only its owner can read.
// False, with a message naming the file, when it cannot be written; the old file is then left
// as it was.
bool writeCsv(const QString &path, const Dataset *rows, const QList<ExportColumn> &columns);
// Asks for the file (the user's home folder proposed, a question before replacing a file),
// then writes it. The path written, or empty when nothing was written.
QString exportWithDialog(QWidget *parent, const Dataset *rows, const QList<ExportColumn> &columns,
                         const QString &suggestedName);
}

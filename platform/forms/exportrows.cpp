/*
 * Turns the rows of a dataset into CSV text and saves it under a name the operator picks.
 * exportWithDialog settles the path and hands it to writeCsv, which passes headings and values
 * through csvCell. The whole text is built in memory before the file is opened.
 */
#include "platform/forms/exportrows.h"

#include "platform/dataset.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/modal.h"
#include "platform/money.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

QString ExportRows::csvCell(const QString &text, bool isText)
{
    QString cell = text;
    bool quote = cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r');
    // The text =1+1 is written as "'=1+1". Numbers and money come with isText false, so that a
    // negative amount such as -5.00 keeps its sign in front and stays a number.
    if (isText && !cell.isEmpty()
        && QStringView(u"=+-@\t\r").contains(cell.front())) {
        cell.prepend(u'\'');
        quote = true;
    }
    if (quote) {
        // Quotes inside the cell are doubled before the outer pair is added: a"b becomes "a""b".
        cell.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        cell = u'"' + cell + u'"';
    }
    return cell;
}

bool ExportRows::writeCsv(const QString &path, const Dataset *rows, const QList<ExportColumn> &columns)
{
    QStringList out;
    QStringList head;
    for (const ExportColumn &c : columns)
        head << csvCell(c.heading.isEmpty() ? c.field : c.heading);
    out << head.join(u',');
    for (int r = 0; r < rows->rowCount(); ++r) {
        QStringList cells;
        for (const ExportColumn &c : columns) {
            const QVariant v = rows->value(r, c.field);
            // Other values count as text only if the dataset holds them as strings.
            if (c.money)
                cells << csvCell(Money::fromVariantOrZero(v).toString(), false);
            else
                cells << csvCell(v.toString(), v.userType() == QMetaType::QString);
        }
        out << cells.join(u',');
    }
    QSaveFile file(path);
    auto failed = [&] {
        Messages::warning(QStringLiteral("无法写入文件“%1”：%2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    };
    // The permissions are narrowed before the first byte is written, so the data is at no moment
    // in a file open to others.
    if (!file.open(QIODevice::WriteOnly) || !Files::ownerOnly(file))
        return failed();
    // With the byte-order mark spreadsheet programs read the Chinese text right.
    file.write("\xEF\xBB\xBF");
    file.write(out.join(QStringLiteral("\r\n")).toUtf8());
    file.write("\r\n");
    // QSaveFile remembers a failed write and then refuses the commit, so the write calls above
    // need no check of their own. Until the commit the data is in a temporary file.
    if (!file.commit())
        return failed();
    return true;
}

QString ExportRows::exportWithDialog(QWidget *parent, const Dataset *rows, const QList<ExportColumn> &columns,
                                     const QString &suggestedName)
{
    QFileDialog dialog(parent, QStringLiteral("导出"), QDir::homePath(), QStringLiteral("CSV 文件 (*.csv)"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // The question comes from us, so that it reads like every other box of the program.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(QDir(QDir::homePath()).filePath(suggestedName + QStringLiteral(".csv")));
    if (Modal::exec(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    QString path = dialog.selectedFiles().constFirst();
    // The suffix is added before the check for an existing file, so the question is about the file
    // that will really be written.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    if (QFileInfo::exists(path)
        && !Messages::question(QStringLiteral("文件“%1”已存在，要替换它吗？").arg(QDir::toNativeSeparators(path))))
        return QString();
    return writeCsv(path, rows, columns) ? path : QString();
}

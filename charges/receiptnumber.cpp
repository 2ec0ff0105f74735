/*
 * Draws a day's next receipt number by reading the largest one stored, adding one and inserting
 * the result, all within one transaction. A step that fails puts its text in refusal and returns
 * at once; number is filled in only after the commit, so ok() means the number was recorded.
 */
#include "charges/receiptnumber.h"

#include "platform/database.h"
#include "platform/dates.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
// A range on the text keeps "2010-05-20", "2010-05-20 10:00:00" and "2010-05-20T10:00" on the day.
const QString kLargestSql = QStringLiteral(
    "select max([缴费单号]) from [缴费单号] where [日期]>=:d0 and [日期]<:d1 and length([缴费单号])=10 "
    "and substr([缴费单号],1,6)=:prefix");
const QString kInsertSql = QStringLiteral("insert into [缴费单号] ([日期],[缴费单号]) values(:rq,:jfdh)");
constexpr int kLastOfDay = 9999;
}

ReceiptNumber NextReceiptNumber(const QDate &day, QSqlDatabase db)
{
    ReceiptNumber out;
    if (!Dates::inRange(day)) {
        out.refusal = QStringLiteral("日期无效，不能生成缴费单号！");
        return out;
    }
    if (!db.isValid())
        db = Db::connection();
    // The damage check applies to the program's own connection; a db passed in under another name
    // goes on without it.
    if (db.connectionName() == Db::kConnection && !Db::damage().isEmpty()) {
        out.refusal = QStringLiteral("数据库文件已损坏，不能保存收款，请先用“数据恢复”从备份恢复数据！");
        return out;
    }
    Transaction transaction(db);
    if (!transaction.active()) {
        out.refusal = QStringLiteral("缴费单号无法生成：事务不能开始！");
        return out;
    }
    const QString prefix = day.toString(QStringLiteral("yyMMdd"));
    QSqlQuery q(db);
    q.prepare(kLargestSql);
    q.bindValue(QStringLiteral(":d0"), Dates::isoDate(day));
    q.bindValue(QStringLiteral(":d1"), Dates::isoDate(day.addDays(1)));
    q.bindValue(QStringLiteral(":prefix"), prefix);
    if (!q.exec()) {
        out.refusal = QStringLiteral("缴费单号无法生成：") + q.lastError().text();
        return out;
    }
    // The query keeps ten-character numbers with the day's prefix, so the last four characters are
    // the sequence and the largest text is also the largest number. A stored 1005200007 gives 7
    // and the next is 1005200008; without a row max is null, last stays 0 and the day starts at
    // 0001.
    int last = 0;
    if (q.next() && !q.value(0).isNull())
        last = q.value(0).toString().mid(6, 4).toInt();
    q.finish();
    if (last >= kLastOfDay) {
        out.refusal = Dates::chinese(day) + QStringLiteral("的缴费单号已用完（每天最多9999个），不能再生成！");
        return out;
    }
    const QString number = prefix + QStringLiteral("%1").arg(last + 1, 4, 10, QChar(u'0'));
    q.prepare(kInsertSql);
    q.bindValue(QStringLiteral(":rq"), Dates::toDb(day));
    q.bindValue(QStringLiteral(":jfdh"), number);
    if (!q.exec()) {
        out.refusal = QStringLiteral("缴费单号无法生成：") + q.lastError().text();
        return out;
    }
    if (!transaction.commit()) {
        out.refusal = QStringLiteral("缴费单号无法生成：提交失败！");
        return out;
    }
    out.number = number;
    return out;
}

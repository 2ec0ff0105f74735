/*
 * Drives the 数据清理 command through its window and compares the database before and after, for a
 * finished run, a declined question and a delete that fails midway. init starts a program and puts
 * a row into every schema table, so an emptied table can be told from one that had nothing in it.
 * press clicks the button and reports whether the window closed, which marks success here, while
 * dump and dumpAll turn tables into text to compare. The handler given to onWindow has to be in
 * place before runCommand brings the window up.
 */
#include "admin/sjqlform.h"
#include "admin/ysgcform.h"
#include "platform/database.h"
#include "schema/schema.h"
#include "tests/admin/adminfixture.h"

#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

class TestCleanUp : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void emptiesTheNamedTablesAndFreesEveryBed();
    void cancelledChangesNothing();
    void failureHalfWayChangesNothing();

private:
    QString press();
    // Every row of a table as text, in rowid order.
    QString dump(const QString &table);
    QString dumpAll();
    std::unique_ptr<ProgramHarness> m_h;
};

void TestCleanUp::init()
{
    m_h = startProgram();
    QVERIFY(m_h);
    // A row in every table, and a room with three beds, one reserved by an enquiry.
    for (const QString &table : Schema::tableNames())
        QVERIFY(m_h->exec(QStringLiteral("insert into [%1] default values").arg(table)));
    // Room 101 mixes taken beds with an empty slot and a Null slot, because the cleaning has to
    // free the first kind and leave the other two as they are.
    QVERIFY(m_h->exec(QStringLiteral("insert into [房间信息] ([房间],[1床],[2床],[3床],[4床],[5床],[合同1],[合同2],[合同3]) "
                                     "values('101','使用','预约','请假','',NULL,'010001','7','010002')")));
    QVERIFY(m_h->exec(QStringLiteral("insert into [房间信息] ([房间],[1床],[2床],[3床],[4床],[5床],[6床],[7床],[8床]) "
                                     "values('102','试住','空闲','使用','使用','使用','使用','使用','使用')")));
    QVERIFY(m_h->exec(QStringLiteral("insert into [商品信息] ([商品编号],[库存数量]) values('S1',12.5)")));
}

void TestCleanUp::cleanup()
{
    m_h.reset();
}

// The handler fills state while runCommand is still running. If the window does not come up, state
// stays empty and matches neither "open" nor "closed", so the caller's comparison fails.
QString TestCleanUp::press()
{
    QString state;
    m_h->onWindow(QStringLiteral("sjqlForm"), [&](QDialog *d) {
        sjqlForm->BitBtn1->click();
        state = d->isVisible() ? QStringLiteral("open") : QStringLiteral("closed");
    });
    mainForm->runCommand(QStringLiteral("数据清理"));
    return state;
}

QString TestCleanUp::dump(const QString &table)
{
    QSqlQuery q(Db::connection());
    if (!q.exec(QStringLiteral("select * from [%1] order by rowid").arg(table)))
        return QStringLiteral("failed");
    QStringList rows;
    while (q.next()) {
        // Null becomes the word NULL and an empty text becomes nothing, so a slot that changes
        // from one to the other shows up in a comparison.
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        rows << values.join(u'|');
    }
    return rows.join(u'\n');
}

QString TestCleanUp::dumpAll()
{
    QString all;
    for (const QString &table : Schema::tableNames())
        all += table + u'\n' + dump(table) + u'\n';
    return all;
}

void TestCleanUp::emptiesTheNamedTablesAndFreesEveryBed()
{
    QHash<QString, QString> before;
    for (const QString &table : Schema::tableNames())
        before.insert(table, dump(table));
    // Set once, before the loop. Run 1 has to clear it, and run 2 goes over a database that is
    // already cleaned and must end with the same messages and contents.
    mainForm->Edit1->setText(QStringLiteral("010001"));
    for (int run = 1; run <= 2; ++run) {
        m_h->clearMessages();
        QCOMPARE(press(), QStringLiteral("closed"));
        QCOMPARE(m_h->messages.size(), 2);
        QCOMPARE(m_h->messages.first().kind, Messages::Kind::Question);
        QCOMPARE(m_h->lastMessage(), QStringLiteral("数据清理完毕！"));
        QCOMPARE(mainForm->Edit1->text(), QString());
        // The work ran under the wait window, which is gone again.
        QCOMPARE(ysgcForm->windowTitle(), QStringLiteral("清理数据"));
        QCOMPARE(ysgcForm->Panel1->text(), QStringLiteral("正在清理，请稍候......"));
        QVERIFY(!ysgcForm->isVisible());
        for (const QString &table : Schema::tableNames()) {
            if (CleanedTables().contains(table) || table == QStringLiteral("临时缴费明细1"))
                QVERIFY2(m_h->count(u'[' + table + u']') == 0, qPrintable(table));
            else if (table != QStringLiteral("房间信息"))
                QVERIFY2(dump(table) == before.value(table), qPrintable(table));
        }
        // Beds free, no-bed slots as they were (empty, Null), every occupant slot empty.
        const QString free = QStringLiteral("空闲"), null = QStringLiteral("NULL"), none;
        // After five leading columns come the eight beds: 1 to 3 were taken and are now free, 4
        // stays empty, 5 to 8 stay Null. Two more Null columns and eight empty occupant slots
        // follow.
        QStringList room101 = {null, null, QStringLiteral("101"), null, null, free, free, free, none, null, null, null, null, null, null};
        QStringList room102 = {null, null, QStringLiteral("102"), null, null};
        for (int i = 0; i < 8; ++i)
            room102 << free;
        room102 << null << null;
        for (int i = 0; i < 8; ++i) {
            room101 << none;
            room102 << none;
        }
        // The first line of the dump is the default row from init; taking sections from index 1
        // leaves rooms 101 and 102.
        QCOMPARE(dump(QStringLiteral("房间信息")).section(u'\n', 1),
                 room101.join(u'|') + u'\n' + room102.join(u'|'));
        QCOMPARE(m_h->scalar(QStringLiteral("select [库存数量] from [商品信息] where [商品编号]='S1'")).toDouble(), 12.5);
    }
}

void TestCleanUp::cancelledChangesNothing()
{
    const QString before = dumpAll();
    // The queued false declines the question, so one message and an open window are expected.
    m_h->answers << false;
    QCOMPARE(press(), QStringLiteral("open"));
    QCOMPARE(m_h->messages.size(), 1);
    QCOMPARE(dumpAll(), before);
}

// The trigger fires per row, so the row init put into 老人信息 is what makes the delete fail. In
// SQLite raise(fail) ends the statement but keeps the transaction and the earlier changes, so the
// old contents return only through a rollback by the program.
void TestCleanUp::failureHalfWayChangesNothing()
{
    // The twelfth table refuses its delete, after the beds and eleven tables are done.
    QVERIFY(m_h->exec(QStringLiteral("create trigger refuse before delete on [老人信息] "
                                     "begin select raise(fail, 'refused'); end")));
    const QString before = dumpAll();
    mainForm->Edit1->setText(QStringLiteral("010001"));
    QCOMPARE(press(), QStringLiteral("open"));
    QCOMPARE(m_h->messages.size(), 2);
    QCOMPARE(m_h->messages.last().kind, Messages::Kind::Error);
    QVERIFY(m_h->lastMessage().contains(QStringLiteral("refused")));
    QCOMPARE(dumpAll(), before);
    // A finished run clears this field; a failed one has to leave it.
    QCOMPARE(mainForm->Edit1->text(), QStringLiteral("010001"));
}

QTEST_MAIN(TestCleanUp)
#include "tst_cleanup.moc"

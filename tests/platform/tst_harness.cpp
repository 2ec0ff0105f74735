/*
 * Checks the Harness itself: it opens a fresh database, fixes the date, answers messages and modal
 * windows from scripts, and types text into widgets. A Harness works by its lifetime, so the tests
 * set it up by creating one and clean up by letting it go out of scope.
 */
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/modal.h"
#include "tests/harness/harness.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

class TestHarness : public QObject {
    Q_OBJECT
private slots:
    void freshDatabasePerTest();
    void scriptsAnswerInsteadOfAPerson();
    void typesChineseText();
};

void TestHarness::freshDatabasePerTest()
{
    // Kept outside the block, so that the path can still be checked after the first Harness is
    // gone.
    QString first;
    {
        Harness h;
        QVERIFY2(h.ok(), qPrintable(h.error()));
        QVERIFY(QFile::exists(h.databasePath()));
        QVERIFY(Db::isOpen());
        QCOMPARE(h.count(QStringLiteral("[操作人员]")), 1);
        QVERIFY(h.exec(QStringLiteral("insert into [老人信息]([合同号]) values('010001')")));
        QCOMPARE(Clock::today(), QDate(2010, 5, 20));
        first = h.databasePath();
    }
    QVERIFY(!Db::isOpen());
    QVERIFY(!QFile::exists(first));
    // A second Harness must start without the row inserted under the first.
    Harness h;
    QCOMPARE(h.count(QStringLiteral("[老人信息]")), 0);
}

void TestHarness::scriptsAnswerInsteadOfAPerson()
{
    Harness h;
    h.answers = {false};
    QVERIFY(!Messages::question(QStringLiteral("删除吗？")));
    // The single scripted answer is used up, so this question gets the default, true.
    QVERIFY(Messages::question(QStringLiteral("再问")));
    Messages::warning(QStringLiteral("注意"));
    QCOMPARE(h.messages.size(), 3);
    QCOMPARE(h.messages[2].kind, Messages::Kind::Warning);
    QCOMPARE(h.messages[2].caption, QStringLiteral("提示信息"));

    QDialog known, unknown;
    known.setObjectName(QStringLiteral("knownForm"));
    unknown.setObjectName(QStringLiteral("unknownForm"));
    h.onWindow(QStringLiteral("knownForm"), [](QDialog *d) { d->accept(); });
    QCOMPARE(Modal::exec(&known), int(QDialog::Accepted));
    // A window with no handler is rejected, and its object name is recorded.
    QCOMPARE(Modal::exec(&unknown), int(QDialog::Rejected));
    QCOMPARE(h.unexpectedWindows, QStringList{QStringLiteral("unknownForm")});
    h.unexpectedWindows.clear(); // seen: otherwise the harness fails the test
}

void TestHarness::typesChineseText()
{
    QLineEdit edit;
    // QTest::keyClicks handles only ASCII, hence a helper of its own for Chinese text.
    Harness::typeText(&edit, QStringLiteral("张三'%"));
    QCOMPARE(edit.text(), QStringLiteral("张三'%"));
}

QTEST_MAIN(TestHarness)
#include "tst_harness.moc"

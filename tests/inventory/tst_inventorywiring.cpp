// The four stock commands of the running program: each asks its right first, then opens its
// window in the state the entry gives it.
#include "core/mainform.h"
#include "inventory/hpdaform.h"
#include "inventory/spjthcxform.h"
#include "inventory/spjthform.h"
#include "tests/harness/program/programharness.h"

#include <QLineEdit>
#include <QTest>

// Starts the whole program for each data row with 库管 logged in, an operator to whom the fixture
// grants no right. The test runs a command once to be refused, grants the right, and runs it
// again.
class TestInventoryWiring : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void commandsAskTheirRightFirst_data();
    void commandsAskTheirRightFirst();

private:
    ProgramHarness *m_h = nullptr;
};

void TestInventoryWiring::init()
{
    m_h = new ProgramHarness;
    QVERIFY2(m_h->ok(), qPrintable(m_h->error()));
    // Written before the start and login, so that no reminders window opens over the main window.
    QVERIFY(m_h->exec(QStringLiteral("update [系统参数] set [每日提醒]=0")));
    // Must be there before login(), which looks the name up in the login list.
    QVERIFY(m_h->exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values ('库管','pw')")));
    QVERIFY(m_h->exec(QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[库存数量]) values ('A01','毛巾',1)")));
    QVERIFY(m_h->start().isEmpty());
    QVERIFY(m_h->login(QStringLiteral("库管"), QStringLiteral("pw")));
}

void TestInventoryWiring::cleanup()
{
    delete m_h;
    m_h = nullptr;
}

// The command text is also the name of the right. Two commands share spjthForm, so only the
// caption tells them apart.
void TestInventoryWiring::commandsAskTheirRightFirst_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::newRow("goods file") << "货品档案" << "hpdaForm" << "货品档案";
    QTest::newRow("stock in") << "入库管理" << "spjthForm" << "货品入库";
    QTest::newRow("stock out") << "出库管理" << "spjthForm" << "货品出库";
    QTest::newRow("statistics") << "出入库统计" << "spjthcxForm" << "货品出入库统计";
}

void TestInventoryWiring::commandsAskTheirRightFirst()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    m_h->clearMessages();
    mainForm->runCommand(command);
    QCOMPARE(m_h->lastMessage(), QStringLiteral("对不起，您无权进行") + command + QStringLiteral("操作！"));
    QCOMPARE(m_h->messages.last().kind, Messages::Kind::Error);
    QVERIFY(!m_h->shownWindows.contains(window));

    // Granted while the operator is already logged in: the second run passes only if the right is
    // looked up when the command runs.
    QVERIFY(m_h->exec(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能名称],[操作权限]) values ('库管',:f,1)"),
                      {{QStringLiteral("f"), command}}));
    QString shownCaption;
    // Stays -1 if the window never opens. Each window is made to yield 1: the single product in
    // the list, the number in the voucher's Edit1, or an open stock-out dataset.
    int rows = -1;
    m_h->onWindow(window, [&](QDialog *d) {
        shownCaption = d->windowTitle();
        if (auto *goods = qobject_cast<ThpdaForm *>(d))
            rows = goods->list()->rowCount();
        else if (auto *voucher = qobject_cast<TspjthForm *>(d))
            rows = voucher->Edit1->text().toInt();
        else if (auto *statistics = qobject_cast<TspjthcxForm *>(d))
            rows = statistics->ADOQ_spck->isOpen() ? 1 : 0;
    });
    m_h->clearMessages();
    mainForm->runCommand(command);
    QCOMPARE(m_h->messages.size(), 0);
    QCOMPARE(shownCaption, caption);
    QCOMPARE(rows, 1);
}

QTEST_MAIN(TestInventoryWiring)
#include "tst_inventorywiring.moc"

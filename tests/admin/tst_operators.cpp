/*
 * Works the 操作权限 window and its operator editor as a person would, then reads the tables to see
 * what was stored. The window rests on two datasets: ADODS_gzry lists the operators and ADOQ_czqx
 * holds the rights of the current one, so moving in the first reloads the second. Ticks stay in
 * the rights dataset until the operator changes, one is added or deleted, or the window closes.
 * Tests that use the editor register its handler before inWindow, since the click that opens it
 * happens inside the window's steps.
 */
#include "admin/admindata.h"
#include "admin/czszform.h"
#include "admin/gzrysingleform.h"
#include "core/operatorpassword.h"
#include "platform/dataset.h"
#include "platform/password.h"
#include "tests/admin/adminfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

class TestOperators : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void editorRefuses_data();
    void editorRefuses();
    void newOperatorGetsEveryFunctionOnce();
    void rightsFollowTheCurrentOperator();
    void rightsWrittenAtTheFourMoments_data();
    void rightsWrittenAtTheFourMoments();
    void deleteTakesOperatorAndRights();

private:
    // Takes at most as many rights as m_functions has names, because entry i belongs to function
    // i. {true, false} stores 1 for the first function and 0 for the second, and an empty list
    // makes an operator without rights rows.
    void addOperatorRow(const QString &name, const QList<bool> &rights);
    // False also for a Null right, so tests that care whether the row exists count the rows as
    // well.
    bool granted(const QString &name, const QString &function);
    // Runs the command with the window's steps in place of a person.
    void inWindow(const std::function<void(TczszForm *)> &steps);
    void clickRight(int row);
    std::unique_ptr<ProgramHarness> m_h;
    QStringList m_functions;
};

void TestOperators::init()
{
    m_h = startProgram();
    QVERIFY(m_h);
    // The first two also serve as grid rows 0 and 1 in the tests that click boxes.
    m_functions = {QStringLiteral("咨询接待"), QStringLiteral("来访登记"), QStringLiteral("床位查询")};
}

void TestOperators::cleanup()
{
    m_h.reset();
}

void TestOperators::addOperatorRow(const QString &name, const QList<bool> &rights)
{
    QVERIFY(m_h->exec(QStringLiteral("insert into [操作人员] values(:n,'x')"), {{QStringLiteral("n"), name}}));
    for (int i = 0; i < rights.size(); ++i)
        QVERIFY(m_h->exec(QStringLiteral("insert into [工作人员操作权限] values(:n,'接待管理',:f,:g)"),
                          {{QStringLiteral("n"), name}, {QStringLiteral("f"), m_functions[i]},
                           {QStringLiteral("g"), rights[i] ? 1 : 0}}));
}

bool TestOperators::granted(const QString &name, const QString &function)
{
    return m_h->scalar(QStringLiteral("select [操作权限] from [工作人员操作权限] where [操作人员]=:n and [系统功能名称]=:f"),
                       {{QStringLiteral("n"), name}, {QStringLiteral("f"), function}})
               .toInt()
        != 0;
}

// The shown flag guards against a window that does not come up: the steps and their checks would
// then be skipped without a failure. A failed check inside the steps leaves only the lambda, and
// the rest of the test still runs.
void TestOperators::inWindow(const std::function<void(TczszForm *)> &steps)
{
    bool shown = false;
    m_h->onWindow(QStringLiteral("czszForm"), [&](QDialog *d) {
        shown = true;
        steps(static_cast<TczszForm *>(d));
    });
    QVERIFY(mainForm->runCommand(QStringLiteral("操作权限")));
    QVERIFY(shown);
}

// A real click on the row's box, as the operator does it.
void TestOperators::clickRight(int row)
{
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the
    // table itself. Column 3 holds the box, and the window has to be open for czszForm to be
    // usable.
    QTableView *grid = czszForm->DBGrid2;
    const QRect cell = grid->visualRect(grid->model()->index(row, 3));
    QVERIFY(cell.isValid());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

void TestOperators::editorRefuses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("focus");
    // The kind travels through the data table as an int and is compared as an int in the test.
    const int stop = int(Messages::Kind::Error);
    QTest::newRow("blank name") << "   " << "pw" << "pw" << "操作人员不能为空！" << stop << "Edit1";
    QTest::newRow("blank password") << "李四" << "  " << "  " << "操作密码不能为空！" << stop << "Edit2";
    QTest::newRow("confirmation differs") << "李四" << "pw" << "pw2" << "两次密码不同，请重新输入！"
                                          << int(Messages::Kind::Warning) << "Edit2";
    QTest::newRow("the super operator") << "超级用户" << "pw" << "pw" << "请输入不同的操作人员！" << stop << "Edit1";
    // The stored name is WANG, so the refusal shows that the editor trims the name and ignores
    // case before comparing.
    QTest::newRow("an operator, other case") << " wang " << "pw" << "pw" << "请输入不同的操作人员！" << stop << "Edit1";
}

void TestOperators::editorRefuses()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    QFETCH(int, kind);
    QFETCH(QString, focus);
    // The existing operator the last data row collides with; it has no rights rows, and the counts
    // below are taken after it is added.
    addOperatorRow(QStringLiteral("WANG"), {});
    const int operators = m_h->count(QStringLiteral("[操作人员]"));
    const int rights = m_h->count(QStringLiteral("[工作人员操作权限]"));
    m_h->onWindow(QStringLiteral("gzrysingleForm"), [&](QDialog *) {
        gzrysingleForm->Edit1->setText(name);
        gzrysingleForm->Edit2->setText(password);
        gzrysingleForm->Edit3->setText(confirmation);
        gzrysingleForm->BitBtn1->click();
        // A refusal keeps the editor open with the focus on the field to correct. The focus is
        // checked here because the editor is still on screen inside this handler.
        QVERIFY(gzrysingleForm->isVisible());
        QVERIFY(gzrysingleForm->focusWidget());
        QCOMPARE(gzrysingleForm->focusWidget()->objectName(), focus);
    });
    inWindow([](TczszForm *w) { w->BitBtn1->click(); });
    QCOMPARE(m_h->messages.size(), 1);
    QCOMPARE(m_h->lastMessage(), message);
    QCOMPARE(int(m_h->messages.first().kind), kind);
    QCOMPARE(m_h->count(QStringLiteral("[操作人员]")), operators);
    QCOMPARE(m_h->count(QStringLiteral("[工作人员操作权限]")), rights);
}

// Adding has to replace rights rows already stored under the new name. The two old ones would
// otherwise give a doubled 咨询接待, a granted right the new operator was not given, and a function
// that is not in the list.
void TestOperators::newOperatorGetsEveryFunctionOnce()
{
    // Rows a former 李四 left behind, one granted and one of a function the list lacks.
    QVERIFY(m_h->exec(QStringLiteral("insert into [工作人员操作权限] values('李四','接待管理','咨询接待',1),"
                                     "('李四','旧','旧功能',1)")));
    addOperatorRow(QStringLiteral("张三"), {true});
    m_h->onWindow(QStringLiteral("gzrysingleForm"), [](QDialog *) {
        // The spaces around the name and the first password are deliberate. The confirmation has
        // none, so the two match only after trimming, and the operator is later looked up as 李四.
        gzrysingleForm->Edit1->setText(QStringLiteral("  李四 "));
        gzrysingleForm->Edit2->setText(QStringLiteral(" pw1 "));
        gzrysingleForm->Edit3->setText(QStringLiteral("pw1"));
        gzrysingleForm->BitBtn1->click();
        QVERIFY(!gzrysingleForm->isVisible());
    });
    inWindow([](TczszForm *w) {
        w->BitBtn1->click();
        // The list read again stands on its first operator, whose rights are shown.
        QCOMPARE(adminData()->ADODS_gzry->rowCount(), 2);
        QCOMPARE(w->shownOperator(), QStringLiteral("张三"));
        QCOMPARE(adminData()->ADOQ_czqx->rowCount(), 1);
    });
    QCOMPARE(m_h->messages.size(), 0);
    const QString stored = m_h->scalar(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]='李四'")).toString();
    QVERIFY(IsEncodedPassword(stored));
    QVERIFY(PasswordMatches(stored, QStringLiteral("pw1")));
    // 53 rows and 53 distinct function names together mean that no function is missing its row or
    // has two.
    QCOMPARE(m_h->count(QStringLiteral("[工作人员操作权限]"), QStringLiteral("[操作人员]='李四'")), 53);
    QCOMPARE(m_h->count(QStringLiteral("[工作人员操作权限]"), QStringLiteral("[操作人员]='李四' and [操作权限]<>0")), 0);
    QCOMPARE(m_h->scalar(QStringLiteral("select count(distinct [系统功能名称]) from [工作人员操作权限] where [操作人员]='李四'"))
                 .toInt(),
             53);
    QCOMPARE(m_h->count(QStringLiteral("[工作人员操作权限]"), QStringLiteral("[系统功能名称]='旧功能'")), 0);
}

void TestOperators::rightsFollowTheCurrentOperator()
{
    // Two rights for one operator and three for the other, so the row count alone tells whose
    // rights are loaded.
    addOperatorRow(QStringLiteral("张三"), {true, false});
    addOperatorRow(QStringLiteral("李四"), {false, false, true});
    // Answers the question that the delete click brings up.
    m_h->answers << true;
    inWindow([this](TczszForm *w) {
        QCOMPARE(w->shownOperator(), QStringLiteral("张三"));
        QCOMPARE(adminData()->ADOQ_czqx->rowCount(), 2);
        // The keyboard moves the list: the rights come with it, and "删除" takes that operator.
        w->DBGrid1->setFocus();
        QTest::keyClick(w->DBGrid1, Qt::Key_Down);
        QCOMPARE(adminData()->ADODS_gzry->text(QStringLiteral("操作人员")), QStringLiteral("李四"));
        QCOMPARE(w->shownOperator(), QStringLiteral("李四"));
        Dataset *rights = adminData()->ADOQ_czqx;
        QCOMPARE(rights->rowCount(), 3);
        for (int row = 0; row < rights->rowCount(); ++row)
            QCOMPARE(rights->value(row, QStringLiteral("操作人员")).toString(), QStringLiteral("李四"));
        // Deletes the operator the keyboard moved to and not the first in the list; the window
        // then falls back to 张三, whose two rights must still be stored.
        w->BitBtn2->click();
        QCOMPARE(w->shownOperator(), QStringLiteral("张三"));
    });
    QCOMPARE(m_h->count(QStringLiteral("[操作人员]"), QStringLiteral("[操作人员]='李四'")), 0);
    QCOMPARE(m_h->count(QStringLiteral("[操作人员]"), QStringLiteral("[操作人员]='张三'")), 1);
    QCOMPARE(m_h->count(QStringLiteral("[工作人员操作权限]"), QStringLiteral("[操作人员]='张三'")), 2);
}

void TestOperators::rightsWrittenAtTheFourMoments_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("stored");
    QTest::newRow("closing the window") << "close" << 1 << true;
    // Two clicks turn the box on and off again, so closing has to store the final state, not the
    // fact that something was clicked.
    QTest::newRow("twice, then closing") << "close" << 2 << false;
    QTest::newRow("another operator") << "move" << 1 << true;
    QTest::newRow("adding an operator") << "add" << 1 << true;
    QTest::newRow("deleting another operator") << "delete" << 1 << true;
}

void TestOperators::rightsWrittenAtTheFourMoments()
{
    QFETCH(QString, moment);
    QFETCH(int, clicks);
    QFETCH(bool, stored);
    addOperatorRow(QStringLiteral("张三"), {false, true});
    addOperatorRow(QStringLiteral("李四"), {false});
    // Needed by the "add" row, where clicking the first button opens the editor for 王五.
    m_h->onWindow(QStringLiteral("gzrysingleForm"), [](QDialog *) {
        gzrysingleForm->Edit1->setText(QStringLiteral("王五"));
        gzrysingleForm->Edit2->setText(QStringLiteral("pw"));
        gzrysingleForm->Edit3->setText(QStringLiteral("pw"));
        gzrysingleForm->BitBtn1->click();
    });
    m_h->answers << true;
    inWindow([&](TczszForm *w) {
        for (int i = 0; i < clicks; ++i)
            clickRight(0);
        // The second right starts granted and is clicked twice, so it must still be granted at the
        // end whichever moment is tested.
        clickRight(1);
        clickRight(1);
        // Held in the dataset until one of the moments.
        QVERIFY(!granted(QStringLiteral("张三"), m_functions[0]));
        if (moment == QStringLiteral("move")) {
            adminData()->ADODS_gzry->setCurrentRow(1);
        } else if (moment == QStringLiteral("add")) {
            w->BitBtn1->click();
        } else if (moment == QStringLiteral("delete")) {
            // 李四 has to be current before the click, or the delete would take the operator whose
            // rights are being checked.
            adminData()->ADODS_gzry->setCurrentRow(1);
            w->BitBtn2->click();
        } else {
            w->close();
        }
        // Checked while the steps still run, so the right was written at the moment itself and not
        // later when the window went away. The same check after inWindow shows that closing did
        // not undo it.
        QCOMPARE(granted(QStringLiteral("张三"), m_functions[0]), stored);
    });
    QCOMPARE(granted(QStringLiteral("张三"), m_functions[0]), stored);
    QVERIFY(granted(QStringLiteral("张三"), m_functions[1]));
    // Still two rows: saving changes the stored rows and adds none.
    QCOMPARE(m_h->count(QStringLiteral("[工作人员操作权限]"), QStringLiteral("[操作人员]='张三'")), 2);
}

void TestOperators::deleteTakesOperatorAndRights()
{
    addOperatorRow(QStringLiteral("张三"), {true, true});
    // A visitor record that names the operator; it has to outlive the operator, as the last count
    // checks.
    QVERIFY(m_h->exec(QStringLiteral("insert into [来访登记] ([合同号],[操作员]) values('010001','张三')")));
    // Used in order: the first delete is declined and leaves the operator, the second is accepted.
    m_h->answers << false << true;
    inWindow([this](TczszForm *w) {
        w->BitBtn2->click();
        QCOMPARE(m_h->messages.last().caption, QStringLiteral("删除"));
        QCOMPARE(m_h->lastMessage(), QStringLiteral("您确定删除本记录吗？"));
        QCOMPARE(m_h->count(QStringLiteral("[操作人员]"), QStringLiteral("[操作人员]='张三'")), 1);
        w->BitBtn2->click();
        QVERIFY(adminData()->ADODS_gzry->isEmpty());
        QCOMPARE(adminData()->ADOQ_czqx->rowCount(), 0);
        // Nobody left: "删除" does nothing, asks nothing.
        m_h->clearMessages();
        w->BitBtn2->click();
        QCOMPARE(m_h->messages.size(), 0);
    });
    QCOMPARE(m_h->count(QStringLiteral("[操作人员]"), QStringLiteral("[操作人员]='张三'")), 0);
    QCOMPARE(m_h->count(QStringLiteral("[工作人员操作权限]"), QStringLiteral("[操作人员]='张三'")), 0);
    QCOMPARE(m_h->count(QStringLiteral("[来访登记]"), QStringLiteral("[操作员]='张三'")), 1);
}

QTEST_MAIN(TestOperators)
#include "tst_operators.moc"

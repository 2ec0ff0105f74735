// The staff register in the running program: the menu's rights check, the editor's defaults,
// refusals and the 22 columns it writes, the literal in-memory conditions with the two date
// ranges, the delete, the report, and the active staff the name lists and birthdays take.
#include "core/loginform.h"
#include "core/nurvodmform.h"
#include "staff/staffnames.h"
#include "staff/ygglform.h"
#include "staff/ygxxform.h"
#include "tests/staff/stafffixture.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTableView>
#include <QToolButton>

using namespace stafffixture;

// Exercises the staff list and its editor end to end: windows are opened by the menu command,
// buttons are clicked in handlers, and the result is read back from the list, the messages and the
// tables. The list handler given to inList runs first, and its clicks open the editor or save
// dialog, whose own handler was registered beforehand. The tests share no data, because init
// builds and seeds a new program that cleanup tears down. The four seeded members keep their
// insertion order, so row 0 is 王'五 and row 3 is Ab*c, and several tests depend on those positions.
class TestStaffRegister : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menuAsksTheRightFirst();
    void addWritesTheDefaultsTrimmedKeepingTheConditions();
    void refusedSaveWritesNothing_data();
    void refusedSaveWritesNothing();
    void modifySavesWhatTheListsCannotShowAsEmpty();
    void conditionsMatchLiterally_data();
    void conditionsMatchLiterally();
    void clearingKeepsTheRowsAndClosingDropsTheConditions();
    void deleteTakesOnlyTheStaffRow();
    void printShowsTheTitleAndCountsTheRowsShown();
    void exportWritesTheRowsShown();
    void activeStaffFeedTheNameListsAndBirthdays();

private:
    void inList(const std::function<void()> &action)
    {
        stafffixture::inList(*h, QStringLiteral("ygglForm"), QStringLiteral("员工管理"), action);
    }
    // Valid between init and cleanup; finish deletes the program and nulls this pointer.
    ProgramHarness *h = nullptr;
};

void TestStaffRegister::init()
{
    h = new ProgramHarness;
    QVERIFY2(h->ok(), qPrintable(h->error()));
    QVERIFY(seed(*h));
    QVERIFY(h->startAndLogin());
    QVERIFY(ygglForm && ygxxForm);
    // Messages from start and login are dropped here, since several tests demand an empty log or
    // exactly one entry.
    h->clearMessages();
}

void TestStaffRegister::cleanup()
{
    finish(h);
}

void TestStaffRegister::menuAsksTheRightFirst()
{
    // Besides checking the refusal, this grants the right to the operator it has set, without
    // which the opening below would be refused too.
    refusedByTheMenu(*h, QStringLiteral("员工管理"), QStringLiteral("ygglForm"));
    inList([&] {
        QVERIFY(ygglForm->windowState() & Qt::WindowMaximized);
        QCOMPARE(shown(ygglForm, "姓名"), QStringList({"王'五", "100%李", "张_三", "Ab*c"}));
        // The lists of the dictionaries are read at entry, after "所有".
        QCOMPARE(ygglForm->ComboBox5->count(), 3);
        QCOMPARE(ygglForm->ComboBox5->itemText(2), QStringLiteral("后勤部"));
        QCOMPARE(ygglForm->ComboBox1->currentText(), QStringLiteral("所有"));
        QVERIFY(ygglForm->DBGrid1->isColumnHidden(0));
        QCOMPARE(ygglForm->DBGrid1->columnWidth(3), 120);
        QVERIFY(ygglForm->DBGrid1->isColumnHidden(22));
    });
    QVERIFY(h->messages.isEmpty());
}

void TestStaffRegister::addWritesTheDefaultsTrimmedKeepingTheConditions()
{
    // One handler serves both openings of the editor, and this counter tells them apart: 0 checks
    // the defaults and enters 赵六, 1 enters 钱七.
    int step = 0;
    h->onWindow(QStringLiteral("ygxxForm"), [&](QDialog *) {
        TygxxForm *e = ygxxForm;
        QVERIFY(e->isNew);
        QCOMPARE(e->recordNo, 0);
        if (step++ == 0) {
            QCOMPARE(e->ComboBox1->currentText(), QStringLiteral("在职"));
            QCOMPARE(e->ComboBox2->currentText(), QStringLiteral("未婚"));
            QCOMPARE(e->ComboBox3->count(), 2);
            // The dictionary lists start with no entry selected, and what is left that way is
            // saved as an empty string, as the database check for 赵六 shows.
            for (QComboBox *list : {e->ComboBox3, e->ComboBox4, e->ComboBox5, e->ComboBox6})
                QCOMPARE(list->currentIndex(), -1);
            QCOMPARE(e->Edit3->text(), QStringLiteral("健康"));
            QVERIFY(e->DateEdit1->isBlank());
            QCOMPARE(e->DateEdit2->isoText(), QStringLiteral("2010-05-20"));
            QCOMPARE(e->CurrencyEdit1->text(), QStringLiteral("0.00"));
            QVERIFY(e->RadioButton1->isChecked());
            e->Edit1->setText(QStringLiteral("  赵六 "));
            e->ComboBox1->setCurrentIndex(1); // 试用
            e->ComboBox4->setCurrentIndex(1); // 后勤部
            e->Edit10->setText(QStringLiteral(" 13900001111 "));
            e->CurrencyEdit1->setText(QStringLiteral("3500.5"));
            e->RadioButton2->setChecked(true);
        } else {
            // Only the name and birth date are set this time. The row stored for 钱七 must therefore
            // have sex 男 and salary 0 from fresh defaults, not the 女 and 3500.5 entered for 赵六 in
            // the same form.
            e->Edit1->setText(QStringLiteral("钱七"));
            e->DateEdit1->setIsoText(QStringLiteral("1970-01-02"));
        }
        e->BitBtn1->click();
    });
    inList([&] {
        // A condition is put in force before the two additions, so the list must apply it to the
        // new rows as well: 赵六 is 试用 and stays out, 钱七 keeps the default 在职 and appears.
        setControls(ygglForm, "ComboBox1=在职");
        ygglForm->BitBtn2->click();
        QCOMPARE(shown(ygglForm, "姓名"), QStringList({"王'五"}));
        // A new member on probation does not meet the condition in force; one employed does.
        ygglForm->SpeedButton4->click();
        QCOMPARE(shown(ygglForm, "姓名"), QStringList({"王'五"}));
        ygglForm->SpeedButton4->click();
        QCOMPARE(shown(ygglForm, "姓名"), QStringList({"王'五", "钱七"}));
    });
    QVERIFY(h->messages.isEmpty());
    // Counts one row only if the spaces around the name and phone were trimmed, the blank birth
    // date became null and the unchosen post, building and education became empty strings.
    QCOMPARE(h->count("员工信息", "[姓名]='赵六' and [状态]='试用' and [性别]='女' and [出生日期] is null "
                                  "and [入职日期]='2010-05-20 00:00:00' and [部门]='后勤部' and [职务]='' and [所属楼宇]='' "
                                  "and [学历]='' and [婚姻]='未婚' and [健康状况]='健康' and [电话]='13900001111' "
                                  "and [工资]=3500.5 and [备注]=''"),
             1);
    QCOMPARE(h->count("员工信息", "[姓名]='钱七' and [出生日期]='1970-01-02 00:00:00' and [性别]='男' and [工资]=0"), 1);
}

void TestStaffRegister::refusedSaveWritesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("joined");
    QTest::addColumn<QString>("salary");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("kind");
    // The message kind travels as an int, which a data column takes as it is. A blank name is
    // reported as an error, the other refusals as warnings.
    const int stop = int(Messages::Kind::Error);
    const int warning = int(Messages::Kind::Warning);
    QTest::newRow("blank name") << "  " << "2010-05-20" << "1" << "员工姓名不能为空！" << "Edit1" << stop;
    QTest::newRow("no joining date") << "赵六" << "" << "1" << "请输入正确的入职日期！" << "DateEdit2" << warning;
    // Setting the text in code does not go through typing, so the check made at saving has to
    // catch the minus sign. The next row does the same with a thousands separator.
    QTest::newRow("pasted negative salary") << "赵六" << "2010-05-20" << "-5" << "工资不是有效的金额！" << "CurrencyEdit1"
                                            << warning;
    QTest::newRow("salary no number") << "赵六" << "2010-05-20" << "3,500" << "工资不是有效的金额！" << "CurrencyEdit1"
                                      << warning;
}

void TestStaffRegister::refusedSaveWritesNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, joined);
    QFETCH(QString, salary);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(int, kind);
    // Stays false if the editor's handler is not run, so the later check covers both that the
    // editor opened and that the refusal left it visible.
    bool stayed = false;
    h->onWindow(QStringLiteral("ygxxForm"), [&](QDialog *) {
        ygxxForm->Edit1->setText(name);
        ygxxForm->DateEdit2->setIsoText(joined);
        ygxxForm->CurrencyEdit1->setText(salary);
        ygxxForm->BitBtn1->click();
        QCOMPARE(h->lastMessage(), message);
        QCOMPARE(int(h->messages.last().kind), kind);
        QCOMPARE(ygxxForm->focusWidget()->objectName(), focus);
        stayed = ygxxForm->isVisible();
    });
    inList([&] { ygglForm->SpeedButton4->click(); });
    QVERIFY(stayed);
    // Exactly one message means the save stopped at the first failed check; the table still holds
    // the four seeded rows.
    QCOMPARE(h->messages.size(), 1);
    QCOMPARE(h->count("员工信息"), 4);
}

// 张_三 has no sex and a department since removed from the dictionary; 100%李 no birth date.
void TestStaffRegister::modifySavesWhatTheListsCannotShowAsEmpty()
{
    h->onWindow(QStringLiteral("ygxxForm"), [&](QDialog *) {
        TygxxForm *e = ygxxForm;
        QVERIFY(!e->isNew);
        // The handler runs for both members, so it goes by the name shown in the editor to choose
        // which expectations apply.
        if (e->Edit1->text() == QStringLiteral("张_三")) {
            QCOMPARE(e->recordNo, 3);
            QCOMPARE(e->ComboBox1->currentText(), QStringLiteral("退休"));
            QCOMPARE(e->ComboBox2->currentText(), QStringLiteral("离异"));
            // The stored 旧部门 is not in the department dictionary, so the list has no entry to
            // select, and saving writes an empty department over it.
            QCOMPARE(e->ComboBox4->currentIndex(), -1);
            QCOMPARE(e->ComboBox5->currentText(), QStringLiteral("院长"));
            // The empty sex is shown as RadioButton2, so saving without touching it stores 女, as
            // the count below expects.
            QVERIFY(e->RadioButton2->isChecked());
            QCOMPARE(e->DateEdit1->isoText(), QStringLiteral("1950-12-01"));
            QCOMPARE(e->CurrencyEdit1->text(), QStringLiteral("1000.00"));
        } else {
            QCOMPARE(e->recordNo, 2);
            QVERIFY(e->DateEdit1->isBlank());
            QCOMPARE(e->ComboBox4->currentText(), QStringLiteral("后勤部"));
            e->Edit12->setText(QStringLiteral("改过"));
        }
        e->BitBtn1->click();
    });
    inList([&] {
        // Rows count from 0, so 2 is 张_三 with record number 3, and 1 below is 100%李 with record
        // number 2.
        ygglForm->list()->setCurrentRow(2);
        ygglForm->SpeedButton5->click();
        // A double-click is "修改" too.
        ygglForm->list()->setCurrentRow(1);
        // The signal is emitted directly in place of a mouse event; the row was made current
        // first, as a real double-click would do.
        emit ygglForm->DBGrid1->doubleClicked(ygglForm->DBGrid1->model()->index(1, 2));
        // Row 1 alone has changed and the order is the same, so saving neither moved a row nor
        // dropped one from the list.
        QCOMPARE(shown(ygglForm, "备注"), QStringList({"", "改过", "", ""}));
    });
    QVERIFY(h->messages.isEmpty());
    QCOMPARE(h->count("员工信息", "[编号]=3 and [部门]='' and [性别]='女' and [职务]='院长' and [状态]='退休' "
                                  "and [出生日期]='1950-12-01 00:00:00' and [工资]=1000"),
             1);
    QCOMPARE(h->count("员工信息", "[编号]=2 and [出生日期] is null and [备注]='改过' and [入职日期]='2009-03-01 00:00:00'"), 1);
    QCOMPARE(h->count("员工信息"), 4);
}

void TestStaffRegister::conditionsMatchLiterally_data()
{
    QTest::addColumn<QString>("conditions");
    QTest::addColumn<QStringList>("names");
    // An empty string sets no control, so this row shows the list queried with the controls as
    // they open.
    QTest::newRow("none") << "" << QStringList{"王'五", "100%李", "张_三", "Ab*c"};
    QTest::newRow("quote") << "Edit1='" << QStringList{"王'五"};
    QTest::newRow("percent") << "Edit1=%" << QStringList{"100%李"};
    // As an SQL wildcard the underscore, like the percent sign above, would match all four names;
    // taken literally it finds one.
    QTest::newRow("underscore") << "Edit1=_" << QStringList{"张_三"};
    QTest::newRow("asterisk, trimmed") << "Edit1= * " << QStringList{"Ab*c"};
    QTest::newRow("letters in either case") << "Edit1=aB" << QStringList{"Ab*c"};
    QTest::newRow("state") << "ComboBox1=退休" << QStringList{"张_三"};
    // 张_三 has an empty sex in the table and is not matched, although the editor would show 女 for
    // that member.
    QTest::newRow("sex") << "ComboBox2=女" << QStringList{"100%李", "Ab*c"};
    QTest::newRow("department and education") << "ComboBox5=护理部;ComboBox3=本科" << QStringList{"王'五", "Ab*c"};
    QTest::newRow("marriage and post") << "ComboBox4=已婚;ComboBox6=护理员" << QStringList{"王'五"};
    QTest::newRow("born from: no birth date is out") << "DateEdit1=1955-01-01" << QStringList{"王'五", "Ab*c"};
    // A missing birth date is left out by an upper bound too: 100%李 does not appear, while 王'五,
    // born on the very day of the bound, does.
    QTest::newRow("born up to, inclusive") << "DateEdit2=1960-05-03" << QStringList{"王'五", "张_三"};
    // The bounds are exactly the joining dates of Ab*c and 100%李, so an exclusive comparison at
    // either end would lose one of them.
    QTest::newRow("joined within, both ends inclusive") << "DateEdit3=2008-08-08;DateEdit4=2009-03-01"
                                                         << QStringList{"100%李", "Ab*c"};
    // 女 alone gives 100%李 and Ab*c; the latter joined on 2008-08-08, before the bound, and is
    // removed by the second condition.
    QTest::newRow("all must hold") << "ComboBox2=女;DateEdit3=2009-01-01" << QStringList{"100%李"};
}

void TestStaffRegister::conditionsMatchLiterally()
{
    QFETCH(QString, conditions);
    QFETCH(QStringList, names);
    inList([&] {
        setControls(ygglForm, conditions);
        ygglForm->BitBtn2->click();
        QCOMPARE(shown(ygglForm, "姓名"), names);
    });
}

void TestStaffRegister::clearingKeepsTheRowsAndClosingDropsTheConditions()
{
    inList([&] {
        setControls(ygglForm, "ComboBox2=女;Edit1=李;DateEdit4=2010-01-01");
        ygglForm->BitBtn2->click();
        // Clearing resets the controls without querying again: the list still shows the one row of
        // the earlier query, 100%李, who is 女 and joined in 2009.
        ygglForm->BitBtn1->click();
        QCOMPARE(ygglForm->ComboBox2->currentIndex(), 0);
        QCOMPARE(ygglForm->Edit1->text(), QString());
        QVERIFY(ygglForm->joinTo->isBlank());
        QCOMPARE(shown(ygglForm, "姓名"), QStringList({"100%李"}));
        ygglForm->SpeedButton3->click();
    });
    // Both windows are the same form object, so a filter left on the list would carry over; the
    // second opening proves that the four rows are back.
    QVERIFY(!ygglForm->list()->isFiltered());
    QVERIFY(!ygglForm->list()->isOpen());
    inList([&] {
        QCOMPARE(shown(ygglForm, "姓名").size(), 4);
        QVERIFY(ygglForm->joinTo->isBlank());
    });
}

void TestStaffRegister::deleteTakesOnlyTheStaffRow()
{
    // Leave and reward rows refer to a member by name, so these give 王'五 related records that must
    // survive the deletion. The quote is doubled for the SQL literal.
    QVERIFY(h->exec("insert into [员工请假] ([员工姓名],[请假日期]) values ('王''五','2010-05-02 00:00:00')"));
    QVERIFY(h->exec("insert into [员工奖惩] ([员工姓名],[日期]) values ('王''五','2010-05-02 00:00:00')"));
    inList([&] {
        h->answers = {false};
        ygglForm->SpeedButton6->click();
        QCOMPARE(h->lastMessage(), QStringLiteral("确定删除该员工信息吗？"));
        QCOMPARE(h->messages.last().kind, Messages::Kind::Question);
        QCOMPARE(shown(ygglForm, "姓名").size(), 4);
        h->answers = {true};
        // No row is selected by the test, so the deletion hits the first one, 王'五. The refused
        // attempt before it must have left the list at four.
        ygglForm->SpeedButton6->click();
        QCOMPARE(shown(ygglForm, "姓名"), QStringList({"100%李", "张_三", "Ab*c"}));
    });
    QCOMPARE(h->count("员工信息"), 3);
    QCOMPARE(h->count("员工请假"), 1);
    QCOMPARE(h->count("员工奖惩"), 1);
}

void TestStaffRegister::printShowsTheTitleAndCountsTheRowsShown()
{
    QStringList title, heads, first, summary;
    inList([&] {
        setControls(ygglForm, "ComboBox5=护理部");
        ygglForm->BitBtn2->click();
        ygglForm->SpeedButton1->click();
        const PreparedReport *pages = TDorvPreview::openPreviews().first()->QRPreview1->prepared();
        title = pages->page(1).texts(BandType::Title);
        heads = pages->page(1).texts(BandType::ColumnHeader);
        first = pages->page(1).texts(BandType::Detail);
        // Blank fields print as empty texts, and removing them leaves 9 of the 11 columns for 王'五,
        // who has no building or phone, and 8 for Ab*c, who also has no post. The expected list
        // therefore does not show which column was blank.
        first.removeAll(QString());
        summary = pages->page(pages->pageCount()).texts(BandType::Summary);
    });
    QCOMPARE(title, QStringList({"员工基本情况"}));
    QCOMPARE(heads, QStringList({"状态", "员工姓名", "性别", "出生日期", "入职日期", "部门", "职务", "所属楼宇", "联系电话",
                                 "学历", "工资"}));
    QCOMPARE(first, QStringList({"在职", "王'五", "男", "1960-05-03", "2005-01-10", "护理部", "护理员", "本科", "1000.00",
                                 "离职", "Ab*c", "女", "1985-07-15", "2008-08-08", "护理部", "本科", "1000.00"}));
    QCOMPARE(summary, QStringList({"记录数：2"}));
}

void TestStaffRegister::exportWritesTheRowsShown()
{
    // Removes the exported file when the test ends. The QFile below is declared later and so is
    // destroyed first, which closes the file before the directory goes.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("staff.csv"));
    // The save dialog is found by its object name, and the cast relies on that name belonging to a
    // QFileDialog.
    h->onWindow(QStringLiteral("SaveDialog1"), [&](QDialog *d) {
        static_cast<QFileDialog *>(d)->selectFile(path);
        d->accept();
    });
    inList([&] {
        setControls(ygglForm, "ComboBox2=女");
        ygglForm->BitBtn2->click();
        ygglForm->SpeedButton2->click();
        QVERIFY(ygglForm->exportStatus->isVisible());
    });
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The first three bytes, the length of a UTF-8 byte order mark, are skipped so that the
    // heading starts at its first character. Skipping empty parts drops the piece after the last
    // line break.
    const QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The heading plus the two rows left by the condition 女, not the four of the table.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QStringLiteral("状态,姓名,身份证号,性别,出生日期,入职日期,部门,职务,所属楼宇,健康状况,婚姻,电话,学历,专业,"
                                      "所持证书,职称,工资,外语水平,备注,毕业院校,户籍所在地,通讯地址"));
    // The missing identity number and birth date come out as empty fields, and the joining date
    // keeps its time, unlike in the printed report.
    QVERIFY(lines[1].startsWith(QStringLiteral("试用,100%李,,女,,2009-03-01 00:00:00,后勤部,")));
    QVERIFY(lines[2].contains(QStringLiteral(",Ab*c,")));
    // Counting from 0, 工资 is field 16 of the heading. The plain split holds because no value
    // before it contains a comma, and value() gives an empty string if the line is too short.
    QCOMPARE(lines[2].split(u',').value(16), QStringLiteral("1000.00"));
}

// Only staff "在职" or "试用" are offered for new records and have their birthdays listed.
void TestStaffRegister::activeStaffFeedTheNameListsAndBirthdays()
{
    QCOMPARE(Staff::activeNames(), QStringList({"王'五", "100%李"}));
    QCOMPARE(Staff::allNames(), QStringList({"王'五", "100%李", "张_三", "Ab*c"}));
    // With no rows group_concat yields null, which turns into an empty string; the word "failed"
    // keeps a rebuild that went wrong apart from a list that is merely empty.
    auto birthdays = [&] {
        return RebuildBirthdayList(5) ? h->scalar("select group_concat([类型]||[姓名]||[生日]) from [生日提醒]").toString()
                                      : QStringLiteral("failed");
    };
    // 100%李 is active but has no birth date, and the other two have birth dates but are 退休 and 离职,
    // which leaves 王'五.
    QCOMPARE(birthdays(), QStringLiteral("员工王'五05-03"));
    h->onWindow(QStringLiteral("ygxxForm"), [&](QDialog *) {
        ygxxForm->ComboBox1->setCurrentIndex(3); // 离职
        ygxxForm->BitBtn1->click();
    });
    // The first row is current on opening, so it is 王'五 who becomes 离职. The name leaves the active
    // list and the birthdays but stays among all four names.
    inList([&] { ygglForm->SpeedButton5->click(); });
    QCOMPARE(Staff::activeNames(), QStringList({"100%李"}));
    QCOMPARE(Staff::allNames().size(), 4);
    // An empty result also shows that a rebuild replaces the earlier entries instead of adding to
    // them.
    QCOMPARE(birthdays(), QString());
    QVERIFY(!nurvoDMForm->ADODS_list->isOpen());
}

// The moc output is included after the class because Q_OBJECT is used in a .cpp file.
QTEST_MAIN(TestStaffRegister)
#include "tst_staffregister.moc"

// A year of the home through its windows: one delivered database, the clock moved on from the
// first settings to the restore of a backup, every step done as the staff do it and checked in
// the rows it leaves. Each step also takes one bad entry, which must cost nothing.
#include "admin/admindata.h"
#include "charges/yjform.h"
#include "core/loginform.h"
#include "core/mainform.h"
#include "core/nurvodmform.h"
#include "core/reloginform.h"
#include "core/rights.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/fields.h"
#include "platform/money.h"
#include "platform/report/dorvpreview.h"
#include "reception/zxjdform.h"
#include "residents/lrxxform.h"
#include "residents/xzfjform.h"
#include "settings/bedslots.h"
#include "settings/csfyszform.h"
#include "settings/fjszform.h"
#include "settings/hljbszform.h"
#include "settings/jdfyszform.h"
#include "settings/lcszform.h"
#include "settings/lyszform.h"
#include "settings/tsfyszform.h"
#include "settings/xtszform.h"
#include "admin/czszform.h"
#include "admin/gzrysingleform.h"
#include "tests/harness/program/programharness.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>

namespace {
const QString kOperator = QStringLiteral("李文");
const QString kOperatorPassword = QStringLiteral("lw-2010");
const QString kResident = QStringLiteral("010001");

// Every row of a table, its columns joined, in the order they were written.
QStringList rowsOf(const QString &table)
{
    QSqlQuery q(Db::connection());
    if (!q.exec(QStringLiteral("select * from [%1] order by rowid").arg(table))) {
        qWarning("cannot read %s", qPrintable(table));
        return {};
    }
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c)
            cells << (q.isNull(c) ? QStringLiteral("<null>") : q.value(c).toString());
        rows << cells.join(u'|');
    }
    return rows;
}

using Snapshot = std::map<QString, QStringList>;

Snapshot snapshot(const QStringList &tables)
{
    Snapshot s;
    for (const QString &t : tables)
        s[t] = rowsOf(t);
    return s;
}

// The tables whose rows differ between two snapshots.
QStringList changedTables(const Snapshot &before, const Snapshot &after)
{
    QStringList changed;
    for (const auto &[table, rows] : before) {
        const auto it = after.find(table);
        if (it == after.end() || it->second != rows)
            changed << table;
    }
    return changed;
}

// A bed slot as "state:occupant".
QString bed(ProgramHarness *h, const QString &room, int number)
{
    return h->scalar(QStringLiteral("select [%1]||':'||[%2] from [房间信息] where [房间]=:r")
                         .arg(BedSlots::stateField(number), BedSlots::occupantField(number)),
                     {{"r", room}})
        .toString();
}

// The row of a grid whose column shows the text; -1 when none.
int rowOf(QTableView *grid, int column, const QString &text)
{
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, column).data().toString() == text)
            return r;
    return -1;
}

void clickCell(QTableView *grid, int row, int column)
{
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// The settlement grid's lines as "kind|state|amount|description".
QStringList chargeLines(TyjForm *w)
{
    QStringList out;
    const QAbstractItemModel *m = w->DBGrid1->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c < 5; ++c)
            cells << m->index(r, c).data().toString();
        out << cells.join(u'|');
    }
    return out;
}

int lineRow(TyjForm *w, const QString &description)
{
    return rowOf(w->DBGrid1, 4, description);
}

void setLineState(TyjForm *w, const QString &description, const QString &state)
{
    QAbstractItemModel *m = w->DBGrid1->model();
    const int row = lineRow(w, description);
    QVERIFY2(row >= 0, qPrintable(description));
    QVERIFY(m->setData(m->index(row, 2), state));
}

void closePreviews()
{
    for (TDorvPreview *p : TDorvPreview::openPreviews())
        delete p;
}
}

class TestYearOfHome : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void settings();
    void operatorWithRights();
    void enquiryReservesABedAndASecondDisplacesIt();
    void enquiryBecomesAnAdmission();
    void admissionPaymentDefersTheDepositAndWaivesAFee();

private:
    // Runs the window's action when the menu, toolbar or tab command shows it.
    void inWindow(const QString &objectName, std::function<void(QDialog *)> action)
    {
        m_h->onWindow(objectName, std::move(action));
    }
    void day(int year, int month, int dayOfMonth) { m_h->setToday(QDate(year, month, dayOfMonth)); }
    void selectResident(const QString &contract)
    {
        mainForm->Edit1->setText(contract);
        mainForm->BitBtn14->click();
        QCOMPARE(mainForm->dashboardLabel(25)->text(), contract);
    }
    // A bad entry: the message comes and none of the tables changes.
    void refused(const QStringList &tables, const QString &message, const std::function<void()> &entry)
    {
        const Snapshot before = snapshot(tables);
        m_h->clearMessages();
        entry();
        QCOMPARE(m_h->lastMessage(), message);
        QCOMPARE(changedTables(before, snapshot(tables)), QStringList());
        m_h->clearMessages();
    }
    QString residentRow(const QString &columns) const
    {
        return m_h->scalar(QStringLiteral("select %1 from [老人信息] where [合同号]=:h").arg(columns), {{"h", kResident}})
            .toString();
    }
    // A payment line's kind, state, amount and description, in the order written.
    QStringList paymentLines(const QString &receipt) const
    {
        QSqlQuery q(Db::connection());
        q.prepare(QStringLiteral("select [类型],[状态],[金额],[说明] from [老人缴费明细] where [缴费单号]=:n order by [编号]"));
        q.bindValue(QStringLiteral(":n"), receipt);
        q.exec();
        QStringList out;
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(),
                               Money::fromVariantOrZero(q.value(2)).toString(), q.value(3).toString()}
                       .join(u'|');
        return out;
    }

    std::unique_ptr<ProgramHarness> m_h;
};

void TestYearOfHome::initTestCase()
{
    m_h = std::make_unique<ProgramHarness>();
    QVERIFY2(m_h->ok(), qPrintable(m_h->error()));
    // The delivered file as the home receives it: nothing but its delivered rows.
    QCOMPARE(m_h->count(QStringLiteral("[房间信息]")) + m_h->count(QStringLiteral("[老人信息]")), 0);
    QVERIFY(m_h->startAndLogin());
}

void TestYearOfHome::cleanup()
{
    closePreviews();
    QCOMPARE(m_h->unexpectedWindows, QStringList());
    m_h->unexpectedWindows.clear();
    m_h->clearMessages();
}

void TestYearOfHome::cleanupTestCase()
{
    m_h.reset();
}

// The home as it opens: one building with two floors, a room of two beds on each, a nursing
// level and the fees of admission, of services and of the summer.
void TestYearOfHome::settings()
{
    const QStringList tariffs = {QStringLiteral("楼宇信息"), QStringLiteral("楼层信息"), QStringLiteral("房间信息"),
                                 QStringLiteral("护理级别信息"), QStringLiteral("初始费用信息"),
                                 QStringLiteral("特殊费用信息"), QStringLiteral("阶段费用信息")};
    inWindow(QStringLiteral("xtszForm"), [&](QDialog *) {
        TxtszForm *w = xtszForm;
        inWindow(QStringLiteral("lyszForm"), [](QDialog *) {
            lyszForm->Edit1->setText(QStringLiteral("01"));
            lyszForm->Edit2->setText(QStringLiteral("颐年楼"));
            lyszForm->BitBtn1->click();
        });
        w->BitBtn1->click();
        for (const auto &[number, name] : {std::pair{"0101", "一层"}, std::pair{"0102", "二层"}}) {
            inWindow(QStringLiteral("lcszForm"), [number, name](QDialog *) {
                lcszForm->Edit1->setText(QString::fromUtf8(number));
                lcszForm->Edit2->setText(QString::fromUtf8(name));
                lcszForm->BitBtn1->click();
            });
            w->BitBtn4->click();
        }
        for (const auto &[room, floorIndex] : {std::pair{"101", 0}, std::pair{"201", 1}}) {
            inWindow(QStringLiteral("fjszForm"), [room, floorIndex](QDialog *) {
                fjszForm->CheckBox1->setChecked(false);
                fjszForm->ComboBox2->setCurrentIndex(floorIndex);
                fjszForm->Edit1->setText(QString::fromUtf8(room));
                fjszForm->Edit2->setText(QStringLiteral("2"));
                fjszForm->BitBtn1->click();
            });
            w->BitBtn8->click();
        }
        // 200 + 300 + 600 + 400: a month of 1500.00, of which the bed is 600.00.
        inWindow(QStringLiteral("hljbszForm"), [](QDialog *) {
            hljbszForm->Edit1->setText(QStringLiteral("一级护理"));
            hljbszForm->CurrencyEdit1->setText(QStringLiteral("200"));
            hljbszForm->CurrencyEdit2->setText(QStringLiteral("300"));
            hljbszForm->CurrencyEdit3->setText(QStringLiteral("600"));
            hljbszForm->CurrencyEdit4->setText(QStringLiteral("400"));
            hljbszForm->BitBtn1->click();
        });
        w->BitBtn13->click();
        for (const auto &[code, name, amount, refunded] :
             {std::tuple{"01", "押金", "2000", true}, std::tuple{"02", "床上用品", "300", false}}) {
            inWindow(QStringLiteral("csfyszForm"), [code, name, amount, refunded](QDialog *) {
                csfyszForm->Edit1->setText(QString::fromUtf8(code));
                csfyszForm->Edit2->setText(QString::fromUtf8(name));
                csfyszForm->CheckBox1->setChecked(refunded);
                csfyszForm->CurrencyEdit1->setText(QString::fromUtf8(amount));
                csfyszForm->BitBtn1->click();
            });
            w->BitBtn16->click();
        }
        inWindow(QStringLiteral("tsfyszForm"), [](QDialog *) {
            tsfyszForm->Edit1->setText(QStringLiteral("01"));
            tsfyszForm->Edit2->setText(QStringLiteral("理发"));
            tsfyszForm->CurrencyEdit1->setText(QStringLiteral("20"));
            tsfyszForm->BitBtn1->click();
        });
        w->BitBtn19->click();
        // July and August, 62 days for 62.00.
        inWindow(QStringLiteral("jdfyszForm"), [](QDialog *) {
            jdfyszForm->Edit1->setText(QStringLiteral("01"));
            jdfyszForm->Edit2->setText(QStringLiteral("防暑费"));
            jdfyszForm->DateEdit1->setIsoText(QStringLiteral("2010-07-01"));
            jdfyszForm->DateEdit2->setIsoText(QStringLiteral("2010-08-31"));
            jdfyszForm->CurrencyEdit1->setText(QStringLiteral("62"));
            jdfyszForm->BitBtn1->click();
        });
        w->BitBtn22->click();

        // Bad entries of the settings, one of each kind.
        refused(tariffs, QStringLiteral("楼宇名称不能为空！"), [&] {
            inWindow(QStringLiteral("lyszForm"), [](QDialog *d) {
                lyszForm->Edit1->setText(QStringLiteral("02"));
                lyszForm->Edit2->clear();
                lyszForm->BitBtn1->click();
                d->reject();
            });
            w->BitBtn1->click();
        });
        refused(tariffs, QStringLiteral("床位费不是有效的金额！"), [&] {
            inWindow(QStringLiteral("hljbszForm"), [](QDialog *d) {
                hljbszForm->Edit1->setText(QStringLiteral("二级护理"));
                hljbszForm->CurrencyEdit3->setText(QStringLiteral("六百"));
                hljbszForm->BitBtn1->click();
                d->reject();
            });
            w->BitBtn13->click();
        });
        refused(tariffs, QStringLiteral("截止日期不能小于起始日期！"), [&] {
            inWindow(QStringLiteral("jdfyszForm"), [](QDialog *d) {
                jdfyszForm->Edit1->setText(QStringLiteral("02"));
                jdfyszForm->Edit2->setText(QStringLiteral("取暖费"));
                jdfyszForm->DateEdit1->setIsoText(QStringLiteral("2010-12-01"));
                jdfyszForm->DateEdit2->setIsoText(QStringLiteral("2010-11-30"));
                jdfyszForm->BitBtn1->click();
                d->reject();
            });
            w->BitBtn22->click();
        });
        w->reject();
    });
    mainForm->toolButton(QStringLiteral("ToolButton11"))->click();
    QVERIFY(m_h->shownWindows.contains(QStringLiteral("xtszForm")));

    QCOMPARE(rowsOf(QStringLiteral("楼宇信息")), QStringList{"01|颐年楼|"});
    QCOMPARE(m_h->scalar("select group_concat([楼层编号]||[楼层名称]||[楼宇编号],',') from [楼层信息]").toString(),
             QStringLiteral("0101一层01,0102二层01"));
    QCOMPARE(m_h->scalar("select group_concat([房间]||[楼层]||[床位数],',') from [房间信息]").toString(),
             QStringLiteral("101一层2,201二层2"));
    for (const QString room : {"101", "201"}) {
        QCOMPARE(bed(m_h.get(), room, 1), QStringLiteral("空闲:"));
        QCOMPARE(bed(m_h.get(), room, 2), QStringLiteral("空闲:"));
        QCOMPARE(bed(m_h.get(), room, 3), QStringLiteral(":"));
    }
    QCOMPARE(m_h->scalar("select [合计] from [护理级别信息] where [护理级别]='一级护理'").toString(), QStringLiteral("1500"));
    QCOMPARE(m_h->scalar("select group_concat([编码]||[项目]||[出院退款]||'/'||[金额],',') from [初始费用信息]").toString(),
             QStringLiteral("01押金1/2000,02床上用品0/300"));
    QCOMPARE(m_h->scalar("select [项目]||[价格] from [特殊费用信息]").toString(), QStringLiteral("理发20"));
    QCOMPARE(rowsOf(QStringLiteral("阶段费用信息")),
             QStringList{"01|防暑费|2010-07-01 00:00:00|2010-08-31 00:00:00|62|"});
}

// The receptionist gets her own login with every right but the clean-up, and works as herself
// from here on.
void TestYearOfHome::operatorWithRights()
{
    const QStringList tables = {QStringLiteral("操作人员"), QStringLiteral("工作人员操作权限")};
    inWindow(QStringLiteral("czszForm"), [&](QDialog *) {
        TczszForm *w = czszForm;
        refused(tables, QStringLiteral("两次密码不同，请重新输入！"), [&] {
            inWindow(QStringLiteral("gzrysingleForm"), [](QDialog *d) {
                gzrysingleForm->Edit1->setText(kOperator);
                gzrysingleForm->Edit2->setText(kOperatorPassword);
                gzrysingleForm->Edit3->setText(QStringLiteral("lw-2011"));
                gzrysingleForm->BitBtn1->click();
                d->reject();
            });
            w->BitBtn1->click();
        });
        inWindow(QStringLiteral("gzrysingleForm"), [](QDialog *) {
            gzrysingleForm->Edit1->setText(kOperator);
            gzrysingleForm->Edit2->setText(kOperatorPassword);
            gzrysingleForm->Edit3->setText(kOperatorPassword);
            gzrysingleForm->BitBtn1->click();
        });
        w->BitBtn1->click();
        QVERIFY(adminData()->ADODS_gzry->locate(QStringLiteral("操作人员"), kOperator));
        QCOMPARE(w->shownOperator(), kOperator);
        Dataset *rights = adminData()->ADOQ_czqx;
        for (int row = 0; row < rights->rowCount(); ++row) {
            if (rights->value(row, QStringLiteral("系统功能名称")).toString() == QStringLiteral("数据清理"))
                continue;
            clickCell(w->DBGrid2, row, 3);
        }
        w->close();
    });
    QVERIFY(mainForm->runCommand(QStringLiteral("操作权限")));
    QCOMPARE(m_h->count("[工作人员操作权限]", "[操作人员]=:n and [操作权限]<>0", {{"n", kOperator}}), 52);
    QCOMPARE(m_h->count("[工作人员操作权限]", "[操作人员]=:n and [操作权限]=0 and [系统功能名称]='数据清理'",
                        {{"n", kOperator}}),
             1);

    inWindow(QStringLiteral("reloginForm"), [](QDialog *) {
        reloginForm->ComboBox1->setCurrentIndex(reloginForm->ComboBox1->findText(kOperator));
        reloginForm->ComboBox1Click();
        Harness::typeText(reloginForm->Edit1, kOperatorPassword);
        reloginForm->BitBtn1->click();
    });
    mainForm->toolButton(QStringLiteral("ToolButton9"))->click();
    QCOMPARE(currentOperator(), kOperator);
    // Hers is not the clean-up.
    QVERIFY(!mainForm->runCommand(QStringLiteral("数据清理")));
    QCOMPARE(m_h->lastMessage(), QStringLiteral("对不起，您无权进行数据清理操作！"));
}

// Two families ask for the same bed: the second reservation displaces the first.
void TestYearOfHome::enquiryReservesABedAndASecondDisplacesIt()
{
    const QStringList tables = {QStringLiteral("咨询接待"), QStringLiteral("房间信息")};
    const auto enquire = [this](const QString &enquirer, const QString &elder, const QString &planned) {
        inWindow(QStringLiteral("xzfjForm"), [](QDialog *d) {
            auto *picker = static_cast<TxzfjForm *>(d);
            const int row = rowOf(picker->DBGrid1, 2, QStringLiteral("101"));
            QVERIFY(row >= 0);
            clickCell(picker->DBGrid1, row, 5);
        });
        inWindow(QStringLiteral("zxjdsForm"), [=](QDialog *d) {
            auto *e = static_cast<TzxjdsForm *>(d);
            e->Edit1->setText(enquirer);
            e->Edit2->setText(QStringLiteral("13900000000"));
            e->Edit3->setText(elder);
            e->reserveButton->click();
            QCOMPARE(e->Edit6->text() + u'-' + e->Edit7->text(), QStringLiteral("101-1"));
            e->DateEdit2->setIsoText(planned);
            e->BitBtn1->click();
            QVERIFY(!e->isVisible());
        });
        zxjdForm->SpeedButton4->click();
    };

    day(2010, 5, 20);
    inWindow(QStringLiteral("zxjdForm"), [&](QDialog *d) {
        enquire(QStringLiteral("钱大"), QStringLiteral("钱老太"), QStringLiteral("2010-06-10"));
        // The day the family plans to come is no date.
        refused(tables, QStringLiteral("如果预订了床位就必须输入计划入住时间！"), [&] {
            inWindow(QStringLiteral("xzfjForm"), [](QDialog *p) {
                auto *picker = static_cast<TxzfjForm *>(p);
                clickCell(picker->DBGrid1, rowOf(picker->DBGrid1, 2, QStringLiteral("201")), 5);
            });
            inWindow(QStringLiteral("zxjdsForm"), [](QDialog *e) {
                auto *editor = static_cast<TzxjdsForm *>(e);
                editor->Edit1->setText(QStringLiteral("孙二"));
                editor->Edit2->setText(QStringLiteral("13700000000"));
                editor->Edit3->setText(QStringLiteral("孙老伯"));
                editor->reserveButton->click();
                editor->DateEdit2->setIsoText(QStringLiteral("2010-06-31"));
                editor->BitBtn1->click();
                QVERIFY(editor->isVisible());
                editor->BitBtn3->click();
            });
            zxjdForm->SpeedButton4->click();
        });
        d->reject();
    });
    mainForm->menuAction(QStringLiteral("N10"))->trigger();
    QCOMPARE(bed(m_h.get(), "101", 1), QStringLiteral("预约:1"));
    QCOMPARE(m_h->count("[咨询接待]", "[编号]=1 and [状态]='咨询' and [老人]='钱老太' and [预约房间]='101' and [床号]='1' "
                                      "and [计划入住]='2010-06-10 00:00:00' and [接待人]=:o and [预约撤销]=0",
                        {{"o", kOperator}}),
             1);

    day(2010, 5, 25);
    m_h->answers = {true};
    inWindow(QStringLiteral("zxjdForm"), [&](QDialog *d) {
        enquire(QStringLiteral("王五"), QStringLiteral("王老伯"), QStringLiteral("2010-06-01"));
        d->reject();
    });
    mainForm->menuAction(QStringLiteral("N10"))->trigger();
    QCOMPARE(m_h->messages.value(0).text, QStringLiteral("床位已被老人“钱老太”于2010年5月20日预订，是否撤销？"));
    QCOMPARE(bed(m_h.get(), "101", 1), QStringLiteral("预约:2"));
    QCOMPARE(m_h->scalar("select group_concat([编号]||[状态]||[预约撤销],',') from [咨询接待]").toString(),
             QStringLiteral("1咨询1,2咨询0"));
}

// The day Mr Wang comes, his enquiry becomes his admission into the bed it held.
void TestYearOfHome::enquiryBecomesAnAdmission()
{
    day(2010, 6, 1);
    const QStringList tables = {QStringLiteral("老人信息"), QStringLiteral("老人亲属"), QStringLiteral("老人初始费"),
                                QStringLiteral("咨询接待"), QStringLiteral("房间信息")};
    inWindow(QStringLiteral("zxjdForm"), [&](QDialog *d) {
        auto *w = static_cast<TzxjdForm *>(d);
        QVERIFY(w->list()->locate(QStringLiteral("编号"), 2));
        // The monthly fee typed is no number.
        refused(tables, QStringLiteral("月费用不是有效的金额！"), [&] {
            m_h->answers = {true};
            inWindow(QStringLiteral("lrxxForm"), [](QDialog *r) {
                auto *record = static_cast<TlrxxForm *>(r);
                record->combo(9)->setCurrentIndex(record->combo(9)->findText(QStringLiteral("一级护理")));
                record->combo(9)->activated(record->combo(9)->currentIndex());
                record->CurrencyEdit2->setText(QStringLiteral("1500元"));
                record->BitBtn1->click();
                QVERIFY(record->isVisible());
                record->BitBtn3->click();
            });
            w->BitBtn1->click();
        });
        QVERIFY(w->list()->locate(QStringLiteral("编号"), 2));
        m_h->answers = {true};
        inWindow(QStringLiteral("lrxxForm"), [](QDialog *r) {
            auto *record = static_cast<TlrxxForm *>(r);
            QCOMPARE(record->edit(1)->text(), kResident);
            QCOMPARE(record->edit(2)->text(), QStringLiteral("王老伯"));
            QCOMPARE(record->edit(21)->text() + u'-' + record->edit(22)->text(), QStringLiteral("101-1"));
            QCOMPARE(record->DateEdit1->isoText(), QStringLiteral("2010-06-01"));
            record->combo(9)->setCurrentIndex(record->combo(9)->findText(QStringLiteral("一级护理")));
            record->combo(9)->activated(record->combo(9)->currentIndex());
            QCOMPARE(record->CurrencyEdit1->text(), QStringLiteral("600.00"));
            QCOMPARE(record->CurrencyEdit2->text(), QStringLiteral("1500.00"));
            record->BitBtn1->click();
            QVERIFY(!record->isVisible());
        });
        w->BitBtn1->click();
        d->reject();
    });
    mainForm->menuAction(QStringLiteral("N10"))->trigger();

    // 1500.00 / 30 = 50.00 a day; the deposit counts only the refunded item.
    QCOMPARE(residentRow("[姓名]||'|'||[状态]||'|'||[顺序]||'|'||[护理级别]||'|'||[月费用]||'|'||[日费用]||'|'||[床位费]"
                         "||'|'||[押金合计]||'|'||[入住日期]||'|'||[初始费]||'|'||[办理人]"),
             QStringLiteral("王老伯|试住|1|一级护理|1500|50|600|2000|2010-06-01 00:00:00|0|") + kOperator);
    QCOMPARE(m_h->scalar("select group_concat([编码]||[项目]||[金额],',') from [老人初始费] where [合同号]='010001'").toString(),
             QStringLiteral("01押金2000,02床上用品300"));
    QCOMPARE(m_h->count("[老人亲属]", "[合同号]='010001' and [姓名]='王五'"), 1);
    QCOMPARE(bed(m_h.get(), "101", 1), QStringLiteral("试住:010001"));
    QCOMPARE(m_h->scalar("select [状态]||'|'||[预约撤销]||'|'||[入住登记] from [咨询接待] where [编号]=2").toString(),
             QStringLiteral("入住|1|2010-06-01 00:00:00"));
}

// Admitted on the first of the month: the deposit is owed for now, the bedding is given, and
// the rest of June is paid in cash.
void TestYearOfHome::admissionPaymentDefersTheDepositAndWaivesAFee()
{
    selectResident(kResident);
    // 30 days of June at 50.00 = 1500.00; with 2000.00 and 300.00 of initial fees, 3800.00 due.
    QCOMPARE(mainForm->Label50->text(), QStringLiteral("金额合计：3800.00"));
    inWindow(QStringLiteral("yjForm"), [](QDialog *d) {
        auto *w = static_cast<TyjForm *>(d);
        QCOMPARE(chargeLines(w), QStringList({"初始费用|交款|2000.00|押金", "初始费用|交款|300.00|床上用品",
                                              "入住费|交款|1500.00|2010年6月份剩余30天入住费"}));
        setLineState(w, QStringLiteral("押金"), QStringLiteral("挂账"));
        setLineState(w, QStringLiteral("床上用品"), QStringLiteral("免除"));
        QCOMPARE(w->CurrencyEdit1->text(), QStringLiteral("1500.00"));
        w->CurrencyEdit3->setText(QStringLiteral("1500"));
        w->CurrencyEdit3Change();
        w->BitBtn1->click();
    });
    mainForm->tabButton(QStringLiteral("SpeedButton2"))->click();
    QCOMPARE(m_h->lastMessage(), QStringLiteral("老人确定缴费吗？"));

    // Paid through June: the first unpaid day is the first of July.
    QCOMPARE(residentRow("[状态]||'|'||[顺序]||'|'||[初始费]||'|'||[最后缴费时间]"),
             QStringLiteral("入住|2|1|2010-07-01 00:00:00"));
    QCOMPARE(bed(m_h.get(), "101", 1), QStringLiteral("使用:010001"));
    QCOMPARE(paymentLines(QStringLiteral("1006010001")),
             QStringList({"初始费用|挂账|2000.00|押金", "初始费用|免除|300.00|床上用品",
                          "入住费|交款|1500.00|2010年6月份剩余30天入住费"}));
    QCOMPARE(m_h->count("[老人现金记账]", "[单号]='1006010001' and [类型]='入住缴费' and [实收金额]=1500 and [合同号]='010001'"),
             1);
    QCOMPARE(mainForm->dashboardLabel(28)->text(), QStringLiteral("入住"));
    // What stays pending is the deferred deposit.
    QCOMPARE(mainForm->Label50->text(), QStringLiteral("金额合计：2000.00"));
}

QTEST_MAIN(TestYearOfHome)
#include "tst_yearofhome.moc"

// The running program with a small staff: four members in each state, the dictionaries and a
// building their editor offers, and a way to act inside a list window opened from the menu.
#pragma once

#include "core/mainform.h"
#include "core/rights.h"
#include "platform/fields.h"
#include "platform/forms/recordlistwindow.h"
#include "platform/report/dorvpreview.h"
#include "tests/harness/program/programharness.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>

namespace stafffixture {
inline bool seed(Harness &h)
{
    bool ok = h.exec("update [系统参数] set [每日提醒]=0");
    for (const char *sql : {"insert into [部门] ([内容]) values ('护理部'),('后勤部')",
                            "insert into [职务] ([内容]) values ('护理员'),('院长')",
                            "insert into [学历] ([内容]) values ('本科'),('大专')",
                            "insert into [奖惩类型] ([内容]) values ('奖励'),('罚款')",
                            "insert into [楼宇信息] ([楼宇编号],[楼宇名称]) values ('01','一号楼'),('02','二号楼')"})
        ok = ok && h.exec(QString::fromUtf8(sql));
    const QList<QStringList> staff = {
        {"在职", "王'五", "男", "1960-05-03 00:00:00", "2005-01-10 00:00:00", "护理部", "护理员", "本科", "已婚"},
        {"试用", "100%李", "女", "", "2009-03-01 00:00:00", "后勤部", "", "大专", "未婚"},
        {"退休", "张_三", "", "1950-12-01 00:00:00", "1990-06-01 00:00:00", "旧部门", "院长", "", "离异"},
        {"离职", "Ab*c", "女", "1985-07-15 00:00:00", "2008-08-08 00:00:00", "护理部", "", "本科", "已婚"},
    };
    for (const QStringList &r : staff)
        ok = ok && h.exec("insert into [员工信息] ([状态],[姓名],[性别],[出生日期],[入职日期],[部门],[职务],[学历],[婚姻],[工资]) "
                          "values (:a,:b,:c,:d,:e,:f,:g,:h,:i,1000)",
                          {{"a", r[0]}, {"b", r[1]}, {"c", r[2]}, {"d", r[3].isEmpty() ? QVariant() : QVariant(r[3])},
                           {"e", r[4]}, {"f", r[5]}, {"g", r[6]}, {"h", r[7]}, {"i", r[8]}});
    return ok;
}

// An operator without the right: the command refuses with the menu's wording, the window stays shut.
inline void refusedByTheMenu(Harness &h, const QString &command, const QString &window)
{
    currentOperator() = QStringLiteral("李文员");
    mainForm->runCommand(command);
    QCOMPARE(h.lastMessage(), QStringLiteral("对不起，您无权进行") + command + QStringLiteral("操作！"));
    QCOMPARE(h.messages.last().kind, Messages::Kind::Error);
    QVERIFY(!h.shownWindows.contains(window));
    QVERIFY(h.exec("insert into [工作人员操作权限] ([操作人员],[系统功能名称],[操作权限]) values ('李文员',:f,1)",
                   {{"f", command}}));
    h.clearMessages();
}

// The end of a test: the previews closed, no window shown that the test did not expect.
inline void finish(ProgramHarness *&h)
{
    for (TDorvPreview *p : TDorvPreview::openPreviews())
        delete p;
    QCOMPARE(h->unexpectedWindows, QStringList());
    delete h;
    h = nullptr;
}

// Opens a list from the main window's command and runs the action inside it.
inline void inList(Harness &h, const QString &window, const QString &command, const std::function<void()> &action)
{
    h.onWindow(window, [action](QDialog *) { action(); });
    mainForm->runCommand(command);
}

// The values of one column over the rows the list shows.
inline QStringList shown(const RecordListWindow *list, const QString &field)
{
    QStringList out;
    for (int r = 0; r < list->list()->rowCount(); ++r)
        out << list->list()->value(r, field).toString();
    return out;
}

// Sets the condition controls of a window: "ObjectName=value;..." (a list by its entry's text,
// a date field by its ISO text, empty for blank).
inline void setControls(QWidget *window, const QString &settings)
{
    for (const QString &setting : settings.split(u';', Qt::SkipEmptyParts)) {
        const QString name = setting.section(u'=', 0, 0);
        const QString value = setting.section(u'=', 1);
        QWidget *w = window->findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        if (auto *date = qobject_cast<DateEdit *>(w)) {
            date->setIsoText(value);
        } else if (auto *list = qobject_cast<QComboBox *>(w)) {
            list->setCurrentIndex(list->findText(value));
            QVERIFY2(list->currentIndex() >= 0, qPrintable(setting));
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            edit->setText(value);
        }
    }
}
}

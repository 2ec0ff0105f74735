// Reception in the running program: the rooms and dictionaries its windows offer, and the
// operator's hand inside the enquiry list, its editor and the bed picker.
#pragma once

#include "core/mainform.h"
#include "reception/zxjdform.h"
#include "residents/xzfjform.h"
#include "tests/residents/residentsfixture.h"

#include <QDialog>
#include <QTableView>

namespace receptionfixture {
using residentsfixture::clickCell;
using residentsfixture::rowOf;

struct Reception : residentsfixture::Program {
    Reception()
    {
        for (const char *sql : {"insert into [护理级别信息] values('一级',100,200,300,900,1500,'')",
                                "insert into [与老人关系] ([内容]) values ('儿子'),('女儿')",
                                "insert into [媒介渠道] ([内容]) values ('报纸'),('电视')",
                                "insert into [咨询意向] ([内容]) values ('入住'),('了解')",
                                "insert into [自理情况] ([内容]) values ('自理'),('半自理')",
                                "insert into [本人成分] ([内容]) values ('工人'),('干部')"})
            harness->exec(QString::fromUtf8(sql));
        room(QStringLiteral("101"), {"空闲", "空闲", "空闲", "空闲"});
        room(QStringLiteral("102"), {"空闲", "空闲"}, {}, QStringLiteral("二层"));
    }
    // Opens a window through its main-window command and runs the action inside it.
    template <class W>
    void inWindow(const QString &objectName, const QString &command, const std::function<void(W *)> &action)
    {
        harness->onWindow(objectName, [action](QDialog *d) { action(static_cast<W *>(d)); });
        mainForm->runCommand(command);
    }
    void inList(const std::function<void(TzxjdForm *)> &action)
    {
        inWindow<TzxjdForm>(QStringLiteral("zxjdForm"), QStringLiteral("咨询接待"), action);
    }
    // What the editor does when the list's button opens it.
    void inEditor(const std::function<void(TzxjdsForm *)> &action)
    {
        harness->onWindow(QStringLiteral("zxjdsForm"), [action](QDialog *d) { action(static_cast<TzxjdsForm *>(d)); });
    }
    // The bed picker's next opening clicks that bed of the room.
    void pickBed(const QString &room, int bed)
    {
        harness->onWindow(QStringLiteral("xzfjForm"), [room, bed](QDialog *d) {
            auto *picker = static_cast<TxzfjForm *>(d);
            const int row = rowOf(picker->DBGrid1, 2, room);
            QVERIFY2(row >= 0, qPrintable(room));
            clickCell(picker->DBGrid1, row, 4 + bed);
        });
    }
    // The names an editor requires.
    static void fillRequired(TzxjdsForm *e, const QString &elder = QStringLiteral("赵六"))
    {
        e->Edit1->setText(QStringLiteral("王五"));
        e->Edit2->setText(QStringLiteral("13900000000"));
        e->Edit3->setText(elder);
    }
    // Puts the list on the enquiry of that number.
    static void select(TzxjdForm *w, int number)
    {
        QVERIFY(w->list()->locate(QStringLiteral("编号"), number));
    }
    QString slotOf(const QString &room, int bed) const { return state(room, bed) + u':' + occupant(room, bed); }
};
}

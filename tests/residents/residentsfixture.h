// The whole program logged in as the super operator, with a building, rooms, enquiries and
// residents made to measure, and a click into a cell of a grid as the operator does it.
#pragma once

#include "settings/bedslots.h"
#include "tests/harness/program/programharness.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QTest>
#include <memory>

namespace residentsfixture {

struct Program {
    Program()
    {
        harness = std::make_unique<ProgramHarness>();
        started = harness->startAndLoginWithoutReminders();
        harness->exec(QStringLiteral("insert into [楼宇信息] values('01','一号楼','')"));
        harness->exec(QStringLiteral("insert into [楼层信息] values('01','0101','一层','','')"));
        harness->exec(QStringLiteral("insert into [楼层信息] values('01','0102','二层','','')"));
    }

    // A room of 一号楼 whose beds hold the states and occupants given (slots above them '').
    void room(const QString &room, const QStringList &states, const QStringList &occupants = {},
              const QString &floor = QStringLiteral("一层"))
    {
        QVariantMap p{{"f", floor}, {"r", room}, {"n", int(states.size())}};
        QStringList marks;
        for (int i = 0; i < BedSlots::kBeds; ++i) {
            p.insert(QStringLiteral("s%1").arg(i), states.value(i, QStringLiteral("")));
            p.insert(QStringLiteral("o%1").arg(i), occupants.value(i, QStringLiteral("")));
        }
        for (int i = 0; i < BedSlots::kBeds; ++i)
            marks << QStringLiteral(":s%1").arg(i);
        marks << QStringLiteral("'',:n");
        for (int i = 0; i < BedSlots::kBeds; ++i)
            marks << QStringLiteral(":o%1").arg(i);
        harness->exec(QStringLiteral("insert into [房间信息] values('01',:f,:r,'',''," ) + marks.join(u',') + u')', p);
    }
    QString state(const QString &room, int bed) const { return slot(room, BedSlots::stateField(bed)); }
    QString occupant(const QString &room, int bed) const { return slot(room, BedSlots::occupantField(bed)); }

    // An open enquiry reserving a bed; its number.
    int enquiry(const QString &name, const QString &asked, const QString &room = QString(), const QString &bed = QString())
    {
        harness->exec(QStringLiteral("insert into [咨询接待] ([状态],[老人],[咨询人],[关系],[联系方式],[咨询日期],[性别],"
                                     "[楼宇],[预约房间],[床号],[备注],[媒介渠道]) values ('咨询',:n,'王五','儿子','13900000000',"
                                     ":d,'女',:b,:r,:c,'需要轮椅','')"),
                      {{"n", name}, {"d", asked}, {"b", room.isEmpty() ? QString() : QStringLiteral("一号楼")},
                       {"r", room}, {"c", bed}});
        return harness->scalar(QStringLiteral("select max([编号]) from [咨询接待]")).toInt();
    }

    // A stored resident in a bed of a room.
    void resident(const QString &contract, const QString &name, const QString &status, const QString &room,
                  const QString &bed, bool initialFeesPaid = false)
    {
        harness->exec(QStringLiteral("insert into [老人信息] ([合同号],[姓名],[性别],[状态],[顺序],[楼宇],[房间],[床位],"
                                     "[护理级别],[月费用],[日费用],[床位费],[入住日期],[出生日期],[民族],[成分],[初始费],"
                                     "[最后缴费时间],[老人余额],[办理人]) values (:h,:n,'女',:s,2,'一号楼',:r,:b,'一级',1500,50,"
                                     "300,'2010-03-01 00:00:00','1930-02-03 00:00:00','汉族','工人',:p,'2010-03-01 00:00:00',0,'张管理')"),
                      {{"h", contract}, {"n", name}, {"s", status}, {"r", room}, {"b", bed}, {"p", initialFeesPaid ? 1 : 0}});
    }

    QStringList messageTexts() const
    {
        QStringList out;
        for (const auto &m : harness->messages)
            out << m.text;
        return out;
    }

    std::unique_ptr<ProgramHarness> harness;
    bool started = false;

private:
    QString slot(const QString &room, const QString &field) const
    {
        return harness->scalar(QStringLiteral("select [") + field + QStringLiteral("] from [房间信息] where [房间]=:r"),
                               {{"r", room}})
            .toString();
    }
};

// The row of the grid whose column holds the text; -1 when none.
inline int rowOf(QTableView *grid, int column, const QString &text)
{
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, column).data().toString() == text)
            return r;
    return -1;
}

// A mouse click into a cell, as the operator clicks it.
inline void clickCell(QTableView *grid, int row, int column)
{
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}
}

// The twenty data dictionaries and how other windows fill a drop-down list from one.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;

namespace Dictionaries {
constexpr int kCount = 20;
constexpr int kCashBookItems = 9; // [现金记账项目]: "收入" or "支出", "-", the item
struct Entry {
    const char16_t *table;   // also the tree node's caption
    const char *dataset;     // the dataset's name
};
// In the order of the settings window's dictionary tree.
extern const Entry kAll[kCount];

QString table(int dictIndex);
// The index of a dictionary by its table name, -1 when it is not one of the twenty.
int indexOf(const QString &table);
// "select * from [table]" for one of the twenty; empty for anything else.
QString selectAllSql(int dictIndex);
// Every [内容] of the dictionary in [编号] order; empty for a name that is not a dictionary.
QStringList entries(const QString &table);
// What refills a list condition from the dictionary at every opening; nothing for no table.
std::function<QStringList()> filler(const char *table);
}

// Appends every entry of the dictionary to the list in [编号] order; a list used as a
// condition gets "所有" before them. The caller chooses the selected entry. A table that is
// not one of the twenty fills nothing and gives false.
bool FillDictionaryList(QComboBox *list, const QString &table, bool asCondition = false);

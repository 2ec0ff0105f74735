// The staff names the other windows offer: a member of staff is known by [姓名] alone, and
// the other tables keep a text copy of it.
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

namespace Staff {
// Staff "在职" or "试用", in the table's own order: whom a new record may name.
QStringList activeNames();
// Every name whatever the state, in the table's own order: the carer conditions of the lists.
QStringList allNames();
// Refills a drop-down list with the active names and leaves it without a choice.
void fillActiveNames(QComboBox *list);
}

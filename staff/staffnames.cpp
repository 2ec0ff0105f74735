/*
 * Reads staff names with one query per call and returns them as a list or puts them into a combo
 * box.
 */
#include "staff/staffnames.h"

#include "core/nurvodmform.h"
#include "platform/dataset.h"

#include <QComboBox>
#include <memory>

namespace {
QStringList names(const QString &sql)
{
    std::unique_ptr<Dataset> own;
    // Without nurvoDMForm a temporary dataset is used, and own keeps it alive until the function
    // returns.
    Dataset *list = nurvoDMForm ? nurvoDMForm->ADODS_list : (own = std::make_unique<Dataset>()).get();
    list->close();
    list->setSql(sql);
    QStringList out;
    if (list->open()) {
        for (int r = 0; r < list->rowCount(); ++r)
            out.append(list->value(r, QStringLiteral("姓名")).toString());
    }
    list->close();
    return out;
}
}

QStringList Staff::activeNames()
{
    return names(QStringLiteral("select [姓名] from [员工信息] where [状态]='在职' or [状态]='试用'"));
}

QStringList Staff::allNames()
{
    return names(QStringLiteral("select [姓名] from [员工信息]"));
}

void Staff::fillActiveNames(QComboBox *list)
{
    list->clear();
    list->addItems(activeNames());
    // Filling an empty combo box selects its first entry; -1 leaves no name chosen.
    list->setCurrentIndex(-1);
}

/*
 * Edits one floor of a building. The user picks the building by name while the floor row stores
 * its number, so validate looks the number up and leaves it in m_buildingNumber for write. The
 * floor number is the key and is locked once a row is loaded. Both prepareNew and loadRow refill
 * the building list before they select in it.
 */
#include "settings/lcszform.h"

#include "platform/dataset.h"
#include "settings/settingsdata.h"

#include <QComboBox>
#include <QLineEdit>

TlcszForm *lcszForm = nullptr;

TlcszForm::TlcszForm(QWidget *parent) : RecordEditor(QStringLiteral("lcszForm"), QStringLiteral("楼层设置"), parent)
{
    lcszForm = this;
    ComboBox1 = addField<QComboBox>(QStringLiteral("ComboBox1"), QStringLiteral("楼宇名称："));
    Edit1 = addField<QLineEdit>(QStringLiteral("Edit1"), QStringLiteral("楼层编号："));
    Edit2 = addField<QLineEdit>(QStringLiteral("Edit2"), QStringLiteral("楼层名称："));
    Edit3 = addField<QLineEdit>(QStringLiteral("Edit3"), QStringLiteral("主管护工："));
    Edit4 = addField<QLineEdit>(QStringLiteral("Edit4"), QStringLiteral("说明："));
    ComboBox1->setMinimumWidth(200);
    finishLayout();
}

TlcszForm::~TlcszForm()
{
    if (lcszForm == this)
        lcszForm = nullptr;
}

void TlcszForm::prepareNew()
{
    fillBuildingNames(ComboBox1);
    // The first building is preselected; with an empty list, -1 means no selection.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4})
        e->clear();
    Edit1->setEnabled(true);
}

void TlcszForm::loadRow(const Dataset &row)
{
    // The names must be in the list before selectText can find the row's building among them.
    fillBuildingNames(ComboBox1);
    selectText(ComboBox1, row.text(QStringLiteral("楼宇名称")));
    Edit1->setText(row.text(QStringLiteral("楼层编号")));
    Edit2->setText(row.text(QStringLiteral("楼层名称")));
    Edit3->setText(row.text(QStringLiteral("主管护工")));
    Edit4->setText(row.text(QStringLiteral("说明")));
    // The update finds its row by the floor number, so it must stay as loaded.
    Edit1->setEnabled(false);
}

bool TlcszForm::validate()
{
    const QString building = trimmed(ComboBox1);
    const QString number = trimmed(Edit1);
    // The checks stop at the first failure, so the user gets one message at a time, with its
    // field.
    if (building.isEmpty())
        return refuse(ComboBox1, QStringLiteral("所属楼宇不能为空！"), Messages::Kind::Error);
    if (number.isEmpty())
        return refuse(Edit1, QStringLiteral("楼层编号不能为空！"), Messages::Kind::Error);
    if (trimmed(Edit2).isEmpty())
        return refuse(Edit2, QStringLiteral("楼层名称不能为空！"), Messages::Kind::Error);
    // An existing floor would find itself here, so only a new one is checked.
    if (isNew) {
        Query q;
        // The condition names no building, so a floor number is unique across all buildings: if
        // one building has floor 101, another cannot add a 101.
        q.setSql(QStringLiteral("select * from [楼层信息] where [楼层编号]=:lcbh"));
        const auto exists = q.hasRows({{QStringLiteral("lcbh"), number}});
        if (!exists)
            return false;
        if (*exists)
            return refuse(Edit1, QStringLiteral("楼层编号不能重复！"), Messages::Kind::Error);
    }
    // The name is resolved at each save, for existing floors too, since the user may have picked
    // another building. An empty optional is a failed lookup and stops the save.
    const auto found = settingsData()->ADOQ_lymcxx->firstValue(QStringLiteral("楼宇编号"), {{QStringLiteral("lymc"), building}});
    if (!found)
        return false;
    m_buildingNumber = found->isValid() ? found->toString() : QStringLiteral("");
    return true;
}

bool TlcszForm::write()
{
    // The update can move a floor to another building, as it sets the building number, but it uses
    // the floor number only to find the row.
    return run(isNew ? QStringLiteral("insert into [楼层信息] ([楼宇编号],[楼层编号],[楼层名称],[主管护工],[说明]) "
                                      "values(:lybh,:lcbh,:lcmc,:zghg,:sm)")
                     : QStringLiteral("update [楼层信息] set [楼宇编号]=:lybh,[楼层名称]=:lcmc,[主管护工]=:zghg,"
                                      "[说明]=:sm where [楼层编号]=:lcbh"),
               {{QStringLiteral("lybh"), m_buildingNumber},
                {QStringLiteral("lcbh"), trimmed(Edit1)},
                {QStringLiteral("lcmc"), trimmed(Edit2)},
                {QStringLiteral("zghg"), trimmed(Edit3)},
                {QStringLiteral("sm"), trimmed(Edit4)}});
}

/*
 * Edits one product record: the constructor builds the fields, prepareNew or loadRow fills them,
 * validate checks them and write stores them. isNew decides the path: a new product gets a
 * duplicate check and an insert, an existing one an update found by its code. write uses the two
 * prices without testing them, so it must run only after validate has returned true.
 */
#include "inventory/spxxform.h"

#include "platform/dataset.h"

TspxxForm *spxxForm = nullptr;

TspxxForm::TspxxForm(QWidget *parent) : RecordEditor(QStringLiteral("spxxForm"), QStringLiteral("商品信息"), parent)
{
    Edit1 = addField<QLineEdit>(QStringLiteral("Edit1"), QStringLiteral("商品编号："));
    Edit2 = addField<QLineEdit>(QStringLiteral("Edit2"), QStringLiteral("商品名称："));
    Edit3 = addField<QLineEdit>(QStringLiteral("Edit3"), QStringLiteral("规格型号："));
    Edit4 = addField<QLineEdit>(QStringLiteral("Edit4"), QStringLiteral("单    位："));
    CurrencyEdit1 = addField<CurrencyEdit>(QStringLiteral("CurrencyEdit1"), QStringLiteral("预设进价："));
    CurrencyEdit2 = addField<CurrencyEdit>(QStringLiteral("CurrencyEdit2"), QStringLiteral("预设出价："));
    Edit5 = addField<QLineEdit>(QStringLiteral("Edit5"), QStringLiteral("生产厂商："));
    Edit6 = addField<QLineEdit>(QStringLiteral("Edit6"), QStringLiteral("备    注："));
    finishLayout(QSize(412, 270));
    // The first window built takes the global pointer, and later ones leave it alone.
    if (!spxxForm)
        spxxForm = this;
}

TspxxForm::~TspxxForm()
{
    // Without this test, destroying a second window would clear the pointer to the first while
    // that one is still alive.
    if (spxxForm == this)
        spxxForm = nullptr;
}

void TspxxForm::prepareNew()
{
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6})
        e->clear();
    CurrencyEdit1->setMoney(Money());
    CurrencyEdit2->setMoney(Money());
}

void TspxxForm::loadRow(const Dataset &row)
{
    Edit1->setText(row.text(QStringLiteral("商品编号")));
    Edit2->setText(row.text(QStringLiteral("商品名称")));
    Edit3->setText(row.text(QStringLiteral("规格型号")));
    Edit4->setText(row.text(QStringLiteral("单位")));
    Edit5->setText(row.text(QStringLiteral("生产厂商")));
    Edit6->setText(row.text(QStringLiteral("备注")));
    // A price that cannot be read comes up as zero, so the field still holds a valid amount.
    CurrencyEdit1->setMoney(Money::fromVariantOrZero(row.value(QStringLiteral("预设进价"))));
    CurrencyEdit2->setMoney(Money::fromVariantOrZero(row.value(QStringLiteral("预设出价"))));
}

// A disabled field cannot take the focus, so an existing product starts at its name.
void TspxxForm::afterPrepare()
{
    // The code of an existing product cannot change.
    Edit1->setEnabled(isNew);
    (isNew ? Edit1 : Edit2)->setFocus();
}

bool TspxxForm::validate()
{
    // Trimmed just as in write, so the code tested is the code stored: " A01 " is looked up and
    // saved as "A01".
    const QString code = Edit1->text().trimmed();
    if (code.isEmpty())
        return refuse(Edit1, QStringLiteral("商品编号不能为空！"), Messages::Kind::Error);
    if (Edit2->text().trimmed().isEmpty())
        return refuse(Edit2, QStringLiteral("商品名称不能为空！"), Messages::Kind::Error);
    // An existing product would find its own row here, and every change to it would be refused as
    // a duplicate.
    if (isNew) {
        Query ADOQ_spbhxx;
        ADOQ_spbhxx.setSql(QStringLiteral("select * from [商品信息] where [商品编号]=:spbh"));
        const std::optional<bool> found = ADOQ_spbhxx.hasRows({{QStringLiteral("spbh"), code}});
        // An empty result means the query failed, which is not the same as finding no row. Without
        // an answer the save stops.
        if (!found)
            return false;
        if (*found)
            return refuse(Edit1, QStringLiteral("重复的商品编号！"), Messages::Kind::Error);
    }
    // money() is empty when the field holds no valid amount. write dereferences both prices, so
    // both must pass here.
    if (!CurrencyEdit1->money())
        return refuse(CurrencyEdit1, QStringLiteral("预设进价不是有效的金额！"));
    if (!CurrencyEdit2->money())
        return refuse(CurrencyEdit2, QStringLiteral("预设出价不是有效的金额！"));
    return true;
}

bool TspxxForm::write()
{
    const QVariantMap params{{QStringLiteral("spbh"), Edit1->text().trimmed()},
                             {QStringLiteral("spmc"), Edit2->text().trimmed()},
                             {QStringLiteral("ggxh"), Edit3->text().trimmed()},
                             {QStringLiteral("dw"), Edit4->text().trimmed()},
                             {QStringLiteral("ysjj"), CurrencyEdit1->money()->toSql()},
                             {QStringLiteral("yscj"), CurrencyEdit2->money()->toSql()},
                             {QStringLiteral("sccs"), Edit5->text().trimmed()},
                             {QStringLiteral("bz"), Edit6->text().trimmed()}};
    if (isNew) {
        // The update statement has no :kcsl placeholder, so the opening stock goes into a copy
        // that only the insert uses.
        QVariantMap insert = params;
        insert.insert(QStringLiteral("kcsl"), 0);
        return run(QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[规格型号],[单位],[库存数量],[预设进价],"
                                  "[预设出价],[生产厂商],[备注]) values(:spbh,:spmc,:ggxh,:dw,:kcsl,:ysjj,:yscj,:sccs,:bz)"),
                   insert);
    }
    // The stock is written only by the stock vouchers.
    return run(QStringLiteral("update [商品信息] set [商品名称]=:spmc,[规格型号]=:ggxh,[单位]=:dw,[预设进价]=:ysjj,"
                              "[预设出价]=:yscj,[生产厂商]=:sccs,[备注]=:bz where [商品编号]=:spbh"),
               params);
}

/*
 * Takes the name and password of a new operator, checks them and stores them with a full set of
 * rights rows set to 0. The prepareNew, validate and write overrides plug into RecordEditor, and
 * write hands the database work to AddOperator. Both validate and write trim the fields, so the
 * name that was tested is the name that gets stored.
 */
#include "admin/gzrysingleform.h"

#include "admin/admindata.h"
#include "platform/dataset.h"
#include "platform/password.h"

#include <QLineEdit>

TgzrysingleForm *gzrysingleForm = nullptr;

namespace {
// Runs ahead of the inserts: rows left under a reused name would otherwise come back with their
// old grants.
const char kClearRights[] = "delete from [工作人员操作权限] where [操作人员]=:czry";
const char kInsertOperator[] = "insert into [操作人员] ([操作人员],[操作密码]) values(:czry,:czmm)";
// A function listed twice in the master list still gets one row (one row per operator and
// function is what the rights check reads).
const char kInsertRights[] =
    "insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
    "select :czry,min([系统功能类别]),[系统功能名称],0 from [操作权限集合表] where [系统功能名称] is not null "
    "group by [系统功能名称] order by min(rowid)";
}

TgzrysingleForm::TgzrysingleForm(QWidget *parent) : RecordEditor(QStringLiteral("gzrysingleForm"), QStringLiteral("操作人员"), parent)
{
    if (!gzrysingleForm)
        gzrysingleForm = this;
    Edit1 = addField<QLineEdit>(QStringLiteral("Edit1"), QStringLiteral("操作人员："));
    Edit2 = addField<QLineEdit>(QStringLiteral("Edit2"), QStringLiteral("操作密码："));
    Edit3 = addField<QLineEdit>(QStringLiteral("Edit3"), QStringLiteral("确认密码："));
    Edit2->setEchoMode(QLineEdit::Password);
    Edit3->setEchoMode(QLineEdit::Password);
    finishLayout(QSize(232, 176));
}

TgzrysingleForm::~TgzrysingleForm()
{
    if (gzrysingleForm == this)
        gzrysingleForm = nullptr;
}

int TgzrysingleForm::OpenNew(std::function<void()> refresh)
{
    return openNew(QString(), NoCaller, std::move(refresh));
}

void TgzrysingleForm::prepareNew()
{
    for (QLineEdit *e : {Edit1, Edit2, Edit3})
        e->clear();
    Edit1->setFocus();
}

bool TgzrysingleForm::validate()
{
    const QString name = Edit1->text().trimmed();
    const QString password = Edit2->text().trimmed();
    if (name.isEmpty())
        return refuse(Edit1, QStringLiteral("操作人员不能为空！"), Messages::Kind::Error);
    if (password.isEmpty())
        return refuse(Edit2, QStringLiteral("操作密码不能为空！"), Messages::Kind::Error);
    if (password != Edit3->text().trimmed()) {
        Edit2->clear();
        Edit3->clear();
        return refuse(Edit2, QStringLiteral("两次密码不同，请重新输入！"));
    }
    // An optional: no value means the query itself failed, which refuses the save without claiming
    // that the name is taken.
    const auto exists = adminData()->ADOQ_findsamery->hasRows({{QStringLiteral("czry"), name}});
    if (!exists)
        return false;
    if (*exists) {
        for (QLineEdit *e : {Edit1, Edit2, Edit3})
            e->clear();
        return refuse(Edit1, QStringLiteral("请输入不同的操作人员！"), Messages::Kind::Error);
    }
    return true;
}

bool TgzrysingleForm::write()
{
    const bool stored = AddOperator(Edit1->text().trimmed(), Edit2->text().trimmed());
    // The passwords are wiped after success and kept after a failure, so that the operator can
    // save again without retyping.
    if (stored) {
        Edit2->clear();
        Edit3->clear();
    }
    return stored;
}

bool AddOperator(const QString &name, const QString &password)
{
    Dataset *rights = adminData()->ADOQ_czqx;
    // Pending edits go to the table first; if they cannot be written, nothing is deleted or
    // inserted.
    if (rights->isOpen() && rights->hasPendingUpdates() && !rights->applyUpdates())
        return false;
    const QVariantMap params = {{QStringLiteral("czry"), name}, {QStringLiteral("czmm"), EncodePassword(password)}};
    // Stops at the first failing statement and leaves the earlier ones in place, so the caller
    // must roll back on false.
    for (const char *sql : {kClearRights, kInsertOperator, kInsertRights})
        if (!RecordEditor::run(QString::fromUtf8(sql), params))
            return false;
    return true;
}

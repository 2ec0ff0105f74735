#include "admin/gzrysingleform.h"

#include "admin/admindata.h"
#include "admin/czszform.h"
#include "platform/database.h"
#include "platform/entryfilter.h"
#include "platform/messages.h"
#include "platform/modal.h"
#include "platform/password.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TgzrysingleForm *gzrysingleForm = nullptr;

namespace {
const char kClearRights[] = "delete from [工作人员操作权限] where [操作人员]=:czry";
const char kInsertOperator[] = "insert into [操作人员] ([操作人员],[操作密码]) values(:czry,:czmm)";
const char kInsertRights[] =
    "insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
    "select :czry,min([系统功能类别]),[系统功能名称],0 from [操作权限集合表] where [系统功能名称] is not null "
    "group by [系统功能名称] order by min(rowid)";
}

TgzrysingleForm::TgzrysingleForm(QWidget *parent) : FormDialog(QStringLiteral("gzrysingleForm"), QStringLiteral("操作人员"), parent)
{
    if (!gzrysingleForm)
        gzrysingleForm = this;
    auto *form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    const char *names[] = {"Edit1", "Edit2", "Edit3"};
    const char *labels[] = {"操作人员：", "操作密码：", "确认密码："};
    QLineEdit *edits[] = {Edit1, Edit2, Edit3};
    for (int i = 0; i < 3; ++i) {
        edits[i]->setObjectName(QString::fromLatin1(names[i]));
        form->addRow(QString::fromUtf8(labels[i]), edits[i]);
    }
    Edit2->setEchoMode(QLineEdit::Password);
    Edit3->setEchoMode(QLineEdit::Password);
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    for (QPushButton *b : {BitBtn1, BitBtn2})
        b->setAutoDefault(false);
    layOutWithButtons(form, {BitBtn1, BitBtn2});
    connect(BitBtn1, &QPushButton::clicked, this, &TgzrysingleForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TgzrysingleForm::BitBtn2Click);
    EnterMovesFocus::install(this);
    fixSize(QSize(232, 176));
}

TgzrysingleForm::~TgzrysingleForm()
{
    if (gzrysingleForm == this)
        gzrysingleForm = nullptr;
}

int TgzrysingleForm::OpenNew()
{
    for (QLineEdit *e : {Edit1, Edit2, Edit3})
        e->clear();
    Edit1->setFocus();
    return Modal::exec(this);
}

void TgzrysingleForm::BitBtn1Click()
{
    const QString name = Edit1->text().trimmed();
    const QString password = Edit2->text().trimmed();
    const QString confirmation = Edit3->text().trimmed();
    if (name.isEmpty())
        return Messages::refuse(Edit1, QStringLiteral("操作人员不能为空！"));
    if (password.isEmpty())
        return Messages::refuse(Edit2, QStringLiteral("操作密码不能为空！"));
    if (password != confirmation) {
        Edit2->clear();
        Edit3->clear();
        return Messages::refuse(Edit2, QStringLiteral("两次密码不同，请重新输入！"), Messages::Kind::Warning);
    }
    const auto exists = adminData()->ADOQ_findsamery->hasRows({{QStringLiteral("czry"), name}});
    if (!exists)
        return;
    if (*exists) {
        for (QLineEdit *e : {Edit1, Edit2, Edit3})
            e->clear();
        return Messages::refuse(Edit1, QStringLiteral("请输入不同的操作人员！"));
    }
    if (!AddOperator(name, password))
        return;
    Edit2->clear();
    Edit3->clear();
    if (czszForm)
        czszForm->ReloadOperators();
    accept();
}

void TgzrysingleForm::BitBtn2Click()
{
    reject();
}

bool AddOperator(const QString &name, const QString &password)
{
    Transaction t;
    Dataset *rights = adminData()->ADOQ_czqx;
    if (rights->isOpen() && rights->hasPendingUpdates() && !rights->applyUpdates())
        return false;
    Query q;
    const QVariantMap params = {{QStringLiteral("czry"), name}, {QStringLiteral("czmm"), EncodePassword(password)}};
    for (const char *sql : {kClearRights, kInsertOperator, kInsertRights}) {
        q.setSql(QString::fromUtf8(sql));
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.setParam(it.key(), it.value());
        if (!q.exec())
            return false;
    }
    return t.commit();
}

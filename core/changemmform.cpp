/*
 * Lets an operator replace a password after proving the old one. runCommand fixes whose password
 * is meant and empties the fields; the confirm button then checks the old password, the new one
 * and its repetition in that order, and stores last. A failed step returns with the window still
 * open, so accept is reached only once the new password is stored.
 */
#include "core/changemmform.h"

#include "core/operatorpassword.h"
#include "core/rights.h"
#include "platform/dataset.h"
#include "platform/entryfilter.h"
#include "platform/messages.h"
#include "platform/modal.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>


TchangemmForm::TchangemmForm(QWidget *parent)
    : FormDialog(QStringLiteral("changemmForm"), QStringLiteral("更改密码"), parent)
{

    Label1 = new QLabel(QStringLiteral("原密码："), this);
    Label2 = new QLabel(QStringLiteral("新密码："), this);
    Label3 = new QLabel(QStringLiteral("确认密码："), this);
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit3->setObjectName(QStringLiteral("Edit3"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    for (QLineEdit *edit : {Edit1, Edit2, Edit3})
        edit->setEchoMode(QLineEdit::Password);
    // Enter walks the fields; only a click presses "确定".
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);

    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(Edit2, 1, 1);
    fields->addWidget(Label3, 2, 0);
    fields->addWidget(Edit3, 2, 1);
    layOutWithButtons(fields, {BitBtn1, BitBtn2});

    EnterMovesFocus::install(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TchangemmForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TchangemmForm::BitBtn2Click);
}

int TchangemmForm::runCommand()
{
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    // The name is copied when the window opens, so the check and the store work on the same
    // operator even if the current operator changes meanwhile.
    targetOperator = currentOperator();
    Edit1->setFocus();
    return Modal::exec(this);
}

void TchangemmForm::BitBtn1Click()
{
    // Nothing is written until the new password has passed its checks too.
    switch (CheckOperatorPassword(targetOperator, Edit1->text(), PlainStored::Leave)) {
    // The check itself could not be made, which says nothing about the password: what was typed
    // stays for another try.
    case OperatorCheck::Failed:
        return;
    // An unknown operator gets the same message as a wrong password, and only the old password has
    // to be typed again.
    case OperatorCheck::NoSuchOperator:
    case OperatorCheck::Wrong:
        Messages::error(QStringLiteral("原密码不正确，不能更改密码！"));
        Edit1->clear();
        Edit1->setFocus();
        return;
    case OperatorCheck::Matches:
        break;
    }
    // Outer blanks are cut from the new password and from its repetition alike: " abc " is stored
    // as "abc" and matches "abc", while blanks alone count as empty.
    const QString newPassword = Edit2->text().trimmed();
    if (newPassword.isEmpty())
        return Messages::refuse(Edit2, QStringLiteral("操作密码不能为空！"));
    if (newPassword != Edit3->text().trimmed()) {
        Messages::warning(QStringLiteral("两次密码不同，请重新输入！"));
        Edit2->clear();
        Edit3->clear();
        Edit2->setFocus();
        return;
    }
    // When storing fails the window stays open with its fields filled, so the operator can press
    // the button again.
    if (!StoreOperatorPassword(targetOperator, newPassword))
        return;
    // The window lives on hidden: no password stays in it.
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    accept();
}

void TchangemmForm::BitBtn2Click()
{
    reject();
}

/*
 * Lets another operator take over the running program by name and password. runCommand refills the
 * list from the database, empties the password and runs the window modally; the login button then
 * has CheckOperatorPassword decide. Only a match changes currentOperator, calls operatorChanged
 * and closes the window with accept; other outcomes leave it open for another try.
 */
#include "core/reloginform.h"

#include "core/operatorpassword.h"
#include "core/rights.h"
#include "platform/dataset.h"
#include "platform/entryfilter.h"
#include "platform/messages.h"
#include "platform/modal.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TreloginForm *reloginForm = nullptr;
std::function<void(const QString &)> TreloginForm::operatorChanged;

namespace {
const char *const kListOperators = "select [操作人员] from [操作人员]";
}

TreloginForm::TreloginForm(QWidget *parent)
    : FormDialog(QStringLiteral("reloginForm"), QStringLiteral("换班登录"), parent)
{
    reloginForm = this;

    Label1 = new QLabel(QStringLiteral("操作人员："), this);
    Label2 = new QLabel(QStringLiteral("用户密码："), this);
    ComboBox1 = new QComboBox(this);
    Edit1 = new QLineEdit(this);
    BitBtn1 = new QPushButton(QStringLiteral("登录"), this);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    ComboBox1->setEditable(false);
    Edit1->setEchoMode(QLineEdit::Password);
    // An auto-default button could be pressed by Enter in an entry field; with both switched off,
    // Enter is left to EnterMovesFocus.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);

    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(ComboBox1, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(Edit1, 1, 1);
    layOutWithButtons(fields, {BitBtn1, BitBtn2});

    EnterMovesFocus::install(this);
    // The signal `activated` comes only from a choice by the user, so the setCurrentIndex calls in
    // this class do not move the focus to the password.
    connect(ComboBox1, &QComboBox::activated, this, &TreloginForm::ComboBox1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TreloginForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TreloginForm::BitBtn2Click);
}

TreloginForm::~TreloginForm()
{
    // Cleared only while it still points here, so destroying an older window cannot wipe the
    // pointer to a newer one.
    if (reloginForm == this)
        reloginForm = nullptr;
}

void TreloginForm::fillOperatorList()
{
    ComboBox1->clear();
    Query list;
    list.setSql(QString::fromUtf8(kListOperators));
    if (!list.open())
        return;
    for (int row = 0; row < list.rowCount(); ++row)
        ComboBox1->addItem(list.value(row, 0).toString());
    // Index -1 means no choice; BitBtn1Click relies on it when the table has no operators.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
}

int TreloginForm::runCommand()
{
    fillOperatorList();
    Edit1->clear();
    return Modal::exec(this);
}

void TreloginForm::ComboBox1Click()
{
    Edit1->setFocus();
}

void TreloginForm::BitBtn1Click()
{
    const QString name = ComboBox1->currentText();
    // Without a chosen name the database is not asked; the case is handled like an unknown
    // operator.
    const OperatorCheck check =
        ComboBox1->currentIndex() < 0 ? OperatorCheck::NoSuchOperator : CheckOperatorPassword(name, Edit1->text());
    switch (check) {
    case OperatorCheck::Failed:
        // The error was already shown where the statement failed, so the entries stay as they are
        // for a retry.
        return;
    case OperatorCheck::NoSuchOperator:
        Messages::error(QStringLiteral("查无此人！"));
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setFocus();
        return;
    case OperatorCheck::Wrong:
        Messages::warning(QStringLiteral("您输入的密码不正确，不能换班登录！"));
        Edit1->clear();
        Edit1->setFocus();
        return;
    case OperatorCheck::Matches:
        break;
    }
    // Set before the callback runs, so code called from there already reads the new operator.
    currentOperator() = name;
    if (operatorChanged)
        operatorChanged(name);
    Edit1->clear();
    accept();
}

void TreloginForm::BitBtn2Click()
{
    reject();
}

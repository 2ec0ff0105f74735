/*
 * Edits the institution's single row of [用户信息] in a modal window. runCommand checks the operator's
 * right, loads the five fields and opens the window; the confirm button writes them all back. A
 * successful save then passes the new name on through institutionName and the institutionChanged
 * callback. The constructor and destructor keep the global userinfoForm pointer in step with the
 * window's life.
 */
#include "core/userinfoform.h"

#include "core/rights.h"
#include "platform/dataset.h"
#include "platform/entryfilter.h"
#include "platform/messages.h"
#include "platform/modal.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TuserinfoForm *userinfoForm = nullptr;
std::function<void(const QString &)> TuserinfoForm::institutionChanged;

namespace {
const char *const kReadUser = "select * from [用户信息]";
// The table holds the one row of the institution.
const char *const kStoreUser = "update [用户信息] set [用户名称]=:yhmc,[联系电话]=:lxdh,[电子邮箱]=:dzyx,"
                               "[公司网址]=:gswz,[联系地址]=:lxdz";
// A database that lost its row gets it back rather than dropping what was typed.
const char *const kAddUser = "insert into [用户信息] ([用户名称],[联系电话],[电子邮箱],[公司网址],[联系地址]) "
                             "values (:yhmc,:lxdh,:dzyx,:gswz,:lxdz)";
}

TuserinfoForm::TuserinfoForm(QWidget *parent)
    : FormDialog(QStringLiteral("userinfoForm"), QStringLiteral("用户信息设置"), parent)
{
    userinfoForm = this;

    GroupBox1 = new QGroupBox(QStringLiteral("用户信息"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    const char *const captions[] = {"用户名称：", "联系电话：", "电子邮箱：", "公司网址：", "联系地址："};
    // The three arrays run in parallel, so their order must match: i = 2 gives Label3, Edit3 and
    // the caption 电子邮箱.
    QLabel **labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5};
    QLineEdit **edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
    auto *form = new QFormLayout(GroupBox1);
    for (int i = 0; i < 5; ++i) {
        *labels[i] = new QLabel(QString::fromUtf8(captions[i]), GroupBox1);
        (*labels[i])->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        *edits[i] = new QLineEdit(GroupBox1);
        (*edits[i])->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        (*edits[i])->setMinimumWidth(280);
        form->addRow(*labels[i], *edits[i]);
    }
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Buttons in a QDialog are auto-default, so Enter in a field would otherwise click one of
    // them.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);

    EnterMovesFocus::install(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TuserinfoForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TuserinfoForm::BitBtn2Click);
}

TuserinfoForm::~TuserinfoForm()
{
    // A later instance may have taken the pointer over; only its current holder clears it.
    if (userinfoForm == this)
        userinfoForm = nullptr;
}

int TuserinfoForm::runCommand()
{
    if (!IsSuperOperator()) {
        Messages::error(QStringLiteral("对不起，只有超级用户可以进行此操作！"));
        return QDialog::Rejected;
    }
    Query read;
    read.setSql(QString::fromUtf8(kReadUser));
    if (!read.open())
        return QDialog::Rejected;
    // Filled afresh on each run, so text left by a cancelled edit does not come back.
    Edit1->setText(read.text(QStringLiteral("用户名称")));
    Edit2->setText(read.text(QStringLiteral("联系电话")));
    Edit3->setText(read.text(QStringLiteral("电子邮箱")));
    Edit4->setText(read.text(QStringLiteral("公司网址")));
    Edit5->setText(read.text(QStringLiteral("联系地址")));
    Edit1->setFocus();
    return Modal::exec(this);
}

void TuserinfoForm::BitBtn1Click()
{
    // A name of blanks only trims to empty and is refused; the trimmed text is what gets stored
    // and announced.
    const QString name = Edit1->text().trimmed();
    if (name.isEmpty())
        return Messages::refuse(Edit1, QStringLiteral("用户名称不能为空！"));
    // Gives the count of rows changed, or -1 when the statement fails. Both statements use the
    // same five parameter names, so one binding serves either.
    const auto run = [&](const char *sql) {
        Query store;
        store.setSql(QString::fromUtf8(sql));
        store.setParam(QStringLiteral("yhmc"), name);
        store.setParam(QStringLiteral("lxdh"), Edit2->text().trimmed());
        store.setParam(QStringLiteral("dzyx"), Edit3->text().trimmed());
        store.setParam(QStringLiteral("gswz"), Edit4->text().trimmed());
        store.setParam(QStringLiteral("lxdz"), Edit5->text().trimmed());
        return store.exec() ? store.rowsAffected() : -1;
    };
    const int updated = run(kStoreUser);
    // With 1 row updated the insert is skipped; with 0 it runs; with -1 the method returns at
    // once. On failure the window stays open with the typed text.
    if (updated < 0 || (updated == 0 && run(kAddUser) < 0))
        return;
    // Set only after the store succeeded, so a failed save leaves the old name in use.
    institutionName = name;
    // Calling an empty std::function throws, hence the test.
    if (institutionChanged)
        institutionChanged(name);
    accept();
}

void TuserinfoForm::BitBtn2Click()
{
    reject();
}

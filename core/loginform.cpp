/*
 * Checks the operator's password, then carries the program from the login window to the main
 * window. The chosen name lives in currentOperator(), which the list and the check share. After a
 * match the login hides, fills and shows the main window, loads the system parameters, cancels
 * expired reservations and, if reminders are on, rebuilds their lists and shows them. The steps
 * reuse the data module's ADOQ_change query one after another, so each closes it before setting
 * its own statement. Closing the login window disconnects the database and ends the program.
 */
#include "core/loginform.h"

#include "core/bedslots.h"
#include "core/hooks.h"
#include "core/mainform.h"
#include "core/nurvodmform.h"
#include "core/operatorpassword.h"
#include "core/rights.h"
#include "core/splashform.h"
#include "core/startup.h"
#include "core/userinfoform.h"
#include "core/mrtxform.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TLoginForm *LoginForm = nullptr;

namespace {
const char kOperatorNames[] = "select [操作人员] from [操作人员]";
const char kInstitution[] = "select * from [用户信息]";
const char kCancelReservation[] = "update [咨询接待] set [预约撤销]=:yyqx where [编号]=:bh";
const char kClearBirthdays[] = "delete from [生日提醒]";
const char kAddBirthday[] =
    "insert into [生日提醒] ([合同号],[类型],[姓名],[性别],[年龄],[生日]) values (:hth,:lx,:xm,:xb,:nl,:sr)";
}

TLoginForm::TLoginForm(QWidget *parent) : FormDialog(QStringLiteral("LoginForm"), QStringLiteral("欢迎使用Velmaro养老院管理系统"), parent)
{
    LoginForm = this;

    Label1 = new QLabel(QStringLiteral("操作人员"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setMinimumWidth(180);
    Label2 = new QLabel(QStringLiteral("用户密码"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    BitBtn1 = new QPushButton(QStringLiteral("用户登录"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn1->setAutoDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("关闭系统"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);

    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(ComboBox1, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(Edit1, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(14);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // activated fires for the user's choice only, not for setCurrentIndex, which is why FormCreate
    // sets the current operator itself.
    connect(ComboBox1, &QComboBox::activated, this, &TLoginForm::ComboBox1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TLoginForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TLoginForm::BitBtn2Click);

    // Reads the operators from the database, so the data module has to exist before this window is
    // made.
    FormCreate();
    adjustSize();
}

TLoginForm::~TLoginForm()
{
    // Cleared only while it still points here, so a later login window keeps its own entry.
    if (LoginForm == this)
        LoginForm = nullptr;
}

void TLoginForm::FormCreate()
{
    ComboBox1->clear();
    Dataset *list = nurvoDMForm->ADODS_list;
    list->close();
    list->setSql(QString::fromUtf8(kOperatorNames));
    if (list->open()) {
        for (list->first(); !list->eof(); list->next())
            ComboBox1->addItem(list->text(QStringLiteral("操作人员")));
    }
    list->close();
    // With no operators, or a list that did not open, the index is -1 and the current operator
    // becomes empty text.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    currentOperator() = ComboBox1->currentText();
    Edit1->clear();
}

void TLoginForm::ComboBox1Click(int index)
{
    currentOperator() = ComboBox1->itemText(index);
    Edit1->setFocus();
}

void TLoginForm::BitBtn1Click()
{
    // The login window stands while the other windows are made; a login needs them all.
    if (!StartUpComplete())
        return;
    // Step 1 and 2: who, and the password as typed. A refusal writes nothing.
    switch (CheckOperatorPassword(currentOperator(), Edit1->text())) {
    // No verdict on the password was reached, so the field keeps what was typed.
    case OperatorCheck::Failed:
        return;
    case OperatorCheck::NoSuchOperator:
        Messages::error(QStringLiteral("查无此人！"));
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setFocus();
        return;
    case OperatorCheck::Wrong:
        Messages::error(QStringLiteral("您输入的密码不对，不能登录！"));
        Edit1->clear();
        Edit1->setFocus();
        return;
    case OperatorCheck::Matches:
        break;
    }
    // The window is only hidden after the login, so the password must not stay in its field.
    Edit1->clear();

    FreeSplash();
    m_loggedIn = true;
    hide();

    QString institution;
    Dataset *q = nurvoDMForm->ADOQ_change;
    q->close();
    q->setSql(QString::fromUtf8(kInstitution));
    if (!q->open())
        return;
    // An empty table is no error: the main window then gets an empty institution name.
    if (!q->isEmpty())
        institution = q->text(QStringLiteral("用户名称"));
    q->close();
    mainForm->setInstitution(institution);
    if (userinfoForm)
        userinfoForm->institutionName = institution;
    mainForm->setOperatorStatus(currentOperator());
    mainForm->showMaximized();

    Dataset *params = nurvoDMForm->ADODS_xtcs;
    params->close();
    if (!params->open())
        return;
    // Without a parameter row reminders stay off and the number of bed columns keeps its present
    // value.
    bool reminders = false;
    if (!params->isEmpty()) {
        setMaxBedsPerRoom(heldBedsPerRoom(params->value(QStringLiteral("最多床位"))));
        reminders = params->value(QStringLiteral("每日提醒")).toInt() != 0;
    }
    params->close();

    if (!CancelExpiredReservations())
        return;

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // RebuildBirthdayList comes first because its success leaves ADODS_srtx open for the isEmpty
    // test below. With reminders off, or after a failed rebuild, the login hooks do not run
    // either.
    if (reminders && RebuildBirthdayList(Clock::today().month())) {
        bool arrears = false;
        if (Hooks::run(Hooks::kLoginReminders)) {
            // The hooks may leave this list open or closed, so it is opened only when needed. With
            // no hook added, the arrears are not looked at.
            Dataset *list = nurvoDMForm->ADODS_lrqfqd;
            if (!list->isOpen())
                list->open();
            arrears = list->isOpen() && !list->isEmpty();
        }
        const bool birthdays = !nurvoDMForm->ADODS_srtx->isEmpty();
        // The hourglass stays until the reminders window is closed.
        if ((birthdays || arrears) && mrtxForm)
            mrtxForm->showReminders();
    }
    // Override cursors form a stack: this takes back the one set before the reminders.
    QGuiApplication::restoreOverrideCursor();
}

void TLoginForm::BitBtn2Click()
{
    close();
}

void TLoginForm::FormClose()
{
    // A further close event must not disconnect and quit a second time.
    if (m_closed)
        return;
    m_closed = true;
    if (nurvoDMForm)
        nurvoDMForm->disconnectDatabase();
    QCoreApplication::quit();
}

void TLoginForm::closeEvent(QCloseEvent *event)
{
    FormClose();
    QDialog::closeEvent(event);
}

void TLoginForm::reject()
{
    // Esc is closing the program, as the close button is.
    close();
}

bool CancelExpiredReservations()
{
    // The rows come from the dataset's own query; no statement is set here.
    Dataset *list = nurvoDMForm->ADODS_listzxjd;
    list->close();
    if (!list->open())
        return false;
    // Today at midnight against the planned moment plus 30 days.
    const QDateTime today(Clock::today(), QTime(0, 0));
    // One transaction spans all reservations, so a cancelled reservation and its freed bed are
    // committed together at the end.
    Transaction t;
    // The transaction told why it could not begin; nothing is read or written past it.
    if (!t.active()) {
        list->close();
        return false;
    }
    Dataset *q = nurvoDMForm->ADOQ_change;
    for (list->first(); !list->eof(); list->next()) {
        const auto planned = Dates::parse(list->value(QStringLiteral("计划入住")));
        // Planned for 1 March at 00:00, a reservation is cancelled from 31 March on; planned for 1
        // March at 10:00, from 1 April, since midnight of 31 March is still before 10:00. One
        // without a readable moment is left alone.
        if (!planned || today < planned->addDays(30))
            continue;
        const QVariant number = list->value(QStringLiteral("编号"));
        q->close();
        q->setSql(QString::fromUtf8(kCancelReservation));
        q->setParam(QStringLiteral("yyqx"), 1);
        q->setParam(QStringLiteral("bh"), number);
        if (!q->exec()) {
            list->close();
            return false;
        }
        // A reservation without a bed number from 1 to 8 is cancelled all the same; it just has no
        // slot to free.
        const auto bed = BedSlots::bedNumber(list->text(QStringLiteral("床号")));
        if (!bed)
            continue;
        // Only a slot that still shows this reservation is freed: the bed may have been
        // given to someone else since.
        q->close();
        // The statement's text depends on the bed, as the column names carry its number, so it is
        // set anew for each row.
        q->setSql(BedSlots::freeReservedBedSql(*bed));
        q->setParam(QStringLiteral("zt"), QStringLiteral("空闲"));
        q->setParam(QStringLiteral("ht"), QStringLiteral("")); // empty text: a null string binds as Null
        q->setParam(QStringLiteral("fj"), list->text(QStringLiteral("预约房间")));
        // Compared with the occupant column, which holds the reservation number while the bed is
        // reserved; hence the text form.
        q->setParam(QStringLiteral("bh"), number.toString());
        if (!q->exec()) {
            list->close();
            return false;
        }
    }
    list->close();
    // With nothing expired this commits an empty transaction and still returns true, so the login
    // goes on.
    return t.commit();
}

namespace {
// Adds those of one group born in the given month to the reminder table. It relies on the caller's
// transaction and takes over ADOQ_change, so the caller's own statement must be finished by then.
bool appendBirthdays(Dataset *people, int month, const QString &type, bool withContract)
{
    if (!people->open())
        return false;
    const QDate today = Clock::today();
    Dataset *q = nurvoDMForm->ADOQ_change;
    q->close();
    // Set once for all rows; each row rebinds every parameter, or it would carry over a value from
    // the person before.
    q->setSql(QString::fromUtf8(kAddBirthday));
    for (people->first(); !people->eof(); people->next()) {
        const auto born = Dates::parseDate(people->value(QStringLiteral("出生日期")));
        // Only the month counts, so the whole month is listed, days already past included. People
        // without a readable birth date are left out.
        if (!born || born->month() != month)
            continue;
        // A staff member has no contract: empty text, not NULL, as the list's readers expect.
        q->setParam(QStringLiteral("hth"), withContract ? people->text(QStringLiteral("合同号")) : QStringLiteral(""));
        q->setParam(QStringLiteral("lx"), type);
        q->setParam(QStringLiteral("xm"), people->text(QStringLiteral("姓名")));
        q->setParam(QStringLiteral("xb"), people->text(QStringLiteral("性别")));
        // The age on the day of the rebuild, not the one reached on the birthday.
        q->setParam(QStringLiteral("nl"), Dates::wholeYearsBetween(*born, today));
        // Month and day with leading zeros, so 5 March becomes "03-05" and the texts sort by date.
        q->setParam(QStringLiteral("sr"), born->toString(QStringLiteral("MM-dd")));
        if (!q->exec()) {
            people->close();
            return false;
        }
    }
    people->close();
    return true;
}
}

// Replaces the whole reminder table with the birthdays of one month. True means the list is open
// on its first row; false after a failed reopening can still mean that the new rows were
// committed.
bool RebuildBirthdayList(int month)
{
    Dataset *list = nurvoDMForm->ADODS_srtx;
    list->close();
    {
        // The inner block ends the transaction's life before the list is opened again.
        Transaction t;
        if (!t.active())
            return false;
        Dataset *q = nurvoDMForm->ADOQ_change;
        q->close();
        q->setSql(QString::fromUtf8(kClearBirthdays));
        // The order matters: old rows go, residents and staff follow, then the commit. The first
        // failure skips everything after it, the commit included.
        if (!q->exec() || !appendBirthdays(nurvoDMForm->ADODS_yxlrxx, month, QStringLiteral("老人"), true)
            || !appendBirthdays(nurvoDMForm->ADODS_yxygxx, month, QStringLiteral("员工"), false) || !t.commit())
            return false;
    }
    if (!list->open())
        return false;
    list->first();
    return true;
}

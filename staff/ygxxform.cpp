/*
 * Edits one member of staff. The constructor builds two columns of fields with the field() helper;
 * prepareNew() sets the defaults or loadRow() copies a row in, both after refillLists() has
 * renewed the choices. validate() asks for name, joining date and a readable wage, and write()
 * then stores all fields with one insert or update. write() needs validate() to have passed, since
 * it uses the wage without testing it.
 */
#include "staff/ygxxform.h"

#include "platform/clock.h"
#include "platform/dataset.h"
#include "platform/dates.h"
#include "settings/dictionaries.h"
#include "settings/editorframe.h"

#include <QFormLayout>
#include <QHBoxLayout>

TygxxForm *ygxxForm = nullptr;

namespace {
// Makes one labelled field of type T in the form column given and returns it for the member. The
// owner becomes the parent, so Qt deletes the field together with the window.
template <typename T>
T *field(QWidget *owner, QFormLayout *column, const char *object, const char *label)
{
    auto *w = new T(owner);
    w->setObjectName(QString::fromUtf8(object));
    column->addRow(QString::fromUtf8(label), w);
    return w;
}
}

TygxxForm::TygxxForm(QWidget *parent) : RecordEditor(QStringLiteral("ygxxForm"), QStringLiteral("员工信息"), parent)
{
    // Two columns of eleven rows; the fields follow each other in this order.
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    // Both columns go into the form as a single row, side by side.
    form()->addRow(columns);

    // Qt's default tab order follows the order of creation, so Tab runs down the left column and
    // then the right. Moving a line here moves the field in that order too.
    Edit1 = field<QLineEdit>(this, left, "Edit1", "员工姓名：");
    ComboBox1 = field<QComboBox>(this, left, "ComboBox1", "状态：");
    // These words are stored as text and must match those in the conditions of the staff list.
    // prepareNew() picks the first by index, so 在职 has to stay in front.
    ComboBox1->addItems({QStringLiteral("在职"), QStringLiteral("试用"), QStringLiteral("退休"), QStringLiteral("离职")});
    Edit2 = field<QLineEdit>(this, left, "Edit2", "身份证号：");
    // SexChoice sets both button pointers, so neither may be used before this line. write() stores
    // 男 when RadioButton1 is checked.
    QWidget *sex = SexChoice(this, RadioButton1, RadioButton2);
    left->addRow(QStringLiteral("性别："), sex);
    DateEdit1 = field<DateEdit>(this, left, "DateEdit1", "出生日期：");
    ComboBox2 = field<QComboBox>(this, left, "ComboBox2", "婚姻状况：");
    ComboBox2->addItems({QStringLiteral("未婚"), QStringLiteral("已婚"), QStringLiteral("离异")});
    Edit3 = field<QLineEdit>(this, left, "Edit3", "健康状况：");
    ComboBox3 = field<QComboBox>(this, left, "ComboBox3", "所属楼宇：");
    ComboBox4 = field<QComboBox>(this, left, "ComboBox4", "部门：");
    ComboBox5 = field<QComboBox>(this, left, "ComboBox5", "职务：");
    ComboBox6 = field<QComboBox>(this, left, "ComboBox6", "学历：");
    Edit4 = field<QLineEdit>(this, right, "Edit4", "毕业院校：");
    Edit5 = field<QLineEdit>(this, right, "Edit5", "专业：");
    Edit6 = field<QLineEdit>(this, right, "Edit6", "职称：");
    Edit7 = field<QLineEdit>(this, right, "Edit7", "外语水平：");
    Edit8 = field<QLineEdit>(this, right, "Edit8", "所持证书：");
    DateEdit2 = field<DateEdit>(this, right, "DateEdit2", "入职日期：");
    CurrencyEdit1 = field<CurrencyEdit>(this, right, "CurrencyEdit1", "工资：");
    Edit9 = field<QLineEdit>(this, right, "Edit9", "户籍所在地：");
    Edit10 = field<QLineEdit>(this, right, "Edit10", "联系电话：");
    Edit11 = field<QLineEdit>(this, right, "Edit11", "通讯地址：");
    Edit12 = field<QLineEdit>(this, right, "Edit12", "备注：");
    // Added after the last row of each column, to take up the space left below the fields.
    addFormStretch(left);
    addFormStretch(right);
    finishLayout(QSize(460, 450));
    if (!ygxxForm)
        ygxxForm = this;
}

TygxxForm::~TygxxForm()
{
    if (ygxxForm == this)
        ygxxForm = nullptr;
}

// Reads the choices again for each record, so buildings or dictionary entries changed in the
// meantime are offered. It must run before anything is selected, as it rebuilds the lists.
void TygxxForm::refillLists()
{
    fillBuildingNames(ComboBox3);
    const QList<QPair<QComboBox *, QString>> dictionaries = {
        {ComboBox4, QStringLiteral("部门")}, {ComboBox5, QStringLiteral("职务")}, {ComboBox6, QStringLiteral("学历")}};
    // Each list is emptied before it is filled, or the entries could pile up from one record to
    // the next.
    for (const auto &[list, table] : dictionaries) {
        list->clear();
        FillDictionaryList(list, table);
    }
}

void TygxxForm::prepareNew()
{
    refillLists();
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    // These four start without a choice, and validate() does not ask for one, so they may be saved
    // as empty text.
    for (QComboBox *list : {ComboBox3, ComboBox4, ComboBox5, ComboBox6})
        list->setCurrentIndex(-1);
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12})
        e->clear();
    // Has to come after the loop that clears the line edits, which would wipe this default.
    Edit3->setText(QStringLiteral("健康"));
    // The birth date starts blank because it is optional, while the joining date is required and
    // starts at today.
    DateEdit1->setIsoText(QString());
    DateEdit2->setDate(Clock::today());
    CurrencyEdit1->setMoney(Money());
    RadioButton1->setChecked(true);
}

void TygxxForm::loadRow(const Dataset &row)
{
    refillLists();
    // A value no longer in its list leaves the list without a choice, and is saved empty.
    selectText(ComboBox1, row.text(QStringLiteral("状态")));
    selectText(ComboBox2, row.text(QStringLiteral("婚姻")));
    selectText(ComboBox3, row.text(QStringLiteral("所属楼宇")));
    selectText(ComboBox4, row.text(QStringLiteral("部门")));
    selectText(ComboBox5, row.text(QStringLiteral("职务")));
    selectText(ComboBox6, row.text(QStringLiteral("学历")));
    // The edits are numbered in screen order, not in table order, so each is paired with its
    // column by name: Edit10 holds [电话], Edit4 [毕业院校].
    const QList<QPair<QLineEdit *, const char *>> texts = {
        {Edit1, "姓名"},  {Edit2, "身份证号"},    {Edit3, "健康状况"}, {Edit4, "毕业院校"},
        {Edit5, "专业"},  {Edit6, "职称"},        {Edit7, "外语水平"}, {Edit8, "所持证书"},
        {Edit9, "户籍所在地"}, {Edit10, "电话"}, {Edit11, "通讯地址"}, {Edit12, "备注"}};
    for (const auto &[edit, column] : texts)
        edit->setText(row.text(QString::fromUtf8(column)));
    // Both dates go in as text, so a row without a birth date shows an empty field.
    DateEdit1->setIsoText(row.text(QStringLiteral("出生日期")));
    DateEdit2->setIsoText(row.text(QStringLiteral("入职日期")));
    // A row without a wage is shown as zero, which validate() accepts.
    CurrencyEdit1->setMoney(Money::fromVariantOrZero(row.value(QStringLiteral("工资"))));
    const bool male = row.text(QStringLiteral("性别")) == QStringLiteral("男");
    RadioButton1->setChecked(male);
    RadioButton2->setChecked(!male);
}

void TygxxForm::afterPrepare()
{
    Edit1->setFocus();
}

// The first check that fails ends the method. The name comes first and is reported as an error,
// since other tables refer to staff by name alone.
bool TygxxForm::validate()
{
    if (Edit1->text().trimmed().isEmpty())
        return refuse(Edit1, QStringLiteral("员工姓名不能为空！"), Messages::Kind::Error);
    if (!requireDate(DateEdit2, QStringLiteral("请输入正确的入职日期！")))
        return false;
    // Tests only that the text can be read as an amount, which write() depends on.
    if (!CurrencyEdit1->money())
        return refuse(CurrencyEdit1, QStringLiteral("工资不是有效的金额！"));
    return true;
}

bool TygxxForm::write()
{
    // One entry for each of the 22 columns written, bound by name. A new column needs an entry
    // here and a place in both statements. A blank birth date becomes an empty QVariant and so
    // NULL; the joining date needs no such case, as validate() has required it.
    QVariantMap p{{QStringLiteral("zt"), trimmed(ComboBox1)},
                  {QStringLiteral("xm"), trimmed(Edit1)},
                  {QStringLiteral("sfzh"), trimmed(Edit2)},
                  {QStringLiteral("xb"), RadioButton1->isChecked() ? QStringLiteral("男") : QStringLiteral("女")},
                  {QStringLiteral("csrq"), DateEdit1->isBlank() ? QVariant() : QVariant(Dates::toDb(DateEdit1->date()))},
                  {QStringLiteral("rzrq"), Dates::toDb(DateEdit2->date())},
                  {QStringLiteral("bm"), trimmed(ComboBox4)},
                  {QStringLiteral("zw"), trimmed(ComboBox5)},
                  {QStringLiteral("ssly"), trimmed(ComboBox3)},
                  {QStringLiteral("jkzk"), trimmed(Edit3)},
                  {QStringLiteral("hy"), trimmed(ComboBox2)},
                  {QStringLiteral("dh"), trimmed(Edit10)},
                  {QStringLiteral("xl"), trimmed(ComboBox6)},
                  {QStringLiteral("zy"), trimmed(Edit5)},
                  {QStringLiteral("sczs"), trimmed(Edit8)},
                  {QStringLiteral("zc"), trimmed(Edit6)},
                  {QStringLiteral("gz"), CurrencyEdit1->money()->toSql()},
                  {QStringLiteral("wysp"), trimmed(Edit7)},
                  {QStringLiteral("bz"), trimmed(Edit12)},
                  {QStringLiteral("byyx"), trimmed(Edit4)},
                  {QStringLiteral("hj"), trimmed(Edit9)},
                  {QStringLiteral("txdz"), trimmed(Edit11)}};
    // The insert names no [编号], so the database gives the new row its number.
    if (isNew)
        return run(QStringLiteral("insert into [员工信息] ([状态],[姓名],[身份证号],[性别],[出生日期],[入职日期],[部门],[职务],"
                                  "[所属楼宇],[健康状况],[婚姻],[电话],[学历],[专业],[所持证书],[职称],[工资],[外语水平],[备注],"
                                  "[毕业院校],[户籍所在地],[通讯地址]) values(:zt,:xm,:sfzh,:xb,:csrq,:rzrq,:bm,:zw,:ssly,:jkzk,"
                                  ":hy,:dh,:xl,:zy,:sczs,:zc,:gz,:wysp,:bz,:byyx,:hj,:txdz)"),
                   p);
    // Added for the update alone, where it picks the row; the insert has no placeholder for it.
    p.insert(QStringLiteral("bh"), recordNo);
    return run(QStringLiteral("update [员工信息] set [状态]=:zt,[姓名]=:xm,[身份证号]=:sfzh,[性别]=:xb,[出生日期]=:csrq,"
                              "[入职日期]=:rzrq,[部门]=:bm,[职务]=:zw,[所属楼宇]=:ssly,[健康状况]=:jkzk,[婚姻]=:hy,[电话]=:dh,"
                              "[学历]=:xl,[专业]=:zy,[所持证书]=:sczs,[职称]=:zc,[工资]=:gz,[外语水平]=:wysp,[备注]=:bz,"
                              "[毕业院校]=:byyx,[户籍所在地]=:hj,[通讯地址]=:txdz where [编号]=:bh"),
               p);
}

/*
 * Builds a list window from a RecordListSpec and runs it: toolbar, condition bar, grid, report and
 * export. Rows are read by openRange, which binds the date range and remembers it in m_from and
 * m_to; applyConditions then narrows them, by a filter on the rows read or by conditions in the
 * query itself. The rest works on the dataset in use, which setList can exchange for the window's
 * own. showList starts each use with fresh conditions, and done clears and closes the dataset at
 * the end.
 */
#include "platform/forms/recordlistwindow.h"

#include "platform/clock.h"
#include "platform/database.h"
#include "platform/dataset.h"
#include "platform/datasetmodel.h"
#include "platform/dates.h"
#include "platform/fields.h"
#include "platform/forms/formrights.h"
#include "platform/forms/recordeditor.h"
#include "platform/messages.h"
#include "platform/modal.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton *toolButton(QWidget *owner, const QString &object, const QString &caption, QStyle::StandardPixmap icon)
{
    auto *b = new QToolButton(owner);
    b->setObjectName(object);
    b->setText(caption);
    b->setIcon(owner->style()->standardIcon(icon));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setMinimumWidth(56);
    return b;
}
}

ListCondition ListCondition::typed(const QStringList &fields, const QString &label, const QString &objectName,
                                   int width)
{
    ListCondition c;
    c.fields = fields;
    c.label = label;
    c.objectName = objectName;
    c.width = width;
    return c;
}

ListCondition ListCondition::choice(const QString &field, const QString &label, const QString &objectName,
                                    const QStringList &items, std::function<QStringList()> fill, int width)
{
    // A choice has exactly one field, so applyConditions treats it as a simple condition that must
    // match exactly. The entries of fill are not fetched here but at each resetConditions.
    ListCondition c = typed({field}, label, objectName, width);
    c.kind = Kind::Equals;
    c.items = items;
    c.fill = std::move(fill);
    return c;
}

// Describes the common case of one table, one date field and one condition; what is not set here
// keeps the defaults of RecordListSpec.
RecordListSpec DatedListSpec(const QString &instanceName, const QString &caption, const QString &datasetName,
                             const QString &table, const QString &dateField, const QString &dateLabel,
                             const ListCondition &condition)
{
    RecordListSpec s;
    s.instanceName = instanceName;
    s.caption = caption;
    s.datasetName = datasetName;
    s.table = table;
    s.dateField = dateField;
    s.dateLabel = dateLabel;
    s.conditions = {condition};
    return s;
}

RecordListWindow::RecordListWindow(const RecordListSpec &spec, QWidget *parent)
    : FormDialog(spec.instanceName, spec.caption, parent), m_spec(spec)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    m_ownList = new Dataset(spec.datasetName, this);
    m_ownList->setSql(selectSql());
    if (!spec.table.isEmpty())
        m_ownList->setUpdateTable(spec.table, {spec.keyField});
    m_list = m_ownList;

    auto *toolbar = new QHBoxLayout;
    toolbar->setSpacing(2);
    // The buttons for changing and deleting belong to this block: a spec without addCaption gets
    // neither, whatever canModify and canDelete say. The click handlers therefore check that their
    // button exists.
    if (!spec.addCaption.isEmpty()) {
        SpeedButton4 = toolButton(this, spec.toolbarNames.value(0), spec.addCaption, QStyle::SP_FileIcon);
        toolbar->addWidget(SpeedButton4);
        connect(SpeedButton4, &QToolButton::clicked, this, &RecordListWindow::SpeedButton4Click);
        if (spec.canModify) {
            SpeedButton5 = toolButton(this, spec.toolbarNames.value(1), QStringLiteral("修改"),
                                      QStyle::SP_FileDialogDetailedView);
            toolbar->addWidget(SpeedButton5);
            connect(SpeedButton5, &QToolButton::clicked, this, &RecordListWindow::SpeedButton5Click);
        }
        if (spec.canDelete) {
            SpeedButton6 = toolButton(this, spec.toolbarNames.value(2), QStringLiteral("删除"), QStyle::SP_TrashIcon);
            toolbar->addWidget(SpeedButton6);
            connect(SpeedButton6, &QToolButton::clicked, this, &RecordListWindow::SpeedButton6Click);
        }
    }
    // value(n) gives an empty name if the spec lists fewer names, where indexing would go out of
    // range.
    SpeedButton1 = toolButton(this, spec.toolbarNames.value(3), QStringLiteral("打印"), QStyle::SP_FileDialogContentsView);
    SpeedButton2 = toolButton(this, spec.toolbarNames.value(4), QStringLiteral("导出"), QStyle::SP_DialogSaveButton);
    SpeedButton3 = toolButton(this, spec.toolbarNames.value(5), QStringLiteral("退出"), QStyle::SP_DialogCloseButton);
    for (QToolButton *b : {SpeedButton1, SpeedButton2, SpeedButton3})
        toolbar->addWidget(b);
    toolbar->addStretch();
    connect(SpeedButton1, &QToolButton::clicked, this, &RecordListWindow::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &RecordListWindow::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &RecordListWindow::SpeedButton3Click);

    m_bar = new QHBoxLayout;
    if (!spec.dateField.isEmpty()) {
        auto *label = new QLabel(spec.dateLabel, this);
        DateEdit1 = new DateEdit(this);
        DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
        DateEdit2 = new DateEdit(this);
        DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
        label->setBuddy(DateEdit1);
        m_bar->addWidget(label);
        m_bar->addWidget(DateEdit1);
        m_bar->addWidget(new QLabel(QStringLiteral("至"), this));
        m_bar->addWidget(DateEdit2);
    }
    // The controls are appended in the order of spec.conditions, so one index serves both lists.
    // resetConditions, applyConditions and the index captured in the lambdas rely on this.
    for (int i = 0; i < spec.conditions.size(); ++i) {
        const ListCondition &c = spec.conditions[i];
        auto *label = new QLabel(c.label, this);
        QWidget *control;
        if (c.kind == ListCondition::Kind::Contains) {
            auto *edit = new QLineEdit(this);
            if (c.immediate)
                connect(edit, &QLineEdit::textChanged, this, [this, i] { conditionChanged(i); });
            control = edit;
        } else {
            auto *combo = new QComboBox(this);
            // The items go in before the signal is connected: filling an empty combo box selects
            // its first entry, which would otherwise count as a change by the operator.
            combo->addItems(c.items);
            if (c.immediate)
                connect(combo, &QComboBox::currentIndexChanged, this, [this, i] { conditionChanged(i); });
            control = combo;
        }
        control->setObjectName(c.objectName);
        control->setMinimumWidth(c.width);
        label->setBuddy(control);
        m_bar->addWidget(label);
        m_bar->addWidget(control);
        m_conditionControls.append(control);
    }
    // A window with neither dates nor conditions has nothing to query and gets no button.
    if (spec.queryButton && (DateEdit1 || !spec.conditions.isEmpty())) {
        BitBtn2 = new QPushButton(QStringLiteral("查询"), this);
        BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
        BitBtn2->setAutoDefault(false);
        m_bar->addWidget(BitBtn2);
        connect(BitBtn2, &QPushButton::clicked, this, &RecordListWindow::BitBtn2Click);
    }
    m_bar->addStretch();

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    bindGrid(DBGrid1, m_list);
    applyGridLook(DBGrid1, GridLookOptions().selectRows());
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A double-click takes the same way as the button, rights check included.
    if (SpeedButton5)
        connect(DBGrid1, &QTableView::doubleClicked, this, &RecordListWindow::SpeedButton5Click);

    exportStatus = new QLabel(this);
    exportStatus->setObjectName(QStringLiteral("exportStatus"));
    exportStatus->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(toolbar);
    layout->addLayout(m_bar);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(exportStatus);
    // A plain resize leaves the window free to grow, which the maximise button set above needs.
    if (spec.size.isValid())
        resize(spec.size);
}

RecordListWindow::~RecordListWindow() = default;

void RecordListWindow::showEvent(QShowEvent *event)
{
    FormDialog::showEvent(event);
    // After the frame has centred the window, which would leave it at its normal size.
    if (m_spec.maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Null goes back to the window's own list. The dataset is neither opened nor closed here; the next
// openRange does that and lays out the columns.
void RecordListWindow::setList(Dataset *dataset)
{
    m_list = dataset ? dataset : m_ownList;
    bindGrid(DBGrid1, m_list);
}

QString RecordListWindow::selectSql() const
{
    if (!m_spec.sql.isEmpty())
        return m_spec.sql;
    // The upper bound is exclusive and openRange binds the day after the last one. For 1 to 31
    // March, time2 is 1 April, so a record stamped 31 March 17:40 is still found. Without its own
    // sql, a spec needs both table and dateField.
    const QString d = u'[' + m_spec.dateField + u']';
    return QStringLiteral("select * from [%1] where %2>=:time1 and %2<:time2 order by %2").arg(m_spec.table, d);
}

// Gives null for an unknown name and also for a condition that is a combo box; listCondition does
// the reverse.
QLineEdit *RecordListWindow::textCondition(const QString &objectName) const
{
    for (QWidget *w : m_conditionControls)
        if (w->objectName() == objectName)
            return qobject_cast<QLineEdit *>(w);
    return nullptr;
}

QComboBox *RecordListWindow::listCondition(const QString &objectName) const
{
    for (QWidget *w : m_conditionControls)
        if (w->objectName() == objectName)
            return qobject_cast<QComboBox *>(w);
    return nullptr;
}

void RecordListWindow::resetConditions()
{
    // Clearing the controls sends the same signals as typing. The flag makes conditionChanged
    // ignore them, so the list is not filtered or read again for each control.
    m_resetting = true;
    for (int i = 0; i < m_conditionControls.size(); ++i) {
        const ListCondition &c = m_spec.conditions[i];
        if (auto *edit = qobject_cast<QLineEdit *>(m_conditionControls[i])) {
            edit->clear();
        } else if (auto *combo = qobject_cast<QComboBox *>(m_conditionControls[i])) {
            // Filled lists are built anew, fixed items first, so that values added since the last
            // showing appear. The first entry stands for no condition, as applyConditions skips
            // index 0.
            if (c.fill) {
                combo->clear();
                combo->addItems(c.items);
                combo->addItems(c.fill());
            }
            combo->setCurrentIndex(0);
        }
    }
    m_resetting = false;
}

// Reads the rows from one day to another, both included, and returns whether the dataset opened.
// The range is kept even if opening fails, so a later reopen can fall back on it.
bool RecordListWindow::openRange(const QDate &from, const QDate &to)
{
    Dataset *rows = list();
    rows->close();
    m_from = from;
    m_to = to;
    // Lists without a date field come with null dates, which must not reach the conversion.
    if (!m_spec.dateField.isEmpty()) {
        rows->setParam(QStringLiteral("time1"), Dates::toDb(from));
        rows->setParam(QStringLiteral("time2"), Dates::toDb(to.addDays(1)));
    }
    const bool opened = rows->open();
    layoutGrid();
    return opened;
}

bool RecordListWindow::reopen()
{
    // Without date fields there is no range to pass on.
    if (!DateEdit1)
        return openRange(QDate(), QDate());
    // A field emptied since the last opening keeps the range that opening had.
    return openRange(DateEdit1->isBlank() ? m_from : DateEdit1->date(), DateEdit2->isBlank() ? m_to : DateEdit2->date());
}

void RecordListWindow::layoutGrid()
{
    if (!m_spec.columns.isEmpty())
        layoutColumns(DBGrid1, m_spec.columns);
}

// The window is reused, so what an earlier showing left is cleared before the rows are read. The
// range starts as the current month up to today: on 17 May it is 1 to 17 May.
void RecordListWindow::showList()
{
    Dataset *rows = list();
    rows->clearFilter();
    rows->clearSqlConditions();
    const QDate today = Clock::today();
    const QDate first(today.year(), today.month(), 1);
    if (DateEdit1) {
        DateEdit1->setDate(first);
        DateEdit2->setDate(today);
    }
    resetConditions();
    openRange(first, today);
    exportStatus->hide();
    Modal::exec(this);
}

// Turns the filled-in conditions into a filter or SQL conditions. A negative onlyCondition takes
// them all; an index takes that one alone, and the new filter replaces the old one rather than
// adding to it.
void RecordListWindow::applyConditions(int onlyCondition)
{
    Dataset *rows = list();
    QList<Dataset::Condition> simple;
    struct AnyOf {
        QStringList fields;
        QString text;
    };
    QList<AnyOf> anyOf;
    for (int i = 0; i < m_conditionControls.size(); ++i) {
        if (onlyCondition >= 0 && i != onlyCondition)
            continue;
        const ListCondition &c = m_spec.conditions[i];
        QString text;
        bool exact = false;
        if (auto *edit = qobject_cast<QLineEdit *>(m_conditionControls[i])) {
            text = edit->text().trimmed();
            if (text.isEmpty())
                continue;
        } else if (auto *combo = qobject_cast<QComboBox *>(m_conditionControls[i])) {
            // Index 0 is the entry for no condition, and -1 means an empty combo box; both are
            // skipped.
            if (combo->currentIndex() <= 0)
                continue;
            text = combo->currentText();
            exact = true;
        }
        // A condition on one field can be handed to the dataset as it is. One on several fields is
        // met when any of them contains the text, which the filter further down checks itself.
        if (c.fields.size() == 1)
            simple.append({c.fields.constFirst(), text, exact});
        else
            anyOf.append({c.fields, text});
    }
    rows->clearFilter();
    if (m_spec.conditionsInSql) {
        // The database leaves out what the list does not show: only those rows are read.
        rows->setSqlConditions(simple);
        // These conditions are in the query now, so they must not be filtered a second time.
        // Conditions over several fields remain and are still checked on the rows read.
        simple.clear();
        openRange(m_from, m_to);
    }
    if (anyOf.isEmpty()) {
        if (!simple.isEmpty())
            rows->setFilter(Dataset::conditions(simple));
        return;
    }
    // Stays an empty function if there are no simple conditions; the filter tests for that before
    // calling it.
    const Dataset::Filter all = simple.isEmpty() ? Dataset::Filter() : Dataset::conditions(simple);
    QList<QPair<QList<int>, QString>> resolved;
    for (const AnyOf &a : anyOf) {
        QList<int> columns;
        // Names are turned into column numbers once, not again for each row. Fields the dataset
        // lacks are left out; if none remains, no row can meet that condition.
        for (const QString &f : a.fields)
            if (rows->fieldIndex(f) >= 0)
                columns.append(rows->fieldIndex(f));
        resolved.append({columns, a.text});
    }
    // Both captures are copies, because the filter goes on being used after this method has
    // returned. A row must meet the simple conditions and each of the others: with fields A and B
    // and the text 138, it is enough that B contains 138, in any case of letters.
    rows->setFilter([all, resolved](const Dataset &ds, int row) {
        if (all && !all(ds, row))
            return false;
        for (const auto &[columns, text] : resolved) {
            bool found = false;
            for (int column : columns)
                if (ds.sourceValue(row, column).toString().contains(text, Qt::CaseInsensitive)) {
                    found = true;
                    break;
                }
            if (!found)
                return false;
        }
        return true;
    });
}

void RecordListWindow::conditionChanged(int index)
{
    if (m_resetting)
        return;
    applyConditions(index);
}

// Checks the dates, reads the range and applies the conditions together. With conditions in SQL,
// the range is only stored here, and applyConditions does the reading. A list with neither dates
// nor SQL conditions is filtered without being read again.
void RecordListWindow::BitBtn2Click()
{
    for (DateEdit *field : {DateEdit1, DateEdit2})
        if (field && field->isBlank())
            return Messages::refuse(field, QStringLiteral("请输入正确的日期！"), Messages::Kind::Warning);
    list()->clearFilter();
    if (m_spec.conditionsInSql) {
        // One reading of the range with the conditions in it.
        if (DateEdit1) {
            m_from = DateEdit1->date();
            m_to = DateEdit2->date();
        }
    } else if (DateEdit1) {
        openRange(DateEdit1->date(), DateEdit2->date());
    }
    applyConditions();
    layoutGrid();
}

void RecordListWindow::addRecord()
{
    // The refresh runs after the commit while the editor is still open, so the grid is up to date
    // when the editor closes. A window without an editor does nothing here.
    if (m_editor)
        m_editor->openNew(QString(), RecordEditor::FromList, [this] { reopen(); });
}

void RecordListWindow::modifyRecord()
{
    if (m_editor)
        m_editor->openModify(*list(), RecordEditor::FromList, [this] { reopen(); });
}

void RecordListWindow::SpeedButton4Click()
{
    if (!FormRights::require(m_spec.addRight))
        return;
    addRecord();
}

void RecordListWindow::SpeedButton5Click()
{
    if (!SpeedButton5 || !FormRights::require(m_spec.modifyRight))
        return;
    // The editor takes its values from the current row, so there has to be one.
    if (!list()->isOpen() || list()->isEmpty())
        return;
    modifyRecord();
}

// Deletes the current row in steps that can each stop it: the right, a row to delete,
// deleteAllowed, then the operator's answer. Nothing is written before the question has been
// answered with yes.
void RecordListWindow::SpeedButton6Click()
{
    if (!SpeedButton6 || !FormRights::require(m_spec.deleteRight))
        return;
    Dataset *rows = list();
    if (!rows->isOpen() || rows->isEmpty())
        return;
    if (!deleteAllowed(*rows))
        return;
    if (!Messages::question(m_spec.deleteQuestion))
        return;
    bool deleted = false;
    {
        Transaction t;
        // deleteEffects comes before the removal, while the row can still be read, and shares its
        // transaction: if one part fails, neither is committed.
        deleted = t.active() && deleteEffects(*rows) && rows->remove() && t.commit();
    }
    if (!deleted) {
        // Rolled back by now: what the database holds is what the grid shows again.
        reopen();
        return;
    }
    // Reached only after a successful commit, so follow-up work can count on the row being gone.
    afterDelete();
}

void RecordListWindow::fillReport(ListReport &report)
{
    if (m_spec.reportHeading && DateEdit1)
        report.setHeading(ListReport::rangeHeading(DateEdit1->isoText(), DateEdit2->isoText()));
}

void RecordListWindow::SpeedButton1Click()
{
    // The heading prints the fields as they are; a blank one would print half a range.
    for (DateEdit *field : {DateEdit1, DateEdit2})
        if (field && field->isBlank() && m_spec.reportHeading)
            return Messages::refuse(field, QStringLiteral("请输入正确的日期！"), Messages::Kind::Warning);
    ListReport report(m_spec.report, list());
    report.setPrintTime(Clock::now());
    report.setCount(list()->rowCount());
    // Called after the print time and count are set, so whatever it puts into the report stands.
    fillReport(report);
    report.preview();
}

void RecordListWindow::SpeedButton2Click()
{
    const QString path = ExportRows::exportWithDialog(this, list(), m_spec.exportColumns, m_spec.caption);
    // Empty after a cancel as well as after a failed write, which writeCsv has already reported.
    // The status line then stays as it was.
    if (path.isEmpty())
        return;
    // The path is inserted last, so a percent sign in a file name is not taken for a placeholder.
    exportStatus->setText(QStringLiteral("已导出 %1 行到 %2").arg(list()->rowCount()).arg(QDir::toNativeSeparators(path)));
    exportStatus->show();
}

void RecordListWindow::SpeedButton3Click()
{
    close();
}

// QDialog brings accept, reject and closing a visible window through here. The dataset may be one
// given by setList, so it is handed back without this window's filter and SQL conditions, and
// closed.
void RecordListWindow::done(int result)
{
    list()->clearFilter();
    list()->clearSqlConditions();
    list()->close();
    FormDialog::done(result);
}

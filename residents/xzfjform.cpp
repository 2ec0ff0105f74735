/*
 * Lets the operator choose a bed from a building tree and a room grid and passes it to whichever
 * caller registered for the current mode. OpenBedPicker prepares the form, runs it modally and
 * returns handedBack, which DBGrid1CellClick sets. The click turns a grid column into a bed
 * number: a free bed goes straight through, a reserved one needs the operator's consent, and the
 * others end in at most a warning. Hiding the form closes the shared room dataset, so the grid has
 * rows to click only after OpenBedPicker has prepared it again.
 */
#include "residents/xzfjform.h"

#include "core/nurvodmform.h"
#include "core/windowregistry.h"
#include "platform/dates.h"
#include "platform/messages.h"
#include "platform/modal.h"
#include "settings/bedslots.h"
#include "settings/roomgrid.h"

#include <QHBoxLayout>
#include <QHash>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>

namespace {
// Positions in the room list: the bed states from 5, the occupants from 15.
constexpr int kBuildingColumn = 0;
constexpr int kRoomColumn = 2;
// Bed n has its state in column 4 + n and its occupant in column 14 + n: bed 3 is read from
// columns 7 and 17.
constexpr int kFirstStateColumn = 5;
constexpr int kFirstOccupantColumn = 15;

QHash<int, BedHandBack> &handBacks()
{
    static QHash<int, BedHandBack> all;
    return all;
}

// The occupant of a bed that cannot be chosen, as the warning names them.
void warnOccupant(const QString &contract)
{
    Query resident;
    resident.setSql(TnurvoDMForm::fixedSql(QStringLiteral("ADOQ_lrxxhth")));
    resident.setParam(QStringLiteral("hth"), contract);
    // Without a resident row nothing is shown, and the click has no visible effect.
    if (!resident.open() || resident.isEmpty())
        return;
    // A birth date that cannot be read leaves its place empty between the commas, so the other
    // fields keep their positions.
    const std::optional<QDate> born = Dates::parseDate(resident.value(QStringLiteral("出生日期")));
    Messages::warning(QStringList{resident.text(QStringLiteral("姓名")), resident.text(QStringLiteral("性别")),
                                  born ? born->toString(QStringLiteral("yyyyMMdd")) : QString(),
                                  resident.text(QStringLiteral("民族")), resident.text(QStringLiteral("成分"))}
                          .join(u','));
}
}

void SetBedPickerCaller(int mode, BedHandBack handBack)
{
    // The key is the mode alone: a second registration replaces the first, and an empty function
    // removes whichever entry is there.
    if (handBack)
        handBacks().insert(mode, std::move(handBack));
    else
        handBacks().remove(mode);
}

std::optional<int> AskReservationTakeover(const QString &occupant)
{
    bool isNumber = false;
    // Text such as "12a" fails the conversion. Zero is refused as well, because in BedChoice it
    // means that no reservation is displaced.
    const int enquiryNo = occupant.trimmed().toInt(&isNumber);
    if (!isNumber || enquiryNo <= 0) {
        Messages::warning(QStringLiteral("床位的预约记录“%1”无法识别，请选择其它床位！").arg(occupant));
        return std::nullopt;
    }
    QString name;
    // This date reaches the question only when the enquiry has no row. A stored enquiry replaces
    // it, with empty text if its own date cannot be parsed.
    QString date = QStringLiteral("2010-01-01");
    Query enquiry;
    enquiry.setSql(TnurvoDMForm::fixedSql(QStringLiteral("ADOQ_zxjdbhxx")));
    enquiry.setParam(QStringLiteral("bh"), enquiryNo);
    if (!enquiry.open())
        return std::nullopt;
    if (!enquiry.isEmpty()) {
        name = enquiry.text(QStringLiteral("老人"));
        const std::optional<QDate> asked = Dates::parseDate(enquiry.value(QStringLiteral("咨询日期")));
        date = asked ? Dates::chinese(*asked) : QString();
    }
    // Both values go in with one arg call, so a "%2" inside the name is not mistaken for the
    // date's place.
    if (!Messages::question(QStringLiteral("床位已被老人“%1”于%2预订，是否撤销？").arg(name, date)))
        return std::nullopt;
    return enquiryNo;
}

bool OpenBedPicker(int mode)
{
    auto *picker = WindowRegistry::get<TxzfjForm>(QStringLiteral("xzfjForm"));
    if (!picker)
        return false;
    FillBuildingTree(picker->TreeView1);
    ClearRoomTreeFilter();
    OpenRoomGrid(picker->DBGrid1);
    // The mode has to be set before the modal loop starts, since the click looks up its receiver
    // by it.
    picker->callerMode = mode;
    picker->handedBack = false;
    Modal::exec(picker);
    return picker->handedBack;
}

TxzfjForm::TxzfjForm(QWidget *parent) : FormDialog(QStringLiteral("xzfjForm"), QStringLiteral("选择房间"), parent)
{
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setFixedWidth(120);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    auto *splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->addWidget(TreeView1);
    splitter->addWidget(DBGrid1);
    splitter->setStretchFactor(1, 1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1Click(); });
    connect(DBGrid1, &QTableView::clicked, this, &TxzfjForm::DBGrid1CellClick);
    fixSize(QSize(672, 446));
}

void TxzfjForm::TreeView1Click()
{
    if (QTreeWidgetItem *node = TreeView1->currentItem())
        SetRoomTreeFilter(node);
}

void TxzfjForm::DBGrid1CellClick(const QModelIndex &index)
{
    Dataset *rooms = nurvoDMForm->ADODS_fjxx;
    if (!rooms->isOpen() || rooms->isEmpty() || !index.isValid())
        return;
    // Column 5 gives bed 1 and column 12 gives bed 8. The columns before the states give 0 or less
    // and are ignored.
    const int bed = index.column() - kFirstStateColumn + 1;
    if (bed < 1 || bed > BedSlots::kBeds)
        return;
    const int row = index.row();
    const QVariant state = rooms->value(row, kFirstStateColumn + bed - 1);
    const QString occupant = rooms->value(row, kFirstOccupantColumn + bed - 1).toString();
    // An empty text state stops here, while a null state goes on to the last branch, where an
    // occupant is named if there is one.
    if (state.toString().isEmpty() && !state.isNull())
        return;
    BedChoice choice{rooms->value(row, kBuildingColumn).toString(), rooms->value(row, kRoomColumn).toString(), bed, 0};
    if (state.toString() == QStringLiteral("预约")) {
        // After a refusal the picker stays open for another bed.
        const std::optional<int> enquiry = AskReservationTakeover(occupant);
        if (!enquiry)
            return;
        choice.displacedEnquiryNo = *enquiry;
    } else if (state.toString() != QStringLiteral("空闲")) {
        if (!occupant.isEmpty())
            warnOccupant(occupant);
        return;
    }
    // The map returns a copy of the function, so the receiver may change its own registration
    // while it runs.
    if (const BedHandBack handBack = handBacks().value(callerMode))
        handBack(choice);
    handedBack = true;
    accept();
}

void TxzfjForm::hideEvent(QHideEvent *event)
{
    // However the picker goes (a choice, its close box), the next room list starts whole.
    ClearRoomTreeFilter();
    nurvoDMForm->ADODS_fjxx->close();
    FormDialog::hideEvent(event);
}

// The bed picker: the one window in which a bed is chosen, for a resident (caller mode 1)
// or an enquiry's reservation (caller mode 2). It writes nothing; the caller stores the bed.
#pragma once

#include "platform/formdialog.h"

#include <QString>
#include <functional>
#include <optional>

class QModelIndex;
class QTableView;
class QTreeWidget;

// What a caller receives: the room's building name, the room, the bed 1..8, and the enquiry
// whose reservation of that bed the operator agreed to cancel (0: none).
struct BedChoice {
    QString building;
    QString room;
    int bed = 0;
    int displacedEnquiryNo = 0;
};
using BedHandBack = std::function<void(const BedChoice &)>;

namespace BedPickerMode {
constexpr int ResidentRecord = 1;
constexpr int EnquiryEditor = 2;
}

// Where the choice of a caller mode goes; each caller sets its own when it is made and
// clears it (an empty function) when it goes. A mode without one hands nothing back.
void SetBedPickerCaller(int mode, BedHandBack handBack);

// Prepares the picker (the building tree, the whole room list) and shows it for the caller
// mode. True when a bed was handed back; a close without a choice leaves the caller as it
// was, an accepted reservation takeover of an earlier opening included.
bool OpenBedPicker(int mode);

// The question asked before a reserved bed is taken over, from its occupant slot: the
// enquiry's number when the operator agrees. An occupant that is not an enquiry number is
// refused with a message; an enquiry no longer stored is asked about with an empty name.
std::optional<int> AskReservationTakeover(const QString &occupant);

class TxzfjForm : public FormDialog {
    Q_OBJECT
public:
    explicit TxzfjForm(QWidget *parent = nullptr);

    int callerMode = 0;
    QTreeWidget *TreeView1;
    QTableView *DBGrid1;

    void TreeView1Click();
    void DBGrid1CellClick(const QModelIndex &index);

    // Set by every opening; true once a bed was handed back.
    bool handedBack = false;

protected:
    void hideEvent(QHideEvent *event) override;
};

/*
 * Gives the care editors a read-only resident name with a picker button, and keeps the contract
 * number in step with that name. The constructor registers a callback under the editor's picker
 * mode, the button opens the picker in the same mode, and the choice returns through the virtual
 * picked().
 */
#include "care/careeditor.h"

#include "core/residenttab.h"
#include "residents/xzlrform.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

CareEditor::CareEditor(const QString &instanceName, const QString &caption, int pickerMode, bool pickerOnModify,
                       QWidget *parent)
    : RecordEditor(instanceName, caption, parent), m_pickerMode(pickerMode), m_pickerOnModify(pickerOnModify)
{
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setStyleSheet(QStringLiteral("color: navy;"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setToolTip(QStringLiteral("选择老人"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SpeedButton1->setAutoRaise(true);
    connect(SpeedButton1, &QToolButton::clicked, this, &CareEditor::SpeedButton1Click);
    // The callback holds this editor's pointer, so it must not outlive the editor. It runs when a
    // choice is made, and so reaches the override of the derived editor.
    SetResidentPickerCaller(m_pickerMode, [this](const PickedResident &resident) { picked(resident); });
}

CareEditor::~CareEditor()
{
    // An empty callback takes the place of the one that points to this editor.
    SetResidentPickerCaller(m_pickerMode, ResidentHandBack());
}

void CareEditor::addResidentRow(const QString &label)
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Edit1, 1);
    layout->addWidget(SpeedButton1);
    form()->addRow(label, row);
}

void CareEditor::prepareNew()
{
    Edit1->setText(callerMode == FromTab ? SelectedResidentName() : QString());
}

void CareEditor::afterPrepare()
{
    // From the tab the resident is fixed by the dashboard. From the list a new record may choose,
    // while a change needs m_pickerOnModify: true for nursing records, false for departures.
    SpeedButton1->setEnabled(callerMode == FromList && (isNew || m_pickerOnModify));
}

void CareEditor::SpeedButton1Click()
{
    OpenResidentPicker(ResidentPickerStates(m_pickerMode), m_pickerMode);
}

void CareEditor::picked(const PickedResident &resident)
{
    Edit1->setText(resident.name);
    // The statements store this number as the resident's key; changing the name alone would file
    // the record under the former resident.
    contractNo = resident.contractNo;
}

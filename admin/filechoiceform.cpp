/*
 * Builds the window that the path-choosing commands share and wires its three buttons. Open fills
 * the path field and runs the window modally. The action and choose clicks go to BitBtn1Click and
 * BitBtn2Click, which a derived class supplies, while cancel is handled here. Edit1 carries the
 * path between those handlers.
 */
#include "admin/filechoiceform.h"

#include "platform/files.h"
#include "platform/modal.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString DefaultBackupFolder()
{
    return Files::inProgramFolder(QStringLiteral("backup"));
}

FileChoiceForm::FileChoiceForm(const QString &instanceName, const QString &caption, const QString &fieldLabel,
                               const QString &action, const QString &choose, QWidget *parent)
    : FormDialog(instanceName, caption, parent)
{
    Label1 = new QLabel(caption, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont title(QStringLiteral("华文行楷"));
    title.setPixelSize(29);
    Label1->setFont(title);
    Label1->setStyleSheet(QStringLiteral("color: red"));
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(fieldLabel, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    const QString captions[] = {action, choose, QStringLiteral("取消")};
    // Addresses of the members, so that one loop both creates and stores each button. The two
    // arrays run in step: index 0 pairs the action text with BitBtn1.
    QPushButton **buttons[] = {&BitBtn1, &BitBtn2, &BitBtn3};
    for (int i = 0; i < 3; ++i) {
        *buttons[i] = new QPushButton(captions[i], this);
        (*buttons[i])->setObjectName(QStringLiteral("BitBtn%1").arg(i + 1));
        (*buttons[i])->setAutoDefault(false);
    }
    auto *fields = new QVBoxLayout;
    fields->addWidget(Label1);
    auto *row = new QHBoxLayout;
    row->addWidget(Label2);
    row->addWidget(Edit1, 1);
    fields->addLayout(row);
    layOutWithButtons(fields, {BitBtn1, BitBtn2, BitBtn3});
    // The handler is pure virtual in this class; the call is made at click time, when the derived
    // object is complete.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, &FileChoiceForm::BitBtn3Click);
    fixSize(QSize(392, 166));
}

void FileChoiceForm::Open()
{
    // Set on each opening, so a path left from the last use is replaced.
    Edit1->setText(QDir::toNativeSeparators(DefaultBackupFolder()));
    Modal::exec(this);
}

void FileChoiceForm::BitBtn3Click()
{
    reject();
}

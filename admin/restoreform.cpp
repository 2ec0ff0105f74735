/*
 * Lets the operator pick a backup file and puts it in place of the live database. The choose
 * button fills Edit1 through a file dialog, and the action button passes that path to
 * DbFiles::restore with callbacks that close and reopen the program's connection. An empty reply
 * means success and closes the window; any other text is shown and the window stays open for
 * another try.
 */
#include "admin/restoreform.h"

#include "admin/dbfiles.h"
#include "admin/programconnection.h"
#include "core/startup.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/modal.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TrestoreForm *restoreForm = nullptr;

TrestoreForm::TrestoreForm(QWidget *parent)
    : FileChoiceForm(QStringLiteral("restoreForm"), QStringLiteral("数据恢复"), QStringLiteral("恢复文件"),
                     QStringLiteral("恢复"), QStringLiteral("选择文件"), parent)
{
    // The first instance takes the global pointer and a later one leaves it alone; the destructor
    // clears it just for its holder.
    if (!restoreForm)
        restoreForm = this;
    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    // Our own dialog, so that the tests can answer it like every other window.
    OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1->setNameFilter(QStringLiteral("*.qvb (*.qvb *.QVB)"));
}

TrestoreForm::~TrestoreForm()
{
    if (restoreForm == this)
        restoreForm = nullptr;
}

void TrestoreForm::BitBtn1Click()
{
    const QString chosen = Edit1->text();
    // Text of nothing but spaces counts as no name.
    if (chosen.trimmed().isEmpty())
        return Messages::refuse(Edit1, QStringLiteral("恢复文件名称不能为空！"));
    // Set by the close callback, so it tells a refusal before the swap, with the connection
    // untouched, from a failure after it.
    bool reconnected = false;
    const QString why = DbFiles::restore(QDir::fromNativeSeparators(chosen), DatabaseFilePath(), DatabasePassword(),
                                         ProgramConnection(&reconnected));
    // Once the connection went, the dashboard shows nothing of data that may have changed.
    if (reconnected)
        ResetMainDashboard();
    if (!why.isEmpty())
        return Messages::refuse(Edit1, QStringLiteral("数据恢复失败：") + why, Messages::Kind::Warning);
    Messages::warning(QStringLiteral("恭喜，您已经恢复数据成功！"));
    accept();
}

void TrestoreForm::BitBtn2Click()
{
    // Without the backup folder the dialog would start wherever the program was started from.
    const QString folder = DefaultBackupFolder();
    OpenDialog1->setDirectory(QFileInfo(folder).isDir() ? folder : Files::programFolder());
    OpenDialog1->selectFile(QString());
    if (Modal::exec(OpenDialog1) != QDialog::Accepted)
        return;
    // ExistingFile mode yields at most one file, so the first entry is the whole choice.
    const QStringList files = OpenDialog1->selectedFiles();
    if (files.isEmpty() || files.first().isEmpty())
        return;
    Edit1->setText(QDir::toNativeSeparators(files.first()));
}


/*
 * Backs the open database up to a folder the operator names, and lets that folder be picked from a
 * tree. The two windows know each other only through the global pointers set in their
 * constructors: the backup window passes its current text to the chooser's Open(), and the
 * chooser's OK button writes the selected path back into Edit1. The copy itself is made by
 * DbFiles::snapshot.
 */
#include "admin/backupform.h"

#include "admin/dbfiles.h"
#include "core/startup.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/modal.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

TbackupForm *backupForm = nullptr;
TselctdirectoryForm *selctdirectoryForm = nullptr;

TbackupForm::TbackupForm(QWidget *parent)
    : FileChoiceForm(QStringLiteral("backupForm"), QStringLiteral("数据备份"), QStringLiteral("备份路径"),
                     QStringLiteral("备份"), QStringLiteral("选择路径"), parent)
{
    // The first instance keeps the global pointer; a second one neither takes it over nor clears
    // it in its destructor.
    if (!backupForm)
        backupForm = this;
}

TbackupForm::~TbackupForm()
{
    if (backupForm == this)
        backupForm = nullptr;
}

void TbackupForm::BitBtn1Click()
{
    const QString folder = Edit1->text();
    if (folder.trimmed().isEmpty())
        return Messages::refuse(Edit1, QStringLiteral("备份路径不能为空！"));
    // The file name is fixed, so a second backup to the same folder replaces the first:
    // "/home/ann/bak" gives "/home/ann/bak/nur.qvb".
    const QString target = QDir(QDir::fromNativeSeparators(folder)).filePath(QStringLiteral("nur.qvb"));
    // The snapshot is written under a temporary name, checked and only then renamed, so a failure
    // up to that point leaves an earlier nur.qvb as it was.
    const QString why = DbFiles::snapshot(Db::connection(), target, DatabasePassword());
    if (!why.isEmpty())
        return Messages::refuse(Edit1, QStringLiteral("备份失败：") + why, Messages::Kind::Warning);
    Messages::warning(QStringLiteral("恭喜，您已经备份数据成功！"));
    accept();
}

void TbackupForm::BitBtn2Click()
{
    if (selctdirectoryForm)
        selctdirectoryForm->Open(QDir::fromNativeSeparators(Edit1->text()));
}

TselctdirectoryForm::TselctdirectoryForm(QWidget *parent)
    : FormDialog(QStringLiteral("selctdirectoryForm"), QStringLiteral("硬盘备份路径选择"), parent)
{
    if (!selctdirectoryForm)
        selctdirectoryForm = this;
    GroupBox1 = new QGroupBox(QStringLiteral("选择路径"), this);
    ShellTreeView1 = new QTreeView(GroupBox1);
    ShellTreeView1->setObjectName(QStringLiteral("ShellTreeView1"));
    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    ShellTreeView1->setModel(m_folders);
    // Column 0 holds the name; the size, type and date columns after it are hidden.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        ShellTreeView1->hideColumn(column);
    ShellTreeView1->setHeaderHidden(true);
    auto *inside = new QVBoxLayout(GroupBox1);
    inside->addWidget(ShellTreeView1);
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto *fields = new QVBoxLayout;
    fields->addWidget(GroupBox1);
    layOutWithButtons(fields, {BitBtn1, BitBtn2});
    connect(BitBtn1, &QPushButton::clicked, this, &TselctdirectoryForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TselctdirectoryForm::BitBtn2Click);
    fixSize(QSize(392, 318));
}

TselctdirectoryForm::~TselctdirectoryForm()
{
    if (selctdirectoryForm == this)
        selctdirectoryForm = nullptr;
}

int TselctdirectoryForm::Open(const QString &folder)
{
    // The operator's own folders; the whole file system only when the current choice lies
    // outside them (a mounted disk), so that it can still be shown.
    const QString home = QDir::homePath();
    const QString current = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // The slash keeps a sibling out: with the home "/home/ann", "/home/anna/bak" does not count as
    // inside. An empty folder is tested by itself, since its absolute path would be the working
    // directory.
    const bool inHome = folder.isEmpty() || current == home || current.startsWith(home + QLatin1Char('/'));
    const QString root = inHome ? home : QDir::rootPath();
    m_folders->setRootPath(root);
    ShellTreeView1->setRootIndex(m_folders->index(root));
    ShellTreeView1->collapseAll();
    ShellTreeView1->clearSelection();
    // The window is reused, so the choice of the last run is dropped before the present folder is
    // selected.
    ShellTreeView1->setCurrentIndex(QModelIndex());
    // A folder that no longer exists selects nothing, and the tree just stands at its root.
    if (QFileInfo(folder).isDir())
        selectFolder(folder);
    return Modal::exec(this);
}

bool TselctdirectoryForm::selectFolder(const QString &folder)
{
    const QModelIndex index = m_folders->index(folder);
    if (!index.isValid())
        return false;
    ShellTreeView1->setCurrentIndex(index);
    // Opens the folders above it.
    ShellTreeView1->scrollTo(index);
    return true;
}

QString TselctdirectoryForm::selectedFolder() const
{
    const QModelIndex index = ShellTreeView1->currentIndex();
    return index.isValid() ? m_folders->filePath(index) : QString();
}

void TselctdirectoryForm::BitBtn1Click()
{
    // Without a current folder this empties Edit1, and the backup button then refuses the empty
    // path.
    if (backupForm)
        backupForm->Edit1->setText(QDir::toNativeSeparators(selectedFolder()));
    accept();
}

void TselctdirectoryForm::BitBtn2Click()
{
    reject();
}

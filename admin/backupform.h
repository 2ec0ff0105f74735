// The backup to a folder of the operator's choice, and the folder chooser it opens.
#pragma once

#include "admin/filechoiceform.h"
#include "platform/formdialog.h"

class QFileSystemModel;
class QGroupBox;
class QPushButton;
class QTreeView;

class TbackupForm : public FileChoiceForm {
    Q_OBJECT
public:
    explicit TbackupForm(QWidget *parent = nullptr);
    ~TbackupForm() override;

    void BitBtn1Click() override; // 备份
    void BitBtn2Click() override; // 选择路径
};

class TselctdirectoryForm : public FormDialog {
    Q_OBJECT
public:
    explicit TselctdirectoryForm(QWidget *parent = nullptr);
    ~TselctdirectoryForm() override;

    // The folders of the file system; starts at the folder now in the backup window.
    int Open(const QString &folder);
    // The path of the folder chosen in the tree; empty when none.
    QString selectedFolder() const;
    bool selectFolder(const QString &folder);

    QGroupBox *GroupBox1;
    QTreeView *ShellTreeView1;
    QPushButton *BitBtn1; // 确定
    QPushButton *BitBtn2; // 取消

    void BitBtn1Click();
    void BitBtn2Click();

private:
    QFileSystemModel *m_folders;
};

extern TbackupForm *backupForm;
extern TselctdirectoryForm *selctdirectoryForm;

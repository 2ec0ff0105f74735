// The operators and their rights: the operators list on the left, the chosen operator's
// rights with a check box each on the right.
#pragma once

#include "platform/formdialog.h"

#include <QString>

class QPushButton;
class QTableView;

class TczszForm : public FormDialog {
    Q_OBJECT
public:
    explicit TczszForm(QWidget *parent = nullptr);
    ~TczszForm() override;

    // The command "操作权限" once its right has passed: opens both lists and shows the window.
    void Open();

    QTableView *DBGrid1; // operators
    QTableView *DBGrid2; // rights
    QPushButton *BitBtn1; // 增加
    QPushButton *BitBtn2; // 删除

    void BitBtn1Click();
    void BitBtn2Click();
    // Writes the pending rights and closes both lists.
    void FormClose();

    // After the editor has stored an operator: the list read again, the rights of the
    // operator it stands on shown.
    void ReloadOperators();
    // The operator whose rights the rights grid shows; empty when none.
    QString shownOperator() const { return m_shown; }

protected:
    void done(int result) override;

private:
    // Writes the pending rights and shows those of the operator the list stands on; the
    // empty key when the list is empty. Called whatever moved the list.
    void ShowCurrentRights();
    bool WritePendingRights();
    void LayOutRights();

    QString m_shown;
    bool m_showing = false;
};

extern TczszForm *czszForm;

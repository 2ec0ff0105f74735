// Helpers the settings editors build their forms with.
#pragma once

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QString>
#include <QWidget>

// A named control in a form row with its label.
template <typename T>
T *addRow(QWidget *owner, QFormLayout *form, const QString &objectName, const QString &label)
{
    auto *w = new T(owner);
    w->setObjectName(objectName);
    form->addRow(label, w);
    return w;
}

// The "确定" / "取消" pair at the foot of an editor.
inline QHBoxLayout *okCancelRow(QWidget *owner, QPushButton *&ok, QPushButton *&cancel)
{
    auto *row = new QHBoxLayout;
    ok = new QPushButton(QStringLiteral("确定"), owner);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    cancel = new QPushButton(QStringLiteral("取消"), owner);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    row->addStretch();
    return row;
}

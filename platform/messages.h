// Every message box of the program: caption "提示信息" unless told otherwise.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

namespace Messages {
enum class Kind { Information, Warning, Error, Question };

void information(const QString &text, const QString &caption = QStringLiteral("提示信息"));
void warning(const QString &text, const QString &caption = QStringLiteral("提示信息"));
void error(const QString &text, const QString &caption = QStringLiteral("提示信息"));
// OK/Cancel; true for OK.
bool question(const QString &text, const QString &caption = QStringLiteral("提示信息"));
// A check failed: the message, then the focus on the field to mend. It returns nothing, so
// a handler can end with it: "return Messages::refuse(Edit1, ...);".
void refuse(QWidget *field, const QString &text, Kind kind = Kind::Error);

struct Shown {
    Kind kind;
    QString caption;
    QString text;
};
// Tests answer boxes instead of showing them: the script gets each box and returns the answer
// to a question (ignored for the others). An empty script shows real boxes again.
using Script = std::function<bool(const Shown &)>;
void setScript(Script script);
}

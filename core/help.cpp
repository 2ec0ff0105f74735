/*
 * Looks for the help page in the program folder and hands it to the desktop, reporting a missing
 * page and a failed opening separately.
 */
#include "core/help.h"

#include "platform/files.h"
#include "platform/messages.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString HelpPagePath()
{
    return Files::inProgramFolder(QStringLiteral("readme.htm"));
}

bool OpenHelpPage()
{
    const QString path = HelpPagePath();
    const QString shown = QDir::toNativeSeparators(path);
    // A folder of that name counts as missing too.
    if (!QFileInfo(path).isFile()) {
        Messages::error(QStringLiteral("操作手册不存在！\n") + shown);
        return false;
    }
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return true;
    Messages::error(QStringLiteral("没有能打开操作手册的浏览器，请用浏览器打开文件：\n") + shown);
    return false;
}

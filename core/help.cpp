#include "core/help.h"

#include "platform/files.h"
#include "platform/messages.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

QString HelpPagePath()
{
    return Files::inProgramFolder(QStringLiteral("readme.htm"));
}

bool OpenHelpPage()
{
    const QString path = HelpPagePath();
    if (!QFileInfo(path).isFile()) {
        Messages::error(QStringLiteral("操作手册不存在！"));
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

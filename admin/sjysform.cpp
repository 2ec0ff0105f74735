/*
 * Compacts the database file from a window with one button. CompactDataFile runs DbFiles::compact
 * under the wait window, with callbacks that close and reopen the program's connection, and
 * BitBtn1Click reports success and closes the window when it gives true.
 */
#include "admin/sjysform.h"

#include "admin/dbfiles.h"
#include "admin/programconnection.h"
#include "admin/ysgcform.h"
#include "core/startup.h"
#include "platform/database.h"
#include "platform/messages.h"

TsjysForm *sjysForm = nullptr;

TsjysForm::TsjysForm(QWidget *parent)
    : TaskForm(QStringLiteral("sjysForm"), QStringLiteral("数据压缩"), QStringLiteral("开始压缩"), Qt::blue,
               {QStringLiteral("    "), QStringLiteral("    随着输入数据的增多，数据库文件"),
                QStringLiteral("自然会相应加大。本系统具有数据压缩"), QStringLiteral("功能，以便于更快地搜索数据。用户在"),
                QStringLiteral("使用本功能前必须关闭主窗口以外的其"), QStringLiteral("它所有窗口。")},
               QSize(224, 164), parent)
{
    if (!sjysForm)
        sjysForm = this;
}

TsjysForm::~TsjysForm()
{
    if (sjysForm == this)
        sjysForm = nullptr;
}

bool CompactDataFile()
{
    bool reconnected = false;
    // Runs to its end before ShowWaitWindow returns, so the local flag can be captured by
    // reference.
    const bool done = ShowWaitWindow(QStringLiteral("压缩数据"), QStringLiteral("正在压缩，请稍候......"), false, [&] {
        const QString why = DbFiles::compact(DatabaseFilePath(), DatabasePassword(),
                                             ProgramConnection(&reconnected));
        if (!why.isEmpty())
            Messages::warning(QStringLiteral("压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。\n") + why);
        return why.isEmpty();
    });
    // Tested apart from done: a compaction that fails after the close has still taken the data
    // from under the dashboard.
    if (reconnected)
        ResetMainDashboard();
    return done;
}

void TsjysForm::BitBtn1Click()
{
    if (!CompactDataFile())
        return;
    Messages::warning(QStringLiteral("恭喜，您已经压缩数据成功！"));
    accept();
}

/*
 * Supplies the callbacks with which the file swaps let go of the database and take it up again,
 * and the dashboard reset that follows. Both callbacks go through nurvoDMForm when it exists and
 * straight to Db otherwise.
 */
#include "admin/programconnection.h"

#include "admin/admindata.h"
#include "core/mainform.h"
#include "core/nurvodmform.h"
#include "core/startup.h"
#include "platform/database.h"

#include <QSqlError>
#include <QSqlQuery>

DbFiles::Reconnect ProgramConnection(bool *closed)
{
    DbFiles::Reconnect c;
    c.close = [closed] {
        // Raised before anything is closed; the pointer is captured, so the flag must outlive the
        // returned callbacks.
        if (closed)
            *closed = true;
        adminData()->closeAll();
        if (nurvoDMForm)
            nurvoDMForm->disconnectDatabase();
        else
            Db::close();
    };
    c.reopen = []() -> QString {
        const QString path = DatabaseFilePath();
        const QString opened = nurvoDMForm ? nurvoDMForm->connectDatabase(path, DatabasePassword())
                                           : Db::open(path, DatabasePassword());
        if (!opened.isEmpty())
            return opened;
        QString why;
        {
            // Scoped so that the query is gone before Db::close; Qt wants no live query on a
            // connection being closed.
            QSqlQuery probe(Db::connection());
            if (!probe.exec(QStringLiteral("select count(*) from [操作人员]")) || !probe.next())
                why = probe.lastError().text();
        }
        if (!why.isEmpty())
            Db::close();
        return why;
    };
    return c;
}

void ResetMainDashboard()
{
    // After a failed reopen the database is closed, and the dashboard is left alone.
    if (mainForm && Db::isOpen())
        mainForm->ResetDashboard();
}

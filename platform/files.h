// File operations of the maintenance windows, through Qt.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class QFileDevice;

namespace Files {
// The program's folder, ending without a separator.
QString programFolder();
// Tests run the program from a folder of their own.
void setProgramFolder(const QString &folder);
// A path below the program folder.
QString inProgramFolder(const QString &relative);
bool copy(const QString &from, const QString &to, bool overwrite);
bool rename(const QString &from, const QString &to, bool overwrite);
bool remove(const QString &path);
bool makeFolder(const QString &path);
bool exists(const QString &path);
// Creation time where the file system knows it, otherwise the last modification.
QDateTime creationTime(const QString &path);
// A file of names, ID and phone numbers, open for writing (a QSaveFile's temporary included):
// readable by its owner only, as the database is, whatever the file it replaces allowed.
bool ownerOnly(QFileDevice &file);
// The other processes holding the file open (as far as this user may see: the file's own
// mode keeps everyone else out), by process id.
QList<qint64> openedElsewhere(const QString &path);
}

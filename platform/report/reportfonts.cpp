/*
 * Turns a layout's font family and point size into a QFont for drawing. font() asks family() for
 * the face, and family() caches what resolve() finds in the font database.
 */
#include "platform/report/reportfonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>

namespace ReportFonts {

static QString firstInstalled(const QStringList &candidates, const QStringList &installed)
{
    for (const QString &c : candidates)
        if (installed.contains(c))
            return c;
    return {};
}

static QString resolve(const QString &requested)
{
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(requested))
        return requested;

    static const QStringList sansFaces = {QStringLiteral("黑体"), QStringLiteral("SimHei"),
                                          QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei"),
                                          QStringLiteral("幼圆"), QStringLiteral("Arial"),
                                          QStringLiteral("Tahoma"), QStringLiteral("MS Sans Serif")};
    // Only decides which replacement is tried first; the other one remains the second choice.
    const bool sans = sansFaces.contains(requested, Qt::CaseInsensitive);
    const QStringList serif = {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")};
    const QStringList sansFirst = {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC")};
    QString found = firstInstalled(sans ? sansFirst : serif, installed);
    if (!found.isEmpty())
        return found;

    // Text is drawn at many scales, so bitmap-only families are passed over.
    for (const QString &family : QFontDatabase::families(QFontDatabase::SimplifiedChinese))
        if (QFontDatabase::isSmoothlyScalable(family))
            return family;
    return requested;
}

QString family(const QString &requested)
{
    // Asked for every text drawn; the font database lookup is too slow for that.
    static QMutex mutex;
    // Answers are kept while the program runs, so a font installed later is not noticed for a name
    // already resolved.
    static QHash<QString, QString> cache;
    QMutexLocker lock(&mutex);
    auto it = cache.find(requested);
    if (it == cache.end())
        it = cache.insert(requested, resolve(requested));
    return *it;
}

QFont font(const ReportFont &spec, double pixelsPerMm)
{
    QFont font(family(spec.family));
    // A pixel size ignores the device's own dpi: 10.5 points are 3.70 mm, or 15 pixels at 4 per
    // mm. Qt rejects a size of 0, hence the minimum.
    font.setPixelSize(qMax(1, qRound(spec.pointSize * 25.4 / 72.0 * pixelsPerMm)));
    font.setBold(spec.bold);
    return font;
}

}

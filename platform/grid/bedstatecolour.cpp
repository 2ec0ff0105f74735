/*
 * Turns the text of a bed's state into a fill colour through a chain of exact comparisons, and
 * supplies the one white meant for text on those fills.
 */
#include "platform/grid/bedstatecolour.h"

QColor BedStateColour(const QString &state)
{
    if (state == QStringLiteral("空闲"))
        return QColor(0, 128, 0);
    if (state == QStringLiteral("使用"))
        return QColor(255, 0, 0);
    if (state == QStringLiteral("预约"))
        return QColor(0, 0, 255);
    if (state == QStringLiteral("请假"))
        return QColor(128, 0, 128);
    if (state == QStringLiteral("试住"))
        return QColor(255, 0, 255);
    return QColor(255, 255, 255);
}

QColor bedTextColour()
{
    return QColor(255, 255, 255);
}

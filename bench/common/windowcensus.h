// What a program's windows hold, told in lines of text so that a bare Qt floor can make the
// same windows. For each top-level window: its name, Qt class, size, whether it stands on
// the screen, whether it was ever shown and its title; a line for each action with its text
// and icon; then a line for each widget with its Qt class, its text (a tab widget's: its
// titles), whether its font is bold and its icon, an item view's with its rows, columns and
// which model it shows (views of one model share it), and after a combo box with items their
// number. An icon is told once, with the sizes of its pictures, and then by its number. Widgets that Qt makes inside another
// (a grid's headers and scroll bars, a combo box's list, a tab widget's bar) are the other's
// parts and not told.
// Needs Qt alone.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBox>
#include <QUrl>
#include <QWidget>

namespace Bench {
// The Qt class a widget is made of: the first of its classes that Qt itself defines.
inline QString qtClassOf(const QObject *o)
{
    for (const QMetaObject *m = o->metaObject(); m; m = m->superClass())
        if (m->className()[0] == 'Q')
            return QString::fromLatin1(m->className());
    return QStringLiteral("QObject");
}

namespace Census {
// The widgets whose children are put in by the program; every other widget's children are
// its own parts, made by Qt.
inline bool holdsProgramWidgets(const QString &qtClass)
{
    static const QStringList containers{
        QStringLiteral("QWidget"),      QStringLiteral("QFrame"),      QStringLiteral("QGroupBox"),
        QStringLiteral("QSplitter"),    QStringLiteral("QStackedWidget"), QStringLiteral("QTabWidget"),
        QStringLiteral("QScrollArea"),  QStringLiteral("QDialog"),     QStringLiteral("QMainWindow"),
        QStringLiteral("QToolBox"),     QStringLiteral("QStatusBar"),  QStringLiteral("QMenuBar"),
        QStringLiteral("QMenu"),        QStringLiteral("QToolBar"),    QStringLiteral("QDockWidget")};
    return containers.contains(qtClass);
}

// A text as one word of a line: percent-encoded, "-" for none.
inline QString word(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("-") : QString::fromLatin1(QUrl::toPercentEncoding(text));
}

inline QString textOf(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    if (const auto *box = qobject_cast<const QGroupBox *>(w))
        return box->title();
    if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(w))
        return memo->toPlainText();
    if (const auto *rich = qobject_cast<const QTextEdit *>(w))
        return rich->toPlainText();
    if (const auto *menu = qobject_cast<const QMenu *>(w))
        return menu->title();
    QStringList titles;
    if (const auto *tabs = qobject_cast<const QTabWidget *>(w))
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
    if (const auto *box = qobject_cast<const QToolBox *>(w))
        for (int i = 0; i < box->count(); ++i)
            titles << box->itemText(i);
    return titles.join(u'\n');
}

// The pictures of an icon, each once however many controls show it: "-" for none, else its
// number; the first time, a line "icon N WxH,WxH..." with the sizes it holds goes before.
inline QString iconWord(const QIcon &icon, QStringList &lines, QList<qint64> &icons)
{
    if (icon.isNull())
        return QStringLiteral("-");
    if (!icons.contains(icon.cacheKey())) {
        icons << icon.cacheKey();
        QStringList sizes;
        for (const QSize &size : icon.availableSizes())
            sizes << QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        lines << QStringLiteral("icon %1 %2").arg(icons.size() - 1).arg(sizes.isEmpty() ? QStringLiteral("-") : sizes.join(u','));
    }
    return QString::number(icons.indexOf(icon.cacheKey()));
}

inline QIcon iconOf(const QWidget *w)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->icon();
    return QIcon();
}

// Qt's own pieces of a container (its tab bar, splitter handles, size grips, the scroll
// bars' holders) are left out; those named "qt_..." are looked into, since a tab widget's
// pages and a scroll area's content stand inside them. A tab widget's plain pages are told
// by its titles.
inline void walk(const QWidget *w, QStringList &lines, QList<const QAbstractItemModel *> &models, QList<qint64> &icons)
{
    for (QObject *child : w->children()) {
        auto *c = qobject_cast<QWidget *>(child);
        if (!c)
            continue;
        const QString qtClass = qtClassOf(c);
        const QString name = c->objectName();
        if (qtClass == QStringLiteral("QSplitterHandle") || qtClass == QStringLiteral("QSizeGrip")
            || qtClass == QStringLiteral("QToolBarSeparator") || name.endsWith(QStringLiteral("container"))
            || name.startsWith(QStringLiteral("qt_toolbar_ext")) || name.startsWith(QStringLiteral("qt_menubar_ext"))
            || (qtClass == QStringLiteral("QTabBar") && qtClassOf(w) == QStringLiteral("QTabWidget")))
            continue;
        if (const auto *view = qobject_cast<QAbstractItemView *>(c)) {
            const QAbstractItemModel *m = view->model();
            if (!models.contains(m))
                models << m;
            lines << QStringLiteral("grid %1 %2 %3 %4")
                         .arg(qtClass)
                         .arg(m ? m->rowCount() : 0)
                         .arg(m ? m->columnCount() : 0)
                         .arg(models.indexOf(m));
            continue;
        }
        const bool page = qtClass == QStringLiteral("QWidget") && w->objectName() == QStringLiteral("qt_tabwidget_stackedwidget");
        if (!name.startsWith(QStringLiteral("qt_")) && !page)
            lines << QStringLiteral("widget %1 %2 %3 %4")
                         .arg(qtClass, word(textOf(c)))
                         .arg(int(c->font().bold()))
                         .arg(iconWord(iconOf(c), lines, icons));
        if (const auto *combo = qobject_cast<QComboBox *>(c); combo && combo->count() > 0)
            lines << QStringLiteral("combo %1").arg(combo->count());
        if (name.startsWith(QStringLiteral("qt_")) || page || holdsProgramWidgets(qtClass))
            walk(c, lines, models, icons);
    }
}

// The lines for every window without a parent.
inline QStringList of(const QList<QWidget *> &windows)
{
    QStringList lines;
    QList<const QAbstractItemModel *> models;
    QList<qint64> icons;
    for (const QWidget *window : windows) {
        if (window->parentWidget())
            continue;
        lines << QStringList{QStringLiteral("window"), word(window->objectName()), qtClassOf(window),
                             QString::number(window->width()), QString::number(window->height()),
                             QString::number(window->isVisible()), QString::number(window->windowHandle() != nullptr),
                             word(window->windowTitle())}
                     .join(u' ');
        for (const QAction *action : window->findChildren<QAction *>())
            lines << QStringLiteral("action %1 %2").arg(word(action->text()), iconWord(action->icon(), lines, icons));
        walk(window, lines, models, icons);
    }
    return lines;
}
}
}

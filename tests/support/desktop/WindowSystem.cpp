/*
 * Reads X window properties by running xprop and parsing its one-line output. Property fetches the
 * raw line for a window or for the root. States, Title and Stacking each cut their value out of
 * that line, and IsAbove compares two positions in the stacking list. An xprop that fails to
 * finish within 10 s, exits nonzero or reports an unset property yields an empty line. The readers
 * then return empty results.
 */
#include "tests/support/desktop/WindowSystem.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

// xprop's line for one property: "NAME(TYPE) = value" or "NAME(TYPE): window id # a, b"; empty when unset.
QString Property(const QStringList& target, const QString& property)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), QStringList(target) << QStringLiteral("-notype") << property);
    if (!xprop.waitForFinished(10000) || xprop.exitCode() != 0)
        return {};
    const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    // Other output, such as a not-found message, does not begin with the property name followed by
    // a space or colon, and is dropped.
    return line.startsWith(property + QLatin1Char(' ')) || line.startsWith(property + QLatin1Char(':')) ? line
                                                                                                        : QString();
}

QStringList Window(const QWidget& widget)
{
    // window() makes any child widget resolve to its top-level window's id.
    return { QStringLiteral("-id"), QString::number(widget.window()->winId()) };
}

} // namespace

QStringList WindowSystem::States(const QWidget& widget)
{
    const QString line = Property(Window(widget), QStringLiteral("_NET_WM_STATE"));
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return {};
    // "_NET_WM_STATE = _NET_WM_STATE_ABOVE, _NET_WM_STATE_FOCUSED" gives those two atoms, trimmed.
    QStringList states = line.mid(equals + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& state : states)
        state = state.trimmed();
    return states;
}

QString WindowSystem::Title(const QWidget& widget)
{
    const QString line = Property(Window(widget), QStringLiteral("_NET_WM_NAME"));
    const qsizetype first = line.indexOf(QLatin1Char('"'));
    const qsizetype last = line.lastIndexOf(QLatin1Char('"'));
    // Takes the text between the first and last quote, so quotes inside the title are kept.
    return first >= 0 && last > first ? line.mid(first + 1, last - first - 1) : QString();
}

QList<WId> WindowSystem::Stacking()
{
    const QString line = Property({ QStringLiteral("-root") }, QStringLiteral("_NET_CLIENT_LIST_STACKING"));
    QList<WId> windows;
    static const QRegularExpression kHex(QStringLiteral("0x[0-9a-fA-F]+"));
    // Collects every hex id in the line, keeping the order xprop printed.
    for (auto match = kHex.globalMatch(line); match.hasNext();)
        windows.append(match.next().captured().toULongLong(nullptr, 16));
    return windows;
}

bool WindowSystem::IsAbove(const QWidget& upper, const QWidget& lower)
{
    const QList<WId> stacking = Stacking();
    const qsizetype up = stacking.indexOf(upper.window()->winId());
    const qsizetype down = stacking.indexOf(lower.window()->winId());
    // A later position in the bottom-to-top list means higher. A window missing from the list
    // gives false.
    return up >= 0 && down >= 0 && up > down;
}

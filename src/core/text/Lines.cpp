#include "core/text/Lines.h"

namespace textlines {

// Plain scanning rather than a regular expression: these files are read at
// every route setting, and compiling one pattern maps a good part of the
// expression library.
QStringList split(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, at - start));
        if (c == u'\r' && at + 1 < text.size() && text.at(at + 1) == u'\n')
            ++at;
        start = at + 1;
    }
    lines.append(text.mid(start));
    return lines;
}

QVector<NumberedLine> listLines(const QString &text)
{
    QVector<NumberedLine> taken;
    const QStringList lines = split(text);
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (i == 0 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        taken.append({ i + 1, line });
    }
    return taken;
}

} // namespace textlines

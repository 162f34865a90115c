/*
 * Turns the guide's Markdown into roff manual pages. manPages scans the source once. It records
 * each declared page's name and summary, and gathers the lines between begin and end markers into
 * parts that list the pages they belong to. Each declared page then gets a title line and a NAME
 * section, followed by every part that names it, in source order. renderPart turns a part's lines
 * into block requests, and roffInline handles the marks within a line. A part naming no declared
 * page is never rendered, and text outside any part is ignored.
 */
#include "ManPage.h"

#include <QRegularExpression>
#include <QStringList>

#include <map>

namespace rafterline::docs {

namespace {

// Text that roff takes as it is: backslashes and hyphens escaped.
QString escaped(const QString& text) {
    // Each backslash becomes \e and each hyphen \-, so "a-b\c" comes out as "a\-b\ec"; other
    // characters pass unchanged.
    QString out;
    for (QChar c : text) {
        if (c == '\\')
            out += QStringLiteral("\\e");
        else if (c == '-')
            out += QStringLiteral("\\-");
        else
            out += c;
    }
    return out;
}

// A line of output that would start with a request character is kept text.
QString guarded(const QString& line) {
    // The zero-width \& in front stops roff from reading a leading dot or apostrophe as a request.
    if (line.startsWith('.') || line.startsWith('\'')) return QStringLiteral("\\&") + line;
    return line;
}

// A marked section of the source: the page names from its begin marker and the raw lines up to its
// end marker.
struct Part {
    QStringList pages;
    QStringList lines;
};

// The outer pipes are dropped before splitting, so "| a | b |" gives ["a", "b"]; an empty cell
// between two pipes stays as an empty string.
QStringList cells(const QString& row) {
    QString inner = row.trimmed();
    if (inner.startsWith('|')) inner.remove(0, 1);
    if (inner.endsWith('|')) inner.chop(1);
    QStringList out = inner.split('|');
    for (QString& c : out)
        c = c.trimmed();
    return out;
}

void renderPart(const QStringList& lines, QString& out) {
    // The first pass finds the shallowest heading level outside code fences, for example 2 in a
    // part that uses ## and ###. It starts from 7, which is above any Markdown heading's six
    // hashes.
    int top = 7;
    bool inCode = false;
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("```")))
            inCode = !inCode;
        else if (!inCode && line.startsWith('#'))
            top = std::min<int>(top, line.indexOf(' '));
    }
    // The second pass emits roff. inTable and flowing record whether a blank line has yet ended
    // the current table or paragraph.
    inCode = false;
    bool inTable = false;
    bool flowing = false; // a paragraph or list item takes the next text line
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("```"))) {
            // An opening fence starts an indented no-fill block and a closing one ends it, so the
            // text must be chosen before inCode is toggled.
            out += inCode ? QStringLiteral(".fi\n.RE\n") : QStringLiteral(".PP\n.RS 4\n.nf\n");
            inCode = !inCode;
            flowing = false;
            continue;
        }
        if (inCode) {
            // Code lines are escaped but not passed to roffInline, so backticks and stars in them
            // stay literal.
            out += guarded(escaped(line)) + '\n';
            continue;
        }
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QStringLiteral("<!--"))) continue;
        // A blank line ends both a table and a paragraph, so the next row is read as a new header
        // and the next text line opens a new .PP.
        if (trimmed.isEmpty()) {
            inTable = false;
            flowing = false;
            continue;
        }
        if (trimmed.startsWith('#')) {
            // The first space stands right after the hashes, so "### Options" gives level 3 and
            // the title "Options".
            const int level = static_cast<int>(trimmed.indexOf(' '));
            const QString title = trimmed.mid(level + 1).trimmed();
            flowing = false;
            // Headings at the part's top level become upper-case sections with escaping only;
            // deeper headings become subsections with their inline marks rendered.
            out += level <= top ? QStringLiteral(".SH \"%1\"\n").arg(escaped(title).toUpper())
                                : QStringLiteral(".SS \"%1\"\n").arg(roffInline(title));
            continue;
        }
        if (trimmed.startsWith('|')) {
            // The header row is left out; the separator row after it says so.
            static const QRegularExpression separator(QStringLiteral("^\\|[ :|-]+\\|$"));
            // A table's first row is its header and is dropped; the separator row after it is then
            // skipped by pattern.
            if (!inTable) {
                inTable = true;
                continue;
            }
            if (separator.match(trimmed).hasMatch()) continue;
            const QStringList row = cells(trimmed);
            // Each remaining row becomes a tagged paragraph: "| --x | sets x | default 1 |" gives
            // the tag \-\-x and the body "sets x; default 1".
            out += QStringLiteral(".TP\n") + guarded(roffInline(row.value(0))) + '\n';
            out += guarded(roffInline(row.mid(1).join(QStringLiteral("; ")))) + '\n';
            continue;
        }
        if (trimmed.startsWith(QStringLiteral("- "))) {
            // A bullet item sets flowing, so a following text line continues the item instead of
            // opening a paragraph.
            out += QStringLiteral(".IP \\(bu 2\n") + guarded(roffInline(trimmed.mid(2))) + '\n';
            flowing = true;
            continue;
        }
        // A paragraph's first line starts it; the lines after it follow on.
        if (!flowing) out += QStringLiteral(".PP\n");
        flowing = true;
        out += guarded(roffInline(trimmed)) + '\n';
    }
}

} // namespace

// Scans left to right and, at each mark, looks for its closing partner; a mark with no partner
// falls through to plain escaping.
QString roffInline(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '`') {
            const qsizetype end = text.indexOf('`', i + 1);
            // indexOf from i + 1 returns either -1 or a position past i, so this fails only when
            // no closing backtick exists. The span's content is escaped, not parsed further.
            if (end > i) {
                out += QStringLiteral("\\fB") + escaped(text.mid(i + 1, end - i - 1)) +
                       QStringLiteral("\\fR");
                i = end;
                continue;
            }
        }
        if (c == '*') {
            const bool strong = text.mid(i, 2) == QStringLiteral("**");
            const QString mark = strong ? QStringLiteral("**") : QStringLiteral("*");
            const qsizetype end = text.indexOf(mark, i + mark.size());
            // The content must be non-empty, so "****" is not bold. For "**a**", end is 3, the
            // content "a" is rendered recursively, and i becomes 4 so the loop resumes after the
            // closing pair.
            if (end > i + mark.size()) {
                out += (strong ? QStringLiteral("\\fB") : QStringLiteral("\\fI")) +
                       roffInline(text.mid(i + mark.size(), end - i - mark.size())) +
                       QStringLiteral("\\fR");
                i = end + mark.size() - 1;
                continue;
            }
        }
        if (c == '[') {
            // [text](address): the text, then the address in angle brackets.
            static const QRegularExpression link(QStringLiteral("^\\[([^\\]]*)\\]\\(([^)]*)\\)"));
            const auto m = link.match(text.mid(i));
            if (m.hasMatch()) {
                out +=
                    roffInline(m.captured(1)) + QStringLiteral(" <") + escaped(m.captured(2)) + '>';
                // The match is anchored at i, so its length carries i past the whole link; the
                // loop's increment supplies the last step.
                i += m.capturedLength() - 1;
                continue;
            }
        }
        // A backslash before one of these characters yields the character itself, so "\*" prints a
        // star without starting emphasis; a doubled backslash becomes roff's \e.
        if (c == '\\' && i + 1 < text.size() && QStringLiteral("\\`*_[]|").contains(text[i + 1])) {
            out += text[i + 1] == '\\' ? QStringLiteral("\\e") : QString(text[i + 1]);
            ++i;
            continue;
        }
        out += escaped(QString(c));
    }
    return out;
}

std::vector<ManPage> manPages(const QString& markdown, const QString& version) {
    // The summary runs up to the closing marker, so it may hold spaces and colons; the name cannot
    // hold a space.
    static const QRegularExpression declare(QStringLiteral("^<!-- manpage (\\S+): (.*) -->$"));
    // Names are separated by single spaces. A "manpage" declaration never matches here, because
    // "man" must be followed by a space.
    static const QRegularExpression begin(QStringLiteral("^<!-- man ((?:\\S+ ?)+) -->$"));
    std::vector<std::pair<QString, QString>> declared; // name, summary
    std::vector<Part> parts;
    Part* open = nullptr;
    for (const QString& line : markdown.split('\n')) {
        if (const auto m = declare.match(line); m.hasMatch()) {
            declared.emplace_back(m.captured(1), m.captured(2));
        } else if (const auto b = begin.match(line); b.hasMatch()) {
            parts.push_back({b.captured(1).split(' ', Qt::SkipEmptyParts), {}});
            // A new begin marker replaces the open part even without an end marker. open is taken
            // after push_back, so it always points at the vector's current last element.
            open = &parts.back();
        } else if (line == QStringLiteral("<!-- /man -->")) {
            open = nullptr;
        } else if (open) {
            open->lines << line;
        }
    }
    std::vector<ManPage> pages;
    for (const auto& [name, summary] : declared) {
        // The title line holds the upper-case name, section 1, an empty date, and the program name
        // with the version as its source.
        QString text = QStringLiteral(".TH \"%1\" 1 \"\" \"Rafterline %2\" \"User Commands\"\n")
                           .arg(name.toUpper(), version);
        text += QStringLiteral(".SH NAME\n%1 \\- %2\n").arg(escaped(name), roffInline(summary));
        // A part that names several pages is repeated in each of them.
        for (const Part& part : parts)
            if (part.pages.contains(name)) renderPart(part.lines, text);
        // A name declared twice yields two pages with the same file name.
        pages.push_back({name + QStringLiteral(".1"), text});
    }
    return pages;
}

} // namespace rafterline::docs

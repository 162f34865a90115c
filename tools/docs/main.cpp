// rafterline-docs: makes the user guide (PDF), the help page (HTML) and the
// manual pages from the one Markdown source of the guide, so that they never
// tell different stories. Qt reads the Markdown and writes the HTML and the
// PDF; the manual pages come from the parts of the source marked for them.
//
//   rafterline-docs --source guide.md --title TITLE --version V
//                   --pdf FILE --html FILE --man-dir DIR
#include "ManPage.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>

namespace {

bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "rafterline-docs: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return false;
    }
    return true;
}

// The reader's text: the source without the marks for the manual pages, and
// the worked examples as plain code blocks (the text around an example names
// its model where that matters).
QString readersText(const QString& source) {
    QString text = source;
    text.remove(QRegularExpression(QStringLiteral("^<!--[^\\n]*-->\\n"),
                                   QRegularExpression::MultilineOption));
    text.replace(QRegularExpression(QStringLiteral("^```example[^\\n]*$"),
                                    QRegularExpression::MultilineOption),
                 QStringLiteral("```"));
    return text;
}

// Each worked example is one block whose lines are kept on one page, and a
// heading has room above it: the printed guide reads as the help page.
void shapeForPrint(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (format.headingLevel() > 1) {
            format.setTopMargin(14);
            QTextCursor(block).setBlockFormat(format);
        }
        if (block.text().startsWith(QStringLiteral("Keys:")) && block.next().isValid() &&
            block.next().text().startsWith(QStringLiteral("Display:"))) {
            QTextCursor join(block);
            join.movePosition(QTextCursor::EndOfBlock);
            join.deleteChar();
            join.insertText(QString(QChar::LineSeparator));
            format = block.blockFormat();
            format.setNonBreakableLines(true);
            QTextCursor(block).setBlockFormat(format);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QString source, title, version, pdf, html, manDir;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        const QString& name = args[i];
        const QString& value = args[i + 1];
        if (name == "--source")
            source = value;
        else if (name == "--title")
            title = value;
        else if (name == "--version")
            version = value;
        else if (name == "--pdf")
            pdf = value;
        else if (name == "--html")
            html = value;
        else if (name == "--man-dir")
            manDir = value;
        else {
            std::fprintf(stderr, "rafterline-docs: unknown option %s\n", qPrintable(name));
            return 2;
        }
    }
    QFile in(source);
    if (source.isEmpty() || !in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "rafterline-docs: cannot read the source \"%s\"\n",
                     qPrintable(source));
        return 1;
    }
    const QString markdown = QString::fromUtf8(in.readAll());

    QTextDocument document;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10.5);
    document.setDefaultFont(font);
    document.setMarkdown(readersText(markdown), QTextDocument::MarkdownDialectGitHub);
    document.setMetaInformation(QTextDocument::DocumentTitle, title);

    if (!html.isEmpty() && !write(html, document.toHtml().toUtf8())) return 1;
    if (!pdf.isEmpty()) {
        QPdfWriter writer(pdf);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Rafterline %1").arg(version));
        const QPageLayout page(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                               QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
        writer.setPageLayout(page);
        writer.setResolution(300);
        shapeForPrint(document);
        document.print(&writer);
    }
    if (!manDir.isEmpty()) {
        const auto pages = rafterline::docs::manPages(markdown, version);
        if (pages.empty()) {
            std::fprintf(stderr, "rafterline-docs: the source declares no manual page\n");
            return 1;
        }
        for (const auto& page : pages)
            if (!write(manDir + '/' + page.fileName, page.text.toUtf8())) return 1;
    }
    return 0;
}

// The manual pages of the guide's source. A page is declared by a line
//   <!-- manpage NAME: what the program is -->
// and takes, in the source's order, the parts between
//   <!-- man NAME [NAME ...] -->   and   <!-- /man -->
// A part's highest headings become the page's sections (in capitals), lower
// ones its subsections. The Markdown in a part is kept to what a manual page
// shows: paragraphs, lists, code blocks, tables, `code`, *emphasis*, **bold**.
#pragma once

#include <QString>

#include <vector>

namespace rafterline::docs {

struct ManPage {
    QString fileName; // "rafterline-cli.1"
    QString text;     // roff for man(7)
};

std::vector<ManPage> manPages(const QString& markdown, const QString& version);

// One line of Markdown text as roff: inline marks become fonts, and what roff
// would read as a request or an escape is escaped.
QString roffInline(const QString& text);

} // namespace rafterline::docs

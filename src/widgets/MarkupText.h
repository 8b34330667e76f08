#pragma once

#include <QString>

// The small markup of the program's formatted texts, turned into the rich text a QLabel shows:
//   [b]bold[/b]   [color=#RRGGBB]…[/color] (also #AARRGGBB, #RGB and colour names such as white)
// Everything else is text: it is escaped, so a text from the service can never bring markup of its
// own. Line breaks (CR, LF or both) become breaks. A closing tag without its opening one, a tag of
// another name and a colour that is not a colour stay as the text they are; tags left open at the end
// are closed there, and a closing tag closes the tags opened after its own.
QString markupToHtml(const QString& markup);

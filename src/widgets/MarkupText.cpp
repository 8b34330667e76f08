/*
 * Scans the markup once from left to right, copying the text between tags in escaped form and
 * turning each accepted tag into HTML. Accepted opening tags wait on a stack, innermost last, so
 * the result nests properly even where the input's tags overlap. Refused tags take the same
 * escaping path as plain text, and a colour reaches the style attribute only after cssColour has
 * rewritten it.
 */
#include "widgets/MarkupText.h"

#include <QColor>
#include <QList>
#include <QRegularExpression>

namespace {

struct OpenTag {
    QString name;    // "b" or "color"
    QString html;    // its opening form, to reopen it after a closing tag of an outer one
};

QString closing(const QString& name) { return name == u"b" ? QStringLiteral("</b>") : QStringLiteral("</span>"); }

// A colour as CSS text, or nothing when `value` is not a colour.
QString cssColour(const QString& value)
{
    const QString v = value.trimmed();
    // Stricter than QColor, which also reads nine and twelve hex digits. With only hex digits or
    // letters let through, the value cannot hold quotes or semicolons.
    static const QRegularExpression form(QStringLiteral("^(#[0-9A-Fa-f]{3}|#[0-9A-Fa-f]{6}|#[0-9A-Fa-f]{8}|[A-Za-z]{3,20})$"));
    if (!form.match(v).hasMatch() || !QColor::isValidColorName(v))
        return QString();
    const QColor c = QColor::fromString(v);
    // Eight digits are read as #AARRGGBB, so #80FF0000 becomes rgba(255,0,0,0.502).
    if (c.alpha() == 255)
        return c.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF(), 0, 'f', 3);
}

QString escapedText(const QString& text)
{
    QString html = text.toHtmlEscaped();
    // Escaping has to come first, or these breaks would be escaped too. The pair goes before the
    // single characters, otherwise one CRLF would give two breaks.
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"));
    html.replace(u'\r', QStringLiteral("<br/>"));
    html.replace(u'\n', QStringLiteral("<br/>"));
    return html;
}

}  // namespace

QString markupToHtml(const QString& markup)
{
    static const QRegularExpression tag(QStringLiteral(R"(\[(/?)(b|color)(?:=([^\]\[]*))?\])"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString html;
    QList<OpenTag> open;
    qsizetype at = 0;
    auto literal = [&](qsizetype from, qsizetype to) { html += escapedText(markup.mid(from, to - from)); };

    for (auto it = tag.globalMatch(markup); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool isClose = !m.captured(1).isEmpty();
        const QString name = m.captured(2).toLower();
        // An absent value has start -1, while [color=] has an empty one: it counts as a value and
        // then fails as a colour.
        const bool hasValue = m.capturedStart(3) >= 0;
        literal(at, m.capturedStart());
        at = m.capturedEnd();

        if (!isClose) {
            QString opening;
            if (name == u"b" && !hasValue) {
                opening = QStringLiteral("<b>");
            } else if (name == u"color" && hasValue) {
                const QString css = cssColour(m.captured(3));
                if (!css.isEmpty())
                    opening = QStringLiteral("<span style=\"color:%1\">").arg(css);
            }
            // [b=1], [color] and an unknown colour end here as text. They are not pushed, so they
            // cannot pair with a later closing tag.
            if (opening.isEmpty()) {
                literal(m.capturedStart(), m.capturedEnd());
                continue;
            }
            html += opening;
            open.append({name, opening});
            continue;
        }

        qsizetype match = -1;
        for (qsizetype i = open.size() - 1; i >= 0; --i)
            if (open[i].name == name) {
                match = i;
                break;
            }
        if (match < 0 || hasValue) {
            literal(m.capturedStart(), m.capturedEnd());
            continue;
        }
        // Close down to the matching tag, then reopen the ones that were opened inside it.
        for (qsizetype i = open.size() - 1; i >= match; --i)
            html += closing(open[i].name);
        // Copied before the resize drops them. For [b]x[color=red]y[/b]z the closing tag gives
        // </span></b> and then the span again, so z is still red but no longer bold.
        const QList<OpenTag> inner = open.mid(match + 1);
        open.resize(match);
        for (const OpenTag& t : inner) {
            html += t.html;
            open.append(t);
        }
    }
    literal(at, markup.size());
    for (qsizetype i = open.size() - 1; i >= 0; --i)
        html += closing(open[i].name);
    return html;
}

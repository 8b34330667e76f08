/*
 * Pins down the exact HTML that markupToHtml produces: the data function pairs markup with
 * expected output, and Qt Test runs the test function once per row, so even a change of spelling
 * that renders the same fails.
 */
#include "tst_mainwindow.h"

#include "widgets/MarkupText.h"

#include <QTest>

void MarkupTest::markupBecomesEscapedRichText_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("html");
    QTest::newRow("plain") << "视疲劳检测" << "视疲劳检测";
    QTest::newRow("bold") << "[b]一、服务内容[/b]" << "<b>一、服务内容</b>";
    QTest::newRow("tags in any case") << "[B]x[/B]" << "<b>x</b>";
    QTest::newRow("colour name") << "[color=white]点击下方按钮[/color]" << "<span style=\"color:#ffffff\">点击下方按钮</span>";
    // Qt reads eight hex digits as alpha first: 80 is 128, and 128 / 255 rounds to 0.502, leaving
    // FF0000 as the red.
    QTest::newRow("colour with alpha") << "[color=#80FF0000]r[/color]" << "<span style=\"color:rgba(255,0,0,0.502)\">r</span>";
    QTest::newRow("nested") << "[color=#323232]a[b]b[/b][/color]" << "<span style=\"color:#323232\">a<b>b</b></span>";
    QTest::newRow("text is escaped") << "<img src=x onerror=y> & \"q\"" << "&lt;img src=x onerror=y&gt; &amp; &quot;q&quot;";
    QTest::newRow("markup around html") << "[b]<a href=\"file:/etc\">x</a>[/b]"
                                        << "<b>&lt;a href=&quot;file:/etc&quot;&gt;x&lt;/a&gt;</b>";
    QTest::newRow("no colour, no tag") << "[color=red\" onload=\"x]t[/color]" << "[color=red&quot; onload=&quot;x]t[/color]";
    QTest::newRow("colour that is not one") << "[color=notacolour]t[/color]" << "[color=notacolour]t[/color]";
    // A CR LF pair must give one break, not two.
    QTest::newRow("line breaks") << "a\r\nb\rc\nd" << "a<br/>b<br/>c<br/>d";
    QTest::newRow("other tags stay text") << "[i]x[/i] [b=1]y" << "[i]x[/i] [b=1]y";
    QTest::newRow("left open") << "[b]x" << "<b>x</b>";
    QTest::newRow("closed without opening") << "x[/b]" << "x[/b]";
    // Closing the outer bold ends the inner span first and reopens it afterwards, so the HTML
    // nests properly while c stays red.
    QTest::newRow("closing an outer tag") << "[b]a[color=red]b[/b]c[/color]"
                                          << "<b>a<span style=\"color:#ff0000\">b</span></b><span style=\"color:#ff0000\">c</span>";
    QTest::newRow("empty") << "" << "";
}

void MarkupTest::markupBecomesEscapedRichText()
{
    QFETCH(QString, markup);
    QFETCH(QString, html);
    QCOMPARE(markupToHtml(markup), html);
}

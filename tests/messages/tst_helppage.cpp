/*
 * Drives the help page inside a running program with a local web service, and judges it by what
 * the widgets show and which requests arrive. A reply is set before the click that needs it. A
 * picture goes from the chooser through the upload into a slot, whose TagString keeps the address
 * the service returned; the post then gathers those addresses in slot order. Where pictures were
 * uploaded first, the recorded requests are cleared before the post, so that only the post is
 * compared.
 */
#include "tst_messages.h"

#include "core/LoginDialogPort.h"
#include "lists/ItemTemplate.h"
#include "lists/ListView.h"
#include "messages/MessageRules.h"
#include "MessagesFixture.h"
#include "ModalHelper.h"
#include "service/UploadLimits.h"
#include "widgets/RectButton.h"
#include "widgets/TabButton.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>

namespace {

// Writes each slash of the address as \/, an escape JSON allows, so the page must decode the reply
// to get the plain address back. The address is copied first because replace() changes its string
// in place.
QString uploaded(const QString& address)
{
    return QStringLiteral(R"({"error_code":0,"msg":"ok","data":"%1"})").arg(QString(address).replace(u'/', QStringLiteral("\\/")));
}

const QString kRefused = QStringLiteral(R"({"error_code":1,"msg":"上传失败","data":""})");
const QString kSubmitted = QStringLiteral(R"({"error_code":0,"msg":"ok","data":{}})");

// Adds one picture through "添 加 图 片", the upload answered with `uploadReply`.
void addPicture(MessagesProgram& p, const QString& uploadReply, int* chosen = nullptr)
{
    p.reply("question/uploadUrl", uploadReply);
    const QString file = p.pictureFile(QStringLiteral("p.png"));
    // Stands in for the file dialog. It captures by value because the page keeps the function
    // after addPicture has returned; a `chosen` counter is captured as a pointer and has to
    // outlive every later click.
    p.help()->choosePictureFile = [=](QWidget*) {
        if (chosen)
            ++*chosen;
        return file;
    };
    p.help()->qu_add->click();
}

// The x positions of the slots in use, in slot order. isHidden() reports the slot's own hidden
// flag, so this works even while the main window is not on screen.
QList<int> shownSlotsLeft(HelpPage* page)
{
    QList<int> out;
    for (PictureSlot* slot : page->qu_img)
        if (!slot->isHidden())
            out << slot->x();
    return out;
}

}  // namespace

void HelpPageTest::menuOpensFeedbackAndHelpTabListsAnswers()
{
    MessagesProgram p;
    HelpPage* page = p.help();
    // Leftovers of an earlier visit, so that the empty fields checked after the menu click prove a
    // reset and not just a fresh page.
    page->qu_text->setPlainText(QStringLiteral("旧的描述"));
    page->qu_contact->setText(QStringLiteral("13800138000"));
    page->qu_img[0]->show();
    p.main()->menu1Click();
    QCOMPARE(p.main()->TabControl1->currentIndex(), 16);
    QVERIFY(page->qu_answer->isUnderlined());
    QVERIFY(!page->qu_help->isUnderlined());
    QVERIFY(!page->Layout3->isHidden());
    QVERIFY(page->Layout1->isHidden());
    QVERIFY(page->qu_text->toPlainText().isEmpty());
    QVERIFY(page->qu_contact->text().isEmpty());
    QVERIFY(shownSlotsLeft(page).isEmpty());
    // Opening the feedback tab asks the service for nothing; the help list is requested only when
    // its own tab is clicked.
    QVERIFY(p.sent().isEmpty());

    p.reply("question/getHelpList/", QStringLiteral(R"({"error_code":0,"msg":"ok","data":{"count":2,"info":[)"
                                                    R"({"question":"光盒没有反应？","answer":"换一个USB接口。"},)"
                                                    R"({"question":"如何切换模式？","answer":"右键点击悬浮球。"}]}})"));
    page->qu_help->click();
    QCOMPARE(p.sent(), QStringList{"question/getHelpList/"});
    QVERIFY(page->qu_help->isUnderlined());
    QVERIFY(!page->qu_answer->isUnderlined());
    QVERIFY(page->Layout3->isHidden());
    QVERIFY(!page->Layout1->isHidden());
    QCOMPARE(page->ListView9->count(), 2);
    const ListItem& second = page->ListView9->item(1);
    QCOMPARE(second.text(u"Text01"), QString("           Q:  "));
    QCOMPARE(second.text(u"Text02"), QString("如何切换模式？"));
    QCOMPARE(second.text(u"Text03"), QString("           A:  "));
    QCOMPARE(second.text(u"Text04"), QString("右键点击悬浮球。"));
    QCOMPARE(second.height, 125);
    QCOMPARE(second.drawable(u"Text04")->rect, QRectF(72, 37, 689, 84));
    QCOMPARE(p.main()->Timer2Tag, RestyleCode::Help);
    QVERIFY(p.main()->Timer2->isActive());

    // The help list again: cleared first, not added to.
    page->qu_help->click();
    // The same reply is served again, so a list that was added to would hold 4 rows here.
    QCOMPARE(page->ListView9->count(), 2);
}

// Each picture takes the first empty slot, the shown ones side by side from the left; with five shown
// the button does nothing. The upload carries the user and the picture.
void HelpPageTest::picturesFillSlotsFromTheLeftUpToFive()
{
    MessagesProgram p;
    p.t.state.UserId = QStringLiteral("7");
    p.main()->menu1Click();
    HelpPage* page = p.help();
    int chosen = 0;
    for (int n = 1; n <= HelpPage::kSlots; ++n)
        addPicture(p, uploaded(QStringLiteral("http://127.0.0.1:9/q%1.jpg").arg(n)), &chosen);
    // Slots sit 90 apart from x = 80, so the fifth is at 80 + 4 * 90 = 440.
    QCOMPARE(shownSlotsLeft(page), (QList<int>{80, 170, 260, 350, 440}));
    for (int n = 1; n <= HelpPage::kSlots; ++n)
        QCOMPARE(page->qu_img[size_t(n - 1)]->TagString, QStringLiteral("http://127.0.0.1:9/q%1.jpg").arg(n));
    // The shared state holds only the address of the latest upload, while each slot keeps its own.
    QCOMPARE(p.t.state.PictureUrl, QString("http://127.0.0.1:9/q5.jpg"));
    QVERIFY(!page->qu_img[0]->pixmap().isNull());

    const QList<LocalService::Request> uploads = p.web.requests();
    QCOMPARE(uploads.size(), 5);
    QCOMPARE(uploads[0].method, QString("POST"));
    QCOMPARE(uploads[0].path, LocalService::kServicePath + "question/uploadUrl");
    QCOMPARE(uploads[0].fields.value("user_id"), QString("7"));
    QCOMPARE(uploads[0].files.size(), 1);
    QCOMPARE(uploads[0].files[0].name, QString("image"));
    QCOMPARE(uploads[0].files[0].contentType, QByteArray("image/jpg"));
    // Decoding the sent bytes back to 60 x 40 shows that the picture file itself was uploaded, not
    // a scaled copy from the slot.
    QCOMPARE(QImage::fromData(uploads[0].files[0].data).size(), QSize(60, 40));

    addPicture(p, uploaded(QStringLiteral("http://127.0.0.1:9/q6.jpg")), &chosen);
    // The counter stays at 5, so the sixth click did not even open the file chooser.
    QCOMPARE(chosen, 5);
    QCOMPARE(p.web.requests().size(), 5);

    // The feedback tab again: every slot empty, the next picture in the first.
    page->qu_answer->click();
    QVERIFY(shownSlotsLeft(page).isEmpty());
    addPicture(p, kRefused);
    // A refused upload still shows its picture and takes up a slot. Only the empty TagString marks
    // it as not uploaded, and the post relies on that.
    QCOMPARE(shownSlotsLeft(page), QList<int>{80});
    QVERIFY(page->qu_img[0]->TagString.isEmpty());
}

// A feedback picture past the upload cap is refused by its size, with a message, before it is shown
// or sent. The upload's own read stops at the cap too, for a file that grew after it was measured.
void HelpPageTest::picturePastTheUploadCapIsRefused()
{
    MessagesProgram p;
    p.t.state.UserId = QStringLiteral("7");
    p.main()->menu1Click();
    const QString file = p.pictureFile(QStringLiteral("big.png"));
    // Growing the file to one byte over the cap is enough, since the limit is on the file's size
    // and not on the picture's dimensions.
    QVERIFY(QFile::resize(file, uploads::kCapBytes + 1));
    p.help()->choosePictureFile = [=](QWidget*) { return file; };
    p.help()->qu_add->click();
    QCOMPARE(p.messagesShown(), QStringList{"2:图片不能超过16MB！"});
    QVERIFY(shownSlotsLeft(p.help()).isEmpty());
    QVERIFY(p.web.requests().isEmpty());

    const qint64 cap = 10;
    // Tries both sides of the limit: 10 bytes are read whole, 11 give another outcome and an empty
    // result. The buffer starts with old content to show that a failed read clears it.
    for (qint64 size : {cap, cap + 1}) {
        QByteArray bytes(size, 'x');
        QBuffer grown(&bytes);
        QVERIFY(grown.open(QIODevice::ReadOnly));
        QByteArray read = "left over";
        const uploads::Read outcome = uploads::readAtMost(grown, cap, read);
        QCOMPARE(outcome == uploads::Read::Ok, size == cap);
        QCOMPARE(read.size(), size == cap ? cap : 0);
    }
}

void HelpPageTest::postChecksInOrder_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("message");
    // The number before the colon is the message's mode. All fields are empty in this row, yet
    // only the login message appears, so the login check comes before the others.
    QTest::newRow("logged out") << "" << "" << "" << "12:提交问题反馈，请先登录！";
    QTest::newRow("no description") << "7" << "" << "13800138000" << "2:描述问题不能为空！";
    // Ten digits are refused and, in the next row, eleven letters pass: the check is on the length
    // of the number, not on its characters.
    QTest::newRow("ten characters") << "7" << "灯不亮" << "1380013800" << "2:手机号码输入有误！";
    QTest::newRow("eleven letters") << "7" << "灯不亮" << "abcdefghijk" << "2:提交成功！\n我们会根据您的反馈尽快解决";
}

void HelpPageTest::postChecksInOrder()
{
    QFETCH(QString, user);
    QFETCH(QString, description);
    QFETCH(QString, phone);
    QFETCH(QString, message);
    MessagesProgram p;
    p.t.state.UserId = user;
    p.reply("question/submit/*", kSubmitted);
    p.main()->menu1Click();
    HelpPage* page = p.help();
    page->qu_text->setPlainText(description);
    page->qu_contact->setText(phone);
    page->qu_post->click();
    QCOMPARE(p.messagesShown(), QStringList{message});
    const bool sent = message.startsWith(u"2:提交成功");
    // The description is percent-encoded as UTF-8 in the path. A refused form must send no request
    // at all.
    QCOMPARE(p.sent(), sent ? QStringList{QStringLiteral("question/submit/user_id/7/question/%E7%81%AF%E4%B8%8D%E4%BA%AE/phone/abcdefghijk")}
                            : QStringList());
    // Sent, the form is empty again; refused, it keeps what was typed.
    QCOMPARE(page->qu_contact->text(), sent ? QString() : phone);
}

// The uploaded pictures follow the number in slot order, each address as the service gave it; a picture
// whose upload failed is not named.
void HelpPageTest::postSendsTextNumberAndUploadedPicturesInSlotOrder()
{
    MessagesProgram p;
    p.t.state.UserId = QStringLiteral("7");
    p.main()->menu1Click();
    addPicture(p, uploaded(QStringLiteral("http://127.0.0.1:9/up/a.jpg")));
    // The refused upload sits in the middle on purpose: it leaves a gap in the numbering of the
    // addresses that are sent.
    addPicture(p, kRefused);
    addPicture(p, uploaded(QStringLiteral("http://127.0.0.1:9/up/c.jpg")));
    HelpPage* page = p.help();
    QCOMPARE(shownSlotsLeft(page).size(), 3);
    page->qu_text->setPlainText(QStringLiteral("屏幕 闪/烁"));
    page->qu_contact->setText(QStringLiteral("13800138000"));
    p.web.clearRequests();

    // A refusal keeps the form as it is.
    p.reply("question/submit/*", kRefused);
    page->qu_post->click();
    // In the text the space becomes %20 and the slash %2F, so that it stays one path segment,
    // while addresses go in with their slashes as they are. The number after pic_url is the
    // slot's: slots 1 and 3 have addresses, so there is no pic_url2.
    const QString request = QStringLiteral("question/submit/user_id/7/question/%E5%B1%8F%E5%B9%95%20%E9%97%AA%2F%E7%83%81/phone/13800138000"
                                           "/pic_url1/http://127.0.0.1:9/up/a.jpg/pic_url3/http://127.0.0.1:9/up/c.jpg");
    QCOMPARE(p.sent(), QStringList{request});
    // A refused submission brings up no message; the form that is still filled in is the only
    // sign.
    QVERIFY(p.messagesShown().isEmpty());
    QCOMPARE(shownSlotsLeft(page).size(), 3);

    p.reply("question/submit/*", kSubmitted);
    page->qu_post->click();
    // The second post sends exactly the same request, which shows that the refusal changed neither
    // the fields nor the pictures' addresses.
    QCOMPARE(p.sent(), (QStringList{request, request}));
    QCOMPARE(p.messagesShown(), QStringList{"2:提交成功！\n我们会根据您的反馈尽快解决"});
    QVERIFY(page->qu_text->toPlainText().isEmpty());
    QVERIFY(shownSlotsLeft(page).isEmpty());
}

// Mode 12: the message's "确 定" opens the login dialog.
void HelpPageTest::loggedOutPostLeadsToTheLoginDialog()
{
    MessagesProgram p;
    // The recording box would only note the message; the real one is needed for its button to be
    // clicked and lead on to the login dialog.
    p.windows.realBox = true;
    p.main()->menu1Click();
    QString seen;
    answerModal(QStringLiteral("Message_Box_btn"), &seen);
    p.help()->qu_post->click();
    QVERIFY(seen.contains(QStringLiteral("提交问题反馈，请先登录！")));
    LoginDialogPort* login = p.windows.loginDialog(false);
    QVERIFY(login && login->widget()->isVisible());
    QVERIFY(p.sent().isEmpty());
}

void HelpPageTest::pictureAddressesThatWouldChangeTheRequestStayOut_data()
{
    // An accepted address is placed in the request path without encoding. A ? would begin a query
    // there, a # would cut the rest off and ../ would climb to another path, so such addresses are
    // refused, while %XX escapes may stay.
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("sent");
    QTest::newRow("plain") << "http://127.0.0.1:9/up/a.jpg" << true;
    QTest::newRow("https, encoded name") << "https://cdn.example.com/q/%E5%9B%BE.png" << true;
    QTest::newRow("query") << "http://127.0.0.1:9/a.jpg?x=1" << false;
    QTest::newRow("fragment") << "http://127.0.0.1:9/a.jpg#x" << false;
    QTest::newRow("dot segments") << "http://127.0.0.1:9/up/../../user/login" << false;
    QTest::newRow("blank") << "http://127.0.0.1:9/a b.jpg" << false;
    QTest::newRow("no web address") << "up/a.jpg" << false;
    QTest::newRow("empty") << "" << false;
}

void HelpPageTest::pictureAddressesThatWouldChangeTheRequestStayOut()
{
    QFETCH(QString, address);
    QFETCH(bool, sent);
    QCOMPARE(messagerules::isSendablePictureAddress(address), sent);
}

// The page itself keeps such an address out of the submission: its picture stays shown, the others go.
void HelpPageTest::postLeavesOutAnUploadedAddressThatWouldChangeTheRequest()
{
    MessagesProgram p;
    p.t.state.UserId = QStringLiteral("7");
    p.main()->menu1Click();
    addPicture(p, uploaded(QStringLiteral("http://127.0.0.1:9/up/a.jpg")));
    addPicture(p, uploaded(QStringLiteral("http://127.0.0.1:9/up/../../../user/login")));
    addPicture(p, uploaded(QStringLiteral("http://127.0.0.1:9/up/c.jpg?user_id=1")));
    HelpPage* page = p.help();
    QCOMPARE(shownSlotsLeft(page).size(), 3);
    page->qu_text->setPlainText(QStringLiteral("灯不亮"));
    page->qu_contact->setText(QStringLiteral("13800138000"));
    p.web.clearRequests();
    p.reply("question/submit/*", kSubmitted);
    page->qu_post->click();
    // Three pictures are shown but only the first is named: the second address has ../ segments
    // and the third a query. The submission itself still goes out.
    QCOMPARE(p.sent(), QStringList{"question/submit/user_id/7/question/%E7%81%AF%E4%B8%8D%E4%BA%AE/phone/13800138000"
                                   "/pic_url1/http://127.0.0.1:9/up/a.jpg"});
}

#pragma once

#include "ModalHelper.h"
#include "PictureService.h"
#include "points/PointsHomePage.h"
#include "WindowsRig.h"

#include <QLabel>
#include <QTimer>

// A main window with a ball and both ball menus, a service that hands out a picture of its own colour
// for each address, and a recording message box, or the program's own box with `realBox`.
struct Points : WindowsRig<PictureService> {
    explicit Points(bool useRealBox = false) : WindowsRig({.realMenus = true, .realBox = useRealBox}) {}

    PointsHomePage* home() { return main->pointsHomePage(); }
    void logIn() { t.state.UserId = QStringLiteral("7"); }
    // The index reply: `data` without its braces.
    void replyIndex(const QString& data)
    {
        service.replies[QStringLiteral("integral/integralIndex")] =
            QStringLiteral(R"({"error_code":0,"msg":"ok","data":{%1}})").arg(data);
    }
    QStringList& messages() { return box.shown; }

    QString menuPoints(bool tray)
    {
        QWidget* w = tray ? t.windows.trayMenu(true)->widget() : t.windows.ballMenu(true)->widget();
        return w->findChild<QLabel*>(QStringLiteral("login_jifen_"))->text();
    }
};

// The members of a group, each written (id, nickname, weekly points) with the rest made up.
inline QString members(const QList<std::tuple<QString, QString, QString>>& list)
{
    QStringList out;
    int k = 0;
    for (const auto& [id, nickname, weekly] : list) {
        ++k;
        out << QStringLiteral(R"({"id":"%1","nickname":"%2","integral":"%3","total_integral":"%4","create_time":"2026-01-%5","head_url":"%6"})")
                   .arg(id, nickname, weekly)
                   .arg(1000 * k)
                   .arg(k, 2, 10, QChar(u'0'))
                   .arg(k % 2 ? QStringLiteral("http:\\/\\/127.0.0.1:9\\/m%1.png").arg(k) : QString());
    }
    return u'[' + out.join(u',') + u']';
}

// A whole index: the gift-bag texts, `count` gifts, the flags and the user's figures with `rank`.
inline QString indexData(const QString& isIntegral, int count, const QString& integral, const QString& rank, int rankCount,
                         const QString& isHealth = QStringLiteral("1"))
{
    QStringList gifts;
    for (int k = 1; k <= count; ++k)
        gifts << QStringLiteral(R"({"id":%1,"name":"礼物%1","integral":"%2","pic_url":"http:\/\/127.0.0.1:9\/g%1.png","coupon_id":"%1"})")
                     .arg(k)
                     .arg(k * 1000);
    return QStringLiteral(
               R"("jf_title":"标题","jf_tag":"标签","jf_name":"名称","jf_type":"类型","jf_desc":"说明","jf_price":"￥9",)"
               R"("count":%1,"is_health":"%2","is_index":"1","is_integral":"%3",)"
               R"("light_pic":"http:\/\/127.0.0.1:9\/light.png","light_code":"http:\/\/127.0.0.1:9\/lightcode.png",)"
               R"("mini_pic":"http:\/\/127.0.0.1:9\/mini.png","mini_code":"http:\/\/127.0.0.1:9\/minicode.png",)"
               R"("list":[%4],"index":{"today_sum":"270","base_integral":"120","icount":"2","extra_integral":"30",)"
               R"("integral":"%5","start":"2026.03.02","end":"2026.03.08","num":"4","rank_count":%6,"id":"7","rank":%7})")
        .arg(count)
        .arg(isHealth, isIntegral, gifts.join(u','), integral)
        .arg(rankCount)
        .arg(rank);
}

#pragma once

#include "Fakes.h"
#include "RecordingService.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QStringList>

// A PNG picture of one colour.
inline QByteArray pngBytes(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A recording service that also hands out pictures and notes every address asked for. By default each
// address gets a picture of its own colour (colourOf), and an address with "broken" in it none, so a
// test can tell which picture landed where; with `onePicture` every address gets `picture`, whatever it
// holds (empty: the download fails).
class PictureService : public RecordingService {
public:
    QString idhttp_get(const QString& request) override
    {
        if (clock)
            times << clock->tickMs();
        return RecordingService::idhttp_get(request);
    }
    QByteArray getPicture(const QString& address) override
    {
        pictures << address;
        if (onePicture)
            return picture;
        if (address.contains(QLatin1String("broken")))
            return QByteArray();
        return pngBytes(QSize(20, 20), colourOf(address));
    }
    static QRgb colourOf(const QString& address) { return QColor::fromHsv(int(qHash(address) % 360), 200, 200).rgb(); }

    QStringList pictures;
    bool onePicture = false;
    QByteArray picture;
    const FakeClock* clock = nullptr;   // when set, the time of each request is noted
    QList<qint64> times;
};

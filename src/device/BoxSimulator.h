#pragma once

#include "platform/HidBackend.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QList>
#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

class QSocketNotifier;
class QTimer;
class SettingsStore;

// A light box in software, behind the same interface as the real HID transport: for tests, and for
// running the program without a box. It checks every report it gets as strictly as the box must,
// answers "RSN=1", "SLD=…" and "SCD=…", and reports its status on its own after each command and
// every few seconds. Everything it sends arrives later from the event loop, as from a real device.
// Its replies wait in one bounded queue, as a real device's input reports do: when the program falls
// behind, the oldest status reports go first.
//
// Besides its own box (device 0) it can hold further virtual devices: a second box, or foreign HID
// devices that never answer.
//
// Settings read from the store: "SimulatorSerial" (the serial number it reports, default
// "RV20201210000001") and "SimulatorProduct" ("C203" or "5750", default "C203").
class BoxSimulator : public HidBackend {
    Q_OBJECT
public:
    static inline const QString kSerialName = QStringLiteral("SimulatorSerial");
    static inline const QString kProductName = QStringLiteral("SimulatorProduct");
    static inline const QString kDefaultSerial = QStringLiteral("RV20201210000001");
    static constexpr int kStatusIntervalMs = 5000;
    static constexpr int kMaxQueuedReports = 256;
    // Handed over at most this many at a time, so that a quit is heard between them.
    static constexpr int kReportsPerTurn = 16;

    explicit BoxSimulator(const SettingsStore& settings, QObject* parent = nullptr);
    ~BoxSimulator() override;

    // HidBackend
    void start() override;
    Device checkOutByID(quint16 vendorId, quint16 productId) override;
    void checkIn(Device device) override;
    int outputReportLength(Device device) const override;
    bool isPluggedIn(Device device) const override;
    bool writeReport(Device device, const QByteArray& report) override;
    // Also stops reading the control FIFO and the status reports of its own.
    void stopReports() override;

    // The simulator's own box.
    void plug() { plugDevice(0); }
    void unplug() { unplugDevice(0); }
    void pressKey(int device = 0);                // the universal mode, chosen on the box
    // The box goes off but keeps reporting the mode id it played last (0 to 255), as a real box may.
    void switchOffWithMode(int modeId, int device = 0);
    void setSerial(const QString& serial, int device = 0);
    void plugInAfter(int ms);                     // the box comes in by itself, once
    // The cable comes out right after the box has taken this many more reports.
    void pullPlugAfterReports(int reports, int device = 0);
    void setStatusInterval(int ms);
    // A box whose report descriptor could not be read: its output report length reads as 0.
    void hideReportLength(bool hidden = true) { reportLengthHidden_ = hidden; }
    // Every write to a box fails, as to a device that refuses its reports.
    void failWrites(bool fail = true) { failWrites_ = fail; }

    // Further devices; each gets the next number. One with the box's ids answers like the box.
    int addDevice(quint16 vendorId, quint16 productId, const QString& serial = QString());
    void plugDevice(int device);
    void unplugDevice(int device);

    // Driven from outside: lines "plug", "unplug", "key", "serial TEXT" and "offmode NN" (off with the
    // mode id NN, two hexadecimal digits as the box reports it) read from a FIFO (created when
    // missing). Returns false when the path cannot be used.
    bool listenForControl(const QString& fifoPath);
    // Appends a line per command received and per reply sent: time, direction, text.
    bool logTo(const QString& path);

    // What a device saw.
    QStringList commandsReceived(int device = 0) const;
    int rejectedFrames(int device = 0) const;
    int checkOutCount(int device) const;
    // Writes aimed at a device that is closed or unplugged (a real one would fail them).
    int refusedWrites() const { return refusedWrites_; }
    // Replies waiting to be handed over, and those dropped because the queue was full.
    int queuedReports() const { return int(queue_.size()); }
    int droppedReports() const { return droppedReports_; }
    // The status report the box would send now.
    QString statusText(int device = 0) const;

signals:
    // A command arrived whole and valid (emitted while writeReport runs).
    void commandReceived(int device, const QString& command);

private:
    struct Step {
        int levelA = 0;
        int levelB = 0;
        int seconds = 0;
    };
    struct VirtualDevice {
        quint16 vendorId = 0;
        quint16 productId = 0;
        QString serial;
        bool isBox = false;
        bool plugged = false;
        int generation = 0;        // counts pluggings; an open device belongs to one of them
        Device openedAs = 0;
        QByteArray pending;        // a command spread over several reports
        int pullPlugAfter = -1;

        // What the box plays.
        int state = 0;
        int levelA = 0;
        int levelB = 0;
        int modeId = 0;
        int key = 0;
        QList<Step> steps;
        QElapsedTimer playing;

        QStringList commands;
        int rejected = 0;
        int checkOuts = 0;
    };
    struct Opened {
        int device = 0;
        int generation = 0;
    };
    struct Queued {
        Device handle = 0;
        QByteArray data;
        QString text;
        bool status = false;
    };

    VirtualDevice* deviceOf(Device handle);
    const VirtualDevice* deviceOf(Device handle) const;
    void acceptReport(int index, const QByteArray& report);
    void reject(int index, const QString& why);
    void handleCommand(int index, const QString& command);
    bool playProgramme(VirtualDevice& d, const QString& command);
    bool holdStaticLight(VirtualDevice& d, const QString& command);
    void send(int index, const QString& reply);
    void deliverReports();
    void sendStatus(int index);
    void sendStatusToAll();
    void updateStatusTimer();
    void log(const char* direction, const QString& text);
    void openControl();
    void readControl();
    void controlLine(const QString& line);

    std::vector<VirtualDevice> devices_;
    QHash<Device, Opened> opened_;
    Device nextHandle_ = 1;
    int refusedWrites_ = 0;
    bool reportLengthHidden_ = false;
    bool failWrites_ = false;
    std::deque<Queued> queue_;
    bool deliveryPosted_ = false;
    bool reportsStopped_ = false;
    int droppedReports_ = 0;
    QTimer* statusTimer_ = nullptr;
    QString controlPath_;
    int controlFd_ = -1;
    QSocketNotifier* controlNotifier_ = nullptr;
    QByteArray controlBuffer_;
    std::unique_ptr<QFile> log_;
};

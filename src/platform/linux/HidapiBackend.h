#pragma once

#include "platform/HidBackend.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QSocketNotifier;
class QTimer;
struct udev;
struct udev_monitor;

// The HID controller on Linux: udev finds the hidraw devices and reports plugging and unplugging,
// hidapi (hidraw backend) opens a device and reads it on a thread of its own that blocks in
// hid_read_timeout; reports reach the user-interface thread as queued calls.
//
// The reader waits without a short time-out, so an idle box costs no wake-ups: an unplugged device
// ends its read at once, and checking a device in wakes its reader with a signal of its own (the
// reader thread blocks every other signal).
//
// Reports wait in one bounded queue until the user-interface thread takes them, so a box that talks
// while that thread is busy cannot pile up memory without end.
//
// A read that fails while the node is still there (an error, not an unplugging) lets the device go
// like an unplugging does; the node is then looked for again a few times, so a device that is still
// plugged in comes back by itself.
//
// Writes go to a second descriptor of the same hidraw node. hidapi 0.13 is not safe for a write
// from one thread while another thread reads the same hid_device (both calls replace the device's
// error text without a lock), and on hidraw its write is exactly one write() on the node.
class HidapiBackend : public HidBackend {
    Q_OBJECT
public:
    // Tells the reports that a newer one makes worthless (a status report); when the queue is full, the
    // oldest of those goes first. Called on the reader threads.
    using Superseded = std::function<bool(const QByteArray& data)>;

    static constexpr int kMaxQueuedReports = 256;
    // Handed over at most this many per turn of the event loop, so that a quit is heard between them.
    static constexpr int kReportsPerTurn = 16;
    static constexpr int kLookAgainTries = 3;
    static constexpr int kLookAgainPauseMs = 1000;

    explicit HidapiBackend(Superseded superseded = {}, QObject* parent = nullptr);
    ~HidapiBackend() override;

    void start() override;
    Device checkOutByID(quint16 vendorId, quint16 productId) override;
    void checkIn(Device device) override;
    int outputReportLength(Device device) const override;
    bool isPluggedIn(Device device) const override;
    bool writeReport(Device device, const QByteArray& report) override;
    void stopReports() override;

    // The hidraw devices present now, with their ids; nothing is opened to find them.
    struct Present {
        QString syspath;
        QString devnode;
        quint16 vendorId = 0;
        quint16 productId = 0;
    };
    QList<Present> presentDevices() const;

    // Opens this hidraw node as a device: the last step of checkOutByID. 0 when it cannot be opened.
    Device openDevice(const Present& device);

    // How a device is read: `read` keeps hid_read_timeout's contract (bytes read; 0 when the time ran
    // out; -1 for an error or an unplugged device, also when a signal interrupted the wait) and only
    // the reader thread calls it; `release` closes the reading side once the reader has stopped.
    struct Reader {
        std::function<int(unsigned char* buf, size_t size, int timeoutMs)> read;
        std::function<void()> release;
    };
    // Takes over an opened device: its reader, a descriptor to write its reports to (closed at
    // check-in) and its report descriptor. openDevice ends here; tests hand in a stand-in device.
    Device adoptDevice(const Present& device, Reader reader, int writeFd, const QByteArray& descriptor);

    bool watchingHotplug() const { return monitor_ != nullptr; }
    void setLookAgainPause(int ms);
    bool lookingAgain() const;

private:
    struct Open {
        Present info;
        Reader reader;
        int writeFd = -1;
        int outputLength = 0;
        bool numbered = false;
        std::atomic<bool> stop{false};
        std::atomic<bool> exited{false};
        std::atomic<bool> gone{false};
        bool removalSent = false;
        std::thread thread;
    };

    struct Queued {
        Device device = 0;
        quint8 reportId = 0;
        QByteArray data;
    };

    void queueReport(Device device, quint8 reportId, QByteArray data);
    void deliverReports();
    void readMonitor();
    void deviceGone(Device device, bool readFailed);
    void lookAgain();
    void forgetLookingAgain(const QString& syspath);
    void closeDevice(Open& o);

    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    QSocketNotifier* monitorNotifier_ = nullptr;
    QHash<Device, std::shared_ptr<Open>> open_;
    Device nextHandle_ = 1;
    QSet<QString> refusedLogged_;   // nodes whose missing permission has been logged already

    Superseded superseded_;
    std::mutex queueMutex_;
    std::deque<Queued> queue_;        // guarded by queueMutex_
    bool deliveryPosted_ = false;     // guarded by queueMutex_
    bool dropLogged_ = false;         // guarded by queueMutex_
    bool reportsStopped_ = false;     // guarded by queueMutex_

    QTimer* lookAgainTimer_ = nullptr;
    QHash<QString, QString> lookAgainFor_;   // syspath -> node of devices lost to a failed read
    QHash<QString, int> lookAgainTries_;     // tries made since the node last delivered a report
};

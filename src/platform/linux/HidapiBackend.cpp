#include "platform/linux/HidapiBackend.h"

#include "platform/linux/HidapiReportDescriptor.h"

#include <QDebug>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <hidapi/hidapi.h>
#include <libudev.h>
#include <linux/hidraw.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

namespace {

// A reader only wakes for a report, an unplugging or the wake signal; the time-out is a formality.
constexpr int kReadWaitMs = 3600 * 1000;
constexpr size_t kReadBufferBytes = 4096;

// Interrupts a reader's wait (its handler does nothing; the interrupted wait is the point).
int wakeSignal()
{
    static const int sig = [] {
        const int s = SIGRTMIN + 4;
        struct sigaction sa {};
        sa.sa_handler = [](int) {};
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = 0;   // no SA_RESTART: the wait must end
        sigaction(s, &sa, nullptr);
        return s;
    }();
    return sig;
}

// The report descriptor as the kernel holds it, read through the node itself.
QByteArray readDescriptor(int fd)
{
    int size = 0;
    if (::ioctl(fd, HIDIOCGRDESCSIZE, &size) < 0 || size <= 0 || size > HID_MAX_DESCRIPTOR_SIZE)
        return {};
    hidraw_report_descriptor desc{};
    desc.size = quint32(size);
    if (::ioctl(fd, HIDIOCGRDESC, &desc) < 0)
        return {};
    return QByteArray(reinterpret_cast<const char*>(desc.value), size);
}

QString hexIds(quint16 vendorId, quint16 productId)
{
    return QStringLiteral("%1:%2").arg(vendorId, 4, 16, QChar(u'0')).arg(productId, 4, 16, QChar(u'0')).toUpper();
}

}  // namespace

HidapiBackend::HidapiBackend(Superseded superseded, QObject* parent)
    : HidBackend(parent), superseded_(std::move(superseded))
{
    lookAgainTimer_ = new QTimer(this);
    lookAgainTimer_->setSingleShot(true);
    lookAgainTimer_->setInterval(kLookAgainPauseMs);
    connect(lookAgainTimer_, &QTimer::timeout, this, &HidapiBackend::lookAgain);

    hid_init();
    udev_ = udev_new();
    if (!udev_) {
        qWarning() << "HID: no udev context; boxes are neither found nor watched";
        return;
    }
    // Events from udev rather than the kernel: by then the rules have set the node's permissions.
    monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (monitor_ && (udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0
                     || udev_monitor_enable_receiving(monitor_) < 0)) {
        udev_monitor_unref(monitor_);
        monitor_ = nullptr;
    }
    if (!monitor_) {
        qWarning() << "HID: cannot watch for devices being plugged in; only devices present at start are found";
        return;
    }
    monitorNotifier_ = new QSocketNotifier(udev_monitor_get_fd(monitor_), QSocketNotifier::Read, this);
    connect(monitorNotifier_, &QSocketNotifier::activated, this, &HidapiBackend::readMonitor);
}

HidapiBackend::~HidapiBackend()
{
    for (const auto& o : std::as_const(open_))
        closeDevice(*o);
    open_.clear();
    delete monitorNotifier_;
    if (monitor_)
        udev_monitor_unref(monitor_);
    if (udev_)
        udev_unref(udev_);
    hid_exit();
}

void HidapiBackend::start()
{
    QMetaObject::invokeMethod(this, [this] { emit deviceChange(); }, Qt::QueuedConnection);
}

QList<HidapiBackend::Present> HidapiBackend::presentDevices() const
{
    QList<Present> found;
    if (!udev_)
        return found;
    udev_enumerate* e = udev_enumerate_new(udev_);
    if (!e)
        return found;
    udev_enumerate_add_match_subsystem(e, "hidraw");
    udev_enumerate_scan_devices(e);
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(e))
    {
        udev_device* raw = udev_device_new_from_syspath(udev_, udev_list_entry_get_name(entry));
        if (!raw)
            continue;
        // The parent belongs to `raw` and goes with it.
        udev_device* hid = udev_device_get_parent_with_subsystem_devtype(raw, "hid", nullptr);
        const char* node = udev_device_get_devnode(raw);
        const char* hidId = hid ? udev_device_get_property_value(hid, "HID_ID") : nullptr;
        Present p;
        if (node && hidId && parseHidId(QByteArray(hidId), &p.vendorId, &p.productId)) {
            p.syspath = QString::fromLocal8Bit(udev_device_get_syspath(raw));
            p.devnode = QString::fromLocal8Bit(node);
            found.append(p);
        }
        udev_device_unref(raw);
    }
    udev_enumerate_unref(e);
    return found;
}

HidBackend::Device HidapiBackend::checkOutByID(quint16 vendorId, quint16 productId)
{
    for (const Present& p : presentDevices()) {
        // Only a device with exactly these ids is ever opened.
        if (p.vendorId != vendorId || p.productId != productId)
            continue;
        bool taken = false;
        for (const auto& o : std::as_const(open_))
            taken = taken || o->info.syspath == p.syspath;
        if (taken)
            continue;
        if (const Device handle = openDevice(p))
            return handle;
    }
    return 0;
}

// Only ever given hidraw nodes found by udev: hidapi 0.13 crashes opening a node whose report
// descriptor cannot be read.
HidBackend::Device HidapiBackend::openDevice(const Present& p)
{
    const QByteArray node = QFile::encodeName(p.devnode);
    hid_device* hid = hid_open_path(node.constData());
    if (!hid) {
        const bool refused = ::access(node.constData(), R_OK | W_OK) != 0 && (errno == EACCES || errno == EPERM);
        if (refused && !refusedLogged_.contains(p.syspath)) {
            refusedLogged_.insert(p.syspath);
            qWarning().noquote() << "HID: the device" << hexIds(p.vendorId, p.productId) << "at" << p.devnode
                                 << "is present but this user may not open it (permission denied). The udev rule"
                                    " in resources/udev gives the logged-in user access; see README.";
        } else if (!refused) {
            qWarning().noquote() << "HID: cannot open" << p.devnode << QString::fromWCharArray(hid_error(nullptr));
        }
        return 0;
    }
    const int writeFd = ::open(node.constData(), O_WRONLY | O_CLOEXEC);
    if (writeFd < 0) {
        qWarning().noquote() << "HID: cannot open" << p.devnode << "for writing:" << std::strerror(errno);
        hid_close(hid);
        return 0;
    }
    Reader reader{[hid](unsigned char* buf, size_t size, int timeoutMs) { return hid_read_timeout(hid, buf, size, timeoutMs); },
                  [hid] { hid_close(hid); }};
    return adoptDevice(p, std::move(reader), writeFd, readDescriptor(writeFd));
}

HidBackend::Device HidapiBackend::adoptDevice(const Present& p, Reader reader, int writeFd, const QByteArray& descriptor)
{
    auto o = std::make_shared<Open>();
    o->info = p;
    o->reader = std::move(reader);
    o->writeFd = writeFd;
    if (const auto layout = parseReportDescriptor(descriptor)) {
        o->outputLength = layout->outputReportByteLength;
        o->numbered = layout->numberedReports;
    } else {
        qWarning().noquote() << "HID: unreadable report descriptor of" << p.devnode;
    }

    const Device handle = nextHandle_++;
    open_.insert(handle, o);
    const int wake = wakeSignal();
    o->thread = std::thread([this, o, handle, wake] {
        // Signals meant for the process go to other threads; an interrupted wait here means "stop".
        sigset_t others;
        sigfillset(&others);
        sigdelset(&others, wake);
        pthread_sigmask(SIG_BLOCK, &others, nullptr);

        std::vector<unsigned char> buf(kReadBufferBytes);
        while (!o->stop.load()) {
            const int n = o->reader.read(buf.data(), buf.size(), kReadWaitMs);
            if (o->stop.load())
                break;
            if (n > 0) {
                const auto* bytes = reinterpret_cast<const char*>(buf.data());
                if (o->numbered)
                    queueReport(handle, quint8(bytes[0]), QByteArray(bytes + 1, n - 1));
                else
                    queueReport(handle, 0, QByteArray(bytes, n));
            } else if (n < 0) {
                // Unplugged (or broken): the read fails at once from now on.
                o->gone.store(true);
                QMetaObject::invokeMethod(this, [this, handle] { deviceGone(handle, true); }, Qt::QueuedConnection);
                break;
            }
        }
        o->exited.store(true);
    });
    return handle;
}

// On a reader thread. Past the bound the oldest report that a newer one supersedes makes room (or,
// when there is none, the oldest of all); one queued call delivers whatever has gathered.
void HidapiBackend::queueReport(Device device, quint8 reportId, QByteArray data)
{
    bool post = false;
    bool firstDrop = false;
    {
        std::lock_guard lock(queueMutex_);
        if (reportsStopped_)
            return;
        if (queue_.size() >= size_t(kMaxQueuedReports)) {
            auto drop = queue_.begin();
            if (superseded_) {
                const auto old = std::find_if(queue_.begin(), queue_.end(), [this](const Queued& q) { return superseded_(q.data); });
                if (old != queue_.end())
                    drop = old;
            }
            queue_.erase(drop);
            firstDrop = !dropLogged_;
            dropLogged_ = true;
        }
        queue_.push_back({device, reportId, std::move(data)});
        post = !deliveryPosted_;
        deliveryPosted_ = true;
    }
    if (firstDrop)
        qWarning() << "HID: more than" << kMaxQueuedReports << "reports waiting; dropping the oldest status reports";
    if (post)
        QMetaObject::invokeMethod(this, &HidapiBackend::deliverReports, Qt::QueuedConnection);
}

// One report at a time, so that a handler which waits in an event loop of its own leaves the rest
// queued in order rather than being overtaken by later ones. A few per call, the rest in the next, so
// a box that never stops talking cannot keep the event loop from everything else (a quit among it).
void HidapiBackend::deliverReports()
{
    size_t budget = 0;
    {
        std::lock_guard lock(queueMutex_);
        budget = std::min(queue_.size(), size_t(kReportsPerTurn));
    }
    for (;; --budget) {
        Queued q;
        {
            std::lock_guard lock(queueMutex_);
            if (queue_.empty() || budget == 0) {
                deliveryPosted_ = !queue_.empty();
                if (deliveryPosted_)
                    QMetaObject::invokeMethod(this, &HidapiBackend::deliverReports, Qt::QueuedConnection);
                return;
            }
            q = std::move(queue_.front());
            queue_.pop_front();
        }
        const auto it = open_.constFind(q.device);
        if (it == open_.constEnd() || (*it)->gone.load())
            continue;
        // The device works: a later failure gets its tries afresh.
        if (!lookAgainTries_.isEmpty())
            lookAgainTries_.remove((*it)->info.syspath);
        emit deviceData(q.device, q.reportId, q.data);
    }
}

void HidapiBackend::stopReports()
{
    std::lock_guard lock(queueMutex_);
    reportsStopped_ = true;
    queue_.clear();
}

void HidapiBackend::closeDevice(Open& o)
{
    o.stop.store(true);
    if (o.thread.joinable()) {
        // The signal may land just before the reader starts waiting; then the next one ends the wait.
        while (!o.exited.load()) {
            pthread_kill(o.thread.native_handle(), wakeSignal());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        o.thread.join();
    }
    if (o.reader.release)
        o.reader.release();
    o.reader = {};
    if (o.writeFd >= 0)
        ::close(o.writeFd);
    o.writeFd = -1;
}

void HidapiBackend::checkIn(Device device)
{
    const auto o = open_.take(device);
    if (o)
        closeDevice(*o);
}

int HidapiBackend::outputReportLength(Device device) const
{
    const auto o = open_.value(device);
    return o ? o->outputLength : 0;
}

bool HidapiBackend::isPluggedIn(Device device) const
{
    const auto o = open_.value(device);
    return o && !o->gone.load() && ::access(QFile::encodeName(o->info.devnode).constData(), F_OK) == 0;
}

bool HidapiBackend::writeReport(Device device, const QByteArray& report)
{
    const auto o = open_.value(device);
    if (!o || o->gone.load() || report.isEmpty())
        return false;
    ssize_t n;
    do {
        n = ::write(o->writeFd, report.constData(), size_t(report.size()));
    } while (n < 0 && errno == EINTR);
    return n == report.size();
}

void HidapiBackend::deviceGone(Device device, bool readFailed)
{
    const auto o = open_.value(device);
    if (!o)
        return;
    o->gone.store(true);
    // An unplugging fails the read too; whether the node is still there tells them apart later.
    if (readFailed) {
        lookAgainFor_.insert(o->info.syspath, o->info.devnode);
        if (!lookAgainTimer_->isActive())
            lookAgainTimer_->start();
    }
    if (!o->removalSent) {
        o->removalSent = true;
        emit removal(device, o->info.vendorId, o->info.productId);
    }
}

// A device let go after a failed read: while its node is still there and nothing holds it again, the
// set of devices "changed" once more, so whoever wants it opens it again.
void HidapiBackend::lookAgain()
{
    bool look = false;
    for (auto it = lookAgainFor_.begin(); it != lookAgainFor_.end();) {
        const QString syspath = it.key();
        const QString node = it.value();
        const bool reopened = std::any_of(open_.cbegin(), open_.cend(), [&](const std::shared_ptr<Open>& o) {
            return o->info.syspath == syspath && !o->gone.load();
        });
        if (reopened || ::access(QFile::encodeName(node).constData(), F_OK) != 0) {
            it = lookAgainFor_.erase(it);
            continue;
        }
        int& tries = lookAgainTries_[syspath];
        if (tries >= kLookAgainTries) {
            qWarning().noquote() << "HID: reading" << node << "keeps failing; it is left alone until it is plugged in again";
            it = lookAgainFor_.erase(it);
            continue;
        }
        if (tries == 0)
            qWarning().noquote() << "HID: reading" << node << "failed while it is still plugged in; opening it again";
        ++tries;
        look = true;
        ++it;
    }
    if (!lookAgainFor_.isEmpty())
        lookAgainTimer_->start();
    if (look)
        emit deviceChange();
}

void HidapiBackend::forgetLookingAgain(const QString& syspath)
{
    lookAgainFor_.remove(syspath);
    lookAgainTries_.remove(syspath);
}

void HidapiBackend::setLookAgainPause(int ms) { lookAgainTimer_->setInterval(ms); }

bool HidapiBackend::lookingAgain() const { return lookAgainTimer_->isActive(); }

void HidapiBackend::readMonitor()
{
    while (udev_device* dev = udev_monitor_receive_device(monitor_)) {
        const QByteArray action = udev_device_get_action(dev);
        const QString syspath = QString::fromLocal8Bit(udev_device_get_syspath(dev));
        udev_device_unref(dev);
        if (action == "add" || action == "remove")
            forgetLookingAgain(syspath);
        if (action == "remove") {
            refusedLogged_.remove(syspath);
            Device gone = 0;
            for (auto it = open_.cbegin(); it != open_.cend() && !gone; ++it)
                if ((*it)->info.syspath == syspath)
                    gone = it.key();
            // The removal handler may check the device in, so it runs after the search.
            if (gone)
                deviceGone(gone, false);
        }
        if (action == "add" || action == "remove")
            emit deviceChange();
    }
}

/*
 * Plays light boxes and foreign HID devices in memory, behind the HidBackend interface. A report
 * written to an open handle is joined with the ones before it into a command, which is checked and
 * applied to the device's state; the answer and a status report then go into one queue, which the
 * event loop empties through deviceData. Devices are addressed by their index in devices_,
 * openings by handles in opened_, and a handle works only while its device stays in the plugging
 * it was opened in. A timer adds status reports while a box is open, and lines read from a FIFO
 * can plug, unplug and operate device 0.
 */
#include "device/BoxSimulator.h"

#include "device/BoxProtocol.h"
#include "platform/SettingsStore.h"

#include <QDateTime>
#include <QDebug>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace BoxProtocol;

namespace {

bool isUpperHex(QStringView s)
{
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'F')))
            return false;
    }
    // An empty field fails, so callers need no separate check for a missing value.
    return !s.isEmpty();
}

bool isHex(QStringView s)
{
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f')))
            return false;
    }
    return !s.isEmpty();
}

bool isDecimal(QStringView s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return !s.isEmpty();
}

// Callers check the digits first, because toInt gives 0 for text it cannot read. The fields passed
// here have at most four digits, so the largest result is 65535.
int hexValue(QStringView s) { return s.toString().toInt(nullptr, 16); }

template <class F>
void post(QObject* context, F&& f)
{
    // The queued connection runs the call on a later turn of the event loop, even from the same
    // thread, and Qt drops it if the context object is destroyed first.
    QMetaObject::invokeMethod(context, std::forward<F>(f), Qt::QueuedConnection);
}

}  // namespace

BoxSimulator::BoxSimulator(const SettingsStore& settings, QObject* parent) : HidBackend(parent)
{
    VirtualDevice box;
    box.isBox = true;
    box.vendorId = kVendorId;
    // Any setting other than "5750", a missing one included, selects the first product id.
    box.productId = settings.value(kProductName).trimmed().compare(QStringLiteral("5750"), Qt::CaseInsensitive) == 0
                        ? kSecondProductId
                        : kFirstProductId;
    box.serial = settings.value(kSerialName).trimmed();
    if (box.serial.isEmpty())
        box.serial = kDefaultSerial;
    // This must be the first entry: plug(), unplug() and the default device arguments all mean
    // index 0. The box starts unplugged.
    devices_.push_back(box);

    statusTimer_ = new QTimer(this);
    statusTimer_->setInterval(kStatusIntervalMs);
    connect(statusTimer_, &QTimer::timeout, this, &BoxSimulator::sendStatusToAll);
}

BoxSimulator::~BoxSimulator()
{
    if (controlFd_ >= 0)
        ::close(controlFd_);
}

void BoxSimulator::start()
{
    post(this, [this] { emit deviceChange(); });
}

// Resolves a handle to its device, or to null when the handle is unknown, the device is unplugged,
// or it was plugged in again since. For example, a handle opened in generation 1 stays in opened_
// after a replug, but the device is then at generation 2 and the handle no longer resolves. The
// pointer goes into devices_, so it must not be kept across addDevice, which can move the
// elements.
BoxSimulator::VirtualDevice* BoxSimulator::deviceOf(Device handle)
{
    const auto it = opened_.constFind(handle);
    if (it == opened_.constEnd())
        return nullptr;
    VirtualDevice& d = devices_[size_t(it->device)];
    return d.plugged && d.generation == it->generation ? &d : nullptr;
}

const BoxSimulator::VirtualDevice* BoxSimulator::deviceOf(Device handle) const
{
    return const_cast<BoxSimulator*>(this)->deviceOf(handle);
}

HidBackend::Device BoxSimulator::checkOutByID(quint16 vendorId, quint16 productId)
{
    for (size_t i = 0; i < devices_.size(); ++i) {
        VirtualDevice& d = devices_[i];
        // A device that is already open is passed over, so asking again for the same ids yields
        // the next matching device, or 0 when there is none.
        if (d.vendorId != vendorId || d.productId != productId || !d.plugged || d.openedAs)
            continue;
        // Handles count up from 1 and are not reused, which keeps 0 free to mean "not open" and
        // lets a stale handle be told from a new one.
        const Device handle = nextHandle_++;
        opened_.insert(handle, {int(i), d.generation});
        d.openedAs = handle;
        d.pending.clear();
        ++d.checkOuts;
        updateStatusTimer();
        return handle;
    }
    return 0;
}

void BoxSimulator::checkIn(Device device)
{
    const auto it = opened_.constFind(device);
    if (it == opened_.constEnd())
        return;
    VirtualDevice& d = devices_[size_t(it->device)];
    // After a replug the device may already be open under a newer handle. Checking in old handle 1
    // must then leave handle 2 and its half-received command alone, and only forget the old entry.
    if (d.openedAs == device) {
        d.openedAs = 0;
        d.pending.clear();
    }
    opened_.erase(it);
    updateStatusTimer();
}

int BoxSimulator::outputReportLength(Device device) const
{
    return deviceOf(device) && !reportLengthHidden_ ? kReportBytes : 0;
}

bool BoxSimulator::isPluggedIn(Device device) const { return deviceOf(device) != nullptr; }

// The result tells only whether the device took the report. A report with malformed content still
// returns true and shows up in rejectedFrames; only writes to a dead handle count as refused.
bool BoxSimulator::writeReport(Device device, const QByteArray& report)
{
    if (!deviceOf(device)) {
        ++refusedWrites_;
        return false;
    }
    if (failWrites_)
        return false;
    acceptReport(opened_.value(device).device, report);
    return true;
}

void BoxSimulator::acceptReport(int index, const QByteArray& report)
{
    VirtualDevice& d = devices_[size_t(index)];
    if (!d.isBox)
        return;   // a foreign device takes whatever it gets and says nothing

    if (report.size() != kReportBytes) {
        reject(index, QStringLiteral("report of %1 bytes").arg(report.size()));
    } else if (report.at(0) != 0) {
        reject(index, QStringLiteral("report id %1").arg(quint8(report.at(0))));
    } else {
        // Text is gathered without the report id until CR LF turns up. A 63-character command puts
        // CR in the last data byte of the first report and LF in the first byte of the second, so
        // the search has to cover the joined bytes, not each report alone.
        d.pending += report.mid(1);
        const qsizetype end = d.pending.indexOf("\r\n");
        if (end >= 0) {
            const QByteArray text = d.pending.left(end);
            const QByteArray rest = d.pending.mid(end + 2);
            d.pending.clear();
            // frameCommand fills the last report with zeros, so anything else behind the
            // terminator makes the whole command invalid.
            const bool restIsZero = std::all_of(rest.begin(), rest.end(), [](char c) { return c == 0; });
            const bool printable = std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
            if (!restIsZero)
                reject(index, QStringLiteral("bytes after the terminator of \"%1\"").arg(QString::fromLatin1(text)));
            else if (!printable)
                reject(index, QStringLiteral("not plain text: %1").arg(QString::fromLatin1(text.toHex(' '))));
            else
                handleCommand(index, QString::fromLatin1(text));
        } else if (d.pending.contains('\0') || d.pending.size() > 16 * kReportDataBytes) {
            // A zero byte before CR LF means the fill has begun, so no later report can complete
            // the command. The limit of 16 reports, 1024 bytes, keeps text that never ends from
            // growing without bound.
            reject(index, QStringLiteral("text without CR LF: \"%1\"").arg(QString::fromLatin1(d.pending.left(d.pending.indexOf('\0')))));
        }
    }

    // Rejected reports count here too. The unplugging comes after the command was handled, so its
    // answers are already queued, but deliverReports discards them because the handle no longer
    // resolves.
    if (d.pullPlugAfter > 0 && --d.pullPlugAfter == 0) {
        d.pullPlugAfter = -1;
        unplugDevice(index);
    }
}

void BoxSimulator::reject(int index, const QString& why)
{
    VirtualDevice& d = devices_[size_t(index)];
    ++d.rejected;
    // Dropping the gathered bytes lets the next report start a new command. The sender gets no
    // answer to a rejected one.
    d.pending.clear();
    log("rejected", why);
}

void BoxSimulator::handleCommand(int index, const QString& command)
{
    VirtualDevice& d = devices_[size_t(index)];
    // The command is recorded before its fields are parsed, so a malformed programme appears in
    // commandsReceived as well as in the count of rejected frames.
    d.commands.append(command);
    log("received", command);
    emit commandReceived(index, command);

    if (command == u"RSN=1") {
        send(index, QStringLiteral("FSN=") + d.serial);
    } else if (command.startsWith(u"SLD=")) {
        if (!playProgramme(d, command))
            return reject(index, QStringLiteral("malformed programme \"%1\"").arg(command));
        send(index, QStringLiteral("SLD=OK"));
    } else if (command.startsWith(u"SCD=")) {
        if (!holdStaticLight(d, command))
            return reject(index, QStringLiteral("malformed static light \"%1\"").arg(command));
        send(index, QStringLiteral("SCD=OK"));
    } else if (command == u"SKC=0") {
        // taken without an answer
    } else {
        return reject(index, QStringLiteral("unknown command \"%1\"").arg(command));
    }
    // Each accepted command ends here, so the status follows its direct answer in the queue. The
    // rejecting branches return earlier and send neither.
    sendStatus(index);
}

// "SLD=kind,count,steps,checksum,xx,xx[,xx]": steps are eight uppercase hex digits each (level A,
// level B, duration), the checksum is the 16-bit sum of their bytes, the last field is the mode id.
bool BoxSimulator::playProgramme(VirtualDevice& d, const QString& command)
{
    const QStringList f = command.mid(4).split(u',');
    // Six fields carry one id after the checksum, seven carry two.
    if (f.size() < 6 || f.size() > 7)
        return false;
    if (f[0].size() != 1 || !isDecimal(f[0]) || f[1].size() > 3 || !isDecimal(f[1]))
        return false;
    const int count = f[1].toInt();
    const QString& steps = f[2];
    // A count of 0 must come with exactly one all-zero step; otherwise the text must hold eight
    // digits for each step.
    if (count == 0 ? steps != u"00000000" : (steps.size() != 8 * count || !isUpperHex(steps)))
        return false;
    if (f[3].size() != 4 || !isUpperHex(f[3]))
        return false;
    int sum = 0;
    for (int i = 0; i < steps.size(); i += 2)
        sum += hexValue(QStringView(steps).mid(i, 2));
    // For the single step "2A32003C" the bytes add up to 42 + 50 + 0 + 60 = 152, so the checksum
    // field must read "0098". The mask matters for long programmes, whose sum can pass 65535.
    if ((sum & 0xFFFF) != hexValue(f[3]))
        return false;
    for (int i = 4; i < f.size(); ++i)
        if (f[i].size() != 2 || !isUpperHex(f[i]))
            return false;

    // Nothing in the device changes before this point, so a malformed command leaves the running
    // programme as it was.
    d.steps.clear();
    d.key = 0;
    if (count == 0) {
        d.state = 0;
        d.levelA = d.levelB = 0;
        d.modeId = 0;
        return true;
    }
    for (int i = 0; i < count; ++i) {
        const QStringView s = QStringView(steps).mid(8 * i, 8);
        // The step "2A32003C" becomes level A 42, level B 50 and 60 seconds.
        d.steps.append({hexValue(s.mid(0, 2)), hexValue(s.mid(2, 2)), hexValue(s.mid(4, 4))});
    }
    d.state = f[0] == u"7" ? 2 : 1;
    d.modeId = hexValue(f.last());
    // The clock starts afresh with each programme; statusText works out the current step from it,
    // so no timer is needed to move from step to step.
    d.playing.start();
    return true;
}

// "SCD=3,2,LL,RR,01" with LL and RR two uppercase hex digits each.
bool BoxSimulator::holdStaticLight(VirtualDevice& d, const QString& command)
{
    const QStringList f = command.mid(4).split(u',');
    if (f.size() != 5 || f[0] != u"3" || f[1] != u"2" || f[4] != u"01")
        return false;
    if (f[2].size() != 2 || !isUpperHex(f[2]) || f[3].size() != 2 || !isUpperHex(f[3]))
        return false;
    // With the step list empty, statusText reports the fixed levels set below instead of those of
    // a programme.
    d.steps.clear();
    d.key = 0;
    d.state = 3;
    d.levelA = hexValue(f[2]);
    d.levelB = hexValue(f[3]);
    d.modeId = 0;
    return true;
}

QString BoxSimulator::statusText(int device) const
{
    const VirtualDevice& d = devices_[size_t(device)];
    int a = d.levelA;
    int b = d.levelB;
    qint64 played = 0;
    if (!d.steps.isEmpty()) {
        // The programme runs round and round; durations are seconds.
        played = d.playing.isValid() ? d.playing.elapsed() / 1000 : 0;
        int total = 0;
        for (const Step& s : d.steps)
            total += s.seconds;
        // With steps of 10 and 20 seconds, 42 seconds played gives 42 % 30 = 12; the loop takes
        // off the first 10 and stops in the second step with 2 left. When all durations are 0 the
        // check avoids a division by zero, and the loop ends on the last step.
        qint64 at = total > 0 ? played % total : 0;
        const Step* now = &d.steps.first();
        for (const Step& s : d.steps) {
            now = &s;
            if (at < s.seconds)
                break;
            at -= s.seconds;
        }
        a = now->levelA;
        b = now->levelB;
    }
    auto hex = [](qint64 v, int width) { return QStringLiteral("%1").arg(v, width, 16, QChar(u'0')).toUpper(); };
    // The fixed widths put each field where decodeStatus looks for it. State 1 after 60 seconds
    // with levels 42 and 50, mode 5 and no key gives "RBV=1,0003C,2A,32,05,00". The seconds are
    // the whole time played, not the time within one round, and keep only their low 20 bits.
    return QStringLiteral("RBV=%1,%2,%3,%4,%5,%6")
        .arg(hex(d.state, 1), hex(played & 0xFFFFF, 5), hex(a & 0xFF, 2), hex(b & 0xFF, 2), hex(d.modeId & 0xFF, 2),
             hex(d.key & 0xFF, 2));
}

void BoxSimulator::send(int index, const QString& reply)
{
    const VirtualDevice& d = devices_[size_t(index)];
    // The reply is tied to the opening rather than to the device, so one queued for an earlier
    // opening cannot reach whoever opens the device next.
    const Device handle = d.openedAs;
    if (!handle || reportsStopped_)
        return;
    // A reply longer than 64 bytes is cut, since one reply fills exactly one report; the zeros
    // after a shorter one mark its end for replyText.
    QByteArray data = reply.toLatin1().left(kReportDataBytes);
    data.resize(kReportDataBytes, '\0');
    if (queue_.size() >= size_t(kMaxQueuedReports)) {
        // A newer status report tells all an older one did; without one, the oldest reply goes.
        auto drop = std::find_if(queue_.begin(), queue_.end(), [](const Queued& q) { return q.status; });
        if (drop == queue_.end())
            drop = queue_.begin();
        queue_.erase(drop);
        ++droppedReports_;
    }
    queue_.push_back({handle, data, reply, reply.startsWith(u"RBV")});
    // The flag keeps at most one delivery posted, however many replies are queued before it runs.
    if (!deliveryPosted_) {
        deliveryPosted_ = true;
        post(this, [this] { deliverReports(); });
    }
}

// As the real transport does: one at a time, so that a handler which waits in an event loop of its
// own leaves the rest queued in order, and a few per turn of the event loop, so that a box that never
// stops talking cannot keep it from everything else (a SIGTERM among them).
void BoxSimulator::deliverReports()
{
    // The budget is fixed on entry, so replies queued by a handler during the loop do not prolong
    // this turn. With 40 waiting, three turns hand over 16, 16 and 8. deliveryPosted_ stays true
    // throughout, which stops send from starting a second delivery inside a handler's own event
    // loop.
    for (size_t budget = std::min(queue_.size(), size_t(kReportsPerTurn));; --budget) {
        if (queue_.empty() || budget == 0) {
            deliveryPosted_ = !queue_.empty();
            if (deliveryPosted_)
                post(this, [this] { deliverReports(); });
            return;
        }
        // The entry leaves the queue before the signal goes out, because a handler may add to the
        // queue or clear it through stopReports.
        const Queued q = std::move(queue_.front());
        queue_.pop_front();
        if (!deviceOf(q.handle))
            continue;   // unplugged or closed meanwhile
        log("sent", q.text);
        emit deviceData(q.handle, 0, q.data);
    }
}

void BoxSimulator::stopReports()
{
    // Nothing sets this back. Commands are still accepted and applied afterwards, but send drops
    // their answers and updateStatusTimer no longer starts the timer.
    reportsStopped_ = true;
    queue_.clear();
    statusTimer_->stop();
    // Nothing is read from the control FIFO any more: whoever floods it is no longer heard.
    if (controlNotifier_)
        controlNotifier_->setEnabled(false);
}

void BoxSimulator::sendStatus(int index) { send(index, statusText(index)); }

void BoxSimulator::sendStatusToAll()
{
    for (size_t i = 0; i < devices_.size(); ++i)
        if (devices_[i].isBox && devices_[i].plugged && devices_[i].openedAs)
            sendStatus(int(i));
}

// Reports go out only to an open box, so with none the timer sleeps.
void BoxSimulator::updateStatusTimer()
{
    const bool anyOpen = std::any_of(devices_.begin(), devices_.end(),
                                     [](const VirtualDevice& d) { return d.isBox && d.plugged && d.openedAs; });
    // A running timer is left alone, because start() would begin its interval again and put off
    // the next status report.
    if (anyOpen && !statusTimer_->isActive() && !reportsStopped_)
        statusTimer_->start();
    else if (!anyOpen)
        statusTimer_->stop();
}

void BoxSimulator::setStatusInterval(int ms) { statusTimer_->setInterval(ms); }

void BoxSimulator::pressKey(int device)
{
    VirtualDevice& d = devices_[size_t(device)];
    // A plugged box that nobody has opened still changes its state; send drops the report, and the
    // next status after an opening shows the new state.
    if (!d.isBox || !d.plugged)
        return;
    // The box's own universal programme: a middle brightness and colour.
    d.steps.clear();
    d.key = 1;
    d.state = 1;
    // Level A is in the box's units: 0x2A is 42, which levelPercent turns into (420 + 6) / 7 = 60
    // percent.
    d.levelA = 0x2A;
    d.levelB = 0x32;
    d.modeId = 0;
    sendStatus(device);
}

void BoxSimulator::switchOffWithMode(int modeId, int device)
{
    VirtualDevice& d = devices_[size_t(device)];
    if (!d.isBox || !d.plugged)
        return;
    d.steps.clear();
    d.key = 0;
    d.state = 0;
    d.levelA = d.levelB = 0;
    // Only the low byte fits the two-digit field. A programme with count 0 also switches the box
    // off, but clears the mode id.
    d.modeId = modeId & 0xFF;
    sendStatus(device);
}

void BoxSimulator::setSerial(const QString& serial, int device) { devices_[size_t(device)].serial = serial; }

void BoxSimulator::plugInAfter(int ms)
{
    QTimer::singleShot(ms, this, [this] { plug(); });
}

void BoxSimulator::pullPlugAfterReports(int reports, int device) { devices_[size_t(device)].pullPlugAfter = reports; }

int BoxSimulator::addDevice(quint16 vendorId, quint16 productId, const QString& serial)
{
    VirtualDevice d;
    d.vendorId = vendorId;
    d.productId = productId;
    d.isBox = isBoxId(vendorId, productId);
    d.serial = serial;
    devices_.push_back(d);
    // Devices are not removed, so the number stays valid. The new device is unplugged until
    // plugDevice is called.
    return int(devices_.size() - 1);
}

void BoxSimulator::plugDevice(int device)
{
    VirtualDevice& d = devices_[size_t(device)];
    if (d.plugged)
        return;
    // A fresh power-up: an earlier opening of this device is dead, the box is off.
    d.plugged = true;
    // The raised generation kills handles from earlier pluggings, and clearing openedAs lets
    // checkOutByID open the device again, even if the old handle was not checked in.
    ++d.generation;
    d.openedAs = 0;
    d.pending.clear();
    d.state = d.levelA = d.levelB = d.modeId = d.key = 0;
    d.steps.clear();
    log("plugged", QStringLiteral("%1:%2").arg(d.vendorId, 4, 16, QChar(u'0')).arg(d.productId, 4, 16, QChar(u'0')));
    post(this, [this] { emit deviceChange(); });
}

void BoxSimulator::unplugDevice(int device)
{
    VirtualDevice& d = devices_[size_t(device)];
    if (!d.plugged)
        return;
    // This has to come before updateStatusTimer, which counts only plugged devices; openedAs keeps
    // its value until the device is checked in or plugged in again.
    d.plugged = false;
    d.pending.clear();
    updateStatusTimer();
    log("unplugged", QStringLiteral("%1:%2").arg(d.vendorId, 4, 16, QChar(u'0')).arg(d.productId, 4, 16, QChar(u'0')));
    // The values are copied because the posted call runs later, when the device may have been
    // plugged in again and have lost openedAs.
    const Device handle = d.openedAs;
    const quint16 vendorId = d.vendorId;
    const quint16 productId = d.productId;
    post(this, [this, handle, vendorId, productId] {
        // If the handle was checked in meanwhile, its owner needs no removal notice and only the
        // general change is announced.
        if (handle && opened_.contains(handle))
            emit removal(handle, vendorId, productId);
        emit deviceChange();
    });
}

QStringList BoxSimulator::commandsReceived(int device) const { return devices_[size_t(device)].commands; }

int BoxSimulator::rejectedFrames(int device) const { return devices_[size_t(device)].rejected; }

int BoxSimulator::checkOutCount(int device) const { return devices_[size_t(device)].checkOuts; }

bool BoxSimulator::logTo(const QString& path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::Append | QIODevice::Text)) {
        qWarning() << "box simulator: cannot write its log" << path;
        return false;
    }
    // The old log is replaced only once the new file is open, so a failed call leaves logging as
    // it was.
    log_ = std::move(file);
    return true;
}

void BoxSimulator::log(const char* direction, const QString& text)
{
    if (!log_)
        return;
    log_->write(QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8() + ' ' + direction + ' '
                + text.toUtf8() + '\n');
    // Flushing after each line lets another process follow the log while the program runs.
    log_->flush();
}

bool BoxSimulator::listenForControl(const QString& fifoPath)
{
    const QByteArray path = QFile::encodeName(fifoPath);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        // Only a missing path is created, readable and writable by its owner alone. The second
        // stat fills st for the type check below.
        if (errno != ENOENT || ::mkfifo(path.constData(), 0600) != 0 || ::stat(path.constData(), &st) != 0) {
            qWarning() << "box simulator: cannot create the control FIFO" << fifoPath;
            return false;
        }
    }
    // Anything but a FIFO would read as an endless end of file.
    if (!S_ISFIFO(st.st_mode)) {
        qWarning() << "box simulator: the control path is not a FIFO" << fifoPath;
        return false;
    }
    controlPath_ = fifoPath;
    openControl();
    return controlFd_ >= 0;
}

// Opened without waiting for a writer. A FIFO signals end of file once its last writer has gone,
// and keeps signalling it, so it is opened afresh each time that happens.
void BoxSimulator::openControl()
{
    // The notifier goes before the descriptor is closed, so that it does not watch a closed number
    // which the system may give to another file.
    delete controlNotifier_;
    controlNotifier_ = nullptr;
    if (controlFd_ >= 0)
        ::close(controlFd_);
    // Non-blocking mode also matters to readControl, whose loop reads until nothing is left and
    // would otherwise hang while a writer keeps the FIFO open.
    controlFd_ = ::open(QFile::encodeName(controlPath_).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (controlFd_ < 0) {
        qWarning() << "box simulator: cannot open the control FIFO" << controlPath_;
        return;
    }
    controlNotifier_ = new QSocketNotifier(controlFd_, QSocketNotifier::Read, this);
    connect(controlNotifier_, &QSocketNotifier::activated, this, &BoxSimulator::readControl);
}

void BoxSimulator::readControl()
{
    if (reportsStopped_)
        return;
    bool ended = false;
    for (;;) {
        char buf[512];
        const ssize_t n = ::read(controlFd_, buf, sizeof buf);
        if (n > 0) {
            // Bytes are gathered across calls, so a line written in pieces is acted on only once
            // its newline arrives.
            controlBuffer_.append(buf, n);
            continue;
        }
        if (n == 0)
            ended = true;
        else if (errno == EINTR)
            continue;
        break;
    }
    qsizetype nl;
    while ((nl = controlBuffer_.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(controlBuffer_.left(nl)).trimmed();
        controlBuffer_.remove(0, nl + 1);
        controlLine(line);
    }
    if (ended) {
        // A last line without its newline still counts once its writer is gone.
        if (!controlBuffer_.trimmed().isEmpty())
            controlLine(QString::fromUtf8(controlBuffer_).trimmed());
        controlBuffer_.clear();
        if (!reportsStopped_)
            openControl();
    }
}

void BoxSimulator::controlLine(const QString& line)
{
    // The line arrives trimmed, so a bare "serial" or "offmode" does not match its prefix and is
    // reported as unknown. "offmode 0a" gives the id "0a" and mode 10; lower-case digits are
    // allowed here, unlike in commands.
    if (line == u"plug")
        plug();
    else if (line == u"unplug")
        unplug();
    else if (line == u"key")
        pressKey();
    else if (line.startsWith(u"serial "))
        setSerial(line.mid(7).trimmed());
    else if (const QString id = line.mid(8).trimmed(); line.startsWith(u"offmode ") && id.size() <= 2 && isHex(id))
        switchOffWithMode(hexValue(id));
    else if (!line.isEmpty())
        qWarning() << "box simulator: unknown control line" << line;
}
